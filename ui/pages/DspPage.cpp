#include "DspPage.h"

#include "DspPanel.h"
#include "SettingsBinding.h"
#include "ui_DspPage.h"

#include <QApplication>

DspPanel* DspPage::panel() {
    ensureCreated();
    return m_panel;
}

void DspPage::createControls(zol::SettingsBinding& binding) {
    m_ui = makeForm<Ui::DspPage>();
    // The panel is the canvas that the scroll area scrolls over.
    m_panel = new DspPanel;
    m_ui->ScrollBoxDSP->setWidget(m_panel);
    binding.bindDspPanel(*m_panel);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { showFocused(now); });
}

void DspPage::showFocused(QWidget* focus) {
    if (!focus || !isVisible() || !m_panel->isAncestorOf(focus))
        return;
    // The whole control, not just the editor inside a spin box (whose text
    // cursor is all that Qt's own scrolling keeps in view).
    QWidget* control = focus;
    while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    // A little room around it, so that no edge is under a scroll bar.
    constexpr int kRoom = 8;
    const QRect box(control->mapTo(m_panel, QPoint(0, 0)), control->size());
    m_ui->ScrollBoxDSP->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + kRoom,
                                      box.height() / 2 + kRoom);
}
