#include "WindowPlacement.h"

#include <algorithm>

namespace zol {
namespace {

// The start of a stretch of length on the area from low to low + room,
// wanted at start: moved onto the area, or at low when it is longer.
int startOnArea(int start, int length, int low, int room) {
    if (length >= room)
        return low;
    return std::clamp(start, low, low + room - length);
}

} // namespace

QMargins frameMargins(const QRect& frame, const QRect& client) {
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

WindowPlace placeOnScreen(const QRect& available, const QMargins& frame, const QSize& size,
                          const QSize& minimum, const QPoint& centre) {
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The outer size: the area's where the window is larger, but never
    // below the minimum (nor above the size it asked for).
    const QSize outer = size + frameExtra;
    const QSize fitted =
        outer.boundedTo(available.size()).expandedTo(minimum + frameExtra).boundedTo(outer);
    QRect box(QPoint(0, 0), fitted);
    box.moveCenter(centre);
    const QPoint position(
        startOnArea(box.left(), fitted.width(), available.left(), available.width()),
        startOnArea(box.top(), fitted.height(), available.top(), available.height()));
    return {position, fitted - frameExtra};
}

} // namespace zol
