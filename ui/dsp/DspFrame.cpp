/*
 * Finds one instance's controls by walking its child widgets depth first, going down only into
 * plain frames, and its captions by scanning the pairs given to setCaptions(); both return nullptr
 * when nothing matches.
 */
#include "DspFrame.h"

namespace {

// Panels are plain frames; every other widget is a control whose own
// children are parts of it.
bool isPanel(const QWidget* w) {
    // Compares the exact class: QLabel also derives from QFrame, so a cast would take labels for
    // panels.
    return w->metaObject() == &QFrame::staticMetaObject;
}

QWidget* findIn(const QWidget* container, const QString& name) {
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (w->objectName() == name)
            return w;
        if (isPanel(w)) {
            if (QWidget* found = findIn(w, name))
                return found;
        }
    }
    return nullptr;
}

} // namespace

DspFrame::DspFrame(QWidget* parent) : QFrame(parent) {}

QWidget* DspFrame::component(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    return findIn(this, name);
}

QLabel* DspFrame::captionOf(const QWidget* control) const {
    for (const auto& [label, captioned] : m_captions) {
        if (captioned == control)
            return label;
    }
    return nullptr;
}
