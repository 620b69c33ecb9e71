#pragma once

// What the golden tests of Open and Save share: where the inputs and the
// expected outputs are, and how an output is written.

#include <QByteArray>
#include <QDir>
#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace golden {

using namespace Qt::StringLiterals;

inline const QString kGoldenDir = QStringLiteral(ZOL_GOLDEN_DIR);
inline const QStringList kScenarios = {QStringLiteral("fresh"), QStringLiteral("after-changed")};

// The expected output's file name: "random-001.cfg" in the fresh window
// gives "random-001.fresh.txt".
inline QString outputName(const QString& input, const QString& scenario) {
    return QFileInfo(input).completeBaseName() + u'.' + scenario + u".txt"_s;
}

inline bool updating() {
    return qEnvironmentVariableIntValue("ZOL_UPDATE_GOLDEN") == 1;
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A message's text on one line of ASCII: a backslash doubled, any other
// character outside printable ASCII as \uXXXX.
inline QByteArray escapedText(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        if (c == u'\\')
            out += "\\\\";
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return out;
}

// A file's bytes as lines of ASCII: each LF ends a line, a backslash is
// doubled, any other byte outside printable ASCII is \xHH (a CR shows as
// \x0d). A missing LF after the last line is said on a line of its own.
inline QByteArray escapedBytes(const QByteArray& bytes) {
    QByteArray out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\\')
            out += "\\\\";
        else if (b == '\n' || (b >= 0x20 && b < 0x7F))
            out += char(b);
        else
            out += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        out += "\n\\ no line end after the last line\n";
    return out;
}

// The first line where two outputs differ, for the failure message.
inline QString firstDifference(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QByteArray el = i < e.size() ? e.at(i) : QByteArray("(end of output)");
        const QByteArray al = i < a.size() ? a.at(i) : QByteArray("(end of output)");
        if (el != al) {
            return u"line %1\n   expected: %2\n   actual:   %3"_s.arg(i + 1).arg(
                QString::fromLatin1(el), QString::fromLatin1(al));
        }
    }
    return QString();
}


// One row per input and scenario, for a test's _data function.
inline void addRows() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("scenario");
    const QStringList inputs = QDir(kGoldenDir + u"/inputs"_s).entryList(QDir::Files, QDir::Name);
    QVERIFY(inputs.size() > 200);
    for (const QString& input : inputs) {
        for (const QString& scenario : kScenarios)
            QTest::addRow("%s %s", qPrintable(input), qPrintable(scenario)) << input << scenario;
    }
}

} // namespace golden
