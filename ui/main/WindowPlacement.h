#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zol {

// Where a window opens: the position of its frame (the title bar and
// borders around its client area) and its client size.
struct WindowPlace {
    QPoint framePosition;
    QSize size;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The margins of a window's frame around its client area, from the two
// rectangles (QWidget::frameGeometry() and geometry()).
QMargins frameMargins(const QRect& frame, const QRect& client);

// Places a window of client size size (which it may be made no smaller
// than minimum) and frame margins frame on a screen's available area (the
// screen without its task bars and docks), centred on centre. A window
// larger than the area is first made smaller, as far as its minimum allows.
// Then it is moved onto the area: one that fits lies wholly on it; one still
// larger starts at the area's left or top edge, so that its title bar and
// its top-left corner are always on the screen and it can be moved.
WindowPlace placeOnScreen(const QRect& available, const QMargins& frame, const QSize& size,
                          const QSize& minimum, const QPoint& centre);

} // namespace zol
