#pragma once

#include "SettingsDocument.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace zol {
class Dialogs;
struct FileDialogRequest;
} // namespace zol

class AboutDialog;
class HistoryCommands;
class LeaveChecks;
class ModifiedState;
class DspPanel;
class QSessionManager;
class QTabWidget;
class SettingsPage;

// The main window: the top bar (Open, About, Save), the page control with
// its six pages, and the window's placement. It hosts: the settings and
// the paths between them and a file are the document's, the checks run on
// leaving a field are LeaveChecks', the modified mark is ModifiedState's,
// and the window wires them to the pages and the dialogs.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    // dialogs answers every file dialog and message; it must outlive the window.
    explicit MainWindow(zol::Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The page control and its pages (TabItemDIO ... TabItemMisc).
    QTabWidget* tabWidget() const;
    // The DSP panel; makes the DSP page if it is not made yet.
    DspPanel* dspPanel() const;
    void setAboutDialog(AboutDialog* about) { m_about = about; }

    // Makes every page that is not made yet.
    void createPages();

    // The commands of the top bar. Each first settles the leave checks
    // still pending, and does nothing when one of them refuses its field.
    void openSettings();
    // Opens path as openSettingsFile() does once the event loop runs: a
    // file named on the command line or dropped on the window.
    void openWhenShown(const QString& path);
    // True when the settings were written.
    bool saveSettings();
    void showAbout();

    // Showing the window the first time centres it on its screen.
    void setVisible(bool visible) override;

protected:
    // Closing with unsaved changes asks first; a cancelled question or save
    // keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A settings file dropped on the window is opened as Open does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Opens the settings file at path as Open does once a file is chosen:
    // its values, or one message and no setting changed.
    void openSettingsFile(const QString& path);
    QList<SettingsPage*> pages() const;
    // The page that shows the line, made if needed; nullptr for none.
    SettingsPage* pageHolding(int line) const;
    // A page has just made its controls: the document reads and fills them,
    // and its fields run their address checks when left.
    void pageCreated(SettingsPage* page);
    void createNextPageWhenIdle();

    // Shows message and sends the user to the line's page and control
    // (focus: give the control the focus if it can take it).
    void showRefusal(const QString& message, int line, bool focus);
    // Shows the line's page and, with focus, gives its control the focus.
    void showLine(int line, bool focus);
    void reportSaveRefusal(const zol::SaveRefusal& refusal);
    void showMessage(const zol::SettingsDocument::Message& message);

    // Before unsaved changes would be lost (closing, opening another file):
    // asks whether to save them. True when the command may go on: nothing
    // was unsaved, the user chose Discard, or Save wrote the file.
    bool settleUnsavedChanges(const QString& question);
    static QString openQuestion();
    // The session is ending (logging out, shutting down): unsaved changes
    // are asked about where the session lets the program ask, and keep the
    // session from ending where it does not.
    void commitSession(QSessionManager& manager);
    // The file dialogs start in the folder of the file last opened or saved.
    zol::FileDialogRequest fileRequest(const QString& title) const;
    // The title names the file last opened or saved; the caption alone
    // while there is none.
    void showFileInTitle();

    void centreOnScreen();
    void applyMinimumOuterSize();

    zol::Dialogs& m_dialogs;
    std::unique_ptr<Ui::MainWindow> m_ui;
    AboutDialog* m_about = nullptr;
    std::unique_ptr<zol::SettingsDocument> m_document;
    LeaveChecks* m_leaveChecks = nullptr;
    QString m_caption; // the window's title while no file is open
    HistoryCommands* m_history = nullptr; // goes before the document it watches
    ModifiedState* m_modified = nullptr;  // the modified mark and what the questions ask about
    bool m_shown = false;                 // shown and placed the first time
    bool m_painted = false;               // the first frame has been painted
};
