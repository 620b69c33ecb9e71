#include "PageFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// How many pages a page key moves by: 1, -1, or 0 for another key.
int pageKeyStep(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown)
            return 1;
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_Backtab)
            return -1;
    }
    // Shift+Tab arrives as Backtab, with or without Shift among the modifiers.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab))
        return -1;
    return 0;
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
    window->installEventFilter(pageFocus);
    // The page keys are taken before any control of the window sees them.
    QApplication::instance()->installEventFilter(pageFocus);
    return pageFocus;
}

bool PageFocus::isInWindow(const QWidget* receiver) const {
    if (receiver->window() == m_window)
        return true;
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && (popup == receiver || popup->isAncestorOf(receiver)) &&
           popup->parentWidget() && popup->parentWidget()->window() == m_window;
}

void PageFocus::switchPage(int by) {
    const int count = m_tabs->count();
    if (count == 0)
        return;
    // A list open over the page closes first and keeps its value.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (auto* list = qobject_cast<QComboBox*>(popup->parentWidget()))
            list->hidePopup();
        else
            popup->close();
    }
    // The focus goes to the tab bar before the switch, so that Qt does not
    // hand it on to the next page's first control, and a screen reader
    // names the page shown, as the bar's focused tab.
    m_tabs->tabBar()->setFocus(Qt::OtherFocusReason);
    int index = m_tabs->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        index = (index + by + count) % count;
        if (m_tabs->isTabEnabled(index))
            break;
    }
    m_tabs->setCurrentIndex(index);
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
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (const int step = pageKeyStep(key)) {
        if (!isInWindow(static_cast<QWidget*>(watched)))
            return false;
        switchPage(step);
        return true;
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
