#pragma once

#include "SettingsPage.h"

#include <array>
#include <memory>

namespace Ui {
class SerialPage;
}

class QAbstractButton;
class QComboBox;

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
    // A port's controls; only port 1 has a duplex list (RS422 / RS485).
    struct Port {
        QAbstractButton* enabled;
        QComboBox* baud;
        QComboBox* dataBits;
        QComboBox* stopBits;
        QComboBox* parity;
        QComboBox* duplex;
    };
    std::array<Port, 2> ports() const;

    void setStartState();
    // The page follows the chosen mode, however it was chosen.
    void showMode(bool rs232);
    // A port's settings can be changed only while it is enabled.
    static void enablePort(const Port& port, bool on);

    std::unique_ptr<Ui::SerialPage> m_ui;
};
