#include "NetworkPage.h"

#include "SettingsBinding.h"
#include "ui_NetworkPage.h"

using namespace Qt::StringLiterals;

NetworkPage::NetworkPage(QWidget* parent) : SettingsPage(parent) {}

NetworkPage::~NetworkPage() = default;

void NetworkPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::NetworkPage>();
    m_ui->setupUi(this);

    // The device's two network interfaces; Ethernet starts on the first,
    // Wi-Fi on the second.
    const QStringList interfaces{u"1"_s, u"2"_s};
    m_ui->ComboBoxNICEthernet->addItems(interfaces);
    m_ui->ComboBoxNICWifi->addItems(interfaces);
    m_ui->ComboBoxNICEthernet->setCurrentIndex(0);
    m_ui->ComboBoxNICWifi->setCurrentIndex(1);

    binding.bind(u"Ethernet_NIC="_s, m_ui->ComboBoxNICEthernet);
    binding.bind(u"Ethernet_IP="_s, m_ui->EditIPEthernet);
    binding.bind(u"Ethernet_Subnet="_s, m_ui->EditSubnetEthernet);
    binding.bind(u"Ethernet_DNS="_s, m_ui->EditDNSEthernet);
    binding.bind(u"Ethernet_Gateway="_s, m_ui->EditGatewayEthernet);
    binding.bind(u"FTP_Username="_s, m_ui->EditFTPUsername);
    binding.bind(u"FTP_Password="_s, m_ui->EditFTPPassword);
    binding.bind(u"Wifi_NIC="_s, m_ui->ComboBoxNICWifi);
    binding.bind(u"Wifi_IP="_s, m_ui->EditIPWifi);
    binding.bind(u"Wifi_Subnet="_s, m_ui->EditSubnetWifi);
    binding.bind(u"Wifi_Gateway="_s, m_ui->EditGatewayWifi);
    binding.bind(u"Wifi_SSID="_s, m_ui->EditWifiSSID);
    binding.bind(u"Wifi_Password="_s, m_ui->EditWifiPassword);
}
