#pragma once

#include "SettingsPage.h"

#include <memory>

namespace Ui {
class NetworkPage;
}

// The Network page: the Ethernet and Wi-Fi ports with their addresses, the
// FTP login and the Wi-Fi access point.
class NetworkPage final : public SettingsPage {
    Q_OBJECT

public:
    explicit NetworkPage(QWidget* parent = nullptr);
    ~NetworkPage() override;

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    std::unique_ptr<Ui::NetworkPage> m_ui;
};
