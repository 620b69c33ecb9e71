#pragma once

#include "SettingsPage.h"

// The Q-Scope page: where the off-board monitoring system is reached.
class QScopePage final : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

protected:
    void createControls(zol::SettingsBinding& binding) override;
};
