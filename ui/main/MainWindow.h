#pragma once

#include "Settings.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace zol {
class Dialogs;
struct SaveRefusal;
} // namespace zol

class AboutDialog;
class DspPanel;
class QTabWidget;
class SettingsPage;

// The main window: the top bar (Open, About, Save), the page control with
// its six pages, and the window's placement. The settings live in the
// pages' controls once a page is made, and in the window's settings until
// then; Open and Save are the only paths between them and a file.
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
    void saveSettings();
    void showAbout();

    // Showing the window the first time centres it on its screen.
    void setVisible(bool visible) override;

protected:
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
    // The settings as the window holds them now.
    zol::Settings settings() const;
    QList<SettingsPage*> pages() const;
    // The page that shows the line, made if needed; nullptr for none.
    SettingsPage* pageHolding(int line) const;
    // A page has just made its controls: it shows the opened file's values
    // and its fields run their address checks.
    void pageCreated(SettingsPage* page);
    void createNextPageWhenIdle();

    // The text of an address line as it stands now, in its field or, while
    // its page is not made, in the window's settings.
    QString addressText(int line) const;
    // The address check run when a field is left: once the focus change
    // has finished, or when a command starts, whichever comes first.
    void checkAddressOnLeave(int addressLine);
    // Runs the pending leave checks in the order the fields were left;
    // false when one refused its address (its message shown, the user sent
    // to the field) or a message is still open.
    bool settleLeaveChecks();
    // Shows message and sends the user to the line's page and control
    // (focus: give the control the focus if it can take it).
    void showRefusal(const QString& message, int line, bool focus);
    void reportSaveRefusal(const zol::SaveRefusal& refusal);

    void centreOnScreen();
    void applyMinimumOuterSize();

    zol::Dialogs& m_dialogs;
    std::unique_ptr<Ui::MainWindow> m_ui;
    AboutDialog* m_about = nullptr;
    // The values of the pages not made yet: the factory settings, or the
    // last file opened.
    zol::Settings m_settings;
    bool m_opened = false;     // a file has been opened since start-up
    bool m_shown = false;
    bool m_painted = false;    // the first frame has been painted
    bool m_centred = false;
    QList<int> m_pendingChecks; // the address lines of fields left, not checked yet
    bool m_checking = false;   // a check is showing its message
    bool m_refocusing = false; // a check is moving the focus back
};
