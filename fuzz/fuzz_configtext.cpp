// Reads any bytes into a configuration text and looks up every key of the
// settings file in it, checking what must hold for every input.

#include "KeyLookup.h"
#include "ConfigText.h"
#include "FileFormat.h"
#include "Windows1252.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFile = 26;
const QString kUtf8MarkRead = QStringLiteral("\u00EF\u00BB\u00BF");

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_configtext: property broken: %s\n", property);
        std::abort();
    }
}

// The file's bytes as the configuration text must hold them, said the plain
// way: stop at the byte 26, drop every CR, and end a text that has a line
// with an LF.
QByteArray ExpectedBytes(QByteArrayView bytes) {
    const qsizetype end = bytes.indexOf(kEndOfFile);
    if (end >= 0)
        bytes = bytes.first(end);
    QByteArray expected;
    for (const char b : bytes) {
        if (b != kCarriageReturn)
            expected.append(b);
    }
    if (!bytes.isEmpty() && !bytes.endsWith(kLineFeed))
        expected.append(kLineFeed);
    return expected;
}

// The value of each key as the first line that starts with it gives it (the
// first line may carry the UTF-8 mark read as three characters). Every key
// of the settings file holds one "=", at its end, so the key a line starts
// with is the line up to its first "=".
QHash<QString, QString> FirstValues(const QString& text) {
    QHash<QString, QString> values;
    qsizetype start = text.startsWith(kUtf8MarkRead) ? kUtf8MarkRead.size() : 0;
    while (start < text.size()) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char(kLineFeed), start);
        Require(lineEnd >= 0, "every line ends with an LF");
        const QStringView line = QStringView(text).sliced(start, lineEnd - start);
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0) {
            const QString key = line.first(equals + 1).toString();
            if (!values.contains(key))
                values.insert(key, line.sliced(equals + 1).toString());
        }
        start = lineEnd + 1;
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QString text = zol::configTextFromBytes(bytes);

    Require(text.isEmpty() || text.endsWith(QLatin1Char(kLineFeed)),
            "the text is empty or ends with an LF");
    Require(!text.contains(QLatin1Char(kCarriageReturn)), "the text holds no CR");
    Require(!text.contains(QChar(char16_t(kEndOfFile))), "the text holds no character 26");

    const QByteArray encoded = zol::encodeWindows1252(text);
    Require(encoded == ExpectedBytes(bytes),
            "the text is the bytes up to 26, without CR, LF-ended");
    Require(zol::decodeWindows1252(encoded) == text, "encoding and decoding give the text back");
    Require(zol::configTextFromBytes(encoded) == text, "reading the written text gives it back");

    const QHash<QString, QString> firstValues = FirstValues(text);
    for (const zol::FormatLine& line : zol::settingsFileFormat()) {
        Require(line.key.endsWith(u'=') && line.key.count(u'=') == 1, "a key holds one =, last");
        const QString value = findKeyValue(line.key, text);
        Require(!value.contains(QLatin1Char(kLineFeed)), "a value holds no LF");
        Require(value == firstValues.value(line.key),
                "a key's value is that of the first line starting with it");
    }
    return 0;
}
