// zolcfg run as a process, as scripts run it: exit status, standard output,
// standard error, and the files left behind.
#include "../support/KeyLookup.h"
#include "../support/LineNumbers.h"
#include "../support/PlatformFiles.h"
#include "FileFormat.h"
#include "GoldenOutput.h"
#include "ZolcfgRun.h"

#include "Commands.h"
#include "ConfigText.h"
#include "Settings.h"
#include "ValueRules.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The path is compiled in through ZOLCFG_PATH, so the tests start the program of this build and
// not one found on the search path.
const QString kProgram = QStringLiteral(ZOLCFG_PATH);
// A file name that Windows' ANSI code pages of the West cannot hold.
const QString kOtherScriptName = u"Сцена.cfg"_s;

using zolcfgrun::Result;
using zolcfgrun::run;

// The factory settings file is the base of nearly every input here. Both the edited inputs and the
// line numbers in the expected notes are worked out from it.
QByteArray defaultBytes() {
    return factoryedits::factoryFile();
}

// The default file with the value of key replaced (key ends with "=").
QByteArray withValue(QByteArray text, const QByteArray& key, const QByteArray& value) {
    // Searching for LF plus key ties the match to the start of a line, so a key is not found
    // inside a longer one, and + 1 steps over that LF. The file's first line has no LF before it,
    // hence the separate test. In "A=1\nB=2\n" the key "B=" is matched at 3, so at is 4 and start
    // is 6.
    const qsizetype at = text.startsWith(key) ? 0 : text.indexOf('\n' + key) + 1;
    Q_ASSERT(at >= 0);
    const qsizetype start = at + key.size();
    // The replaced stretch ends before the LF, so a value without a line break leaves the count
    // and order of lines alone. noteOn depends on that: it takes its line numbers from the
    // unedited default file.
    text.replace(start, text.indexOf('\n', start) - start, value);
    return text;
}

// A note of check --notes on the line of key in the default file.
QByteArray noteOn(const QByteArray& key, const QByteArray& text) {
    // The number is that of the key in the default file, so this fits only a text in which no line
    // before the key was added or removed. key comes with its "=", which gives the form
    // "QScope_Port=: " before the note's own words.
    return "<stdin>:" + QByteArray::number(lineNumberOf(QString::fromLatin1(key))) + ": " + key +
           ": " + text;
}

// A note on a line added after the last line of the default file.
QByteArray noteAfterLast(const QByteArray& text) {
    // Here text names the key itself, because the two notes on added lines put it into their
    // sentence. It holds for one line appended to the otherwise unchanged default file.
    return "<stdin>:" + QByteArray::number(lineNumberAfterLast()) + ": " + text;
}

QByteArray withoutLine(QByteArray text, const QByteArray& key) {
    // The key is sought after an LF, so this serves lines other than the first. The removal takes
    // the line's own LF too: in "A=1\nB=2\nC=3\n" the key "B=" gives at 4 and a length of 4, which
    // leaves "A=1\nC=3\n" with no blank line between.
    const qsizetype at = text.indexOf('\n' + key) + 1;
    text.remove(at, text.indexOf('\n', at) + 1 - at);
    return text;
}

// The names in a folder, to prove no file (a temporary one) came or went.
QStringList entries(const QString& dir) {
    // Hidden entries are listed because a temporary file may have a name that begins with a dot.
    // Leaving out "." and ".." makes an empty folder give an empty list, and sorting by name lets
    // two lists be compared directly.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test calls initTestCase first, then runs each slot that has a _data partner once for every
// row the partner adds. The rows hold arguments, input and expected results, and the slot does the
// run and the comparing. The files in m_dir are shared by the tests, so those that edit files or
// count what a folder holds make a temporary folder of their own.
class TestZolcfg : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void commands_data();
    void commands();
    void defaultsEqualsTheWindowsDefaultSave();
    void checkAgreesWithTheWindow_data();
    void checkAgreesWithTheWindow();
    void checkGivesTheWorstStatus_data();
    void checkGivesTheWorstStatus();
    void notes_data();
    void notes();
    void getSaysWhatOpenChanges_data();
    void getSaysWhatOpenChanges();
    void set_data();
    void set();
    void badInput_data();
    void badInput();
    void manualListsTheCommands();
    void manualGivesTheStatuses();
    void textLengthIsTheFieldsOwn();

private:
    // It lives as long as the test object and is removed with it. Rows store full paths into it,
    // so its files must still be there when the slots run, after the _data functions have
    // returned.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// When a check fails here Qt Test runs none of the other tests, so a program that was not built
// shows as one failure and not as hundreds.
void TestZolcfg::initTestCase() {
    QVERIFY(QFile::exists(kProgram));
    QVERIFY(m_dir.isValid());
    // Two values differ from the default file, and they are the two lines the diff row expects.
    // "-3.5" is not in the form Save writes, which lets the get row show that a value is given as
    // Open reads it: "-3.50".
    QByteArray changed = withValue(defaultBytes(), "Ethernet_IP=", "10.0.0.5");
    changed = withValue(changed, "1Player_Gain=", "-3.5");
    QVERIFY(golden::writeBytes(path(u"default.cfg"_s), defaultBytes()));
    QVERIFY(golden::writeBytes(path(u"changed.cfg"_s), changed));
    // The content is the default file's, so a failure with this file can only come from its name.
    QVERIFY(golden::writeBytes(path(kOtherScriptName), defaultBytes()));
}

// Each command's main path. out is the whole standard output, or with a
// leading "~" a part of it.
void TestZolcfg::commands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");

    // These paths can be used here because initTestCase has already written the files when a _data
    // function runs.
    const QString a = path(u"default.cfg"_s);
    const QString b = path(u"changed.cfg"_s);
    const QByteArray changed = golden::readBytes(b);
    QTest::newRow("help") << QStringList{u"--help"_s} << QByteArray() << 0
                          << QByteArray("~Usage: zolcfg COMMAND [ARGUMENTS]");
    QTest::newRow("set help gives a value beginning with =")
        << QStringList{u"set"_s, u"--help"_s} << QByteArray() << 0
        << QByteArray("~\"=\" needs the key's \"=\" written: Wifi_Password===abc sets \"=abc\".");
    QTest::newRow("set help gives the decimal marks")
        << QStringList{u"set"_s, u"--help"_s} << QByteArray() << 0
        << QByteArray("~\".\" or \",\" as the decimal mark (\"-12.5\" or \"-12,5\")");
    QTest::newRow("version") << QStringList{u"--version"_s} << QByteArray() << 0
                             << QByteArray("zolcfg 1.0\n");
    // zolcfg prints a path in the system's own form, with backslashes on Windows, so the expected
    // text passes through toNativeSeparators. The same is done wherever a real file name is
    // expected in the output.
    QTest::newRow("check") << QStringList{u"check"_s, a, b} << QByteArray() << 0
                           << (QDir::toNativeSeparators(a) + u": ok\n"_s +
                               QDir::toNativeSeparators(b) + u": ok\n"_s)
                                  .toUtf8();
    QTest::newRow("check a name in another script")
        << QStringList{u"check"_s, path(kOtherScriptName)} << QByteArray() << 0
        << (QDir::toNativeSeparators(path(kOtherScriptName)) + u": ok\n"_s).toUtf8();
    // "-" as a file operand stands for standard input, and messages then name it "<stdin>".
    QTest::newRow("check stdin") << QStringList{u"check"_s, u"-"_s} << changed << 0
                                 << QByteArray("<stdin>: ok\n");
    // A key may be given with or without its "=". The values come one to a line, in the order the
    // keys were asked for.
    QTest::newRow("get") << QStringList{u"get"_s, b, u"Ethernet_IP"_s, u"1Player_Gain="_s}
                         << QByteArray() << 0 << QByteArray("10.0.0.5\n-3.50\n");
    QTest::newRow("get stdin") << QStringList{u"get"_s, u"-"_s, u"FTP_Username"_s} << changed << 0
                               << QByteArray("qelt\n");
    QTest::newRow("show") << QStringList{u"show"_s, a} << QByteArray() << 0
                          << "~Ethernet_IP=  Network › Ethernet › IP Address  192.168.1.1"_ba;
    // As with the usual diff, status 1 means that the files differ and is no failure, so standard
    // error is still expected to be empty. The factory gain shows as "0" and not "0.00" because a
    // zero written that way keeps its form.
    QTest::newRow("diff") << QStringList{u"diff"_s, a, b} << QByteArray() << 1
                          << "Ethernet_IP=  Network › Ethernet › IP Address  192.168.1.1 → 10.0.0.5\n"
                             "1Player_Gain=  DSP › Player 1 gain (dB)  0 → -3.50\n"_ba;
    QTest::newRow("diff same") << QStringList{u"diff"_s, a, u"-"_s} << defaultBytes() << 0
                               << QByteArray();
    // What the device reads the same is no difference: a number in another
    // form, port 2 ticked where Save writes it off.
    QByteArray sameForDevice = withValue(defaultBytes(), "1Player_Gain=", "0.00");
    // The edits add up on one text, so a single run covers both a decimal (0 against 0.00) and a
    // whole number (6522 against 6522.0).
    sameForDevice = withValue(sameForDevice, "QScope_Port=", "6522.0");
    QTest::newRow("diff two forms of one value")
        << QStringList{u"diff"_s, a, u"-"_s} << sameForDevice << 0 << QByteArray();
    const QByteArray rs422 = withValue(defaultBytes(), "Serial_Is_RS232=", "0");
    // The row's input differs from this file only in port 2's tick. Both sides must be in RS422
    // mode, or the mode itself would be a difference and hide what the row tests.
    QVERIFY(golden::writeBytes(path(u"rs422.cfg"_s), rs422));
    QTest::newRow("diff port 2 outside RS232")
        << QStringList{u"diff"_s, path(u"rs422.cfg"_s), u"-"_s}
        << withValue(rs422, "2Serial_Enabled=", "1") << 0 << QByteArray();

    // Options where and as often as a user writes them.
    const QByteArray jsonLine = "~\n  \"Ethernet_IP\": \"192.168.1.1\","_ba;
    // The expected piece starts with a line end and two spaces, so it also fixes that each member
    // stands on its own indented line. The next row expects the same piece: a repeated option
    // changes nothing.
    QTest::newRow("option after the operand")
        << QStringList{u"show"_s, a, u"--json"_s} << QByteArray() << 0 << jsonLine;
    QTest::newRow("option given twice")
        << QStringList{u"show"_s, u"--json"_s, a, u"--json"_s} << QByteArray() << 0 << jsonLine;
    QTest::newRow("--output=OUT") << QStringList{u"defaults"_s, u"--output=-"_s} << QByteArray()
                                  << 0 << defaultBytes();
    // never.cfg is the name the later option replaces. The whole default file must then come on
    // standard output, as with "--output=-".
    QTest::newRow("the last -o counts")
        << QStringList{u"defaults"_s, u"-o"_s, path(u"never.cfg"_s), u"--output"_s, u"-"_s}
        << QByteArray() << 0 << defaultBytes();
    // The word after -o is its name whatever it looks like, so --json is no option here. The
    // second -o then replaces that name with "-", and the result can be read from standard output.
    QTest::newRow("-o takes a name that begins with -")
        << QStringList{u"set"_s, u"-"_s, u"-o"_s, u"--json"_s, u"FTP_Username=x"_s, u"-o"_s, u"-"_s}
        << defaultBytes() << 0 << withValue(defaultBytes(), "FTP_Username=", "x");
    // "--" ends the options but does not change what an operand means: the "-" after it is still
    // standard input.
    QTest::newRow("operands after --")
        << QStringList{u"check"_s, u"--"_s, u"-"_s} << changed << 0 << QByteArray("<stdin>: ok\n");
    // diff needs two operands, and with one it fails with status 2 (see the row "diff of one file"
    // of badInput). Asking for help must win over that count.
    QTest::newRow("help before the operands are counted")
        << QStringList{u"diff"_s, u"-h"_s} << QByteArray() << 0
        << QByteArray("~Usage: zolcfg diff A B\n");
    QTest::newRow("help after operands")
        << QStringList{u"get"_s, a, u"Ethernet_IP"_s, u"--help"_s} << QByteArray() << 0
        << QByteArray("~Usage: zolcfg get FILE KEY...\n");
}

// Standard error must be empty in every row, also where the status is 1. A row's expected output
// that begins with "~" is looked for without that mark, and the output is printed on failure
// because a failed search alone would not show it.
void TestZolcfg::commands() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, out);

    const Result r = run(args, input);
    QCOMPARE(r.status, status);
    QCOMPARE(r.err, QByteArray());
    if (out.startsWith('~'))
        QVERIFY2(r.out.contains(out.mid(1)), r.out.constData());
    else
        QCOMPARE(r.out, out);
}

void TestZolcfg::defaultsEqualsTheWindowsDefaultSave() {
    // The bytes are compared on both ways out, standard output and a named file, since a
    // conversion of line ends or of the code page could touch just one of them.
    const Result r = run({u"defaults"_s});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, defaultBytes());

    const QString out = path(u"defaults-out.cfg"_s);
    QCOMPARE(run({u"defaults"_s, u"-o"_s, out}).status, 0);
    QCOMPARE(golden::readBytes(out), defaultBytes());

    // show --json gives every setting as Open reads it.
    const Result json = run({u"show"_s, u"--json"_s, out});
    QCOMPARE(json.status, 0);
    QJsonParseError error;
    // A text that is no JSON gives an empty object here, and the parse error is compared right
    // after, before the members are looked at.
    const QJsonObject object = QJsonDocument::fromJson(json.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // An object holds each name once, so an equal count also shows that no two settings share a
    // name. The names are the keys without their "=".
    QCOMPARE(object.size(), qsizetype(zol::settingsFileFormat().size()));
    QCOMPARE(object.value(u"Ethernet_IP"_s).toString(), u"192.168.1.1"_s);
    // Values are strings and not JSON numbers: toString() would give an empty text for a number,
    // and a number could not keep the last zero of "0.10".
    QCOMPARE(object.value(u"4Out_3EQ_QFactor"_s).toString(), u"0.10"_s);
}

// For the file of every golden case, check says what the window said of it: Open's
// message (of what reading changed, its first sentence) and, when Open took
// the file, Save's; "ok" when neither said a word. Its status is 1 for a
// refusal by Open or Save, otherwise 3 when Open changed what the file
// holds. An empty file is one that cannot be read: said on standard error,
// status 2. Each case's check runs inside this process, through the
// commands the program runs: hundreds of starts of a program fail now and
// then under Wine on a busy machine, before the program runs; the other
// tests here start the program itself.
void TestZolcfg::checkAgreesWithTheWindow_data() {
    QTest::addColumn<QString>("input");
    // Without this, a list of cases that came out short would let the test pass after comparing
    // little or nothing.
    QVERIFY(golden::cases().size() > 200);
    for (const factoryedits::Case& c : golden::cases())
        QTest::newRow(qPrintable(c.name)) << c.name;
}

void TestZolcfg::checkAgreesWithTheWindow() {
    QFETCH(QString, input);
    const QByteArray recorded =
        golden::readBytes(golden::kGoldenDir + u"/expected/"_s + golden::outputName(input, u"fresh"_s));
    // An empty recording would look like a window that said nothing, and the test would then
    // expect "ok". It has to be ruled out before the lines are read.
    QVERIFY(!recorded.isEmpty());
    QByteArrayList said;
    bool refused = false;
    bool changed = false;
    // said collects the messages in the order the window gave them, Open's before Save's, and
    // check must print them in that order. A message from either command as "information" counts
    // as a refusal; a "notes" line counts as a change only.
    for (const QByteArray& line : recorded.split('\n')) {
        for (const QByteArray& prefix : {"open input.cfg: information: "_ba,
                                        "save saved.cfg: information: "_ba}) {
            if (line.startsWith(prefix)) {
                said << line.mid(prefix.size());
                refused = true;
            }
        }
        const QByteArray notes = "open input.cfg: notes: "_ba;
        if (line.startsWith(notes)) {
            const QByteArray message = line.mid(notes.size());
            // The message is cut just before the part about the open file, and + 1 keeps the full
            // stop. For "Read. The file is open; more" the stop is at 4, so the first 5
            // characters, "Read.", remain.
            said << message.left(message.indexOf(". The file is open;") + 1);
            changed = true;
        }
        QVERIFY2(!line.contains(": error: "), line.constData());
    }
    // The recording gives this message in the same form as a refusal, so refused is true for this
    // case too. That is why the status below asks for empty first.
    const bool empty = said == QByteArrayList{"Could not read file: <dir>/input.cfg"};

    QTemporaryDir dir;
    const QString file = dir.filePath(u"input.cfg"_s);
    const std::optional<QByteArray> bytes = golden::caseFile(input);
    // The optional is tested before it is dereferenced: a case without bytes fails the test here.
    QVERIFY(bytes && golden::writeBytes(file, *bytes));
    Result r;
    r.status = zolcfg::runCollected({u"check"_s, file}, r.out, r.err);
    // The order of the questions is the order of rank. A file that Open changed and whose settings
    // Save then refuses has both flags set and must give 1, not 3.
    QCOMPARE(r.status, empty ? 2 : refused ? 1 : changed ? 3 : 0);
    // Only the file that cannot be read speaks on standard error; refusals and changes are check's
    // results and belong on standard output. The text is then taken from whichever stream has it.
    QCOMPARE(r.err.isEmpty(), !empty);
    QString shown = QString::fromUtf8(empty ? r.err : r.out);
    // zolcfg names a file in the system's own form.
    shown.replace(QDir::toNativeSeparators(dir.path() + u'/'), u"<dir>/"_s);
    QByteArrayList lines;
    // A window that said nothing is matched by a single "ok". Otherwise each message becomes a
    // line of its own with the file's name before it.
    for (const QByteArray& line : said.isEmpty() ? QByteArrayList{"ok"} : said)
        lines << "<dir>/input.cfg: " + line;
    QCOMPARE(golden::escapedText(shown.chopped(1)), lines.join("\\u000a"));
}

// Of several files, check gives the worst status: a file that cannot be
// read, then a refused one, then one Open changes; each file is still
// checked.
void TestZolcfg::checkGivesTheWorstStatus_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("status");

    // These names must match the files checkGivesTheWorstStatus writes; the row holds bare names
    // because that folder does not exist yet.
    const QString ok = u"default.cfg"_s;
    const QString changes = u"lacks-a-line.cfg"_s;
    const QString refused = u"not-settings.cfg"_s;
    const QString empty = u"empty.cfg"_s;
    QTest::newRow("ok") << QStringList{ok, ok} << 0;
    QTest::newRow("changes") << QStringList{ok, changes, ok} << 3;
    QTest::newRow("refused after changes") << QStringList{changes, refused, ok} << 1;
    QTest::newRow("changes after refused") << QStringList{refused, changes} << 1;
    // The worst status is not the highest number: 2 outranks 1 and 1 outranks 3. The rows put the
    // worst file first in some and last in others, so neither "the first counts" nor "the last
    // counts" would pass.
    QTest::newRow("cannot be read, then changes") << QStringList{empty, changes} << 2;
    QTest::newRow("changes, then cannot be read") << QStringList{changes, refused, empty} << 2;
}

void TestZolcfg::checkGivesTheWorstStatus() {
    QFETCH(QStringList, files);
    QFETCH(int, status);
    QTemporaryDir dir;
    QVERIFY(golden::writeBytes(dir.filePath(u"default.cfg"_s), defaultBytes()));
    // A missing line does not make Open refuse the file: the port is read as its minimum, which is
    // a change and gives status 3.
    QVERIFY(golden::writeBytes(dir.filePath(u"lacks-a-line.cfg"_s),
                               withoutLine(defaultBytes(), "QScope_Port=")));
    // Another value on the "App=" line is enough for Open to refuse the file, though every other
    // line is still the default one.
    QVERIFY(golden::writeBytes(dir.filePath(u"not-settings.cfg"_s),
                               withValue(defaultBytes(), "App=", "ZOL4_configurator")));
    QVERIFY(golden::writeBytes(dir.filePath(u"empty.cfg"_s), {}));
    QStringList args{u"check"_s};
    for (const QString& file : files)
        args << dir.filePath(file);

    const Result r = run(args);
    QCOMPARE(r.status, status);
    // One line a file on standard output but for the empty one's, which is
    // said on standard error.
    QCOMPARE(r.out.count('\n') + r.err.count('\n'), files.size());
}

// check --notes: what Open changes without a word, one line each.
void TestZolcfg::notes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("note");

    const QByteArray d = defaultBytes();
    QTest::newRow("clamped") << withValue(d, "1Player_Gain=", "30")
                             << noteOn("1Player_Gain=",
                                       "30 is out of range (-100.00 to 24.00): read as 24.00");
    // The result is 1.00 and not 1.01: the double nearest to 1.005 lies slightly below it, and
    // rounding a half to even would give 1.00 as well.
    QTest::newRow("rounded") << withValue(d, "4Out_3EQ_QFactor=", "1.005")
                             << noteOn("4Out_3EQ_QFactor=", "1.005 is rounded to 1.00");
    // A number that cannot be read leaves the factory value in place, here 1000. A missing line is
    // treated differently: it is read as empty, which gives the minimum (see the row "missing").
    QTest::newRow("not a number") << withValue(d, "1Out_High_Pass_Freq=", "fast")
                                  << noteOn("1Out_High_Pass_Freq=",
                                            "\"fast\" is not a number: keeps 1000");
    // The value has 17 characters, a to q, and the first 15, a to o, remain.
    QTest::newRow("text cut")
        << withValue(d, "FTP_Username=", "abcdefghijklmnopq")
        << noteOn("FTP_Username=",
                  "\"abcdefghijklmnopq\" is cut to 15 characters: \"abcdefghijklmno\"");
    QTest::newRow("address letters")
        << withValue(d, "Ethernet_IP=", "10.0.0.5x")
        << noteOn("Ethernet_IP=",
                  "\"10.0.0.5x\" has characters an address does not take: read as \"10.0.0.5\"");
    QTest::newRow("list case") << withValue(d, "1Serial_Parity=", "ODD")
                               << noteOn("1Serial_Parity=",
                                         "\"ODD\" matches \"Odd\" in another case");
    QTest::newRow("list no item") << withValue(d, "1Serial_Parity=", "Mark")
                                  << noteOn("1Serial_Parity=",
                                            "\"Mark\" is no item of the list: no item is chosen");
    QTest::newRow("flag not 1") << withValue(d, "Unload_Players=", "yes")
                                << QByteArray(); // checked below: any note on Unload_Players=
    // Both lines have to be edited: the channel is switched off first, and only then is its
    // inverted flag one that Open drops.
    QTest::newRow("disabled channel")
        << withValue(withValue(d, "0Dig_Enabled=", "0"), "0Dig_Inverted=", "1")
        << noteOn("0Dig_Inverted=", "set on a disabled channel: read as 0");
    QTest::newRow("port 2 in RS422 mode")
        << withValue(withValue(d, "Serial_Is_RS232=", "0"), "2Serial_Enabled=", "1")
        << noteOn("2Serial_Enabled=", "port 2 is used in RS232 mode only: Save writes 0");
    // There is no line to point at, so the note carries no number and is written out here instead
    // of through noteOn.
    QTest::newRow("missing") << withoutLine(d, "QScope_Port=")
                             << "<stdin>: QScope_Port= is missing: read as empty, the minimum 1"_ba;
    // The added line has another address on purpose, so that it matters which of the two counts.
    // The note stands at the later line and names the earlier one.
    QTest::newRow("twice") << d + "Ethernet_IP=10.0.0.9\n"
                           << noteAfterLast("Ethernet_IP= appears again: the first, on line " +
                                            QByteArray::number(lineNumberOf(u"Ethernet_IP=")) +
                                            ", counts");
    QTest::newRow("unknown key") << d + "Colour=blue\n"
                                 << noteAfterLast("Colour= is an unknown key: ignored");
    // The same value in another form than Save's: Open changes the text.
    QTest::newRow("whole number, leading zero")
        << withValue(d, "QScope_Port=", "06522")
        << noteOn("QScope_Port=", "\"06522\" is the same as 6522: Save writes 6522");
    QTest::newRow("whole number, plus sign")
        << withValue(d, "1Out_High_Pass_Freq=", "+1000")
        << noteOn("1Out_High_Pass_Freq=", "\"+1000\" is the same as 1000: Save writes 1000");
    QTest::newRow("whole number, blanks")
        << withValue(d, "QScope_Port=", " 6522 ")
        << noteOn("QScope_Port=", "\" 6522 \" is the same as 6522: Save writes 6522");
    QTest::newRow("decimal, one decimal")
        << withValue(d, "4Out_3EQ_QFactor=", "1.5")
        << noteOn("4Out_3EQ_QFactor=", "\"1.5\" is the same as 1.50: Save writes 1.50");
    QTest::newRow("decimal, comma")
        << withValue(d, "1Player_Gain=", "-3,50")
        << noteOn("1Player_Gain=", "\"-3,50\" is the same as -3.50: Save writes -3.50");
    // This list is stored as a position counted from 0: 0 is "1:1 (Bypass)", 1 is "2:1" and 2 is
    // "4:1". The note gives the item as well, since the number alone says little to a user.
    QTest::newRow("position, plus sign")
        << withValue(d, "1Line_In_Dyn_Comp=", "+1")
        << noteOn("1Line_In_Dyn_Comp=", "\"+1\" is the same as 1, the item \"2:1\": Save writes 1");
    QTest::newRow("position, leading zero")
        << withValue(d, "2Line_In_Dyn_Comp=", "02")
        << noteOn("2Line_In_Dyn_Comp=", "\"02\" is the same as 2, the item \"4:1\": Save writes 2");
    QTest::newRow("position, minus zero")
        << withValue(d, "2Line_In_Dyn_Comp=", "-0")
        << noteOn("2Line_In_Dyn_Comp=",
                  "\"-0\" is the same as 0, the item \"1:1 (Bypass)\": Save writes 0");
    // Written as Save writes it: nothing to note.
    QTest::newRow("decimal as Save writes it") << withValue(d, "1Player_Gain=", "0.00") << "<none>"_ba;
    QTest::newRow("position as Save writes it") << withValue(d, "1Line_In_Dyn_Comp=", "2") << "<none>"_ba;
}

void TestZolcfg::notes() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, note);

    const Result r = run({u"check"_s, u"--notes"_s, u"-"_s}, text);
    QList<QByteArray> lines = r.out.split('\n');
    // The output ends with a line end, so splitting leaves an empty last piece. Taking it off here
    // both proves that the last line is ended and keeps it from being counted as a note.
    QCOMPARE(lines.takeLast(), QByteArray()); // after the last line end
    // The result first: "ok", or what Open says of what it changed (status
    // 3) and what Save says (status 1); then the notes.
    const bool changes = lines.first().startsWith("<stdin>: Reading <stdin> ");
    // Status 0 must come without Open's message of changes. Any other status needs that message,
    // or must be 1, a refusal by Save that can occur with or without it.
    QVERIFY2(r.status == 0 ? !changes : changes || r.status == 1, r.out.constData());
    QVERIFY(r.status == 0 || r.status == 1 || r.status == 3);
    // The sum is the number of result lines to skip. Status 0 gives 0 + 1 for "ok", status 3 gives
    // 1 + 0 for Open's message, and status 1 gives 1 + 1 when Open changed something and Save
    // refuses too, or 0 + 1 when only Save refuses.
    const QList<QByteArray> notes = lines.mid(int(changes) + int(r.status != 3));
    if (note.isEmpty()) {
        QCOMPARE(notes.size(), 1);
        // Only the key and the words are looked for, so the line number is left open in this row.
        QVERIFY2(notes.first().contains("Unload_Players=: \"yes\" is not 1: read as 0"), r.out);
    } else if (note == "<none>") {
        QCOMPARE(r.out, "<stdin>: ok\n"_ba);
    } else {
        // The lists are compared whole, so a second note caused by the same edit would fail the
        // row.
        QCOMPARE(notes, QList<QByteArray>{note});
    }

    // What a note says Save writes is what Save writes for the line.
    static const QRegularExpression saveWrites(u"^<stdin>:\\d+: (\\S+=): .*: Save writes ([^\"]*)$"_s);
    // Group 1 is the key with its "=" and group 2 the promised value: the note on "06522" gives
    // "QScope_Port=" and "6522". Rows whose note makes no such promise skip this part.
    if (const QRegularExpressionMatch m = saveWrites.match(QString::fromUtf8(note)); m.hasMatch()) {
        // This goes through the library and not through zolcfg, so the promise is held against the
        // text Save's own writer makes from the same bytes.
        const zol::ReadResult read = zol::readSettings(zol::configTextFromBytes(text));
        QVERIFY(read.settings);
        QCOMPARE(findKeyValue(m.captured(1), zol::writeSettings(*read.settings)), m.captured(2));
    }

    // The factory file has nothing to note.
    QTemporaryDir dir;
    // The file is given by name here, so --notes is also run once without standard input.
    const QString factory = dir.filePath(u"default.cfg"_s);
    QVERIFY(golden::writeBytes(factory, defaultBytes()));
    QCOMPARE(run({u"check"_s, u"--notes"_s, factory}).out,
             (QDir::toNativeSeparators(factory) + u": ok\n"_s).toUtf8());
}

// set takes a value as typing it into the field and leaving it would.
// get gives each value as Open reads it; a key whose value Open changes or
// that appears twice is said on standard error as check --notes says it,
// with exit status 3.
void TestZolcfg::getSaysWhatOpenChanges_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");

    const QByteArray d = defaultBytes();
    // The minimum, -100.00, is given and not the factory gain. The key before it is unchanged and
    // must appear on standard output only.
    QTest::newRow("a key the file lacks")
        << withoutLine(d, "4Out_Gain=") << QStringList{u"Ethernet_IP"_s, u"4Out_Gain"_s}
        << "192.168.1.1\n-100.00\n"_ba
        << "<stdin>: 4Out_Gain= is missing: read as empty, the minimum -100.00\n"_ba << 3;
    // err is the whole of standard error, so the note's line end is part of the text passed to
    // noteOn; in notes_data the lines are split first and carry none.
    QTest::newRow("a value out of range")
        << withValue(d, "QScope_Port=", "70000") << QStringList{u"QScope_Port"_s}
        << "65535\n"_ba
        << noteOn("QScope_Port=", "70000 is out of range (1 to 65535): read as 65535\n") << 3;
    QTest::newRow("a key that appears twice")
        << d + "Ethernet_IP=10.0.0.9\n" << QStringList{u"Ethernet_IP"_s} << "192.168.1.1\n"_ba
        << noteAfterLast("Ethernet_IP= appears again: the first, on line " +
                         QByteArray::number(lineNumberOf(u"Ethernet_IP=")) + ", counts\n")
        << 3;
    // Both spellings name one setting. Standard output answers each request, so the value comes
    // twice, while the note belongs to the setting and comes once.
    QTest::newRow("a key asked twice is said once")
        << withoutLine(d, "4Out_Gain=") << QStringList{u"4Out_Gain"_s, u"4Out_Gain="_s}
        << "-100.00\n-100.00\n"_ba
        << "<stdin>: 4Out_Gain= is missing: read as empty, the minimum -100.00\n"_ba << 3;
    // The same value in another form is no change; nor is another key's.
    QTest::newRow("another form") << withValue(d, "QScope_Port=", "06522")
                                  << QStringList{u"QScope_Port"_s} << "6522\n"_ba << QByteArray()
                                  << 0;
    // The file does lack a line, but not one that was asked for. get reports on the requested keys
    // alone, so the status stays 0.
    QTest::newRow("another key changed") << withoutLine(d, "4Out_Gain=")
                                         << QStringList{u"3Out_Gain"_s} << "0\n"_ba
                                         << QByteArray() << 0;
}

void TestZolcfg::getSaysWhatOpenChanges() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);

    // The text goes in on standard input, which is why the expected notes begin with "<stdin>".
    const Result r = run(QStringList{u"get"_s, u"-"_s} + keys, text);
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, err);
    QCOMPARE(r.status, status);
}

void TestZolcfg::set_data() {
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("address") << u"Ethernet_IP=10.0.0.5"_s << u"Ethernet_IP"_s << u"10.0.0.5"_s;
    QTest::newRow("text cut") << u"FTP_Username=abcdefghijklmnopq"_s << u"FTP_Username"_s << u"abcdefghijklmno"_s;
    QTest::newRow("decimal rounded") << u"1Player_Gain=-3.456"_s << u"1Player_Gain"_s << u"-3.46"_s;
    QTest::newRow("decimal clamped") << u"1Player_Gain=99"_s << u"1Player_Gain"_s << u"24.00"_s;
    QTest::newRow("decimal empty") << u"1Player_Gain="_s << u"1Player_Gain"_s << u"-100.00"_s;
    // A plain 0 keeps its form and does not become "0.00". It equals the factory value as text as
    // well, which the diff check in set() depends on.
    QTest::newRow("starting 0 kept") << u"1Player_Gain=0"_s << u"1Player_Gain"_s << u"0"_s;
    QTest::newRow("decimal rounded half to even") << u"1Player_Gain=1.005"_s << u"1Player_Gain"_s << u"1.00"_s;
    // A decimal comma, as the field takes it when typed.
    QTest::newRow("decimal comma") << u"2Player_Gain=-12,5"_s << u"2Player_Gain"_s << u"-12.50"_s;
    QTest::newRow("decimal comma, rounded") << u"1Out_Low_Pass_QFactor=1,005"_s << u"1Out_Low_Pass_QFactor"_s << u"1.00"_s;
    QTest::newRow("list ignoring case") << u"1Serial_Parity=eVEN"_s << u"1Serial_Parity"_s << u"Even"_s;
    // The value may be given as the item's text, but the file stores its position, so "4:1" comes
    // back as 2. The next row gives the position itself.
    QTest::newRow("position list by text") << u"1Line_In_Dyn_Comp=4:1"_s << u"1Line_In_Dyn_Comp"_s << u"2"_s;
    QTest::newRow("position list by position") << u"1Line_In_Dyn_Comp=1"_s << u"1Line_In_Dyn_Comp"_s << u"1"_s;
    QTest::newRow("flag") << u"Unload_Players=1"_s << u"Unload_Players"_s << u"1"_s;
    // The key as the file writes it, with its own "=", then the separator.
    QTest::newRow("key with its =") << u"Ethernet_IP==10.0.0.5"_s << u"Ethernet_IP"_s << u"10.0.0.5"_s;
    // The first "=" belongs to the key and the second is the separator, so the value is empty. An
    // empty number is taken as the minimum, as in the row "decimal empty".
    QTest::newRow("key with its =, empty value") << u"1Player_Gain=="_s << u"1Player_Gain"_s << u"-100.00"_s;
    // Here the first "=" is followed by another character, so it is the separator, and the later
    // one is part of the value.
    QTest::newRow("value with = inside") << u"Wifi_Password=a=b"_s << u"Wifi_Password"_s << u"a=b"_s;
    // Of the three signs the first ends the key, the second separates and the third starts the
    // value. With only two, the value would be "abc".
    QTest::newRow("value beginning with =") << u"Wifi_Password===abc"_s << u"Wifi_Password"_s << u"=abc"_s;
    QTest::newRow("value of only =") << u"Wifi_Password==="_s << u"Wifi_Password"_s << u"="_s;
}

void TestZolcfg::set() {
    QFETCH(QString, assignment);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"a.cfg"_s);
    QVERIFY(golden::writeBytes(file, defaultBytes()));

    // To another file: the source stays as it was.
    const QString other = dir.filePath(u"b.cfg"_s);
    // The value goes to b.cfg first. The later runs, in place and through standard output, are
    // compared with that file byte for byte.
    Result r = run({u"set"_s, file, assignment, u"-o"_s, other});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(golden::readBytes(file), defaultBytes());
    QCOMPARE(run({u"get"_s, other, key}).out, (value + u'\n').toUtf8());
    QCOMPARE(run({u"diff"_s, file, other}).status, defaultBytes().contains('\n' + key.toUtf8() + '=' + value.toUtf8() + '\n') ? 0 : 1);

    // In place, with the same result.
    r = run({u"set"_s, file, assignment});
    QCOMPARE(r.status, 0);
    QCOMPARE(golden::readBytes(file), golden::readBytes(other));
    // Exactly the source and the -o file may be there, so a temporary file left by either way of
    // writing would fail here.
    QCOMPARE(entries(dir.path()), (QStringList{u"a.cfg"_s, u"b.cfg"_s}));

    // From standard input to standard output.
    r = run({u"set"_s, u"-"_s, assignment}, defaultBytes());
    // Without -o the result goes back to where the input came from: to the file when one is named,
    // to standard output for "-".
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, golden::readBytes(other));
}

// Bad input: a clear message and the right status, and no file changed,
// none left behind.
void TestZolcfg::badInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // part of standard error; "<dir>" is the folder

    // A message that ends with a line end must match whole lines; one without it is matched only
    // as a beginning, for the cases where the system's own reason follows.
    const auto row = [](const char* name, QStringList args, int status, const QString& message) {
        QTest::newRow(name) << args << status << message;
    };
    row("no command", {}, 2, u"zolcfg: no command\nTry \"zolcfg --help\".\n"_s);
    row("unknown command", {u"frob"_s}, 2, u"zolcfg: unknown command: frob\n"_s);
    row("unknown option", {u"--frob"_s}, 2, u"zolcfg: unknown option: --frob\n"_s);
    row("option of another command", {u"check"_s, u"--json"_s, u"<dir>/a.cfg"_s}, 2,
        u"zolcfg: unknown option for check: --json\n"_s);
    row("-o without a name", {u"defaults"_s, u"-o"_s}, 2, u"zolcfg: -o needs a file name\n"_s);
    row("--output without a name",
        {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.0.5"_s, u"--output"_s}, 2,
        u"zolcfg: --output needs a file name\n"_s);
    row("--output= empty", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.0.5"_s, u"--output="_s},
        2, u"zolcfg: the output file name is empty\n"_s);
    row("-o with an empty name", {u"defaults"_s, u"-o"_s, u""_s}, 2,
        u"zolcfg: the output file name is empty\n"_s);
    row("-o of a command without it", {u"check"_s, u"-o"_s, u"x.cfg"_s, u"<dir>/a.cfg"_s}, 2,
        u"zolcfg: unknown option for check: -o\n"_s);
    // Each option only as the help writes it; the message names the whole
    // argument, and the first wrong one.
    row("short options together", {u"defaults"_s, u"-ho"_s}, 2,
        u"zolcfg: unknown option for defaults: -ho\n"_s);
    row("unknown short options together", {u"check"_s, u"-abc"_s, u"<dir>/a.cfg"_s}, 2,
        u"zolcfg: unknown option for check: -abc\n"_s);
    row("-o joined to its name", {u"defaults"_s, u"-ox.cfg"_s}, 2,
        u"zolcfg: unknown option for defaults: -ox.cfg\n"_s);
    // Only the long form takes its name after "=". "-o=x.cfg" is refused as a whole, so no file
    // called "=x.cfg" is written.
    row("-o= and a name", {u"defaults"_s, u"-o=x.cfg"_s}, 2,
        u"zolcfg: unknown option for defaults: -o=x.cfg\n"_s);
    row("a value after a flag", {u"check"_s, u"--notes=x"_s, u"<dir>/a.cfg"_s}, 2,
        u"zolcfg: unknown option for check: --notes=x\n"_s);
    row("a value after --help", {u"show"_s, u"--help=x"_s}, 2,
        u"zolcfg: unknown option for show: --help=x\n"_s);
    row("a long name after one -", {u"check"_s, u"-notes"_s, u"<dir>/a.cfg"_s}, 2,
        u"zolcfg: unknown option for check: -notes\n"_s);
    row("a short name after --", {u"show"_s, u"--h"_s}, 2,
        u"zolcfg: unknown option for show: --h\n"_s);
    row("three dashes", {u"show"_s, u"---json"_s, u"<dir>/a.cfg"_s}, 2,
        u"zolcfg: unknown option for show: ---json\n"_s);
    // Help wins over a wrong number of operands but not over an unknown option, even when that
    // option comes after it.
    row("unknown option after help", {u"show"_s, u"--help"_s, u"--frob"_s}, 2,
        u"zolcfg: unknown option for show: --frob\n"_s);
    // Two things are wrong in this line: the unknown option and the -o without a name. The one
    // that stands first is reported.
    row("unknown option before a last -o", {u"defaults"_s, u"--frob"_s, u"-o"_s}, 2,
        u"zolcfg: unknown option for defaults: --frob\n"_s);
    // The first --json is the name that -o takes; only the second is read as an option, and
    // defaults has none of that name.
    row("an option after -o's name", {u"defaults"_s, u"-o"_s, u"--json"_s, u"--json"_s}, 2,
        u"zolcfg: unknown option for defaults: --json\n"_s);
    row("an operand after -- that begins with -", {u"get"_s, u"<dir>/a.cfg"_s, u"--"_s, u"-h"_s}, 2,
        u"zolcfg: unknown key: -h\n"_s);
    row("diff of one file", {u"diff"_s, u"<dir>/a.cfg"_s}, 2, u"zolcfg: diff: wrong number of arguments\n"_s);
#ifdef Q_OS_WIN
    row("missing file", {u"check"_s, u"<dir>/none.cfg"_s}, 2,
        u"Could not read <dir>/none.cfg: "_s + platformfiles::missingFileText());
#else
    row("missing file", {u"check"_s, u"<dir>/none.cfg"_s}, 2, u"Could not read <dir>/none.cfg: No such file or directory.\n"_s);
#endif
    row("folder", {u"show"_s, u"<dir>/folder"_s}, 2,
        u"Could not read <dir>/folder: it is a folder, not a file.\n"_s);
#ifdef Q_OS_UNIX
    // Opening a pipe that nobody writes to would wait without end, so it must be turned away by
    // its kind before it is read.
    row("named pipe", {u"check"_s, u"<dir>/pipe"_s}, 2,
        u"Could not read <dir>/pipe: it is not a file but a pipe, a device or a socket.\n"_s);
#endif
    row("over 1 MiB", {u"check"_s, u"<dir>/big.cfg"_s}, 2,
        u"Could not read <dir>/big.cfg: it is larger than 1 MiB, too large for a settings file.\n"_s);
    // The file can be read but is not a settings file, so this is a refusal with status 1. Status
    // 2 is for files that cannot be read and for wrong arguments.
    row("binary file", {u"get"_s, u"<dir>/binary.cfg"_s, u"Ethernet_IP"_s}, 1,
        u"<dir>/binary.cfg: Not valid configurator file: <dir>/binary.cfg\n"_s);
    // An empty file is one that cannot be read, whatever the command.
    row("empty file", {u"diff"_s, u"<dir>/empty.cfg"_s, u"<dir>/a.cfg"_s}, 2,
        u"<dir>/empty.cfg: Could not read file: <dir>/empty.cfg\n"_s);
    row("check an empty file", {u"check"_s, u"<dir>/empty.cfg"_s}, 2,
        u"<dir>/empty.cfg: Could not read file: <dir>/empty.cfg\n"_s);
    row("get of an empty file", {u"get"_s, u"<dir>/empty.cfg"_s, u"Ethernet_IP"_s}, 2,
        u"<dir>/empty.cfg: Could not read file: <dir>/empty.cfg\n"_s);
    row("get unknown key", {u"get"_s, u"<dir>/a.cfg"_s, u"Colour"_s}, 2, u"zolcfg: unknown key: Colour\n"_s);
    // The first assignment is a good one. It must not reach the file when a later one fails, which
    // badInput proves by comparing a.cfg afterwards.
    row("set unknown key", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.0.5"_s, u"Colour=blue"_s}, 2,
        u"zolcfg: unknown key: Colour\n"_s);
    // The message repeats the key as it was split from the argument, with its own "=", so it reads
    // "Colour=" here and "Colour" in the row before.
    row("set unknown key with its =", {u"set"_s, u"<dir>/a.cfg"_s, u"Colour==blue"_s}, 2,
        u"zolcfg: unknown key: Colour=\n"_s);
    row("set without a key", {u"set"_s, u"<dir>/a.cfg"_s, u"=10.0.0.5"_s}, 2,
        u"zolcfg: not KEY=VALUE: =10.0.0.5\n"_s);
    row("set without =", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP"_s}, 2,
        u"zolcfg: not KEY=VALUE: Ethernet_IP\n"_s);
    row("set letters in an address", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.0.x"_s}, 2,
        u"zolcfg: Ethernet_IP=10.0.0.x: Ethernet_IP= is an address: it takes only the digits 0 to 9 and \".\"\n"_s);
    row("set letters in an address, key with its =", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP==10.0.0.x"_s}, 2,
        u"zolcfg: Ethernet_IP==10.0.0.x: Ethernet_IP= is an address: it takes only the digits 0 to 9 and \".\"\n"_s);
    row("set = before an address", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP===10.0.0.5"_s}, 2,
        u"zolcfg: Ethernet_IP===10.0.0.5: Ethernet_IP= is an address: it takes only the digits 0 to 9 and \".\"\n"_s);
    row("set an item the list lacks", {u"set"_s, u"<dir>/a.cfg"_s, u"1Serial_Parity=Mark"_s}, 2,
        u"zolcfg: 1Serial_Parity=Mark: 1Serial_Parity= takes one of: None, Odd, Even\n"_s);
    // What typing into the field would drop is refused, not dropped.
    row("set a decimal in a whole number", {u"set"_s, u"<dir>/a.cfg"_s, u"1Out_High_Pass_Freq=2000.5"_s}, 2,
        u"zolcfg: 1Out_High_Pass_Freq=2000.5: 1Out_High_Pass_Freq= takes a whole number (C form: \"-12\")\n"_s);
    row("set an exponent", {u"set"_s, u"<dir>/a.cfg"_s, u"1Player_Gain=1e1"_s}, 2,
        u"zolcfg: 1Player_Gain=1e1: 1Player_Gain= takes a number (\"-12.5\" or \"-12,5\")\n"_s);
    row("set two decimal marks", {u"set"_s, u"<dir>/a.cfg"_s, u"1Player_Gain=1,2.5"_s}, 2,
        u"zolcfg: 1Player_Gain=1,2.5: 1Player_Gain= takes a number (\"-12.5\" or \"-12,5\")\n"_s);
    row("set a comma in a whole number", {u"set"_s, u"<dir>/a.cfg"_s, u"QScope_Port=6,522"_s}, 2,
        u"zolcfg: QScope_Port=6,522: QScope_Port= takes a whole number (C form: \"-12\")\n"_s);
    // Each value could be taken alone; it is the two together that cannot. The first assignment
    // switches the channel off, and the message names the second.
    row("set a flag of a disabled channel", {u"set"_s, u"<dir>/a.cfg"_s, u"0Dig_Enabled=0"_s, u"0Dig_Inverted=1"_s}, 2,
        u"zolcfg: 0Dig_Inverted=1: 0Dig_Inverted= is set only on an enabled channel\n"_s);
    row("set port 2 in RS422 mode", {u"set"_s, u"<dir>/a.cfg"_s, u"Serial_Is_RS232=0"_s, u"2Serial_Enabled=1"_s}, 2,
        u"zolcfg: 2Serial_Enabled=1: 2Serial_Enabled= is set only in RS232 mode\n"_s);
    // Every character is allowed in an address, so the field takes the value. It is Save's check
    // of the finished settings that refuses it, hence status 1 and a message that begins with the
    // file.
    row("set an address Save refuses", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.5"_s}, 1,
        u"<dir>/a.cfg: Ethernet IP not valid\n"_s);
    row("set the same interface twice", {u"set"_s, u"<dir>/a.cfg"_s, u"Wifi_NIC=1"_s}, 1,
        u"<dir>/a.cfg: Ethernet and Wifi cannot share same interface number. Ensure they are different\n"_s);
    // What follows this beginning is the system's reason, which differs between platforms, so the
    // text stops before it and has no line end.
    row("set -o into a missing folder", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.0.5"_s, u"-o"_s, u"<dir>/none/b.cfg"_s}, 2,
        u"Error saving file: Could not write <dir>/none/b.cfg: "_s);
    row("set -o onto a folder", {u"set"_s, u"<dir>/a.cfg"_s, u"Ethernet_IP=10.0.0.5"_s, u"-o"_s, u"<dir>/folder"_s}, 2,
        u"Error saving file: Could not write <dir>/folder: "_s);
    row("defaults -o onto a folder", {u"defaults"_s, u"-o"_s, u"<dir>/folder"_s}, 2,
        u"Error saving file: Could not write <dir>/folder: "_s);
}

void TestZolcfg::badInput() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // a.cfg starts from the changed settings and not the factory ones, so a command that wrote the
    // factory file over it would be noticed.
    const QByteArray changed = golden::readBytes(path(u"changed.cfg"_s));
    QVERIFY(golden::writeBytes(dir.filePath(u"a.cfg"_s), changed));
    QVERIFY(golden::writeBytes(dir.filePath(u"empty.cfg"_s), {}));
    QByteArray binary;
    // The formula gives the same bytes in every run. As 7919 is odd, any 256 steps in a row give
    // each byte value once, so the file holds all 256 values, 16 times each, beginning with a zero
    // byte.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    QVERIFY(golden::writeBytes(dir.filePath(u"binary.cfg"_s), binary));
    // A full MiB is added to a file that is not empty, so the size is over the limit by the length
    // of the settings.
    QVERIFY(golden::writeBytes(dir.filePath(u"big.cfg"_s),
                               changed + QByteArray(1024 * 1024, 'x')));
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe"_s)).constData(), 0600), 0);
#endif
    // Taken after all the files are made and before the run, so whatever differs later was done by
    // the command.
    const QStringList before = entries(dir.path());

    // The folder is new for each row, so the rows can only hold the mark "<dir>", and its path is
    // put in here, first into the arguments and then into the expected message.
    for (QString& arg : args)
        arg.replace(u"<dir>"_s, dir.path());
    // Every path a message names is in the system's own form.
    message = QDir::toNativeSeparators(message.replace(u"<dir>"_s, dir.path()));
    const Result r = run(args);
    QCOMPARE(r.status, status);
    // Nothing may reach standard output, not even the values or lines worked out before the fault
    // was found: a script would take them for a result.
    QCOMPARE(r.out, QByteArray());
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(message.endsWith(u'\n') ? err == message || err.startsWith(message.chopped(1) + u'\n')
                                     : err.startsWith(message),
             qPrintable(err));
    // At most two lines may be said, a message and one line more, such as the advice to try
    // --help.
    QVERIFY2(err.count(u'\n') <= 2, qPrintable(err));

    QCOMPARE(golden::readBytes(dir.filePath(u"a.cfg"_s)), changed);
    QCOMPARE(entries(dir.path()), before);
    // A failed write onto the folder could leave its temporary file inside it, where the listing
    // of the outer folder would not show it.
    QVERIFY(entries(dir.filePath(u"folder"_s)).isEmpty());
}

// The manual page lists the commands of the program's own table, in its
// order: in its synopsis and as the entries of its COMMANDS section.
void TestZolcfg::manualListsTheCommands() {
    const Result help = run({u"--help"_s});
    QCOMPARE(help.status, 0);
    QStringList commands;
    bool listing = false;
    // The list begins after the heading "Commands:" and ends at the first empty line. A line
    // indented by exactly two spaces starts an entry, and its first word is the command; a deeper
    // indent continues the description and is skipped.
    for (const QString& line : QString::fromUtf8(help.out).split(u'\n')) {
        if (line == u"Commands:") {
            listing = true;
        } else if (listing && line.isEmpty()) {
            break;
        } else if (listing && line.startsWith(u"  ") && !line.startsWith(u"   ")) {
            commands << line.trimmed().section(u' ', 0, 0);
        }
    }
    // If the help changed its layout, the list could come out empty or short. This stops the test
    // before such a list is compared with the manual page.
    QVERIFY(commands.size() >= 6);

    QFile manual(QStringLiteral(ZOL_MANUAL_PATH));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(manual.readAll()).split(u'\n');
    QStringList synopsis, entries;
    const QRegularExpression synopsisLine(uR"(^\.B zolcfg (\w+)$)"_s);
    const QRegularExpression entryLine(uR"(^\.BR? (\w+)\b)"_s);
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        // The page is read as its source, where ".SH " opens a section. The name stays in force
        // until the next such line, so the same kind of line can be told apart by where it stands.
        if (lines[i].startsWith(u".SH "))
            section = lines[i].mid(4);
        if (section == u"SYNOPSIS") {
            if (const auto m = synopsisLine.match(lines[i]); m.hasMatch())
                synopsis << m.captured(1);
        } else if (section == u"COMMANDS" && lines[i] == u".TP" && i + 1 < lines.size()) {
            if (const auto m = entryLine.match(lines[i + 1]); m.hasMatch())
                entries << m.captured(1);
        }
    }
    // The lists are compared in order, so a command in another place fails as well as one that is
    // absent.
    QCOMPARE(synopsis, commands);
    QCOMPARE(entries, commands);
}

// The manual page's exit statuses are the program's help's, which the
// commands give (the tests of each command check its status).
void TestZolcfg::manualGivesTheStatuses() {
    const Result help = run({u"--help"_s});
    QCOMPARE(help.status, 0);
    QStringList inHelp;
    bool listing = false;
    static const QRegularExpression helpStatus(uR"(^  (\d)  \S)"_s);
    for (const QString& line : QString::fromUtf8(help.out).split(u'\n')) {
        // Reading starts at this heading because the pattern, a single digit between pairs of
        // spaces, could also fit a line elsewhere in the help.
        if (line == u"Exit status:")
            listing = true;
        else if (listing && line.isEmpty())
            break;
        else if (const auto m = helpStatus.match(line); listing && m.hasMatch())
            inHelp << m.captured(1);
    }
    // The expected list is written out, which also keeps the comparison with the manual page below
    // from passing on two empty lists.
    QCOMPARE(inHelp, (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));

    QFile manual(QStringLiteral(ZOL_MANUAL_PATH));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(manual.readAll()).split(u'\n');
    QStringList inManual;
    QString section;
    // The last line is left out of the loop because each step looks at the line after it.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith(u".SH "))
            section = lines[i].mid(4);
        // Entries are recognised as in the command list, but only those set with ".B ". Cutting
        // those three characters leaves the bare status: ".B 2" gives "2".
        if (section == u"EXIT STATUS" && lines[i] == u".TP" && lines[i + 1].startsWith(u".B "))
            inManual << lines[i + 1].mid(3);
    }
    QCOMPARE(inManual, inHelp);
}

// The help and the manual page give the length a text is cut to as the
// text fields hold it.
void TestZolcfg::textLengthIsTheFieldsOwn() {
    // The number comes from the constant the fields use, so changing the limit makes this test
    // fail until both texts follow. The manual page is searched in its source form, so the phrase
    // must stand there on one line.
    const QString cut = u"cut at a line break and to %1 characters"_s.arg(zol::kTextFieldMaxChars);
    const Result help = run({u"set"_s, u"--help"_s});
    QCOMPARE(help.status, 0);
    QVERIFY2(QString::fromUtf8(help.out).contains(cut), help.out.constData());

    QFile manual(QStringLiteral(ZOL_MANUAL_PATH));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(manual.readAll()).contains(cut));
}

// The tests need no window, so the main function made here sets up a QCoreApplication, and they
// run on a machine without a display.
QTEST_GUILESS_MAIN(TestZolcfg)
#include "tst_zolcfg.moc"
