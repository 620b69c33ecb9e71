#include "QScopePage.h"

#include "SettingsBinding.h"
#include "ui_QScopePage.h"

using namespace Qt::StringLiterals;
using zol::Line;

void QScopePage::createControls(zol::SettingsBinding& binding) {
    const Ui::QScopePage* form = makeForm<Ui::QScopePage>();

    // The monitoring system is reached over Wi-Fi only.
    form->ComboBoxQScopeInterface->addItem(u"Wifi"_s);
    form->ComboBoxQScopeInterface->setCurrentIndex(0);
    // The list sets no line of the file, so it is named here, as the bound
    // controls are named after their lines.
    form->ComboBoxQScopeInterface->setAccessibleName(tr("Q-Scope network interface"));

    binding.bind(Line::QScopeIp, form->EditQScopeIP);
    binding.bind(Line::QScopePort, form->SpinBoxQScopePort);
}
