#include "WheelFilter.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The controls whose value the wheel steps. A scroll bar is moved by the
// wheel on purpose.
bool takesWheelForValue(const QObject* object) {
    if (qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object))
        return true;
    return qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object);
}

// The viewport of a scrolling area, which scrolls it under the wheel.
bool isScrollAreaViewport(const QObject* object) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(object->parent());
    return area && area->viewport() == object;
}

} // namespace

WheelFilter::WheelFilter(QWidget* window) : QObject(window), m_window(window) {}

void WheelFilter::install(QWidget* window) {
    QApplication::instance()->installEventFilter(new WheelFilter(window));
}

bool WheelFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A click or a focus moved ends a scroll: what the user turns the wheel
    // over next is a new choice.
    if ((type == QEvent::MouseButtonPress || type == QEvent::FocusIn) && m_lastScroll)
        m_lastScroll.reset();
    if (type == QEvent::Wheel && isScrollAreaViewport(watched) &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        // The wheel reached a page's scrolling area: a scroll goes on.
        m_lastScroll = static_cast<QWheelEvent*>(event)->timestamp();
        return false;
    }
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !takesWheelForValue(watched))
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control->window() != m_window)
        return false;
    if (type == QEvent::Polish) {
        // Qt gives the focus to a control under the wheel before any filter
        // sees the wheel; a list would then take every further turn.
        if (control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    const unsigned long time = static_cast<QWheelEvent*>(event)->timestamp();
    // A scroll that has not rested carries on over a focused control too.
    const bool scrolling = m_lastScroll && time >= *m_lastScroll && time - *m_lastScroll < kRestMs;
    if (control->hasFocus() && !scrolling) {
        m_lastScroll.reset();
        return false;
    }
    // Not delivered and not accepted: Qt hands the wheel to the parent.
    event->ignore();
    return true;
}
