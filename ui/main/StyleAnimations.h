#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QVariant>

class QVariantAnimation;
class QWidget;

namespace zol {

// Short transitions of the dark style: a colour that moves to a new target
// and a mark that fades in. Each transition belongs to one part of one
// widget; the widget is repainted while it runs. A part drawn the first time
// shows its target at once.
class StyleAnimations final : public QObject {
public:
    explicit StyleAnimations(QObject* parent = nullptr) : QObject(parent) {}

    // The colour to draw part of widget with now, moving to target over msecs.
    QColor colour(const QWidget* widget, int part, const QColor& target, int msecs);
    // The opacity (0 to 1) of a mark that is shown when on, fading in over
    // msecs each time it turns on; it disappears at once when turned off.
    qreal fadeIn(const QWidget* widget, int part, bool on, int msecs);

private:
    using Key = QPair<const QWidget*, int>;
    struct Entry {
        QVariant target;
        QVariantAnimation* animation = nullptr;
    };
    Entry& entry(const QWidget* widget, int part, bool* created);
    QVariant animate(const QWidget* widget, Entry& e, const QVariant& from, const QVariant& to,
                     int msecs);
    void forget(const QObject* widget);

    QHash<Key, Entry> m_entries;
    QHash<const QObject*, int> m_watched; // widget -> number of entries
};

} // namespace zol
