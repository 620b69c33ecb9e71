#pragma once

#include "SettingsPage.h"

// The Network page: the Ethernet and Wi-Fi ports with their addresses, the
// FTP login and the Wi-Fi access point.
class NetworkPage final : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

protected:
    void createControls(zol::SettingsBinding& binding) override;
};
