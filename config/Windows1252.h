#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zol {

// Windows-1252, the device's code page, done here rather than by the
// platform's converters so that the bytes never depend on how Qt was built.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, both ways, so
// every byte has exactly one character and comes back unchanged.

// Whether a settings file holds c as itself: the code page has it, and it
// is not the control character 26, whose byte ends the file. Half of a
// surrogate pair is not such a character.
bool isWindows1252Character(QChar c);

// One character per byte.
QString decodeWindows1252(QByteArrayView bytes);

// One byte per character. A character the code page cannot hold (a pair of
// UTF-16 surrogates counts as one character) is written as "?". So is the
// control character 26, since a reader takes that byte as the end of the
// file: the result never holds the byte 26.
QByteArray encodeWindows1252(QStringView text);

} // namespace zol
