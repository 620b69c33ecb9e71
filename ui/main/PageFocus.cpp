#include "PageFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool isPageSwitchKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           key->modifiers().testFlag(Qt::ControlModifier);
}

bool isScrollKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

PageFocus::PageFocus(QWidget* window, QTabWidget* tabs)
    : QObject(window), m_window(window), m_tabs(tabs) {}

PageFocus* PageFocus::install(QWidget* window, QTabWidget* tabs) {
    auto* pageFocus = new PageFocus(window, tabs);
    // A click on a tab takes the focus; the Tab key never stops there.
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::ClickFocus);
    tabs->installEventFilter(pageFocus);
    window->installEventFilter(pageFocus);
    return pageFocus;
}

bool PageFocus::leavePage() {
    QWidget* focus = QApplication::focusWidget();
    const auto* pages = m_tabs->findChild<QStackedWidget*>();
    if (!focus || !pages || !pages->isAncestorOf(focus))
        return false;
    m_tabs->tabBar()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool PageFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Tab reaches the page control from a control inside a page: the
    // focus leaves the page before the switch, so it is not handed on.
    if (watched == m_tabs && isPageSwitchKey(key)) {
        leavePage();
        return false;
    }
    // A scroll key that no control took (the focus on the tab bar or on no
    // control) scrolls the page showing, if it scrolls.
    if (watched == m_window && isScrollKey(key)) {
        QWidget* page = m_tabs->currentWidget();
        auto* area = page ? page->findChild<QScrollArea*>() : nullptr;
        if (!area)
            return false;
        area->verticalScrollBar()->triggerAction(key->key() == Qt::Key_PageDown
                                                     ? QAbstractSlider::SliderPageStepAdd
                                                     : QAbstractSlider::SliderPageStepSub);
        return true;
    }
    return false;
}
