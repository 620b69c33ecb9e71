#pragma once

#include "SettingsPage.h"

namespace Ui {
class DspPage;
}

class DspPanel;

// The DSP page: the DSP panel, larger than the page, in a scroll area. The
// control that has the focus is always scrolled fully into view, however
// the focus came to it (Tab, Shift+Tab from the top bar, a refusal).
class DspPage final : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

    // The panel with every DSP control; makes the page first.
    DspPanel* panel();

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    void showFocused(QWidget* focus);

    Ui::DspPage* m_ui = nullptr;
    DspPanel* m_panel = nullptr;
};
