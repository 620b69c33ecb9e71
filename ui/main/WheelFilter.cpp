#include "WheelFilter.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The controls whose value the wheel steps. A scroll bar is moved by the
// wheel on purpose.
bool takesWheelForValue(const QObject* object) {
    if (qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object))
        return true;
    return qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object);
}

} // namespace

WheelFilter::WheelFilter(QWidget* window) : QObject(window), m_window(window) {}

void WheelFilter::install(QWidget* window) {
    QApplication::instance()->installEventFilter(new WheelFilter(window));
}

bool WheelFilter::isInWindow(QObject* watched) const {
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window() == m_window;
    return watched->isWindowType() && m_window->windowHandle() == watched;
}

void WheelFilter::pointerAt(QPointF globalPosition) {
    if (m_pointer && *m_pointer != globalPosition)
        m_scrolledUnderPointer = false;
    m_pointer = globalPosition;
}

void WheelFilter::watchScrolling(QAbstractScrollArea* area) {
    const auto scrolled = [this] { m_scrolledUnderPointer = true; };
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

bool WheelFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Polish:
        break;
    default:
        return false;
    }
    if (!isInWindow(watched))
        return false;
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
        pointerAt(static_cast<QMouseEvent*>(event)->globalPosition());
        // A click chooses what lies under the pointer, moved or not.
        if (type == QEvent::MouseButtonPress)
            m_scrolledUnderPointer = false;
        return false;
    }
    if (type == QEvent::Polish) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(watched))
            watchScrolling(area);
        // Qt gives the focus to a control under the wheel before any filter
        // sees the wheel; a list would then take every further turn.
        auto* control = static_cast<QWidget*>(watched);
        if (takesWheelForValue(watched) && control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    // The wheel: the native window sees it first, at the pointer's place.
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!watched->isWidgetType()) {
        pointerAt(wheel->globalPosition());
        return false;
    }
    if (!takesWheelForValue(watched))
        return false;
    if (static_cast<QWidget*>(watched)->hasFocus() && !m_scrolledUnderPointer)
        return false;
    // Not delivered and not accepted: Qt hands the wheel to the parent.
    event->ignore();
    return true;
}
