/*
 * Holds an event filter on the window until its frame geometry differs in size from the window
 * itself, then runs the callback once and disposes of the filter.
 */
#include "PlaceWhenFramed.h"

#include <QEvent>
#include <QWidget>

namespace {

class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void()> place)
        : QObject(window), m_window(window), m_place(std::move(place)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
            placeIfFramed();
            break;
        default:
            break;
        }
        return false;
    }

    void placeIfFramed() {
        if (m_done || !m_window->isVisible() || m_window->frameGeometry().size() == m_window->size())
            return;
        m_done = true;
        m_window->removeEventFilter(this);
        // Deletion is deferred because this can run inside the object's own eventFilter(), and
        // m_place is still needed below.
        deleteLater();
        m_place();
    }

private:
    QWidget* m_window;
    std::function<void()> m_place;
    bool m_done = false;
};

} // namespace

void placeWhenFramed(QWidget* window, std::function<void()> place) {
    auto* watch = new FrameWatch(window, std::move(place));
    // A window that is framed already may send no further event, so look at once.
    watch->placeIfFramed();
}
