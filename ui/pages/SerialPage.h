#pragma once

#include "SettingsPage.h"

#include <memory>

namespace Ui {
class SerialPage;
}

// The Serial page: the mode (RS232 with two ports, or RS422 / RS485 with one
// port and its duplex) and each port's settings, which can be changed only
// while the port is enabled.
class SerialPage final : public SettingsPage {
    Q_OBJECT

public:
    explicit SerialPage(QWidget* parent = nullptr);
    ~SerialPage() override;

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    // The page follows the chosen mode, however it was chosen.
    void showMode(bool rs232);

    std::unique_ptr<Ui::SerialPage> m_ui;
};
