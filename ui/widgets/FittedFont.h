#pragma once

#include <QFont>
#include <QString>

// The font at the largest pixel size, no larger than its own, in which text
// fits into room pixels. Captions, headers and list items that a wide
// desktop font would cut are drawn this way instead: the same font, smaller.
QFont fittedFont(const QFont& font, const QString& text, int room);
