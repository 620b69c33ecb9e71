#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class FormMain;
class DigitalIOPage;
class SerialPage;
} // namespace Ui

namespace zol {
class Dialogs;
class SettingsBinding;
struct SaveRefusal;
} // namespace zol

class QTabWidget;
class DspPanel;
class TfrmAbout;
class TextField;

// The main window. It is the data model: every setting lives in one named
// control (objectName = component name) and the Open and Save commands are
// the only paths between the controls and a file.
//
// The class is split over several source files, one concern each:
//   Main.cpp          start-up, pages, focus order, FormCreate, FormShow, About
//   MainFields.cpp    the field-exit address checks (the text field rule is
//                     TextField's own)
//   MainGrid.cpp      the digital I/O grid editor
//   MainSerial.cpp    the serial page
//   MainCommands.cpp  the Open and Save commands
class TFormMain final : public QWidget {
    Q_OBJECT

public:
    // dialogs answers every file dialog and message; it must outlive the window.
    explicit TFormMain(zol::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The page control and its pages (TabItemDIO ... TabItemMisc).
    QTabWidget* tabControl() const;

    // The DSP panel, valid for the window's whole life.
    DspPanel* dspConfig() const { return FDSPConfig; }
    void setAboutWindow(TfrmAbout* about) { FAbout = about; }

    // Every settings line bound to its control, made on first use.
    const zol::SettingsBinding& settingsBinding();

    // Commands, public so that benchmarks and tests can run them directly.
    void ButtonOpenConfigClick();
    // Opens the settings file at path as Open does once a file is chosen:
    // its values, or one message and no control changed.
    void openSettingsFile(const QString& path);
    // Opens path as openSettingsFile() does once the event loop runs: a
    // file named on the command line or dropped on the window.
    void openWhenShown(const QString& path);
    void ButtonSaveConfigClick();
    void btnAboutClick();

    // Showing the window the first time centres it on its screen and runs
    // FormShow just before it becomes visible.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A settings file dropped on the window is opened as Open does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();
    void FormShow();

    // Start-up helpers (Main.cpp).
    void fitCaptions();
    void centreOnScreen();
    void applyMinimumOuterSize();
    void setupFocusOrder();

    // Field-exit checks (MainFields.cpp).
    void setupFieldChecks();
    // Runs check once the focus change that triggered it has finished.
    void deferExitCheck(void (TFormMain::*check)());
    // The address check of one field: true when acceptable; otherwise shows
    // message, then gives field the focus on its page, and answers false.
    // The Save command uses it too.
    bool checkAddressField(TextField* field, QWidget* page, const QString& message);
    // Makes page the active page and gives field the focus, without the
    // focus change itself running an exit check.
    void focusFieldOnPage(QWidget* field, QWidget* page);

    // Address fields: the check when a field loses the focus.
    void EditIPEthernetExit();
    void EditSubnetEthernetExit();
    void EditGatewayEthernetExit();
    void EditDNSEthernetExit();
    void EditIPWifiExit();
    void EditSubnetWifiExit();
    void EditGatewayWifiExit();
    void EditIPQScopeExit();

    // Digital I/O grid (MainGrid.cpp).
    void setupGridEditor(); // FormCreate: hides the lists, connects the grid
    void fillGrid();        // FormShow step 2
    void StringGridIOConfigCellClick(int column, int row);
    void StringGridIOConfigSelectCell(int column, int row);
    void ComboBoxIODirectionExit();
    void ComboBoxDefaultExit();

    // Open and Save (MainCommands.cpp).
    // Shows why Save refused and sends the user to the setting: the field,
    // the list, or the Network page.
    void reportSaveRefusal(const zol::SaveRefusal& refusal, QWidget* control);
    // The page of TabControl1 that holds control.
    QWidget* pageOf(const QWidget* control) const;

    // Serial page (MainSerial.cpp).
    void setupSerialEditor(); // FormCreate: connects the handlers
    void fillSerialPage();    // FormShow step 6
    // The page follows the chosen mode, however it was chosen.
    void RadioButtonRS232Toggled(bool checked);
    void RadioButtonRS422Toggled(bool checked);
    void CheckBoxSerialEnabled1Change();
    void CheckBoxSerialEnabled2Change();

    zol::Dialogs& m_dialogs;
    std::unique_ptr<Ui::FormMain> ui;
    std::unique_ptr<Ui::DigitalIOPage> uiDIO;
    std::unique_ptr<Ui::SerialPage> uiSerial;
    DspPanel* FDSPConfig = nullptr;
    std::unique_ptr<zol::SettingsBinding> m_binding;
    TfrmAbout* FAbout = nullptr;
    bool m_shown = false;
    bool m_painted = false; // the first frame has been painted
    bool m_centred = false;
    bool m_checking = false;   // an exit check is showing its message
    bool m_refocusing = false; // a check is moving the focus back
};
