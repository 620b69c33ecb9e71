#pragma once

// What the golden tests of Open, Save and zolcfg share: the cases (their
// files made from the factory file and the edits in cases.txt), where the
// expected outputs are, and how an output is written.

#include "../support/FactoryEdits.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>

namespace golden {

using namespace Qt::StringLiterals;

inline const QString kGoldenDir = QStringLiteral(ZOL_GOLDEN_DIR);
inline const QStringList kScenarios = {QStringLiteral("fresh"), QStringLiteral("after-changed")};

// The expected output's file name: the case "random-001" in the fresh
// window gives "random-001.fresh.txt".
inline QString outputName(const QString& input, const QString& scenario) {
    return input + u'.' + scenario + u".txt"_s;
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

// The cases of a file of cases, in its order; none (with a warning) when
// the file is not well formed.
inline QList<factoryedits::Case> casesOf(const QString& name) {
    QString error;
    const QList<factoryedits::Case> cases =
        factoryedits::readCases(kGoldenDir + u'/' + name, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return cases;
}

// The golden cases, in the order of cases.txt.
inline const QList<factoryedits::Case>& cases() {
    static const QList<factoryedits::Case> all = casesOf(u"cases.txt"_s);
    return all;
}

// The file that a case's edits make of the factory file: nothing, with a
// warning, when an edit is not well formed. With ZOL_GOLDEN_INPUTS naming a
// folder, each file is also written there as NAME.cfg, for a person to
// look at.
inline std::optional<QByteArray> caseFile(const factoryedits::Case& c) {
    QString error;
    const std::optional<QByteArray> bytes = factoryedits::applied(c.edits, &error);
    if (!bytes) {
        qWarning("%s: %s", qPrintable(c.name), qPrintable(error));
        return bytes;
    }
    const QString keep = qEnvironmentVariable("ZOL_GOLDEN_INPUTS");
    if (!keep.isEmpty() && QDir().mkpath(keep))
        writeBytes(keep + u'/' + c.name + u".cfg"_s, *bytes);
    return bytes;
}

// The file of the case named name.
inline std::optional<QByteArray> caseFile(const QString& name) {
    for (const factoryedits::Case& c : cases()) {
        if (c.name == name)
            return caseFile(c);
    }
    qWarning("no case %s in cases.txt", qPrintable(name));
    return std::nullopt;
}

// The file the after-changed scenario opens first.
inline std::optional<QByteArray> changedFirstFile() {
    const QList<factoryedits::Case> first = casesOf(u"changed-first.txt"_s);
    return first.size() == 1 ? caseFile(first.first()) : std::nullopt;
}

// What an output says of a file Save wrote: the lines where it differs
// from the factory file, as edits.
inline QByteArray savedFileLines(const QByteArray& saved) {
    const QList<QByteArray> edits = factoryedits::edits(saved);
    if (edits.isEmpty())
        return "saved.cfg: the factory file\n";
    QByteArray out = "saved.cfg: the factory file but\n";
    for (const QByteArray& edit : edits)
        out += "    " + edit + '\n';
    return out;
}

// One row per case and scenario, for a test's _data function.
inline void addRows() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("scenario");
    QVERIFY(cases().size() > 200);
    for (const factoryedits::Case& c : cases()) {
        for (const QString& scenario : kScenarios)
            QTest::addRow("%s %s", qPrintable(c.name), qPrintable(scenario)) << c.name << scenario;
    }
}

} // namespace golden
