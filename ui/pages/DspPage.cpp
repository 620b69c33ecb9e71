#include "DspPage.h"

#include "DspPanel.h"
#include "SettingsBinding.h"
#include "ui_DspPage.h"

DspPage::DspPage(QWidget* parent) : SettingsPage(parent) {}

DspPage::~DspPage() = default;

DspPanel* DspPage::panel() {
    ensureCreated();
    return m_panel;
}

void DspPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::DspPage>();
    m_ui->setupUi(this);
    // The panel is the canvas that the scroll area scrolls over.
    m_panel = new DspPanel;
    m_ui->ScrollBoxDSP->setWidget(m_panel);
    binding.bindDspPanel(*m_panel);
}
