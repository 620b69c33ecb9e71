#include "MiscPage.h"

#include "SettingsBinding.h"
#include "ui_MiscPage.h"

using namespace Qt::StringLiterals;

MiscPage::MiscPage(QWidget* parent) : SettingsPage(parent) {}

MiscPage::~MiscPage() = default;

void MiscPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::MiscPage>();
    m_ui->setupUi(this);
    binding.bind(u"Current_Show="_s, m_ui->EditShowFileName);
    binding.bind(u"Unload_Players="_s, m_ui->CheckBoxUnloadPlayers);
}
