/*
 * Builds the form, then pairs each listed input with one settings line; from there the binding
 * connects the two.
 */
#include "NetworkPage.h"

#include "SettingsBinding.h"
#include "ui_NetworkPage.h"

using zol::Line;

void NetworkPage::createControls(zol::SettingsBinding& binding) {
    // The form has to come first, since bind() is handed pointers to its widgets.
    const Ui::NetworkPage* form = makeForm<Ui::NetworkPage>();

    binding.bind(Line::EthernetNic, form->ComboBoxNICEthernet);
    binding.bind(Line::EthernetIp, form->EditIPEthernet);
    binding.bind(Line::EthernetSubnet, form->EditSubnetEthernet);
    binding.bind(Line::EthernetDns, form->EditDNSEthernet);
    binding.bind(Line::EthernetGateway, form->EditGatewayEthernet);
    binding.bind(Line::FtpUsername, form->EditFTPUsername);
    binding.bind(Line::FtpPassword, form->EditFTPPassword);
    // Unlike the Ethernet group, this one binds no DNS field, but adds the network name and
    // password.
    binding.bind(Line::WifiNic, form->ComboBoxNICWifi);
    binding.bind(Line::WifiIp, form->EditIPWifi);
    binding.bind(Line::WifiSubnet, form->EditSubnetWifi);
    binding.bind(Line::WifiGateway, form->EditGatewayWifi);
    binding.bind(Line::WifiSsid, form->EditWifiSSID);
    binding.bind(Line::WifiPassword, form->EditWifiPassword);
}
