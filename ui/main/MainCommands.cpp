// The Open and Save commands: the only paths between the window's controls
// and a settings file. The walk over the file's lines is in SettingsIO.
#include "Main.h"

#include "ConfigText.h"
#include "Dialogs.h"
#include "SettingsIO.h"
#include "TextField.h"
#include "ui_Main.h"
#include "ui_SerialPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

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
    if (text.isEmpty()) {
        m_dialogs.information(this, QStringLiteral("Could not read file: ") + path);
        return;
    }
    if (zol::GetKeyValue(QStringLiteral("App="), text) != u"ZOL4_Configurator") {
        m_dialogs.information(this, QStringLiteral("Not valid configurator file: ") + path);
        return;
    }

    // A file is taken whole or not at all: everything that could stop it
    // halfway is checked before the first control changes.
    const QString prefix = QStringLiteral("Error opening file: ");
    try {
        const zol::SettingsControls controls(this, FDSPConfig);
        controls.checkAll();
        const QString refusal = zol::CheckSettingsText(text, controls);
        if (!refusal.isEmpty()) {
            m_dialogs.information(this, prefix + refusal);
            return;
        }
        // A mode chosen from here runs no click handler: the ports' controls
        // that go with it are shown and hidden here, as the handlers do.
        zol::ApplySettingsText(text, controls, [this](bool rs232) {
            uiSerial->GroupBoxSerial2->setVisible(rs232);
            uiSerial->ComboBoxDuplex1->setVisible(!rs232);
            uiSerial->LabelDuplex->setVisible(!rs232);
        });
    } catch (const std::exception& error) {
        m_dialogs.information(this, prefix + errorText(error));
    } catch (...) {
        m_dialogs.information(this, prefix + QStringLiteral("unknown error"));
    }
}

void TFormMain::ButtonSaveConfigClick() {
    zol::FileDialogRequest request =
        settingsFileRequest(QStringLiteral("Save ZOL Configurator file"));
    request.confirmOverwrite = true;
    const QString path = m_dialogs.getSaveFileName(this, request);
    if (path.isEmpty())
        return;

    if (!checkSaveAddresses())
        return;

    const QString prefix = QStringLiteral("Error saving file: ");
    try {
        const zol::SettingsControls controls(this, FDSPConfig);
        if (const zol::FormatLine* unset = zol::FirstUnsetList(controls)) {
            reportUnsetList(controls.list(*unset));
            return;
        }
        if (ui->ComboBoxNICEthernet->currentText() == ui->ComboBoxNICWifi->currentText()) {
            m_dialogs.information(this, QStringLiteral("Ethernet and Wifi cannot share same "
                                                       "interface number. Ensure they are "
                                                       "different"));
            const bool wasRefocusing = m_refocusing;
            m_refocusing = true;
            ui->TabControl1->setCurrentWidget(ui->TabItemNetwork);
            m_refocusing = wasRefocusing;
            return;
        }
        // The file is replaced only once the whole text has been built.
        zol::WriteConfigText(path, zol::BuildSettingsText(controls));
    } catch (const std::exception& error) {
        m_dialogs.error(this, prefix + errorText(error));
    } catch (...) {
        m_dialogs.error(this, prefix + QStringLiteral("unknown error"));
    }
}

bool TFormMain::checkSaveAddresses() {
    const struct {
        TextField* field;
        QWidget* page;
        QString message;
    } checks[] = {
        {ui->EditDNSEthernet, ui->TabItemNetwork, QStringLiteral("Ethernet DNS not valid")},
        {ui->EditGatewayEthernet, ui->TabItemNetwork, QStringLiteral("Ethernet Gateway not valid")},
        {ui->EditGatewayWifi, ui->TabItemNetwork, QStringLiteral("Wifi Gateway not valid")},
        {ui->EditIPEthernet, ui->TabItemNetwork, QStringLiteral("Ethernet IP not valid")},
        {ui->EditIPWifi, ui->TabItemNetwork, QStringLiteral("Wifi IP not valid")},
        {ui->EditQScopeIP, ui->TabItemQScope, QStringLiteral("Q-Scope IP not valid")},
        {ui->EditSubnetEthernet, ui->TabItemNetwork, QStringLiteral("Ethernet Subnet not valid")},
        {ui->EditSubnetWifi, ui->TabItemNetwork, QStringLiteral("Wifi Subnet not valid")},
    };
    for (const auto& check : checks) {
        if (!checkAddressField(check.field, check.page, check.message))
            return false;
    }
    return true;
}

void TFormMain::reportUnsetList(QWidget* list) {
    m_dialogs.information(this, settingCaption(list) + QStringLiteral(" not set"));
    QWidget* page = pageOf(list);
    if (!page)
        return;
    const bool wasRefocusing = m_refocusing;
    m_refocusing = true;
    ui->TabControl1->setCurrentWidget(page);
    // A list that is hidden or disabled now cannot take the focus.
    if (list->isVisible() && list->isEnabled())
        list->setFocus(Qt::OtherFocusReason);
    m_refocusing = wasRefocusing;
}

QString TFormMain::settingCaption(const QWidget* control) const {
    QString caption = control->objectName();
    const auto labels = findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->buddy() == control) {
            caption = label->text().trimmed();
            if (caption.endsWith(u':'))
                caption.chop(1);
            break;
        }
    }
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            caption = group->title().trimmed() + u' ' + caption;
            break;
        }
    }
    return caption;
}

QWidget* TFormMain::pageOf(const QWidget* control) const {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (ui->TabControl1->indexOf(w) >= 0)
            return w;
    }
    return nullptr;
}
