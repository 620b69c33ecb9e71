// Golden outputs of the Open and Save commands. The file of every case in
// cases.txt (the factory file with the case's edits) goes through the real
// main window as a user would take it, and what the user gets must be
// exactly what an earlier version of the program gave, as recorded in
// expected/: the messages Open shows and, when Open accepts the file, the
// messages Save shows and what it writes.
//
// An output file is text: a line per message ("open input.cfg: information:
// ...", the temporary folder shown as <dir>), with the number of lines of
// the details of what reading changed and each line of a refusal's details
// ("  detail: ..."), and the saved file as the lines where it differs from
// the factory file, written as the edits of cases.txt are. So a line added
// to the settings table changes only the outputs of the cases that name it.
//
// Two scenarios per case, each in a fresh window:
//   fresh          Open the case's file; if Open takes it, Save.
//   after-changed  Open the file of changed-first.txt (values unlike the
//                  factory file's), then the case's file, then Save whatever
//                  the window holds: this shows what a refused Open keeps and
//                  what becomes of the lines Open does not read.
//
// To record the expected outputs again, after a change of behaviour that is
// meant, run with ZOL_UPDATE_GOLDEN=1 set:
//     ZOL_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen build/tests/golden/tst_golden
// and review `git diff tests/golden/expected/` before committing it. On a
// mismatch the output is also written under golden-actual/ in the working
// folder, to diff against expected/. With ZOL_GOLDEN_INPUTS=DIR set, the
// cases' files are kept in DIR.
#include "GoldenOutput.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace golden;

namespace {

class Session {
public:
    explicit Session(const QTemporaryDir& dir) : m_dir(dir.path()) {}

    // Clicks a button of the window after the file dialog is told to answer
    // path; appends the messages shown after "what: ".
    void click(ShownWindow& w, const char* button, const QString& path, const char* what) {
        const qsizetype before = w.dialogs.messages().size();
        w.dialogs.answerNextFileDialog(path);
        QTest::mouseClick(w.find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
        const auto& messages = w.dialogs.messages();
        if (messages.size() == before)
            m_out += QByteArray(what) + ": no message\n";
        m_lastRefused = false;
        for (qsizetype i = before; i < messages.size(); ++i) {
            const auto& m = messages.at(i);
            // Messages name a file in the system's own form.
            const auto placeheld = [this](QString text) {
                text.replace(QDir::toNativeSeparators(m_dir + u'/'), u"<dir>/"_s);
                return text.replace(m_dir, u"<dir>"_s);
            };
            // What reading changed comes with its details, the notes that
            // zolcfg check --notes gives (and its golden outputs hold).
            const bool notes = m.tellsReadChanges();
            m_lastRefused = m_lastRefused || !notes;
            m_out += QByteArray(what) +
                     (m.kind == zol::ScriptedDialogs::Kind::Error ? ": error: "
                      : notes                                     ? ": notes: "
                                                                  : ": information: ") +
                     escapedText(placeheld(m.text)) + '\n';
            if (notes) {
                m_out += "  details: " + QByteArray::number(m.details.count(u'\n') + 1) +
                         " lines\n";
            } else if (!m.details.isEmpty()) {
                // A refusal's details: the file, and where it was refused.
                for (const QString& line : placeheld(m.details).split(u'\n'))
                    m_out += "  detail: " + escapedText(line) + '\n';
            }
        }
    }
    // Whether the last click showed a message other than what reading
    // changed: a file refused, a save refused or failed.
    bool lastRefused() const { return m_lastRefused; }

    void add(const QByteArray& text) { m_out += text; }
    const QByteArray& output() const { return m_out; }

private:
    QString m_dir;
    QByteArray m_out;
    bool m_lastRefused = false;
};

} // namespace

class TestGolden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void openAndSave_data();
    void openAndSave();
    void everyOutputHasItsInput();
};

void TestGolden::initTestCase() {
    zol::applyDarkStyle();
    // Numbers shown in the window follow the user's locale; the outputs are
    // recorded with a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(changedFirstFile());
}

// Every expected output belongs to a case and a scenario, so that none
// is left behind when a case goes.
void TestGolden::everyOutputHasItsInput() {
    QSet<QString> outputs;
    for (const factoryedits::Case& c : cases()) {
        for (const QString& scenario : kScenarios)
            outputs.insert(outputName(c.name, scenario));
    }
    const QStringList expected =
        QDir(kGoldenDir + u"/expected"_s).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : expected)
        QVERIFY2(outputs.contains(name), qPrintable(u"expected/"_s + name + u" has no input"_s));
}

void TestGolden::openAndSave_data() {
    addRows();
}

void TestGolden::openAndSave() {
    QFETCH(QString, input);
    QFETCH(QString, scenario);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString inputPath = dir.filePath(u"input.cfg"_s);
    const QString firstPath = dir.filePath(u"first.cfg"_s);
    const QString savedPath = dir.filePath(u"saved.cfg"_s);
    const std::optional<QByteArray> inputFile = caseFile(input);
    const std::optional<QByteArray> firstFile = changedFirstFile();
    QVERIFY(inputFile && firstFile);
    QVERIFY(writeBytes(inputPath, *inputFile));
    QVERIFY(writeBytes(firstPath, *firstFile));

    Session s(dir);
    s.add("input: " + input.toLatin1() + "\nscenario: " + scenario.toLatin1() + '\n');
    {
        ShownWindow w;
        QVERIFY(w.active());
        QVERIFY(w.find<QPushButton>(u"ButtonOpenConfig"_s));
        QVERIFY(w.find<QPushButton>(u"ButtonSaveConfig"_s));
        const bool afterChanged = scenario == u"after-changed";
        if (afterChanged)
            s.click(w, "ButtonOpenConfig", firstPath, "open first.cfg");
        s.click(w, "ButtonOpenConfig", inputPath, "open input.cfg");
        if (afterChanged || !s.lastRefused()) {
            s.click(w, "ButtonSaveConfig", savedPath, "save saved.cfg");
            if (QFile::exists(savedPath)) {
                s.add(savedFileLines(readBytes(savedPath)));
            } else {
                s.add("saved.cfg: not written\n");
            }
        }
    }

    const QString name = outputName(input, scenario);
    const QString expectedPath = kGoldenDir + u"/expected/"_s + name;
    if (updating()) {
        QVERIFY(QDir().mkpath(kGoldenDir + u"/expected"_s));
        QVERIFY(writeBytes(expectedPath, s.output()));
        return;
    }
    QVERIFY2(QFile::exists(expectedPath), qPrintable(u"no expected output "_s + expectedPath +
                                                     u" (record it with ZOL_UPDATE_GOLDEN=1)"_s));
    const QByteArray expected = readBytes(expectedPath);
    if (expected != s.output()) {
        QDir().mkpath(u"golden-actual"_s);
        writeBytes(u"golden-actual/"_s + name, s.output());
        QFAIL(qPrintable(u"differs from expected/"_s + name + u" at "_s +
                         firstDifference(expected, s.output()) +
                         u"\n   (the whole output is in golden-actual/)"_s));
    }
}

QTEST_MAIN(TestGolden)
#include "tst_golden.moc"
