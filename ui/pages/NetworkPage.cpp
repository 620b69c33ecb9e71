#include "NetworkPage.h"

#include "SettingsBinding.h"
#include "ui_NetworkPage.h"

using zol::Line;

NetworkPage::NetworkPage(QWidget* parent) : SettingsPage(parent) {}

NetworkPage::~NetworkPage() = default;

void NetworkPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::NetworkPage>();
    m_ui->setupUi(this);

    binding.bind(Line::EthernetNic, m_ui->ComboBoxNICEthernet);
    binding.bind(Line::EthernetIp, m_ui->EditIPEthernet);
    binding.bind(Line::EthernetSubnet, m_ui->EditSubnetEthernet);
    binding.bind(Line::EthernetDns, m_ui->EditDNSEthernet);
    binding.bind(Line::EthernetGateway, m_ui->EditGatewayEthernet);
    binding.bind(Line::FtpUsername, m_ui->EditFTPUsername);
    binding.bind(Line::FtpPassword, m_ui->EditFTPPassword);
    binding.bind(Line::WifiNic, m_ui->ComboBoxNICWifi);
    binding.bind(Line::WifiIp, m_ui->EditIPWifi);
    binding.bind(Line::WifiSubnet, m_ui->EditSubnetWifi);
    binding.bind(Line::WifiGateway, m_ui->EditGatewayWifi);
    binding.bind(Line::WifiSsid, m_ui->EditWifiSSID);
    binding.bind(Line::WifiPassword, m_ui->EditWifiPassword);
}
