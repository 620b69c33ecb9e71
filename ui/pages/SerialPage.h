#pragma once

#include "SettingsPage.h"

#include <vector>

class QAbstractButton;
class QWidget;
class ScreenReaderNotice;

namespace Ui {
class SerialPage;
}

// The Serial page: the mode (RS232 with two ports, or RS422 / RS485 with one
// port and its duplex) and each port's settings, which can be changed only
// while the port is enabled.
class SerialPage final : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    // Finds what the mode shows and hides (m_modeWidgets).
    void findModeWidgets(const zol::SettingsBinding& binding);
    // The page follows the chosen mode, however it was chosen.
    void showMode(bool rs232);
    // What a mode shows and hides: "Serial 2 hidden; Serial 1 duplex shown".
    QString modeShows(bool rs232) const;

    Ui::SerialPage* m_ui = nullptr;
    ScreenReaderNotice* m_modeNotice = nullptr;
    // Each port list's line and the box that makes it available.
    struct PortList {
        QAbstractButton* box;
        int line;
    };
    std::vector<PortList> m_portLists;
    // What the mode shows and hides, found from the lines shown in one mode
    // only: a group box all of whose lines are such, or else the line's
    // control (first) with its captions. line is one of the lines it holds.
    struct ModeWidgets {
        std::vector<QWidget*> widgets;
        int line;
    };
    std::vector<ModeWidgets> m_modeWidgets;
};
