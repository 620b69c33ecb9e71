#include "Windows1252.h"

#include <algorithm>
#include <array>

namespace zol {
namespace {

// The characters of the bytes 0x80 to 0x9F; every other byte is the
// character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char kSubstitute = '?';
constexpr char16_t kEndOfFile = 26;

// The byte of a character, or the substitute when the code page lacks it.
char byteOf(char16_t c) {
    if (c == kEndOfFile)
        return kSubstitute;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return kSubstitute;
}

} // namespace

bool isWindows1252Character(QChar c) {
    const char16_t u = c.unicode();
    return u == kSubstitute || byteOf(u) != kSubstitute;
}

QString decodeWindows1252(QByteArrayView bytes) {
    // Without a byte from 0x80 to 0x9F every byte is the character of the
    // same number, which Qt's Latin-1 conversion makes the fastest.
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [](char b) {
        return (static_cast<unsigned char>(b) & 0xE0) == 0x80;
    });
    if (plain)
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(kHighControls[u - 0x80]) : QChar(char16_t(u));
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(kSubstitute);
            ++i;
            continue;
        }
        bytes.append(byteOf(c.unicode()));
    }
    return bytes;
}

} // namespace zol
