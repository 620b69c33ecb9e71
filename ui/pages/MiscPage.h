#pragma once

#include "SettingsPage.h"

// The Misc page: the show loaded at start and what the players do when a
// file ends.
class MiscPage final : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

protected:
    void createControls(zol::SettingsBinding& binding) override;
};
