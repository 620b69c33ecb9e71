#include "FittedFont.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {
// Below this a caption would no longer be readable at all.
constexpr int kSmallestPixelSize = 6;
} // namespace

QFont fittedFont(const QFont& font, const QString& text, int room) {
    QFont fitted = font;
    int size = QFontInfo(font).pixelSize();
    while (QFontMetrics(fitted).horizontalAdvance(text) > room && size > kSmallestPixelSize)
        fitted.setPixelSize(--size);
    return fitted;
}
