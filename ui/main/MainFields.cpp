#include "Main.h"

#include "Settings.h"

#include "AddressCheck.h"
#include "Dialogs.h"
#include "TextField.h"
#include "ui_Main.h"

#include <QTimer>

// A field's exit check runs when the field has lost the focus to another
// control. It runs once the focus change has finished, so that its message
// is not shown from inside Qt's focus handling; while the message is open,
// and while the check puts the focus back, further focus changes start no
// check, so one leave shows one message.
void TFormMain::setupFieldChecks() {
    const std::pair<TextField*, void (TFormMain::*)()> exits[] = {
        {ui->EditIPEthernet, &TFormMain::EditIPEthernetExit},
        {ui->EditSubnetEthernet, &TFormMain::EditSubnetEthernetExit},
        {ui->EditGatewayEthernet, &TFormMain::EditGatewayEthernetExit},
        {ui->EditDNSEthernet, &TFormMain::EditDNSEthernetExit},
        {ui->EditIPWifi, &TFormMain::EditIPWifiExit},
        {ui->EditSubnetWifi, &TFormMain::EditSubnetWifiExit},
        {ui->EditGatewayWifi, &TFormMain::EditGatewayWifiExit},
        {ui->EditQScopeIP, &TFormMain::EditIPQScopeExit},
        // Leaving these fields checks the Wi-Fi gateway, not the field left.
        {ui->EditFTPUsername, &TFormMain::EditGatewayWifiExit},
        {ui->EditFTPPassword, &TFormMain::EditGatewayWifiExit},
        {ui->EditWifiSSID, &TFormMain::EditGatewayWifiExit},
        {ui->EditWifiPassword, &TFormMain::EditGatewayWifiExit},
        {ui->EditShowFileName, &TFormMain::EditGatewayWifiExit},
    };
    for (const auto& [field, check] : exits) {
        connect(field, &TextField::focusLost, this,
                [this, check = check] { deferExitCheck(check); });
    }
}

void TFormMain::deferExitCheck(void (TFormMain::*check)()) {
    if (m_checking || m_refocusing)
        return;
    QTimer::singleShot(0, this, [this, check] {
        if (!m_checking)
            (this->*check)();
    });
}

bool TFormMain::checkAddressField(TextField* field, QWidget* page, const QString& message) {
    if (zol::IsGoodIP(field->text()))
        return true;
    m_checking = true;
    m_dialogs.information(this, message);
    focusFieldOnPage(field, page);
    m_checking = false;
    return false;
}

void TFormMain::focusFieldOnPage(QWidget* field, QWidget* page) {
    // The page is made active first: a control on a hidden page cannot take
    // the focus.
    const bool wasRefocusing = m_refocusing;
    m_refocusing = true;
    ui->TabControl1->setCurrentWidget(page);
    field->setFocus(Qt::OtherFocusReason);
    m_refocusing = wasRefocusing;
}

void TFormMain::EditIPEthernetExit() {
    checkAddressField(ui->EditIPEthernet, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Ethernet_IP=")));
}

void TFormMain::EditSubnetEthernetExit() {
    checkAddressField(ui->EditSubnetEthernet, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Ethernet_Subnet=")));
}

void TFormMain::EditGatewayEthernetExit() {
    checkAddressField(ui->EditGatewayEthernet, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Ethernet_Gateway=")));
}

void TFormMain::EditDNSEthernetExit() {
    checkAddressField(ui->EditDNSEthernet, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Ethernet_DNS=")));
}

void TFormMain::EditIPWifiExit() {
    checkAddressField(ui->EditIPWifi, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Wifi_IP=")));
}

void TFormMain::EditSubnetWifiExit() {
    checkAddressField(ui->EditSubnetWifi, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Wifi_Subnet=")));
}

void TFormMain::EditGatewayWifiExit() {
    checkAddressField(ui->EditGatewayWifi, ui->TabItemNetwork,
                      zol::addressRefusal(QStringLiteral("Wifi_Gateway=")));
}

void TFormMain::EditIPQScopeExit() {
    checkAddressField(ui->EditQScopeIP, ui->TabItemQScope,
                      zol::addressRefusal(QStringLiteral("QScope_IP=")));
}
