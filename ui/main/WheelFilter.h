#pragma once

#include <QObject>

#include <optional>

// Keeps the mouse wheel from changing a setting that nobody chose: a value
// control (a list, a spin box, a slider) takes the wheel only while it has
// the keyboard focus. Without the focus the wheel goes on to the control's
// parents, so the page beneath scrolls as it does over a label.
//
// A scroll stays a scroll: while the wheel is scrolling a page, a control
// with the focus that the page carries under the pointer does not take the
// wheel; it takes it again once the wheel has rested for a moment, or
// after a click or a move of the focus (as a browser latches a scroll to
// what it began on).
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

    // How long the wheel must rest before a scroll ends, in milliseconds of
    // the wheel events' own time stamps.
    static constexpr unsigned long kRestMs = 800;

private:
    explicit WheelFilter(QWidget* window);

    QWidget* m_window;
    // The time stamp of the last wheel event that scrolled a page, while
    // there was one.
    std::optional<unsigned long> m_lastScroll;
};
