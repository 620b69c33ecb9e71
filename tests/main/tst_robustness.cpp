// Bad files and failing disks, on the real main window with scripted
// dialogs, driven by clicks on "Open..." and "Save...": each case ends in one
// clear message (or, for a file that is valid, in its values), a refused Open
// changes no control, and a failed Save leaves the earlier file as it was.
#include "DspPanel.h"
#include "FactoryEdits.h"
#include "FileFormat.h"
#include "IOGrid.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "../support/PlatformFiles.h"

#include <optional>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

using Kind = zol::ScriptedDialogs::Kind;

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The value of a key in a settings file's bytes replaced.
QByteArray withValue(QByteArray file, const QByteArray& key, const QByteArray& value) {
    const qsizetype at = file.indexOf('\n' + key) + 1;
    const qsizetype start = at + key.size();
    return file.replace(start, file.indexOf('\n', start) - start, value);
}

// Every control of the window as "path: state", sorted; the path is made of
// the objectNames from the window down, so that the controls inside each
// frame instance count apart.
QStringList snapshot(MainWindow* form) {
    form->createPages();
    QStringList lines;
    const auto widgets = form->findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        QStringList path;
        for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
            if (!p->objectName().isEmpty())
                path.prepend(p->objectName());
        }
        QString state = QString::fromLatin1(w->metaObject()->className());
        state += w->isEnabled() ? u" enabled"_s : u" disabled"_s;
        state += w->isHidden() ? u" hidden"_s : u" shown"_s;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            state += b->isChecked() ? u" checked"_s : u" unchecked"_s;
        if (const auto* c = qobject_cast<const QComboBox*>(w))
            state += u" item %1 of %2 \"%3\""_s.arg(c->currentIndex())
                         .arg(c->count())
                         .arg(c->currentText());
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            state += u" text \""_s + e->text() + u'"';
        if (const auto* g = qobject_cast<const IOGrid*>(w)) {
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c)
                    state += u" [%1,%2]\"%3\""_s.arg(r).arg(c).arg(g->cellText(r, c));
        }
        if (const auto* t = qobject_cast<const QTabWidget*>(w))
            state += u" page %1"_s.arg(t->currentIndex());
        lines.append(path.join(u'/') + u": "_s + state);
    }
    lines.sort();
    return lines;
}

// The lines of after that differ from before, for a failure message.
QString differences(const QStringList& before, const QStringList& after) {
    QStringList diff;
    for (const QString& line : after) {
        if (!before.contains(line))
            diff.append(u"now "_s + line);
    }
    for (const QString& line : before) {
        if (!after.contains(line))
            diff.append(u"was "_s + line);
    }
    return diff.mid(0, 10).join(u'\n');
}

// A folder's files (relative paths) with their contents.
QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents.insert(QDir(folder).relativeFilePath(path),
                        it.fileInfo().isDir()    ? QByteArray("(folder)")
                        : it.fileInfo().isFile() ? readBytes(path)
                                                 : QByteArray("(not a file)"));
    }
    return contents;
}

#ifndef Q_OS_WIN
// Writes fail past limit bytes while it lives, as on a full disk: the signal
// that would end the process is ignored, so that write() reports EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};
#endif

} // namespace

class TestRobustness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void badFilesAndFailingDisks_data();
    void badFilesAndFailingDisks();

private:
    QByteArray m_default;
};

void TestRobustness::initTestCase() {
    zol::applyDarkStyle();
    m_default = factoryedits::factoryFile();
}

void TestRobustness::badFilesAndFailingDisks_data() {
    QTest::addColumn<QString>("command"); // "open" or "save"
    QTest::addColumn<QString>("target");  // what the dialog's answer is
    QTest::addColumn<int>("kind");        // of the one message; -1 for none
    QTest::addColumn<QString>("message"); // its text; "%1" stands for the path

    const int information = int(Kind::Information);
    const int error = int(Kind::Error);
    // A file the file layer cannot read is named in its message, in the
    // system's own form, with the reason.
    const QString tooLarge =
        u"Could not read %1: it is larger than 1 MiB, too large for a settings file."_s;
    const QString notValid = u"Not valid configurator file: %1"_s;

    QTest::newRow("open a folder") << "open"
                                   << "folder" << error
                                   << u"Could not read %1: it is a folder, not a file."_s;
#ifdef Q_OS_WIN
    // The system's own words, with the full stop of the general error report.
    const QString missing = platformfiles::systemText(ERROR_FILE_NOT_FOUND);
    QTest::newRow("open a missing file")
        << "open"
        << "missing file" << error
        << u"Could not read %1: "_s + (missing.endsWith(u'.') ? missing : missing + u'.');
#else
    QTest::newRow("open a missing file")
        << "open"
        << "missing file" << error << u"Could not read %1: No such file or directory."_s;
#endif
    QTest::newRow("open a file of 50 MB") << "open"
                                          << "50 MB file" << error << tooLarge;
    const QString notAFile =
        u"Could not read %1: it is not a file but a pipe, a device or a socket."_s;
    QTest::newRow("open a device that never ends") << "open"
                                                   << "endless" << error << notAFile;
#ifdef Q_OS_UNIX
    QTest::newRow("open a named pipe") << "open"
                                       << "pipe" << error << notAFile;
#endif
    QTest::newRow("open a file of NUL bytes") << "open"
                                              << "NUL bytes" << information << notValid;
    QTest::newRow("open a binary file") << "open"
                                        << "binary" << information << notValid;
    // Opened, with a word on the name it cut.
    QTest::newRow("open a file with a 1 MB line")
        << "open"
        << "1 MB line" << int(zol::ScriptedDialogs::Kind::Information)
        << u"Reading <path> changed 1 of its settings. The file is open; check these settings before "
           "you save it. The details list each change."_s;
    QTest::newRow("open a file of only LF bytes") << "open"
                                                  << "LF bytes" << information << notValid;
    QTest::newRow("save onto a folder") << "save"
                                        << "folder" << error << QString();
    QTest::newRow("save into a missing folder") << "save"
                                                << "missing folder" << error << QString();
    QTest::newRow("save past a file size limit") << "save"
                                                 << "size limit" << error << QString();
    QTest::newRow("save onto a path of 4000 characters") << "save"
                                                         << "long path" << error << QString();
}

void TestRobustness::badFilesAndFailingDisks() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(int, kind);
    QFETCH(QString, message);
#ifdef Q_OS_WIN
    if (target == u"endless")
        QSKIP("Windows has no device that never ends, as /dev/zero is");
    if (target == u"size limit")
        QSKIP("Windows has no per-process file size limit: a write that fails part-way "
              "(a full disk) cannot be brought about here");
#endif

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ShownWindow w;

    // Where a refusal is expected, the window starts from a file whose
    // values differ from the factory settings in every kind of control, so
    // that a refused Open that put anything back to a default would show.
    // (The file with a long line opens, with a word on what it cut.)
    const bool refused = kind >= 0 && target != u"1 MB line";
    QByteArray start = m_default;
    start = withValue(start, "3Dig_IsOutput=", "1");
    start = withValue(start, "Ethernet_IP=", "10.1.2.3");
    start = withValue(start, "Wifi_NIC=", "2");
    start = withValue(start, "Serial_Is_RS232=", "1");
    start = withValue(start, "2Serial_Enabled=", "1");
    start = withValue(start, "1Serial_Parity=", "Even");
    start = withValue(start, "4Player_Gain=", "-12.50");
    start = withValue(start, "2Line_In_Dyn_Comp=", "2");
    start = withValue(start, "3Out_2EQ_Freq=", "250");
    start = withValue(start, "Unload_Players=", "1");
    if (refused) {
        const QString startPath = dir.filePath(u"start.cfg"_s);
        QVERIFY(writeBytes(startPath, start));
        w.dialogs.answerNextFileDialog(startPath);
        QTest::mouseClick(w.find<QPushButton>(u"ButtonOpenConfig"_s), Qt::LeftButton);
        QCOMPARE(w.dialogs.messageTexts(), QStringList());
        QVERIFY(QFile::remove(startPath));
    }

    QString path;
    QByteArray earlier; // a file the failed Save must leave as it was
    const QString longLineValue = QString(1000 * 1000, u'S');
    if (target == u"folder") {
        path = dir.filePath(u"a folder.cfg"_s);
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeBytes(path + u"/inside.cfg"_s, m_default));
    } else if (target == u"missing file") {
        path = dir.filePath(u"missing.cfg"_s);
    } else if (target == u"50 MB file") {
        // Valid settings, followed by 50 MB of further lines.
        path = dir.filePath(u"big.cfg"_s);
        QByteArray big = m_default;
        const QByteArray filler(99, 'x');
        big.reserve(50 * 1024 * 1024 + m_default.size());
        while (big.size() < 50 * 1024 * 1024)
            big += filler + '\n';
        QVERIFY(writeBytes(path, big));
    } else if (target == u"endless") {
        path = u"/dev/zero"_s;
#ifdef Q_OS_UNIX
    } else if (target == u"pipe") {
        // The file dialog lists a named pipe like any file; opening it for
        // reading would wait for a writer that never comes.
        path = dir.filePath(u"pipe.cfg"_s);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    } else if (target == u"NUL bytes") {
        path = dir.filePath(u"zeros.cfg"_s);
        QVERIFY(writeBytes(path, QByteArray(64 * 1024, '\0')));
    } else if (target == u"binary") {
        path = dir.filePath(u"binary.cfg"_s);
        QByteArray bytes(256 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        QVERIFY(writeBytes(path, bytes));
    } else if (target == u"1 MB line") {
        // A valid file whose show name is one line of a million characters.
        path = dir.filePath(u"long line.cfg"_s);
        QVERIFY(writeBytes(path, withValue(m_default, "Current_Show=", longLineValue.toLatin1())));
    } else if (target == u"LF bytes") {
        path = dir.filePath(u"lf.cfg"_s);
        QVERIFY(writeBytes(path, QByteArray(4096, '\n')));
    } else if (target == u"missing folder") {
        path = dir.filePath(u"missing folder/settings.cfg"_s);
    } else if (target == u"size limit") {
        path = dir.filePath(u"settings.cfg"_s);
        earlier = m_default;
        QVERIFY(writeBytes(path, earlier));
    } else if (target == u"long path") {
        // 4000 characters in all, the name itself longer than any file
        // system allows.
        const QString folder = dir.path() + u'/';
        path = folder + QString(4000 - folder.size() - 4, u'n') + u".cfg"_s;
        QCOMPARE(path.size(), 4000);
    }
    if (message.contains(u"%1"))
        message = message.arg(QDir::toNativeSeparators(path));

    const QStringList controlsBefore = snapshot(&w.form);
    QVERIFY(controlsBefore.size() > 450);
    const auto filesBefore = folderContents(dir.path());
    w.dialogs.clear();
    w.dialogs.answerNextFileDialog(path);
    QElapsedTimer timer;
    timer.start();
    if (command == u"open") {
        QTest::mouseClick(w.find<QPushButton>(u"ButtonOpenConfig"_s), Qt::LeftButton);
    } else {
#ifndef Q_OS_WIN
        std::optional<FileSizeLimit> limit;
        if (target == u"size limit") {
            limit.emplace(1024);
            QVERIFY(limit->isSet());
        }
#endif
        QTest::mouseClick(w.find<QPushButton>(u"ButtonSaveConfig"_s), Qt::LeftButton);
    }
    qInfo("%s took %lld ms: %s", qPrintable(command), timer.elapsed(),
          qPrintable(w.dialogs.messageTexts().join(u" | "_s).left(200)));

    const auto& messages = w.dialogs.messages();
    if (kind < 0) {
        QCOMPARE(w.dialogs.messageTexts(), QStringList());
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(int(messages.first().kind), kind);
        if (command == u"save")
            QVERIFY2(messages.first().text.startsWith(u"Error saving file: Could not write "_s +
                                                      QDir::toNativeSeparators(path) + u": "_s),
                     qPrintable(messages.first().text));
        else
            QCOMPARE(messages.first().text,
                     QString(message).replace(u"<path>"_s, QDir::toNativeSeparators(path)));
    }

    if (target == u"1 MB line") {
        // The show name arrives cut to the field's 15 characters; nothing
        // else of the file differs from the factory settings.
        QCOMPARE(w.find<QLineEdit>(u"EditShowFileName"_s)->text(), longLineValue.left(15));
        const QString saved = dir.filePath(u"saved.cfg"_s);
        w.dialogs.clear();
        w.dialogs.answerNextFileDialog(saved);
        QTest::mouseClick(w.find<QPushButton>(u"ButtonSaveConfig"_s), Qt::LeftButton);
        QCOMPARE(w.dialogs.messageTexts(), QStringList());
        QCOMPARE(readBytes(saved),
                 withValue(m_default, "Current_Show=", longLineValue.left(15).toLatin1()));
        return;
    }

    // Nothing in the window changed, and no file was made, changed or left
    // behind.
    const QStringList controlsAfter = snapshot(&w.form);
    QVERIFY2(controlsAfter == controlsBefore,
             qPrintable(differences(controlsBefore, controlsAfter)));
    QCOMPARE(folderContents(dir.path()), filesBefore);
    if (!earlier.isEmpty())
        QCOMPARE(readBytes(path), earlier);
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
