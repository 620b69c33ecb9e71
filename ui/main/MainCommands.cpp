// The Open and Save commands: the only paths between the window's controls
// and a settings file. The file's text is read, checked and written by the
// settings model; the window's part is the dialogs, the messages and the
// binding of each line to its control.
#include "Main.h"

#include "ConfigText.h"
#include "Dialogs.h"
#include "DspPanel.h"
#include "SettingsBinding.h"
#include "TextField.h"
#include "IOGrid.h"
#include "ValueSpinBox.h"
#include "ui_DigitalIOPage.h"
#include "ui_Main.h"
#include "ui_SerialPage.h"

#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Both commands ask for a settings file the same way; only the title and
// the save dialog's question before replacing differ.
zol::FileDialogRequest settingsFileRequest(const QString& title) {
    zol::FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("ZOL4 Config Files (*.cfg)");
    request.defaultSuffix = QStringLiteral("cfg");
    return request;
}

// The text of an error that stopped a command.
QString errorText(const std::exception& error) {
    if (const auto* file = dynamic_cast<const zol::FileError*>(&error))
        return file->message();
    if (const auto* settings = dynamic_cast<const zol::SettingsError*>(&error))
        return settings->message();
    return QString::fromUtf8(error.what());
}

} // namespace

void TFormMain::ButtonOpenConfigClick() {
    // The chosen file need not exist: a name that does not is reported
    // when it is read.
    const QString path = m_dialogs.getOpenFileName(
        this, settingsFileRequest(QStringLiteral("Open ZOL Configurator file")));
    if (path.isEmpty())
        return;
    openSettingsFile(path);
}

void TFormMain::openSettingsFile(const QString& path) {
    // A file that cannot be read is left to the general error report.
    QString text;
    try {
        text = zol::ReadConfigText(path);
    } catch (const std::exception& error) {
        zol::reportUnhandled(m_dialogs, this, error);
        return;
    } catch (...) {
        m_dialogs.error(this, QStringLiteral("Unknown error."));
        return;
    }
    // A file is taken whole or not at all: the settings model refuses it
    // before the first control changes.
    try {
        const zol::SettingsBinding& binding = settingsBinding();
        const zol::ReadResult result = zol::readSettings(text, binding.store());
        if (!result.settings) {
            m_dialogs.information(this, result.refusal->message(path));
            return;
        }
        binding.load(*result.settings);
    } catch (const std::exception& error) {
        m_dialogs.information(this, QStringLiteral("Error opening file: ") + errorText(error));
    } catch (...) {
        m_dialogs.information(this, QStringLiteral("Error opening file: unknown error"));
    }
}

void TFormMain::ButtonSaveConfigClick() {
    zol::FileDialogRequest request =
        settingsFileRequest(QStringLiteral("Save ZOL Configurator file"));
    request.confirmOverwrite = true;
    const QString path = m_dialogs.getSaveFileName(this, request);
    if (path.isEmpty())
        return;

    const QString prefix = QStringLiteral("Error saving file: ");
    try {
        const zol::SettingsBinding& binding = settingsBinding();
        const zol::Settings settings = binding.store();
        if (const std::optional<zol::SaveRefusal> refusal = zol::checkSave(settings)) {
            reportSaveRefusal(*refusal, binding.control(refusal->line));
            return;
        }
        // The file is replaced only once the whole text has been built.
        zol::WriteConfigText(path, zol::writeSettings(settings));
    } catch (const std::exception& error) {
        m_dialogs.error(this, prefix + errorText(error));
    } catch (...) {
        m_dialogs.error(this, prefix + QStringLiteral("unknown error"));
    }
}

const zol::SettingsBinding& TFormMain::settingsBinding() {
    if (m_binding)
        return *m_binding;
    auto binding = std::make_unique<zol::SettingsBinding>();
    binding->bindDigitalRows(uiDIO->StringGridIOConfig);

    binding->bind(u"Ethernet_NIC="_s, ui->ComboBoxNICEthernet);
    binding->bind(u"Ethernet_IP="_s, ui->EditIPEthernet);
    binding->bind(u"Ethernet_Subnet="_s, ui->EditSubnetEthernet);
    binding->bind(u"Ethernet_DNS="_s, ui->EditDNSEthernet);
    binding->bind(u"Ethernet_Gateway="_s, ui->EditGatewayEthernet);
    binding->bind(u"FTP_Username="_s, ui->EditFTPUsername);
    binding->bind(u"FTP_Password="_s, ui->EditFTPPassword);
    binding->bind(u"Wifi_NIC="_s, ui->ComboBoxNICWifi);
    binding->bind(u"Wifi_IP="_s, ui->EditIPWifi);
    binding->bind(u"Wifi_Subnet="_s, ui->EditSubnetWifi);
    binding->bind(u"Wifi_Gateway="_s, ui->EditGatewayWifi);
    binding->bind(u"Wifi_SSID="_s, ui->EditWifiSSID);
    binding->bind(u"Wifi_Password="_s, ui->EditWifiPassword);
    binding->bind(u"QScope_IP="_s, ui->EditQScopeIP);
    binding->bind(u"QScope_Port="_s, ui->SpinBoxQScopePort);

    const Ui::SerialPage& serial = *uiSerial;
    binding->bindSerialMode(u"Serial_Is_RS232="_s, serial.RadioButtonRS232, serial.RadioButtonRS422);
    binding->bind(u"1Serial_Enabled="_s, serial.CheckBoxSerialEnabled1);
    binding->bind(u"1Serial_Baud="_s, serial.ComboBoxBaud1);
    binding->bind(u"1Serial_Data_Bits="_s, serial.ComboBoxDataBits1);
    binding->bind(u"1Serial_Stop_Bits="_s, serial.ComboBoxStopBits1);
    binding->bind(u"1Serial_Parity="_s, serial.ComboBoxParity1);
    binding->bind(u"1Serial_Duplex="_s, serial.ComboBoxDuplex1);
    binding->bind(u"2Serial_Enabled="_s, serial.CheckBoxSerialEnabled2);
    binding->bind(u"2Serial_Baud="_s, serial.ComboBoxBaud2);
    binding->bind(u"2Serial_Data_Bits="_s, serial.ComboBoxDataBits2);
    binding->bind(u"2Serial_Stop_Bits="_s, serial.ComboBoxStopBits2);
    binding->bind(u"2Serial_Parity="_s, serial.ComboBoxParity2);

    binding->bind(u"Current_Show="_s, ui->EditShowFileName);
    binding->bind(u"Unload_Players="_s, ui->CheckBoxUnloadPlayers);

    FDSPConfig->ensureControls();
    binding->bindDspPanel(*FDSPConfig);
    binding->checkComplete();
    m_binding = std::move(binding);
    return *m_binding;
}

// A refused address is reported as leaving its field reports it; a list
// with no item chosen sends the user to it; two equal interface numbers to
// the Network page.
void TFormMain::reportSaveRefusal(const zol::SaveRefusal& refusal, QWidget* control) {
    switch (refusal.kind) {
    case zol::SaveRefusal::BadAddress:
        if (auto* field = qobject_cast<TextField*>(control)) {
            m_checking = true;
            m_dialogs.information(this, refusal.message);
            focusFieldOnPage(field, pageOf(field));
            m_checking = false;
            return;
        }
        break;
    case zol::SaveRefusal::UnsetList:
        m_dialogs.information(this, refusal.message);
        if (QWidget* page = pageOf(control)) {
            const bool wasRefocusing = m_refocusing;
            m_refocusing = true;
            ui->TabControl1->setCurrentWidget(page);
            // A list that is hidden or disabled now cannot take the focus.
            if (control->isVisible() && control->isEnabled())
                control->setFocus(Qt::OtherFocusReason);
            m_refocusing = wasRefocusing;
        }
        return;
    case zol::SaveRefusal::SameInterface:
        break;
    }
    m_dialogs.information(this, refusal.message);
    const bool wasRefocusing = m_refocusing;
    m_refocusing = true;
    ui->TabControl1->setCurrentWidget(ui->TabItemNetwork);
    m_refocusing = wasRefocusing;
}

QWidget* TFormMain::pageOf(const QWidget* control) const {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (ui->TabControl1->indexOf(w) >= 0)
            return w;
    }
    return nullptr;
}
