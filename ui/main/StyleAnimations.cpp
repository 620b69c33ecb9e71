/*
 * Gives painting code the value to draw right now for one part of a widget: a colour easing
 * towards its target, or an opacity rising from 0 to 1. Both kinds of request look up an entry by
 * widget and part, compare the wanted state with the stored target and start an animation when it
 * changed. Each animation step calls the widget's update(), so the next request returns the value
 * reached by then. Entries last until their widget is destroyed.
 */
#include "StyleAnimations.h"

#include <QVariantAnimation>
#include <QWidget>

namespace zol {

StyleAnimations::Entry& StyleAnimations::entry(const QWidget* widget, int part, bool* created) {
    const Key key(widget, part);
    auto it = m_entries.find(key);
    *created = it == m_entries.end();
    if (*created) {
        it = m_entries.insert(key, Entry{});
        // The count is 0 only for a widget's first part, so destroyed is connected once however
        // many parts follow.
        if (m_watched[widget]++ == 0)
            connect(widget, &QObject::destroyed, this, &StyleAnimations::forget);
    }
    return *it;
}

QVariant StyleAnimations::animate(const QWidget* widget, Entry& e, const QVariant& from,
                                  const QVariant& to, int msecs) {
    if (!e.animation) {
        e.animation = new QVariantAnimation(this);
        QWidget* target = const_cast<QWidget*>(widget);
        connect(e.animation, &QVariantAnimation::valueChanged, target,
                [target] { target->update(); });
    }
    e.animation->stop();
    e.animation->setStartValue(from);
    e.animation->setEndValue(to);
    e.animation->setDuration(msecs);
    e.animation->start();
    return from;
}

QColor StyleAnimations::colour(const QWidget* widget, int part, const QColor& target, int msecs) {
    if (!widget)
        return target;
    bool created = false;
    Entry& e = entry(widget, part, &created);
    // With no earlier colour on screen to fade from, the target is taken at once.
    if (created || !widget->isVisible()) {
        e.target = target;
        if (e.animation)
            e.animation->stop();
        return target;
    }
    if (e.target.value<QColor>() != target) {
        // A target changed in mid-fade starts from the blended colour now showing, so the colour
        // doesn't jump.
        const QColor now = e.animation && e.animation->state() == QAbstractAnimation::Running
                               ? e.animation->currentValue().value<QColor>()
                               : e.target.value<QColor>();
        e.target = target;
        return animate(widget, e, now, target, msecs).value<QColor>();
    }
    if (e.animation && e.animation->state() == QAbstractAnimation::Running)
        return e.animation->currentValue().value<QColor>();
    return target;
}

qreal StyleAnimations::fadeIn(const QWidget* widget, int part, bool on, int msecs) {
    if (!widget)
        return on ? 1.0 : 0.0;
    bool created = false;
    Entry& e = entry(widget, part, &created);
    const bool wasOn = e.target.toBool();
    e.target = on;
    if (!on) {
        if (e.animation)
            e.animation->stop();
        return 0.0;
    }
    // This must come before the wasOn test: a new entry's empty target reads as false and would
    // start a fade.
    if (created || !widget->isVisible())
        return 1.0;
    if (!wasOn)
        return animate(widget, e, 0.0, 1.0, msecs).toReal();
    if (e.animation && e.animation->state() == QAbstractAnimation::Running)
        return e.animation->currentValue().toReal();
    return 1.0;
}

void StyleAnimations::forget(const QObject* widget) {
    m_watched.remove(widget);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Only addresses are compared, since the widget part of the object is already destroyed
        // when this signal arrives.
        if (static_cast<const QObject*>(it.key().first) == widget) {
            delete it->animation;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace zol
