#include "QScopePage.h"

#include "SettingsBinding.h"
#include "ui_QScopePage.h"

using namespace Qt::StringLiterals;
using zol::Line;

QScopePage::QScopePage(QWidget* parent) : SettingsPage(parent) {}

QScopePage::~QScopePage() = default;

void QScopePage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::QScopePage>();
    m_ui->setupUi(this);

    // The monitoring system is reached over Wi-Fi only.
    m_ui->ComboBoxQScopeInterface->addItem(u"Wifi"_s);
    m_ui->ComboBoxQScopeInterface->setCurrentIndex(0);

    binding.bind(Line::QScopeIp, m_ui->EditQScopeIP);
    binding.bind(Line::QScopePort, m_ui->SpinBoxQScopePort);
}
