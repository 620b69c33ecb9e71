#pragma once

#include "SettingsError.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <utility>

namespace zol {

// A path as every message shows it: absolute, and in the system's own form
// (backslashes on Windows).
QString displayPath(const QString& path);

// The error of reading from name (a displayPath(), or standard input) for
// reason; and the reason given for more than kMaxConfigFileSize bytes.
SettingsError readFailure(const QString& name, const QString& reason);
QString tooLargeReason();

// The length of the byte-order mark a configuration text may start with:
// the character itself (1), the UTF-8 mark read as Windows-1252 (3), or 0.
qsizetype byteOrderMarkLength(QStringView text);

// A configuration text is the whole settings file as one string of lines,
// each ended by one LF. It never holds a CR.

// The largest file readConfigText reads. A settings file has about 5 KB.
constexpr qint64 kMaxConfigFileSize = 1024 * 1024;

// Reads the file at path into a configuration text (Windows-1252, the
// device's code page). An LF ends a line, every CR is dropped (a lone CR does
// not end its line), the byte 26 ends the file, and the text ends with an LF
// unless it is empty. Throws SettingsError with the file layer's text when the
// file cannot be opened or read (a missing file, a folder), when the path is
// a named pipe, a device or a socket (before opening it, which could block),
// and when it is larger than kMaxConfigFileSize (before reading more than
// that).
QString readConfigText(const QString& path);

// Reads standard input into a configuration text by the rules and with the
// limit of readConfigText; name stands for it in messages ("<stdin>").
QString readConfigTextFromStandardInput(const QString& name);

// The configuration text of a file's bytes, by the rules of readConfigText.
QString configTextFromBytes(QByteArrayView bytes);

// Writes text to path in Windows-1252 with LF line ends and no byte-order
// mark; a character the code page cannot hold is written as "?", and the
// byte 26 is never written. The earlier file is replaced only once every byte
// has been written: a failure leaves it as it was, with no temporary file
// behind. Throws SettingsError with the file layer's text on failure.
void writeConfigText(const QString& path, const QString& text);

// A line of a configuration text as reading takes it apart: its key is
// everything up to and with its first "=", its value the rest.
struct ConfigLine {
    int number = 0;   // 1-based
    QStringView text; // the whole line, without its LF
    QStringView key;  // empty when the line holds no "="
    QStringView value;
};

// Calls visit(const ConfigLine&) for each line of text in order, the first
// one after its byte-order mark, until visit returns false. A key counts
// only where it starts a line, and a line with no LF after it holds
// nothing. This is the one place that takes a text apart into settings.
template <typename Visit> void forEachConfigLine(const QString& text, Visit&& visit) {
    ConfigLine line;
    qsizetype start = byteOrderMarkLength(text);
    while (start < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            return;
        line.text = QStringView(text).sliced(start, end - start);
        start = end + 1;
        ++line.number;
        // Keys are short: a plain search beats the general one here.
        const auto equalsAt = std::find(line.text.begin(), line.text.end(), u'=');
        if (equalsAt == line.text.end()) {
            line.key = {};
            line.value = {};
        } else {
            const qsizetype equals = equalsAt - line.text.begin();
            line.key = line.text.first(equals + 1);
            line.value = line.text.sliced(equals + 1);
        }
        if (!visit(std::as_const(line)))
            return;
    }
}

// A flag is set exactly when its value is the one character "1", and is
// written "1" or "0".
inline bool isFlagSet(QStringView value) {
    return value == u"1";
}
inline QString flagText(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace zol
