#include "MiscPage.h"

#include "SettingsBinding.h"
#include "ui_MiscPage.h"

using namespace Qt::StringLiterals;
using zol::Line;

MiscPage::MiscPage(QWidget* parent) : SettingsPage(parent) {}

MiscPage::~MiscPage() = default;

void MiscPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::MiscPage>();
    m_ui->setupUi(this);
    binding.bind(Line::CurrentShow, m_ui->EditShowFileName);
    binding.bind(Line::UnloadPlayers, m_ui->CheckBoxUnloadPlayers);
}
