/*
 * Builds the form, fills its interface list and binds the address and port fields to their
 * settings lines.
 */
#include "QScopePage.h"

#include "SettingsBinding.h"
#include "ui_QScopePage.h"

using namespace Qt::StringLiterals;
using zol::Line;

void QScopePage::createControls(zol::SettingsBinding& binding) {
    const Ui::QScopePage* form = makeForm<Ui::QScopePage>();

    // The monitoring system is reached over Wi-Fi only.
    form->ComboBoxQScopeInterface->addItem(u"Wifi"_s);
    // This list is not bound, so its choice reaches no settings line.
    form->ComboBoxQScopeInterface->setCurrentIndex(0);

    binding.bind(Line::QScopeIp, form->EditQScopeIP);
    binding.bind(Line::QScopePort, form->SpinBoxQScopePort);
}
