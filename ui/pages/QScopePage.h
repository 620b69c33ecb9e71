#pragma once

#include "SettingsPage.h"

#include <memory>

namespace Ui {
class QScopePage;
}

// The Q-Scope page: where the off-board monitoring system is reached.
class QScopePage final : public SettingsPage {
    Q_OBJECT

public:
    explicit QScopePage(QWidget* parent = nullptr);
    ~QScopePage() override;

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    std::unique_ptr<Ui::QScopePage> m_ui;
};
