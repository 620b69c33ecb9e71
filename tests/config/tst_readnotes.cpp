// The notes of "zolcfg check --notes" against what Open and Save do, over
// the file of every golden case and a few hundred seeded random files made
// from the factory file:
//  (a) a text Open takes has no notes exactly when it is clean: Save writes
//      back the very text (the text as read from the file's bytes);
//  (b) every note that names a line of the text names a line Open ignores
//      (no known key, or a key seen before) or one whose value Save writes
//      differently.
// The notes speak of values and keys, not of how the lines are laid out, so
// a text that differs from what Save writes only in its layout has no notes:
// a byte-order mark, blank lines, lines in another order (each kind has a
// row of its own below). A text Open refuses has no notes either.
//
// ZOL_NOTES_SEED and ZOL_NOTES_CASES choose other random files than the
// fixed ones, to look further.
#include "ConfigText.h"
#include "FileFormat.h"
#include "GoldenOutput.h"
#include "ReadNotes.h"
#include "Settings.h"
#include "Windows1252.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kDefaultSeed = 20240611;
constexpr int kDefaultCases = 400;

const QString kByteOrderMark = u"byte-order mark"_s;
const QString kBlankLines = u"blank lines"_s;
const QString kLineOrder = u"line order"_s;

QByteArray factoryBytes() {
    return factoryedits::factoryFile();
}

// The lines of a configuration text (which ends with an LF), the first
// without its byte-order mark.
QStringList linesOf(const QString& text) {
    QStringList lines = text.mid(zol::byteOrderMarkLength(text)).split(u'\n');
    lines.removeLast();
    return lines;
}

// A value or line as a failure shows it: control characters as \xHH.
QString shown(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// Why a text that has no notes differs from what Save writes for it: the
// kinds of difference, and in unexplained any difference of no known kind.
QStringList silentDifferences(const QString& text, const QString& written, QString& unexplained) {
    QStringList kinds;
    if (zol::byteOrderMarkLength(text) > 0)
        kinds << kByteOrderMark;
    QStringList lines = linesOf(text);
    if (lines.removeAll(QString()) > 0)
        kinds << kBlankLines;
    const auto indexOf = [](const QString& line) {
        const qsizetype equals = line.indexOf(u'=');
        return equals < 0 ? -1 : zol::lineIndex(line.left(equals + 1));
    };
    for (const QString& line : lines) {
        if (indexOf(line) < 0) {
            unexplained = u"the line \""_s + shown(line) + u"\" is no known setting"_s;
            return kinds;
        }
    }
    QStringList ordered = lines;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const QString& a, const QString& b) { return indexOf(a) < indexOf(b); });
    if (ordered != lines)
        kinds << kLineOrder;
    const QStringList out = linesOf(written);
    if (ordered.size() != out.size()) {
        unexplained = u"%1 setting lines where Save writes %2"_s.arg(ordered.size()).arg(out.size());
        return kinds;
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (ordered[i] == out[i])
            continue;
        unexplained = u"\""_s + shown(ordered[i]) + u"\" where Save writes \""_s + shown(out[i]) + u'"';
        return kinds;
    }
    return kinds;
}

// A random settings file made from the factory file by a few edits, and
// what they were.
class RandomFile {
public:
    explicit RandomFile(quint32 seed) : m_rng(seed) {
        m_lines = linesOf(zol::configTextFromBytes(factoryBytes()));
        const int edits = int(m_rng.bounded(6));
        for (int i = 0; i < edits; ++i)
            edit();
        finish();
    }

    const QByteArray& bytes() const { return m_bytes; }
    QString description() const { return m_log.isEmpty() ? u"no edits"_s : m_log.join(u"; "_s); }

private:
    QRandomGenerator m_rng;
    QStringList m_lines;
    QStringList m_log;
    QByteArray m_bytes;

    int pick(int count) { return int(m_rng.bounded(count)); }
    template <typename T>
    T pickOf(const QList<T>& list) { return list[pick(int(list.size()))]; }

    // A line of the text, often one with a rule of its own.
    int pickLine() {
        static const QStringList special = {
            u"App="_s, u"Ver="_s, u"Serial_Is_RS232="_s, u"2Serial_Enabled="_s,
            u"Ducker_Mute_Line1="_s, u"1Line_In_Ducker_Mute="_s, u"1Line_In_Dyn_Comp="_s,
            u"1Serial_Parity="_s, u"Ethernet_IP="_s, u"0Dig_Enabled="_s, u"0Dig_IsOutput="_s,
            u"0Dig_Inverted="_s, u"0Dig_DefaultOn="_s, u"3Player_Gain="_s,
        };
        if (m_rng.bounded(3) == 0) {
            const QString& key = pickOf(special);
            for (int i = 0; i < m_lines.size(); ++i) {
                if (m_lines[i].startsWith(key))
                    return i;
            }
        }
        return pick(int(m_lines.size()));
    }

    QString randomText(int maxLength) {
        static const QString palette = u"abcXYZ0123456789.,-+ =_:\u00E9\u20AC\u00BB\u0001\t"_s;
        QString s;
        const int length = pick(maxLength + 1);
        for (int i = 0; i < length; ++i)
            s += palette[pick(int(palette.size()))];
        return s;
    }

    // A value of the line's form: often the very text Save writes, else one
    // Open reads in another way.
    QString valueFor(const zol::FormatLine& line) {
        using zol::ValueForm;
        const bool canonical = m_rng.bounded(2) == 0;
        switch (line.form) {
        case ValueForm::Fixed:
            return canonical ? line.defaultValue : pickOf(QStringList{u""_s, u"2.0"_s, u"zol4_configurator"_s});
        case ValueForm::Flag:
        case ValueForm::SerialMode:
        case ValueForm::Serial2Enabled:
        case ValueForm::GridFlag:
            return canonical ? pickOf(QStringList{u"0"_s, u"1"_s})
                             : pickOf(QStringList{u""_s, u"2"_s, u"true"_s, u" 1"_s, u"01"_s});
        case ValueForm::Text:
            if (canonical)
                return line.address ? u"%1.%2.%3.%4"_s.arg(pick(256)).arg(pick(256)).arg(pick(256)).arg(pick(256))
                                    : randomText(15).remove(u'\t').remove(u'\u0001');
            return randomText(24);
        case ValueForm::ListText: {
            const QString item = pickOf(line.items);
            return canonical ? item : pickOf(QStringList{item.toLower(), item.toUpper(), item + u' ', u""_s, u"Mark"_s});
        }
        case ValueForm::ListPosition: {
            const QString position = QString::number(pick(int(line.items.size())));
            return canonical ? position
                             : pickOf(QStringList{u'+' + position, u'0' + position, u"-0"_s,
                                                  QString::number(line.items.size()), u" 1"_s});
        }
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber: {
            const zol::NumberRule& rule = line.number;
            const qint64 span = (rule.maximum - rule.minimum) / (rule.whole ? 100 : 1);
            const qint64 hundredths =
                rule.minimum + qint64(m_rng.bounded(quint64(span) + 1)) * (rule.whole ? 100 : 1);
            const QString text = zol::numberFileText(rule, hundredths);
            if (canonical)
                return text;
            QString comma = text;
            comma.replace(u'.', u',');
            return pickOf(QStringList{u'+' + text, u'0' + text, comma, text + u'0', u' ' + text,
                                      text + u"e0"_s, u"1e6"_s, u"-1e6"_s, u"99999"_s, u"-101"_s,
                                      u"12.345"_s, u"0.005"_s, u"-0"_s, u""_s, u"nan"_s,
                                      randomText(6)});
        }
        }
        return {};
    }

    void edit() {
        const int i = pickLine();
        const QString line = m_lines[i];
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals < 0 ? line : line.left(equals + 1);
        const int index = zol::lineIndex(key);
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            if (index < 0)
                return;
            const QString value = valueFor(zol::settingsFileFormat()[index]);
            m_lines[i] = key + value;
            m_log << u"%1 set to \"%2\""_s.arg(key, shown(value));
            return;
        }
        case 3: {
            const QString value = randomText(20);
            m_lines[i] = key + value;
            m_log << u"%1 set to \"%2\""_s.arg(key, shown(value));
            return;
        }
        case 4:
            m_lines.removeAt(i);
            m_log << u"line %1 (%2) removed"_s.arg(i + 1).arg(key);
            return;
        case 5: {
            const int to = pick(int(m_lines.size()) + 1);
            m_lines.insert(to, line);
            m_log << u"line %1 (%2) repeated as line %3"_s.arg(i + 1).arg(key).arg(to + 1);
            return;
        }
        case 6: {
            m_lines.removeAt(i);
            const int to = pick(int(m_lines.size()) + 1);
            m_lines.insert(to, line);
            m_log << u"line %1 (%2) moved to line %3"_s.arg(i + 1).arg(key).arg(to + 1);
            return;
        }
        case 7: {
            const QString added = pickOf(QStringList{u"Colour=blue"_s, u"no setting here"_s, u""_s,
                                                     u"="_s, u"Ethernet_IP"_s});
            const int to = pick(int(m_lines.size()) + 1);
            m_lines.insert(to, added);
            m_log << u"\"%1\" added as line %2"_s.arg(added).arg(to + 1);
            return;
        }
        case 8:
            m_lines[i] = (m_rng.bounded(2) ? key.toUpper() : key.toLower()) + line.mid(key.size());
            m_log << u"line %1 (%2) in another case"_s.arg(i + 1).arg(key);
            return;
        default: {
            // A line as Save writes it, moved: only the order changes.
            const int j = pickLine();
            m_lines.swapItemsAt(i, j);
            m_log << u"lines %1 and %2 swapped"_s.arg(i + 1).arg(j + 1);
            return;
        }
        }
    }

    // The bytes: Windows-1252, sometimes with CRs, a byte-order mark, no
    // LF at the end, or a byte 26.
    void finish() {
        QByteArray bytes = zol::encodeWindows1252(m_lines.join(u'\n') + u'\n');
        switch (pick(12)) {
        case 0:
            bytes.replace("\n", "\r\n");
            m_log << u"CR LF line ends"_s;
            break;
        case 1: {
            const qsizetype at = qsizetype(m_rng.bounded(quint64(bytes.size())));
            bytes.insert(at, '\r');
            m_log << u"a CR at byte %1"_s.arg(at);
            break;
        }
        case 2:
            bytes.prepend("\xEF\xBB\xBF");
            m_log << u"a byte-order mark"_s;
            break;
        case 3:
            bytes.chop(1);
            m_log << u"no LF at the end"_s;
            break;
        case 4: {
            const qsizetype at = qsizetype(m_rng.bounded(quint64(bytes.size())));
            bytes.insert(at, '\x1A');
            m_log << u"a byte 26 at byte %1"_s.arg(at);
            break;
        }
        default:
            break;
        }
        m_bytes = bytes;
    }
};

quint32 baseSeed() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("ZOL_NOTES_SEED").toUInt(&ok);
    return ok ? seed : kDefaultSeed;
}

int caseCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("ZOL_NOTES_CASES", &ok);
    return ok && count >= 0 ? count : kDefaultCases;
}

QByteArray withLine(QByteArray bytes, const QByteArray& key, const QByteArray& value) {
    const qsizetype at = bytes.startsWith(key) ? 0 : bytes.indexOf('\n' + key) + 1;
    const qsizetype start = at + key.size();
    return bytes.replace(start, bytes.indexOf('\n', start) - start, value);
}

} // namespace

class TestReadNotes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void notesNameWhatOpenChanges_data();
    void notesNameWhatOpenChanges();
};

void TestReadNotes::notesNameWhatOpenChanges_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("origin");
    // For the rows that show one kind of silent difference: the kinds the
    // text shows, or "refused".
    QTest::addColumn<QString>("kinds");

    // Each kind of text that is not clean and has no notes, at its smallest.
    const QByteArray d = factoryBytes();
    const QByteArray swapped = [&d] {
        QList<QByteArray> lines = d.split('\n');
        const auto indexOf = [&lines](const QByteArray& key) {
            return std::find_if(lines.cbegin(), lines.cend(),
                                [&key](const QByteArray& line) { return line.startsWith(key); }) -
                   lines.cbegin();
        };
        lines.swapItemsAt(indexOf("0Dig_Enabled="), indexOf("0Dig_IsOutput="));
        return lines.join('\n');
    }();
    QTest::newRow("kind: refused") << withLine(d, "App=", "zol4") << u"App=zol4"_s << u"refused"_s;
    QTest::newRow("kind: byte-order mark") << "\xEF\xBB\xBF" + d << u"UTF-8 mark"_s << kByteOrderMark;
    QTest::newRow("kind: blank line") << d + '\n' << u"an empty last line"_s << kBlankLines;
    QTest::newRow("kind: line order")
        << swapped << u"0Dig_Enabled= and 0Dig_IsOutput= swapped"_s << kLineOrder;

    QVERIFY(golden::cases().size() > 200);
    for (const factoryedits::Case& c : golden::cases()) {
        const std::optional<QByteArray> bytes = golden::caseFile(c);
        QVERIFY(bytes);
        QTest::addRow("case %s", qPrintable(c.name)) << *bytes << c.name << QString();
    }

    const quint32 seed = baseSeed();
    for (int i = 0; i < caseCount(); ++i) {
        const RandomFile file(seed + quint32(i));
        QTest::addRow("random, seed %u", seed + quint32(i))
            << file.bytes() << u"seed %1: "_s.arg(seed + quint32(i)) + file.description() << QString();
    }
}

void TestReadNotes::notesNameWhatOpenChanges() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, origin);
    QFETCH(QString, kinds);

    const QString text = zol::configTextFromBytes(bytes);
    const std::vector<zol::ReadNote> notes = zol::readNotes(text);
    const auto said = [&](const QString& what) { return (origin + u": "_s + what).toUtf8(); };
    const QString firstNote = notes.empty() ? QString() : notes.front().text;
    const zol::ReadResult read = zol::readSettings(text);
    if (!read.settings) {
        // readSettings() says why Open refuses a text: there are no notes.
        QVERIFY2(notes.empty(), said(firstNote).constData());
        QVERIFY(kinds.isEmpty() || kinds == u"refused");
        return;
    }
    QVERIFY(kinds != u"refused");
    const QString written = zol::writeSettings(*read.settings);
    const QStringList lines = linesOf(text);
    const QStringList out = linesOf(written);

    // (b) A note on a line names a line Open ignores or changes.
    std::vector<int> firstLine(zol::settingsFileFormat().size(), 0);
    for (int n = 1; n <= lines.size(); ++n) {
        const qsizetype equals = lines[n - 1].indexOf(u'=');
        const int index = equals < 0 ? -1 : zol::lineIndex(lines[n - 1].left(equals + 1));
        if (index >= 0 && firstLine[index] == 0)
            firstLine[index] = n;
    }
    for (const zol::ReadNote& note : notes) {
        if (note.fileLine < 0)
            continue;
        QVERIFY2(note.fileLine >= 1 && note.fileLine <= lines.size(), said(note.text).constData());
        const QString& line = lines[note.fileLine - 1];
        const qsizetype equals = line.indexOf(u'=');
        const int index = equals < 0 ? -1 : zol::lineIndex(line.left(equals + 1));
        const bool ignored = index < 0 || firstLine[index] != note.fileLine;
        QVERIFY2(ignored || line != out[index],
                 said(u"line %1 \"%2\" is written so by Save, but has the note: %3"_s
                          .arg(note.fileLine)
                          .arg(shown(line), note.text)).constData());
    }

    // (a) No notes exactly for a clean text, but for differences in layout
    // (which the notes leave out).
    const bool clean = written == text;
    if (clean) {
        QVERIFY2(notes.empty(), said(u"a clean text has the note: "_s + firstNote).constData());
        QVERIFY(kinds.isEmpty());
        return;
    }
    if (!notes.empty()) {
        QVERIFY(kinds.isEmpty());
        return;
    }
    QString unexplained;
    const QStringList found = silentDifferences(text, written, unexplained);
    QVERIFY2(unexplained.isEmpty(),
             said(u"no notes, but Save writes it otherwise: "_s + unexplained).constData());
    QVERIFY2(!found.isEmpty(), said(u"no notes and no difference found"_s).constData());
    if (!kinds.isEmpty())
        QCOMPARE(found.join(u", "_s), kinds);
}

QTEST_GUILESS_MAIN(TestReadNotes)
#include "tst_readnotes.moc"
