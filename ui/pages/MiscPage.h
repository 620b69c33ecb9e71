#pragma once

#include "SettingsPage.h"

#include <memory>

namespace Ui {
class MiscPage;
}

// The Misc page: the show loaded at start and what the players do when a
// file ends.
class MiscPage final : public SettingsPage {
    Q_OBJECT

public:
    explicit MiscPage(QWidget* parent = nullptr);
    ~MiscPage() override;

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    std::unique_ptr<Ui::MiscPage> m_ui;
};
