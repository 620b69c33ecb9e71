#pragma once

// Settings files described by how they differ from the factory file, the
// file Save writes right after start-up (what "zolcfg defaults" prints). A
// test's case names only the lines it changes; the rest of the file comes
// from the settings table when the test runs, so that a line added to the
// table changes no case that does not name it.
//
// An edit is one line of text, ASCII only:
//   KEY=VALUE        the factory file's line of KEY reads KEY=VALUE; a key
//                    the factory file has no line for is added after its
//                    last line
//   drop KEY=        the line of KEY is left out
//   after KEY= LINE  LINE comes after the factory file's line of KEY (or
//                    where it stood), after the earlier lines added there
//   first LINE       LINE comes before the factory file's first line
//   last LINE        LINE comes after the factory file's last line
//   from nothing     no factory lines: the file is the lines added alone
//   reverse          the lines in the opposite order
//   crlf             each factory line ends with CR LF (twice: CR CR LF);
//                    a line an edit gives ends as the edit writes it
//   bom              a UTF-8 byte-order mark before the first line
//   raw BYTES        BYTES after the last line, with no line end of their own
//                    (after the bytes of an earlier raw)
// Lines come first (in the factory file's order, with the lines added),
// then reverse, raw and bom in that order. In VALUE, LINE and BYTES a
// backslash is written "\\", a byte outside printable ASCII (and a space
// at either end) "\xHH", and "\*N" after a byte makes it stand N times.

#include "Settings.h"
#include "Windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace factoryedits {

// The factory file's bytes, as Save writes them.
inline QByteArray factoryFile() {
    return zol::encodeWindows1252(zol::writeSettings(zol::Settings()));
}

// A file's bytes as the text of an edit: see above.
inline QByteArray escaped(const QByteArray& bytes) {
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        qsizetype run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i])
            ++run;
        const bool edgeSpace = b == ' ' && (i == 0 || i + run == bytes.size());
        if (b == '\\')
            out += "\\\\";
        else if (b > 0x20 && b < 0x7F)
            out += char(b);
        else if (b == ' ' && !edgeSpace)
            out += ' ';
        else
            out += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
        if (run >= 16) {
            out += "\\*" + QByteArray::number(run);
            i += run;
        } else {
            ++i;
        }
    }
    return out;
}

// The bytes an edit's text stands for; nothing when it is not well formed.
inline std::optional<QByteArray> unescaped(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            return std::nullopt;
        const char kind = text[++i];
        if (kind == '\\') {
            out += '\\';
        } else if (kind == 'x' && i + 2 < text.size()) {
            bool ok = false;
            out += char(text.mid(i + 1, 2).toUInt(&ok, 16));
            if (!ok)
                return std::nullopt;
            i += 2;
        } else if (kind == '*' && !out.isEmpty()) {
            qsizetype end = i + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            bool ok = false;
            const int count = text.mid(i + 1, end - i - 1).toInt(&ok);
            if (!ok || count < 1)
                return std::nullopt;
            out += QByteArray(count - 1, out.back());
            i = end - 1;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

namespace detail {

inline QByteArray keyOf(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals + 1);
}

inline QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last line end
    return lines;
}

} // namespace detail

// The file that edits make of the factory file, or the first edit that
// is not well formed in error.
inline std::optional<QByteArray> applied(const QList<QByteArray>& edits, QString* error = nullptr) {
    const QList<QByteArray> factory = detail::linesOf(factoryFile());
    QHash<QByteArray, qsizetype> place;
    for (qsizetype i = 0; i < factory.size(); ++i)
        place.insert(detail::keyOf(factory[i]), i);

    QList<std::optional<QByteArray>> lines(factory.size()); // a line an edit gives
    QList<bool> dropped(factory.size());
    QList<QList<QByteArray>> after(factory.size());
    QList<QByteArray> first;
    QList<QByteArray> last;
    bool fromNothing = false, reverse = false, bom = false;
    int carriageReturns = 0;
    QByteArray raw;
    const auto refuse = [error](const QByteArray& edit) {
        if (error)
            *error =
                QStringLiteral("not an edit of the factory file: ") + QString::fromLatin1(edit);
        return std::nullopt;
    };
    for (const QByteArray& edit : edits) {
        const qsizetype space = edit.indexOf(' ');
        const QByteArray word = edit.left(space);
        const QByteArray rest = space < 0 ? QByteArray() : edit.mid(space + 1);
        if (edit == "from nothing") {
            fromNothing = true;
        } else if (edit == "crlf") {
            ++carriageReturns;
        } else if (edit == "reverse" || edit == "bom") {
            (edit == "reverse" ? reverse : bom) = true;
        } else if (word == "raw" || word == "first" || word == "last") {
            const std::optional<QByteArray> bytes = unescaped(rest);
            if (!bytes)
                return refuse(edit);
            if (word == "raw")
                raw += *bytes;
            else
                (word == "first" ? first : last).append(*bytes);
        } else if (word == "drop" || word == "after") {
            const qsizetype keyEnd = rest.indexOf('=');
            const auto at = place.constFind(rest.left(keyEnd + 1));
            if (keyEnd < 0 || at == place.cend())
                return refuse(edit);
            if (word == "drop") {
                if (rest.size() != keyEnd + 1)
                    return refuse(edit);
                dropped[*at] = true;
                continue;
            }
            const std::optional<QByteArray> line =
                rest.size() > keyEnd + 1 && rest[keyEnd + 1] == ' '
                    ? unescaped(rest.mid(keyEnd + 2))
                    : std::nullopt;
            if (!line)
                return refuse(edit);
            after[*at].append(*line);
        } else {
            const std::optional<QByteArray> line = unescaped(edit);
            const QByteArray key = line ? detail::keyOf(*line) : QByteArray();
            if (key.isEmpty())
                return refuse(edit);
            const auto at = place.constFind(key);
            if (at == place.cend()) {
                last.append(*line);
            } else {
                lines[*at] = *line;
                dropped[*at] = false;
            }
        }
    }

    QList<QByteArray> out = first;
    for (qsizetype i = 0; i < factory.size(); ++i) {
        if (!fromNothing && !dropped[i])
            out.append(lines[i].value_or(factory[i] + QByteArray(carriageReturns, '\r')));
        out.append(after[i]);
    }
    out.append(last);
    if (reverse)
        std::reverse(out.begin(), out.end());
    QByteArray bytes;
    for (const QByteArray& line : out)
        bytes += line + '\n';
    bytes += raw;
    return bom ? "\xEF\xBB\xBF" + bytes : bytes;
}

// The edits that make bytes of the factory file, each line matched to the
// factory line of its key when it comes in the factory file's order. Only
// line edits: a file Save wrote needs no other.
inline QList<QByteArray> edits(const QByteArray& bytes) {
    const QList<QByteArray> factory = detail::linesOf(factoryFile());
    QList<QByteArray> out;
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
        const qsizetype end = bytes.lastIndexOf('\n') + 1;
        out = edits(bytes.left(end));
        out.append("raw " + escaped(bytes.mid(end)));
        return out;
    }
    qsizetype next = 0; // the first factory line not passed yet
    for (const QByteArray& line : detail::linesOf(bytes)) {
        const QByteArray key = detail::keyOf(line);
        qsizetype at = next;
        while (at < factory.size() && (key.isEmpty() || detail::keyOf(factory[at]) != key))
            ++at;
        if (at < factory.size()) {
            for (; next < at; ++next)
                out.append("drop " + detail::keyOf(factory[next]));
            if (line != factory[at])
                out.append(escaped(line));
            next = at + 1;
        } else if (next == 0) {
            out.append("first " + escaped(line));
        } else if (next == factory.size()) {
            out.append("last " + escaped(line));
        } else {
            out.append("after " + detail::keyOf(factory[next - 1]) + ' ' + escaped(line));
        }
    }
    for (; next < factory.size(); ++next)
        out.append("drop " + detail::keyOf(factory[next]));
    return out;
}

// A named case: the edits that make its file.
struct Case {
    QString name;
    QList<QByteArray> edits;
};

// The cases of a file: "case NAME" on a line, then its edits, each on a
// line of its own indented by four spaces; a line starting with "#" is a
// comment. Nothing, with the reason in error, when a line is neither or a
// name comes twice.
inline QList<Case> readCases(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QList<Case> cases;
    int number = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        ++number;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("case ")) {
            const QString name = QString::fromLatin1(line.mid(5));
            if (std::any_of(cases.cbegin(), cases.cend(),
                            [&name](const Case& c) { return c.name == name; })) {
                *error = QStringLiteral("%1:%2: a second case %3").arg(path).arg(number).arg(name);
                return {};
            }
            cases.append({name, {}});
        } else if (line.startsWith("    ") && !cases.isEmpty()) {
            cases.last().edits.append(line.mid(4));
        } else {
            *error = QStringLiteral("%1:%2: neither a case nor an edit").arg(path).arg(number);
            return {};
        }
    }
    return cases;
}

} // namespace factoryedits
