#include "WheelFilter.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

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

bool WheelFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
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
    if (control->hasFocus())
        return false;
    // Not delivered and not accepted: Qt hands the wheel to the parent.
    event->ignore();
    return true;
}
