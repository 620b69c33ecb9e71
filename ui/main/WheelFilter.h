#pragma once

#include <QObject>

// Keeps the mouse wheel from changing a setting that nobody chose: a value
// control (a list, a spin box, a slider) takes the wheel only while it has
// the keyboard focus. Without the focus the wheel goes on to the control's
// parents, so the page beneath scrolls as it does over a label.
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

    QWidget* m_window;
};
