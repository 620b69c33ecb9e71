#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

class QAbstractScrollArea;

// Keeps the mouse wheel from changing a setting that nobody chose: a value
// control (a list, a spin box, a slider) takes the wheel only while it has
// the keyboard focus and the user put the pointer on it. Otherwise the
// wheel goes on to the control's parents, so the page beneath scrolls as it
// does over a label (and at the page's end nothing moves).
//
// A page that scrolls under a still pointer brings controls under it that
// nobody pointed at: once a page has scrolled, no control takes the wheel
// until the pointer has moved (or clicked) again, however slowly the wheel
// turns. Only the pointer's place counts, never the time between notches.
//
// One filter serves a whole window: it watches the application's events
// and acts only on controls inside that window. The wheel gives such a
// control no focus either (its focus policy is made Qt::StrongFocus when it
// is polished).
class WheelFilter final : public QObject {
    Q_OBJECT

public:
    // Starts watching for window's controls; the filter is a child of window.
    static void install(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelFilter(QWidget* window);

    // The pointer is at globalPosition: a place other than the last one
    // seen is a move.
    void pointerAt(QPointF globalPosition);
    // A page of the window scrolled (by the wheel, a key, the focus moving
    // into view or a drag of its scroll bar).
    void watchScrolling(QAbstractScrollArea* area);
    // Whether event belongs to the window: sent to it, to one of its
    // controls or to its native window.
    bool isInWindow(QObject* watched) const;

    QWidget* m_window;
    // Where the pointer was last seen, once it has been.
    std::optional<QPointF> m_pointer;
    // A page has scrolled since the pointer last moved.
    bool m_scrolledUnderPointer = false;
};
