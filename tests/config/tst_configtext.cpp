/*
 * Checks how settings text travels between disk and memory: bytes become LF-separated text through
 * readConfigText, text becomes bytes through writeConfigText, and findKeyValue and isFlagSet pick
 * values out of the result. Each test that touches the disk works in a QTemporaryDir of its own,
 * so no test depends on another's files. Expected bytes are written and read with the raw helpers
 * WriteBytes and ReadBytes, which keeps a mistake shared by the reader and the writer from hiding
 * itself. The failure tests provoke a zol::SettingsError and look at its message and at what is
 * left on disk.
 */
#include "../support/KeyLookup.h"
#include "ConfigText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "../support/PlatformFiles.h"

#include <algorithm>
#include <optional>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The file is opened without QIODevice::Text, so Windows does not turn LF into CR LF. It is closed
// when the function returns, so the bytes are on hand for whoever opens it next. The check macros
// return from this helper, not from the test that called it; a failure is recorded all the same.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened yields its error text in place of bytes, so a comparison in the
// caller fails and prints the cause.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot open: " + file.errorString().toUtf8() + ">";
    return file.readAll();
}

// Every entry under a folder, hidden ones included, with a file's bytes or
// "<folder>": two snapshots are equal when nothing was added, removed or
// changed.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    // The map sorts by path, so the order in which the iterator meets the entries does not affect
    // a comparison.
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.insert(info.filePath(),
                       info.isDir() ? QByteArray("<folder>") : ReadBytes(info.filePath()));
    }
    return entries;
}

// The characters of the bytes 0x80 to 0xFF.
QString HighHalf() {
    // Windows-1252 scatters these 32 bytes over Unicode: 0x80 is the euro sign, U+20AC. The five
    // bytes it leaves unassigned, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, stand for the control
    // characters of the same number.
    QString text = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"_s;
    // From 0xA0 on, byte and character number are equal. The counter is 16 bits wide so that it
    // can reach 0x100 and end the loop.
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        text.append(QChar(c));
    return text;
}

#ifndef Q_OS_WIN
// While alive, files this process writes cannot grow beyond limit bytes, and
// a write past it fails (as on a full disk) instead of killing the process.
class FileSizeLimit {
public:
    // Both old settings are saved before the limit changes, for the destructor to put back. Just
    // the soft limit is lowered: the hard one stays, because a process without privileges could
    // not raise it again afterwards.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // SIGXFSZ kills the process by default. When it is ignored, the write returns EFBIG, whose
        // text is the "File too large" that the size limit row expects.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit reduced{limit, m_previous.rlim_max};
        m_active = setrlimit(RLIMIT_FSIZE, &reduced) == 0;
    }
    // The limit goes back before the handler, so no write can meet the reduced limit while the
    // signal is deadly again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would put the old limit back a second time, possibly while the first object still
    // needs the reduced one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    // Stays false when the system refuses the limit; the test checks it before it relies on a
    // write failing.
    bool m_active = false;
};
#endif

} // namespace

class TestConfigText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsLines_data();
    void readsLines();
    void fileWithByteOrderMarkStillOpens();
    void readFailureCarriesFileError_data();
    void readFailureCarriesFileError();
    void readsWhileOthersRead();

    void writesBytes_data();
    void writesBytes();
    void substituteKeepsLaterLines();
    void everyCodePageCharacterComesBack();
    void saveReplacesEarlierFileWhole();
    void failedSaveLeavesEarlierFile_data();
    void failedSaveLeavesEarlierFile();

    void looksUpKey_data();
    void looksUpKey();
    void flagRule_data();
    void flagRule();
};

void TestConfigText::readsLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file") << QByteArray() << QString();
    // Text that is read ends in LF whether or not the file did; a file without a single byte gives
    // no line at all.
    QTest::newRow("no final LF") << QByteArray("App=ZOL4_Configurator")
                                 << u"App=ZOL4_Configurator\n"_s;
    QTest::newRow("final LF") << QByteArray("App=ZOL4_Configurator\n")
                              << u"App=ZOL4_Configurator\n"_s;
    QTest::newRow("CR LF") << QByteArray("App=ZOL4_Configurator\r\nVer=1.1\r\n")
                           << u"App=ZOL4_Configurator\nVer=1.1\n"_s;
    QTest::newRow("lone CR is dropped") << QByteArray("A=1\rB=2\n") << u"A=1B=2\n"_s;
    QTest::newRow("CR at the very end") << QByteArray("A=1\r") << u"A=1\n"_s;
    // The CR still counts as the start of another line, and dropping it leaves that line empty,
    // hence the second LF.
    QTest::newRow("CR after the last LF") << QByteArray("A=1\n\r") << u"A=1\n\n"_s;
    QTest::newRow("CRs only") << QByteArray("\r\r") << u"\n"_s;
    QTest::newRow("empty lines stay") << QByteArray("A=1\n\nB=2") << u"A=1\n\nB=2\n"_s;
    // Byte 26 ends the text: y and the line C=3 are lost, and the line that was cut short still
    // gets its LF.
    QTest::newRow("byte 26 in the middle") << QByteArray("A=1\nB=x\x1Ay\nC=3\n") << u"A=1\nB=x\n"_s;
    // The literal is split because a hex escape takes in every hex digit that follows: joined,
    // \x1A and the A of A=1 would be read as one escape.
    QTest::newRow("byte 26 at the start") << QByteArray("\x1A"
                                                        "A=1\n")
                                          << QString();
    // The mark is not removed here. Its three bytes are decoded like any others and stay in front
    // of the first key.
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                         "App=x\n")
                                           << u"\u00EF\u00BB\u00BFApp=x\n"_s;
    QByteArray high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high.append(static_cast<char>(b));
    QTest::newRow("bytes 0x80 to 0xFF") << high + '\n' << HighHalf() + u'\n';
}

void TestConfigText::readsLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    WriteBytes(path, bytes);
    QCOMPARE(zol::readConfigText(path), text);
    // The same rows go through the function that takes bytes, so reading from a file and decoding
    // from memory have to agree.
    QCOMPARE(zol::configTextFromBytes(bytes), text);
}

void TestConfigText::fileWithByteOrderMarkStillOpens() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    WriteBytes(path, "\xEF\xBB\xBF"
                     "App=ZOL4_Configurator\r\nVer=1.1\r\n");
    const QString text = zol::readConfigText(path);
    // The text still begins with the three characters of the mark; the lookup passes over them, so
    // the first key is found as if it opened the line.
    QCOMPARE(findKeyValue(u"App="_s, text), u"ZOL4_Configurator"_s);
    QCOMPARE(findKeyValue(u"Ver="_s, text), u"1.1"_s);
}

void TestConfigText::readFailureCarriesFileError_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
#ifdef Q_OS_WIN
    QTest::newRow("missing file") << u"missing.cfg"_s
                                  << platformfiles::systemText(ERROR_FILE_NOT_FOUND);
    QTest::newRow("held open by a program that lets no one in")
        << u"held.cfg"_s << platformfiles::systemText(ERROR_SHARING_VIOLATION);
    QTest::newRow("held open for writing by a program that lets others read")
        << u"being written.cfg"_s << platformfiles::systemText(ERROR_SHARING_VIOLATION);
#else
    QTest::newRow("missing file") << u"missing.cfg"_s << u"No such file"_s;
#endif
    // These words are expected on every platform, unlike the system's own texts in the rows above.
    QTest::newRow("folder") << u"folder.cfg"_s << u"it is a folder, not a file"_s;
}

void TestConfigText::readFailureCarriesFileError() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"folder.cfg"_s));
#ifdef Q_OS_WIN
    WriteBytes(dir.filePath(u"held.cfg"_s), "App=ZOL4_Configurator\n");
    // Share mode 0 refuses every further open of the file while this handle lives.
    const platformfiles::HeldOpen held(dir.filePath(u"held.cfg"_s), GENERIC_READ | GENERIC_WRITE,
                                       0);
    QVERIFY(held.isOpen());
    WriteBytes(dir.filePath(u"being written.cfg"_s), "App=ZOL4_Configurator\n");
    // This handle lets others read, yet the read has to fail: an open that does not itself share
    // writing clashes with a handle that has write access.
    const platformfiles::HeldOpen writer(dir.filePath(u"being written.cfg"_s), GENERIC_WRITE,
                                         FILE_SHARE_READ);
    QVERIFY(writer.isOpen());
#endif
    try {
        // Returning normally leads to QFAIL, which ends the test, so the checks below always have
        // an error to look at.
        zol::readConfigText(dir.filePath(name));
        QFAIL("reading did not fail");
    } catch (const zol::SettingsError& error) {
        // One sentence: the file as messages show it, then the reason.
        const QString start =
            u"Could not read "_s + QDir::toNativeSeparators(dir.filePath(name)) + u": "_s;
        QVERIFY2(error.message().startsWith(start), qPrintable(error.message()));
        // Part of the reason is enough, in upper or lower case: "No such file" matches a system
        // text such as "No such file or directory".
        QVERIFY2(error.message().contains(reason, Qt::CaseInsensitive),
                 qPrintable(error.message()));
    }
}

// Others reading the file (a viewer, a copy in progress) do not stop Open.
void TestConfigText::readsWhileOthersRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    WriteBytes(path, "App=ZOL4_Configurator\n");
#ifdef Q_OS_WIN
    // Shares reading and nothing else, so opening the file with write access as well would be
    // refused here.
    const platformfiles::HeldOpen reader(path, GENERIC_READ, FILE_SHARE_READ);
    QVERIFY(reader.isOpen());
#else
    QFile reader(path);
    QVERIFY(reader.open(QIODevice::ReadOnly));
#endif
    QCOMPARE(zol::readConfigText(path), u"App=ZOL4_Configurator\n"_s);
}

void TestConfigText::writesBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain lines, no mark, no CR")
        << u"App=ZOL4_Configurator\nVer=1.1\n"_s << QByteArray("App=ZOL4_Configurator\nVer=1.1\n");
    QTest::newRow("empty text") << QString() << QByteArray();
    // The writer adds no LF, whereas the reader does: A=1 is written as three bytes and would come
    // back as four characters.
    QTest::newRow("nothing added after the last line") << u"A=1"_s << QByteArray("A=1");
    // U+0081 has no other character on its byte, so it is written as 0x81 and survives a round
    // trip.
    QTest::newRow("code page characters")
        << u"Wifi_SSID=€é Ÿ\u0081\n"_s << QByteArray("Wifi_SSID=\x80\xE9 \x9F\x81\n");
    // Each character that has no byte becomes one question mark, so the two characters give two.
    QTest::newRow("outside the code page") << u"Wifi_SSID=中Ā\n"_s << QByteArray("Wifi_SSID=??\n");
    // The bytes 0x80 and 0x99 belong to the euro and trade mark signs. Writing these control
    // characters by number would turn them into those signs on the next read, so they are replaced
    // instead.
    QTest::newRow("control character with a byte of its own elsewhere")
        << u"A=\u0080\u0099\n"_s << QByteArray("A=??\n");
    // The emoji is two UTF-16 units in the QString but gives one question mark; half a pair on its
    // own, in the next row, gives one as well.
    QTest::newRow("surrogate pair is one character") << u"A=😀\n"_s << QByteArray("A=?\n");
    QTest::newRow("lone surrogate") << u"A="_s + QChar(0xD800) + u"\n"_s << QByteArray("A=?\n");
    // A real byte 26 would make the reader stop there and lose B=2.
    QTest::newRow("control character 26") << u"A=\u001A\nB=2\n"_s << QByteArray("A=?\nB=2\n");
}

void TestConfigText::writesBytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    zol::writeConfigText(path, text);
    QCOMPARE(ReadBytes(path), bytes);
}

void TestConfigText::substituteKeepsLaterLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    // Both characters after the equals sign turn into question marks. Had the second gone out as
    // byte 26, reading would end inside this line and QScope_IP= would be gone.
    zol::writeConfigText(path, u"Wifi_SSID=中\u001A\nQScope_IP=10.0.0.1\n"_s);
    const QString text = zol::readConfigText(path);
    QCOMPARE(text, u"Wifi_SSID=??\nQScope_IP=10.0.0.1\n"_s);
    QCOMPARE(findKeyValue(u"QScope_IP="_s, text), u"10.0.0.1"_s);
}

void TestConfigText::everyCodePageCharacterComesBack() {
    // Every character of the code page except CR and the character 26,
    // which the reader drops or stops at.
    QString text = u"K="_s;
    QByteArray bytes("K=");
    // Below 0x80 the character number is the byte. LF is among them, so the text spans two lines;
    // zero follows separately after the loop.
    for (int b = 0x01; b <= 0x7F; ++b) {
        if (b == '\r' || b == 26)
            continue;
        text.append(QChar(char16_t(b)));
        bytes.append(static_cast<char>(b));
    }
    // The final LF matters for the comparison at the end: without it the reader would add one and
    // the text would not come back unchanged.
    text += u'\u0000' + HighHalf() + u'\n';
    bytes.append('\0');
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(static_cast<char>(b));
    bytes.append('\n');

    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    zol::writeConfigText(path, text);
    QCOMPARE(ReadBytes(path), bytes);
    QCOMPARE(zol::readConfigText(path), text);
}

void TestConfigText::saveReplacesEarlierFileWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    WriteBytes(path, "App=ZOL4_Configurator\nVer=1.1\nWifi_SSID=a much longer earlier line\n");
    zol::writeConfigText(path, u"App=x\n"_s);
    // The new text is 6 bytes, far shorter than the old one, so a save that wrote over the start
    // of the file without cutting it would leave a tail here.
    QCOMPARE(ReadBytes(path), QByteArray("App=x\n"));
    // The listing includes hidden entries, so a temporary or backup file left beside the settings
    // would fail the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"settings.cfg"_s});
}

void TestConfigText::failedSaveLeavesEarlierFile_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("reasons"); // the message holds one of them
    QTest::newRow("folder where the file should be") << u"folder"_s << QStringList{u"directory"_s};
#ifdef Q_OS_WIN
    QTest::newRow("missing folder")
        << u"missing folder"_s << QStringList{platformfiles::systemText(ERROR_PATH_NOT_FOUND)};
    // Windows refuses to replace a file that a program holds open without
    // letting it be deleted (its words for that vary).
    QTest::newRow("file held open by another program")
        << u"held open"_s
        << QStringList{platformfiles::systemText(ERROR_ACCESS_DENIED),
                       platformfiles::systemText(ERROR_SHARING_VIOLATION)};
#else
    QTest::newRow("missing folder") << u"missing folder"_s << QStringList{u"No such file"_s};
#endif
    QTest::newRow("write fails part-way") << u"size limit"_s << QStringList{u"File too large"_s};
}

void TestConfigText::failedSaveLeavesEarlierFile() {
    QFETCH(QString, failure);
    QFETCH(QStringList, reasons);
#ifdef Q_OS_WIN
    if (failure == u"size limit")
        QSKIP("Windows has no per-process file size limit: a write that fails part-way "
              "(a full disk) cannot be brought about here");
#endif
    QTemporaryDir dir;
    const QByteArray earlier("App=ZOL4_Configurator\nVer=1.1\nQScope_Port=6522\n");
    WriteBytes(dir.filePath(u"settings.cfg"_s), earlier);
    // A bystander: the snapshots also show whether a failed save touched a file it was not asked
    // to write.
    WriteBytes(dir.filePath(u"other.cfg"_s), earlier);

    QString path = dir.filePath(u"settings.cfg"_s);
    if (failure == u"folder") {
        path = dir.filePath(u"folder.cfg"_s);
        QVERIFY(QDir(dir.path()).mkdir(u"folder.cfg"_s));
    } else if (failure == u"missing folder") {
        path = dir.filePath(u"missing/settings.cfg"_s);
    }
    QString text;
    // Gives 6490 bytes: 300 lines of 19 characters plus 790 digits for the numbers 0 to 299. The
    // earlier file has 47, so the limit of 1024 stops the save part-way.
    for (int i = 0; i < 300; ++i)
        text += u"%1Player_Gain=-20.00\n"_s.arg(i);
    // Taken after all files and folders are set up and before the failure is arranged, so any
    // difference later comes from the save.
    const auto before = Snapshot(dir.path());

    QString message;
    // The outcome is carried out of the block below, so the checks run once the held file or the
    // size limit is released.
    bool failed = false;
    {
#ifdef Q_OS_WIN
        std::optional<platformfiles::HeldOpen> held;
        if (failure == u"held open") {
            // Deleting is left out of the share mode, and that is what blocks the replacement.
            // Reading stays possible for others.
            held.emplace(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
            QVERIFY(held->isOpen());
        }
#else
        // The limit lies between the earlier file's size and the new text's.
        std::optional<FileSizeLimit> limit;
        // The limit covers every file the process writes, a test log included, so it is set for
        // this row alone and lifted at the end of the block.
        if (failure == u"size limit") {
            limit.emplace(1024);
            QVERIFY(limit->active());
        }
#endif
        try {
            zol::writeConfigText(path, text);
        } catch (const zol::SettingsError& error) {
            failed = true;
            message = error.message();
        }
    }
    QVERIFY2(failed, "the save did not fail");
    QVERIFY2(std::any_of(reasons.cbegin(), reasons.cend(),
                         [&](const QString& reason) {
                             return message.contains(reason, Qt::CaseInsensitive);
                         }),
             qPrintable(message));
    // Equal snapshots mean that no temporary file stayed behind, the missing folder was not
    // created and the folder in the file's place is still a folder.
    QCOMPARE(Snapshot(dir.path()), before);
    QCOMPARE(ReadBytes(dir.filePath(u"settings.cfg"_s)), earlier);
}

void TestConfigText::looksUpKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("key on the second line")
        << u"Wifi_IP="_s << u"Ethernet_IP=192.168.1.1\nWifi_IP=192.168.1.2\n"_s << u"192.168.1.2"_s;
    QTest::newRow("value holding =") << u"Wifi_SSID="_s << u"Wifi_SSID=a=b\n"_s << u"a=b"_s;
    // An empty value and a missing key both give an empty text, so the result alone does not tell
    // them apart.
    QTest::newRow("empty value") << u"Wifi_SSID="_s << u"Wifi_SSID=\n"_s << QString();
    QTest::newRow("blanks are kept") << u"Wifi_SSID="_s << u"Wifi_SSID= a b \n"_s << u" a b "_s;
    QTest::newRow("case-sensitive") << u"app="_s << u"App=x\n"_s << QString();
    QTest::newRow("missing key") << u"Ver="_s << u"App=x\n"_s << QString();
    QTest::newRow("empty text") << u"App="_s << QString() << QString();
    // A value counts only when an LF closes its line. Text from readConfigText meets this, since
    // the reader ends the last line itself.
    QTest::newRow("no LF after the key")
        << u"Unload_Players="_s << u"Unload_Players=1"_s << QString();
    QTest::newRow("first line wins") << u"A="_s << u"A=1\nA=2\n"_s << u"1"_s;
    QTest::newRow("row 1 before row 11")
        << u"1Dig_Enabled="_s << u"1Dig_Enabled=0\n11Dig_Enabled=1\n"_s << u"0"_s;
    // "1Dig_Enabled=" is also the tail of "11Dig_Enabled=". A plain search would stop in the first
    // line and return 1, so a match has to begin at the start of a line and the search has to go
    // on after a false one.
    QTest::newRow("row 11 before row 1 does not hide it")
        << u"1Dig_Enabled="_s << u"11Dig_Enabled=1\n1Dig_Enabled=0\n"_s << u"0"_s;
    QTest::newRow("key text inside a value does not hide the key")
        << u"QScope_IP="_s << u"Wifi_SSID=xQScope_IP=1\nQScope_IP=10.0.0.1\n"_s << u"10.0.0.1"_s;
    QTest::newRow("key text inside a value only")
        << u"QScope_IP="_s << u"Wifi_SSID=xQScope_IP=1\n"_s << QString();
    // A mark can arrive in two shapes, as three Windows-1252 characters or as the single U+FEFF in
    // the next row. Either is passed over when it is whole, opens the text and is directly
    // followed by the key.
    QTest::newRow("UTF-8 mark read as Windows-1252 before the first key")
        << u"App="_s << u"\u00EF\u00BB\u00BFApp=ZOL4_Configurator\nVer=1.1\n"_s
        << u"ZOL4_Configurator"_s;
    QTest::newRow("byte-order mark character before the first key")
        << u"App="_s << u"\uFEFFApp=ZOL4_Configurator\n"_s << u"ZOL4_Configurator"_s;
    QTest::newRow("part of a mark is not a mark")
        << u"App="_s << u"\u00BB\u00BFApp=ZOL4_Configurator\n"_s << QString();
    QTest::newRow("text between the mark and the key")
        << u"App="_s << u"\uFEFFxApp=ZOL4_Configurator\n"_s << QString();
    QTest::newRow("mark before a later line")
        << u"App="_s << u"Ver=1.1\n\u00EF\u00BB\u00BFApp=ZOL4_Configurator\n"_s << QString();
    QTest::newRow("mark character before a later line")
        << u"App="_s << u"Ver=1.1\n\uFEFFApp=ZOL4_Configurator\n"_s << QString();
}

void TestConfigText::looksUpKey() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(findKeyValue(key, text), value);
}

// Only the exact text 1 sets a flag. Nothing is trimmed or converted: QString::toInt would turn "
// 1" and "01" into 1, and both have to count as not set.
void TestConfigText::flagRule_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("set");
    QTest::newRow("1") << u"1"_s << true;
    QTest::newRow("0") << u"0"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("true") << u"true"_s << false;
    QTest::newRow("blank before") << u" 1"_s << false;
    QTest::newRow("leading zero") << u"01"_s << false;
    QTest::newRow("blank after") << u"1 "_s << false;
}

void TestConfigText::flagRule() {
    QFETCH(QString, value);
    QFETCH(bool, set);
    QCOMPARE(zol::isFlagSet(value), set);
    // What flagText writes for a set flag has to be a text that isFlagSet accepts, or a saved flag
    // would be lost on the next read.
    if (set)
        QCOMPARE(zol::flagText(true), value);
}

QTEST_GUILESS_MAIN(TestConfigText)
#include "tst_configtext.moc"
