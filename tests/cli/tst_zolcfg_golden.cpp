// What zolcfg prints, recorded: for the file of every golden case
// (tests/golden/cases.txt) the exit status, standard output and standard
// error of "show", "check --notes" and "get" of a row of keys of every value
// form, and for a table of typed values the result of "set" on the factory
// file. The recordings are in tests/golden/zolcfg/, one file per command;
// this test runs the commands again and compares. A change to what zolcfg
// prints shows as a change to those files, row by row.
//
// In the recordings the temporary folder is "<dir>" and the path after it is
// written with "/", so they are the same on every system. A character that
// is not printable text is escaped: "\\", "\t", "\n", "\r", or "\uXXXX".
// A line of the settings file is named by its key, not its number, so that a
// line added to the settings table changes only the rows that name it:
// "show" and "set" list the lines that differ from the factory file's, and
// a note of "check --notes" at the first line of KEY in the file is at
// "@KEY" (at its second, "@KEY#2").
//
// "show", "get" and "set" run inside this test's process, through the
// commands the program runs (zolcfg::runCollected()): some 830 starts of a
// program, which under Wine now and then fail to start at all when the
// machine is busy (CreateProcess reports an internal error before the
// program runs). "check" runs as the real program, once, over the files of
// all cases, each in a folder of its own. The run's status is recorded; each
// file's own status is held to what the window says of it by tst_zolcfg's
// checkAgreesWithTheWindow.
//
// To record again, after a change of output that is meant, run with
// ZOL_UPDATE_GOLDEN=1 set:
//     ZOL_UPDATE_GOLDEN=1 build/tests/cli/tst_zolcfg_golden
// and review `git diff tests/golden/zolcfg/` before committing it. On a
// mismatch the output is also written under golden-actual/zolcfg/ in the
// working folder, to diff against the recording.
#include "Commands.h"
#include "ConfigText.h"
#include "GoldenOutput.h"
#include "Settings.h"
#include "Windows1252.h"
#include "ZolcfgRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(ZOLCFG_PATH);
const QString kRecordDir = QStringLiteral(ZOL_GOLDEN_DIR "/zolcfg");

// The keys "get" asks every case's file for: each value form, the lines
// Open does not read, and a digital I/O row whole.
const QStringList kGetKeys = {
    u"App"_s,
    u"Ver"_s,
    u"0Dig_Enabled"_s,
    u"0Dig_IsOutput"_s,
    u"0Dig_Inverted"_s,
    u"0Dig_DefaultOn"_s,
    u"Ethernet_NIC"_s,
    u"Ethernet_IP"_s,
    u"FTP_Username"_s,
    u"QScope_Port"_s,
    u"Serial_Is_RS232"_s,
    u"1Serial_Baud"_s,
    u"1Serial_Parity"_s,
    u"2Serial_Enabled"_s,
    u"3Player_Gain"_s,
    u"1Line_In_1EQ_QFactor"_s,
    u"1Line_In_Dyn_Comp"_s,
    u"Ducker_Mute_Line1"_s,
    u"Ducker_Hold"_s,
    u"Current_Show"_s,
    u"Unload_Players"_s,
};

using zolcfgrun::Result;

// A command run inside this process, through the commands the program runs:
// the program's start, its streams and its status as a process are what
// tst_zolcfg tests.
Result runCommand(const QStringList& args) {
    Result r;
    r.status = zolcfg::runCollected(args, r.out, r.err);
    return r;
}

// A text on one line of the recording: a backslash, a tab, a line end and
// every character that is not printable (controls, format characters,
// separators other than the space, surrogates) escaped.
QString escaped(QStringView text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += u"\\\\"_s;
        else if (u == u'\t')
            out += u"\\t"_s;
        else if (u == u'\n')
            out += u"\\n"_s;
        else if (u == u'\r')
            out += u"\\r"_s;
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || !c.isPrint() || c.isSurrogate() ||
                 (c.category() >= QChar::Separator_Space &&
                  c.category() <= QChar::Separator_Paragraph && u != u' '))
            out += u"\\u%1"_s.arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// The lines of an output; a last line with no LF after it is followed by
// the marker line "(no line end)".
QStringList linesOf(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    else
        lines.append(u"(no line end)"_s);
    return lines;
}

// A temporary folder for the files the program is given, and the
// placeholder that stands for it in the recordings.
class Folder {
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes bytes to name in the folder, replacing an earlier file; a
    // folder named in name is made.
    bool put(const QByteArray& bytes, const QString& name) const {
        return QDir().mkpath(QFileInfo(path(name)).path()) && golden::writeBytes(path(name), bytes);
    }

    // A message of the program with the folder as "<dir>" and the rest of
    // its path in the "/" form.
    QString placeheld(QString text) const {
        const QString placeholder = u"<dir>"_s;
        text.replace(QDir::toNativeSeparators(m_dir.path()), placeholder);
        text.replace(m_dir.path(), placeholder);
        for (qsizetype at = text.indexOf(placeholder); at >= 0;
             at = text.indexOf(placeholder, at + 1)) {
            for (qsizetype i = at + placeholder.size(); i < text.size(); ++i) {
                if (text[i].isSpace() || text[i] == u':')
                    break;
                if (text[i] == u'\\')
                    text[i] = u'/';
            }
        }
        return text;
    }

private:
    QTemporaryDir m_dir;
};

// Standard output or error, which the program writes in UTF-8.
QString utf8Text(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        qWarning("zolcfg wrote bytes that are not UTF-8: %s", bytes.toHex().constData());
    return text;
}

// "status: N" and the "err: " lines of a result.
QString statusAndErrors(const Folder& folder, const Result& r) {
    QString block = u"status: %1\n"_s.arg(r.status);
    if (!r.err.isEmpty()) {
        for (const QString& line : linesOf(folder.placeheld(utf8Text(r.err))))
            block += u"err: "_s + escaped(line) + u'\n';
    }
    return block;
}

// The golden cases with their files, in the order of cases.txt.
struct CaseFile {
    QString name;
    QByteArray bytes;
};

std::vector<CaseFile> caseFiles() {
    std::vector<CaseFile> files;
    for (const factoryedits::Case& c : golden::cases()) {
        const std::optional<QByteArray> bytes = golden::caseFile(c);
        if (!bytes)
            return {};
        files.push_back({c.name, *bytes});
    }
    return files;
}

// A note's line as a key: "<dir>/input.cfg:52: Ethernet_IP=: ..." with line
// 52 the first line of file that starts with "Ethernet_IP=" reads
// "<dir>/input.cfg:@Ethernet_IP=: ...". The number stays where the line
// does not start with the key the note names.
QString noteAtKey(const QString& line, const QByteArray& file) {
    static const QString name = u"<dir>/input.cfg:"_s;
    if (!line.startsWith(name))
        return line;
    const qsizetype colon = line.indexOf(u": "_s, name.size());
    bool ok = false;
    const int number = line.mid(name.size(), colon - name.size()).toInt(&ok);
    const qsizetype equals = line.indexOf(u'=', colon + 2);
    if (!ok || number < 1 || equals < 0)
        return line;
    const QByteArray key = line.mid(colon + 2, equals - colon - 1).toLatin1();
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.first().startsWith("\xEF\xBB\xBF"))
        lines.first().remove(0, 3);
    if (key.contains(' ') || number > lines.size() || !lines[number - 1].startsWith(key))
        return line;
    int occurrence = 0;
    for (qsizetype i = 0; i < number; ++i)
        occurrence += lines[i].startsWith(key) ? 1 : 0;
    return name + u'@' + QString::fromLatin1(key) +
           (occurrence > 1 ? u"#%1"_s.arg(occurrence) : QString()) + line.mid(colon);
}

// Compares output with the recording name, or records it under
// ZOL_UPDATE_GOLDEN=1.
void compareWithRecording(const QString& name, const QString& output) {
    const QString path = kRecordDir + u'/' + name;
    const QByteArray bytes = output.toUtf8();
    if (golden::updating()) {
        QVERIFY(QDir().mkpath(kRecordDir));
        QVERIFY(golden::writeBytes(path, bytes));
        qInfo("recorded %s", qPrintable(path));
        return;
    }
    QVERIFY2(QFile::exists(path),
             qPrintable(u"no recording "_s + path + u" (record it with ZOL_UPDATE_GOLDEN=1)"_s));
    const QByteArray expected = golden::readBytes(path);
    if (expected == bytes)
        return;
    QDir().mkpath(u"golden-actual/zolcfg"_s);
    golden::writeBytes(u"golden-actual/zolcfg/"_s + name, bytes);
    const QStringList e = QString::fromUtf8(expected).split(u'\n');
    const QStringList a = output.split(u'\n');
    QString report =
        name + u" differs from the recording; the output is in golden-actual/zolcfg/"_s + name;
    int shown = 0;
    for (qsizetype i = 0; i < std::max(e.size(), a.size()) && shown < 10; ++i) {
        const QString el = i < e.size() ? e[i] : u"(end of output)"_s;
        const QString al = i < a.size() ? a[i] : u"(end of output)"_s;
        if (el == al)
            continue;
        // The block a line belongs to, in the files made of blocks.
        QString block;
        for (qsizetype j = std::min(i, a.size() - 1); j >= 0 && block.isEmpty(); --j) {
            if (a[j].startsWith(u"== "_s))
                block = u" ("_s + a[j].mid(3) + u')';
        }
        report += u"\n line %1%2\n   recorded: %3\n   now:      %4"_s.arg(i + 1).arg(block, el, al);
        ++shown;
    }
    QFAIL(qPrintable(report));
}

// One command line of the "set" table: its group and its assignments.
struct SetRow {
    QString group;
    QStringList assignments;
};

std::vector<SetRow> setRows() {
    std::vector<SetRow> rows;
    const auto each = [&rows](const QString& group, const QStringList& keys,
                              const QStringList& values) {
        for (const QString& key : keys) {
            for (const QString& value : values)
                rows.push_back({group, {key + u'=' + value}});
        }
    };
    // Numbers: the C form and what it is not, rounding (half to even),
    // bounds, blanks, the text the field already shows.
    const QStringList numbers = {
        u"12.5"_s,         u"13.5"_s,     u"1e1"_s,      u" 7 "_s,   u"7\n"_s,   u""_s,
        u"-0"_s,           u"1,5"_s,      u"+3"_s,       u"0"_s,     u"0.0"_s,   u"-1"_s,
        u".5"_s,           u"5."_s,       u"0.005"_s,    u"0.015"_s, u"0.125"_s, u"1e-3"_s,
        u"24.005"_s,       u"-100.005"_s, u"99999999"_s, u"1e400"_s, u"06522"_s, u"6522"_s,
        u"1000"_s,         u"0x10"_s,     u"abc"_s,      u"inf"_s,   u"nan"_s,   u"1 000"_s,
        u"\u0661\u0662"_s,
    };
    each(u"whole numbers"_s, {u"QScope_Port"_s, u"1Out_Low_Pass_Freq"_s, u"Ducker_Hold"_s},
         numbers);
    each(u"decimal numbers"_s, {u"3Player_Gain"_s, u"1Line_In_1EQ_QFactor"_s}, numbers);
    each(u"addresses"_s, {u"Ethernet_IP"_s},
         {u"10.0.0.1"_s, u"10.0.0.1x"_s, u" 10.0.0.1"_s, u"10.0.0.1 "_s, u"1.2.3.4.5"_s,
          u"300.1.1.1"_s, u""_s, u"10.0.0"_s, u"010.0.0.1"_s, u"10..0.1"_s, u"1234567890123456"_s,
          u"\u0661.0.0.1"_s});
    each(u"addresses"_s, {u"QScope_IP"_s}, {u""_s, u"0.0.0.0"_s});
    each(u"addresses"_s, {u"Wifi_Subnet"_s}, {u"255.255.255.255"_s});
    each(u"texts"_s, {u"FTP_Username"_s, u"Current_Show"_s},
         {u"abcdefghijklmno"_s, u"abcdefghijklmnop"_s, u"line1\nline2"_s, u"a\rb"_s, u"a\u2028b"_s,
          u"tab\there"_s, u" padded "_s, u""_s, u"\u03A9mega"_s, u"\u20ACuro"_s, u"caf\u00E9"_s,
          u"\U0001F600 smile"_s, u"a\u001Ab"_s, u"=start"_s, u"a=b"_s});
    each(u"list items"_s, {u"1Serial_Parity"_s},
         {u"even"_s, u"EVEN"_s, u"Even"_s, u"Mark"_s, u""_s, u" Even"_s, u"2"_s});
    each(u"list items"_s, {u"1Serial_Baud"_s},
         {u"115200"_s, u"9600"_s, u"09600"_s, u"57600"_s, u""_s, u"9600 "_s});
    each(u"list items"_s, {u"1Serial_Stop_Bits"_s}, {u"2"_s});
    each(u"list items"_s, {u"Ethernet_NIC"_s}, {u"1"_s, u"2"_s, u"3"_s});
    each(u"list positions"_s, {u"1Line_In_Dyn_Comp"_s},
         {u"2"_s, u"02"_s, u"+1"_s, u"3"_s, u"x"_s, u"-0"_s, u""_s, u" 1"_s, u"-1"_s, u"1.0"_s,
          u"4:1"_s, u"2:1"_s, u"1:1 (bypass)"_s, u"1:1"_s});
    each(u"flags"_s, {u"Unload_Players"_s},
         {u"1"_s, u"0"_s, u"true"_s, u""_s, u" 1"_s, u"01"_s, u"yes"_s});
    each(u"flags"_s, {u"Serial_Is_RS232"_s}, {u"0"_s, u"1"_s, u"true"_s});
    each(u"flags"_s, {u"2Serial_Enabled"_s, u"1Line_In_Ducker_Mute"_s, u"Ducker_Mute_Line1"_s},
         {u"1"_s});
    rows.push_back({u"flags"_s, {u"Serial_Is_RS232=0"_s, u"2Serial_Enabled=1"_s}});
    each(u"fixed lines"_s, {u"App"_s}, {u"x"_s, u"ZOL4_Configurator"_s});
    each(u"fixed lines"_s, {u"Ver"_s}, {u"1.1"_s});
    // Digital I/O: channel 1 is enabled and an input in the factory file.
    each(u"digital I/O"_s, {u"0Dig_Inverted"_s}, {u"1"_s, u"true"_s});
    each(u"digital I/O"_s, {u"0Dig_Enabled"_s, u"0Dig_DefaultOn"_s}, {u"0"_s, u"1"_s});
    for (const QStringList& assignments : {
             QStringList{u"0Dig_Enabled=0"_s, u"0Dig_Inverted=1"_s},
             QStringList{u"0Dig_Enabled=0"_s, u"0Dig_Inverted=0"_s},
             QStringList{u"0Dig_IsOutput=1"_s, u"0Dig_DefaultOn=1"_s},
             QStringList{u"0Dig_IsOutput=1"_s, u"0Dig_DefaultOn=1"_s, u"0Dig_Enabled=0"_s},
             QStringList{u"11Dig_Enabled=0"_s, u"11Dig_IsOutput=1"_s},
         })
        rows.push_back({u"digital I/O"_s, assignments});
    // How a key is written.
    for (const QStringList& assignments : {
             QStringList{u"Ethernet_IP==10.0.0.5"_s},
             QStringList{u"Ethernet_IP=="_s},
             QStringList{u"Wifi_Password===abc"_s},
             QStringList{u"ethernet_ip=10.0.0.5"_s},
             QStringList{u"Ethernet_IP"_s},
             QStringList{u"=10.0.0.5"_s},
             QStringList{u"QScope_Port=1"_s, u"QScope_Port=2"_s},
         })
        rows.push_back({u"keys"_s, assignments});
    return rows;
}

// An argument as the "set" table shows it: in double quotes when it is
// empty or holds a blank or a quote.
QString shownArgument(const QString& argument) {
    if (!argument.isEmpty() && !argument.contains(u' ') && !argument.contains(u'"'))
        return argument;
    QString quoted = argument;
    quoted.replace(u"\""_s, u"\\\""_s);
    return u'"' + quoted + u'"';
}

} // namespace

class TestZolcfgGolden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void show();
    void checkNotes();
    void get();
    void set();
};

void TestZolcfgGolden::initTestCase() {
    QVERIFY(QFile::exists(kProgram));
    QVERIFY(golden::cases().size() > 200);
}

// zolcfg show: the factory file in full, then for each case what differs
// from it.
void TestZolcfgGolden::show() {
    Folder folder;
    QVERIFY(folder.isValid());
    const QString file = folder.path(u"input.cfg"_s);
    QString output =
        u"# zolcfg show <dir>/input.cfg, for the factory file in full and then for the\n"
        "# file of every case in tests/golden/cases.txt: the exit status, standard\n"
        "# error (\"err: \"), and the lines of standard output (\"out: \") that differ\n"
        "# from the factory file's; all of them when their number differs.\n"_s;

    QVERIFY(folder.put(factoryedits::factoryFile(), u"input.cfg"_s));
    const Result base = runCommand({u"show"_s, file});
    QCOMPARE(base.status, 0);
    const QStringList baseLines = linesOf(folder.placeheld(utf8Text(base.out)));
    output += u"\n== the factory file\n"_s + statusAndErrors(folder, base);
    for (const QString& line : baseLines)
        output += u"out: "_s + escaped(line) + u'\n';

    const std::vector<CaseFile> files = caseFiles();
    QVERIFY(!files.empty());
    for (const CaseFile& c : files) {
        QVERIFY(folder.put(c.bytes, u"input.cfg"_s));
        const Result r = runCommand({u"show"_s, file});
        QVERIFY2(r.status >= 0, qPrintable(c.name));
        output += u"\n== "_s + c.name + u'\n' + statusAndErrors(folder, r);
        const QStringList lines =
            r.out.isEmpty() ? QStringList() : linesOf(folder.placeheld(utf8Text(r.out)));
        if (lines.isEmpty()) {
            output += u"out: none\n"_s;
            continue;
        }
        const bool sameCount = lines.size() == baseLines.size();
        if (!sameCount)
            output += u"out: %1 lines\n"_s.arg(lines.size());
        int differing = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (sameCount && lines[i] == baseLines[i])
                continue;
            output += u"out: "_s + escaped(lines[i]) + u'\n';
            ++differing;
        }
        if (differing == 0)
            output += u"out: as the factory file's\n"_s;
    }
    compareWithRecording(u"show.txt"_s, output);
}

// zolcfg check --notes over the files of all cases in one run: every
// output in full.
void TestZolcfgGolden::checkNotes() {
    Folder folder;
    QVERIFY(folder.isValid());
    const std::vector<CaseFile> files = caseFiles();
    QVERIFY(!files.empty());
    QStringList arguments{u"check"_s, u"--notes"_s};
    for (const CaseFile& c : files) {
        QVERIFY(folder.put(c.bytes, c.name + u"/input.cfg"_s));
        arguments.append(folder.path(c.name + u"/input.cfg"_s));
    }
    const Result r = zolcfgrun::run(arguments);
    QVERIFY(r.status >= 0);
    QString output =
        u"# zolcfg check --notes <dir>/input.cfg..., for the files of all cases in\n"
        "# tests/golden/cases.txt at once (each in a folder of its own, written here as\n"
        "# <dir>): the run's exit status and standard error (\"err: \"), then for each\n"
        "# file its lines of standard output (\"out: \"; none for a file that cannot\n"
        "# be read, which is told on standard error).\n"_s;
    output += u"\n== the run\n"_s + statusAndErrors(folder, r);

    // The run's lines, each file's after the one before, each starting with
    // the file's name.
    const QStringList lines = r.out.isEmpty() ? QStringList() : linesOf(utf8Text(r.out));
    qsizetype next = 0;
    for (const CaseFile& c : files) {
        const QString name = QDir::toNativeSeparators(folder.path(c.name + u"/input.cfg"_s));
        QStringList own;
        for (; next < lines.size() && lines[next].startsWith(name + u':'); ++next) {
            QString line = lines[next];
            line.replace(name, QDir::toNativeSeparators(folder.path(u"input.cfg"_s)));
            own.append(noteAtKey(folder.placeheld(line), c.bytes));
        }
        output += u"\n== "_s + c.name + u'\n';
        if (own.isEmpty())
            output += u"out: none\n"_s;
        for (const QString& line : own)
            output += u"out: "_s + escaped(line) + u'\n';
    }
    QVERIFY2(next == lines.size(), qPrintable(u"a line of no file: "_s + lines.value(next)));
    compareWithRecording(u"check-notes.txt"_s, output);
}

// zolcfg get of kGetKeys: a row per case.
void TestZolcfgGolden::get() {
    Folder folder;
    QVERIFY(folder.isValid());
    const QString file = folder.path(u"input.cfg"_s);
    QString output =
        u"# zolcfg get <dir>/input.cfg KEY..., for the file of every case in\n"
        "# tests/golden/cases.txt: a row of the case, the exit status, standard error\n"
        "# and the lines of standard output, separated by tabs. The keys:\n# "_s +
        kGetKeys.join(u' ') + u"\n# case\tstatus\terr\tout...\n"_s;
    const std::vector<CaseFile> files = caseFiles();
    QVERIFY(!files.empty());
    for (const CaseFile& c : files) {
        QVERIFY(folder.put(c.bytes, u"input.cfg"_s));
        const Result r = runCommand(QStringList{u"get"_s, file} + kGetKeys);
        QVERIFY2(r.status >= 0, qPrintable(c.name));
        QStringList row{c.name, QString::number(r.status),
                        escaped(folder.placeheld(utf8Text(r.err)))};
        if (!r.out.isEmpty()) {
            for (const QString& line : linesOf(utf8Text(r.out)))
                row.append(escaped(line));
        }
        output += row.join(u'\t') + u'\n';
    }
    compareWithRecording(u"get.txt"_s, output);
}

// zolcfg set KEY=VALUE... on the factory file, written to standard output:
// a row per command line.
void TestZolcfgGolden::set() {
    Folder folder;
    QVERIFY(folder.isValid());
    const QByteArray factoryBytes = factoryedits::factoryFile();
    QVERIFY(folder.put(factoryBytes, u"default.cfg"_s));
    const QString file = folder.path(u"default.cfg"_s);
    const QStringList factory = linesOf(zol::decodeWindows1252(factoryBytes));

    QString output =
        u"# zolcfg set <dir>/default.cfg KEY=VALUE... -o -, on the factory file: a row\n"
        "# of the arguments, the exit status, standard error, and of the file written\n"
        "# to standard output (read as Windows-1252) the line of each key set and then\n"
        "# every other line that differs from the factory file; \"(as the factory file)\"\n"
        "# when none differs. Separated by tabs; an argument in double quotes when it\n"
        "# is empty or holds a blank.\n"
        "# arguments\tstatus\terr\tout...\n"_s;
    QString group;
    for (const SetRow& setRow : setRows()) {
        if (setRow.group != group) {
            group = setRow.group;
            output += u"\n# "_s + group + u'\n';
        }
        const Result r =
            runCommand(QStringList{u"set"_s, file} + setRow.assignments + QStringList{u"-o"_s, u"-"_s});
        QVERIFY2(r.status >= 0, qPrintable(setRow.assignments.join(u' ')));
        QCOMPARE(golden::readBytes(file), factoryBytes);

        QStringList shown;
        for (const QString& a : setRow.assignments)
            shown.append(shownArgument(a));
        QStringList row{escaped(shown.join(u' ')), QString::number(r.status),
                        escaped(folder.placeheld(utf8Text(r.err)))};
        if (!r.out.isEmpty()) {
            const QStringList lines = linesOf(zol::decodeWindows1252(r.out));
            if (lines.size() != factory.size()) {
                for (const QString& line : lines)
                    row.append(escaped(line));
            } else {
                QList<qsizetype> numbers; // 0-based
                for (const QString& a : setRow.assignments) {
                    const qsizetype equals = a.indexOf(u'=');
                    const int index = equals > 0 ? zol::lineIndex(a.left(equals + 1)) : -1;
                    if (index >= 0 && !numbers.contains(index))
                        numbers.append(index);
                }
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (lines[i] != factory[i] && !numbers.contains(i))
                        numbers.append(i);
                }
                for (const qsizetype i : numbers)
                    row.append(escaped(lines[i]));
                if (lines == factory)
                    row.append(u"(as the factory file)"_s);
            }
        }
        output += row.join(u'\t') + u'\n';
    }
    compareWithRecording(u"set.txt"_s, output);
}

QTEST_GUILESS_MAIN(TestZolcfgGolden)
#include "tst_zolcfg_golden.moc"
