// The golden outputs of Open and Save again, from the settings model alone:
// no window, no dialogs. Each case's file is read into settings as Open reads it,
// checked as Save checks it and written as Save writes it, and the output
// must be the very one the window gave (expected/, see tst_golden.cpp). So
// the model cannot disagree with the window on any file we have.
#include "ConfigText.h"
#include "GoldenOutput.h"
#include "ReadNotes.h"
#include "Settings.h"
#include "Windows1252.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace golden;

namespace {

// A user's session on the model: the settings the window would hold, and
// what the window would have shown.
class ModelSession {
public:
    void open(const QString& folder, const QString& name) {
        const QString path = folder + u'/' + name;
        const QString text = zol::readConfigText(path);
        zol::ReadReport report;
        const zol::ReadResult result = zol::readSettings(text, m_settings, &report);
        m_refused = !result.settings;
        if (m_refused) {
            const QString shown = u"<dir>/"_s + name;
            m_out += "open " + name.toLatin1() + ": information: " +
                     escapedText(result.refusal->message(shown)) + '\n';
            for (const QString& line : zol::refusalDetails(shown, *result.refusal).split(u'\n'))
                m_out += "  detail: " + escapedText(line) + '\n';
            return;
        }
        const std::optional<zol::ReadChangesMessage> changes =
            zol::readChangesMessage(u"<dir>/"_s + name, text, m_settings, report);
        m_settings = *result.settings;
        if (!changes) {
            m_out += "open " + name.toLatin1() + ": no message\n";
            return;
        }
        m_out += "open " + name.toLatin1() + ": notes: " + escapedText(changes->text) + '\n';
        m_out += "  details: " + QByteArray::number(changes->details.count(u'\n') + 1) + " lines\n";
    }

    void save() {
        if (const std::optional<zol::SaveRefusal> refusal = zol::checkSave(m_settings)) {
            m_out += "save saved.cfg: information: " + escapedText(refusal->message) + '\n';
            m_out += "saved.cfg: not written\n";
            return;
        }
        const QByteArray saved = zol::encodeWindows1252(zol::writeSettings(m_settings));
        m_out += "save saved.cfg: no message\n";
        m_out += savedFileLines(saved);
    }

    bool lastRefused() const { return m_refused; }
    void add(const QByteArray& text) { m_out += text; }
    const QByteArray& output() const { return m_out; }

private:
    zol::Settings m_settings;
    QByteArray m_out;
    bool m_refused = false;
};

} // namespace

class TestGoldenModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheWindow_data();
    void sameAsTheWindow();
};

void TestGoldenModel::sameAsTheWindow_data() {
    addRows();
}

void TestGoldenModel::sameAsTheWindow() {
    QFETCH(QString, input);
    QFETCH(QString, scenario);
    // The inputs are opened under the names the window test gives them.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QByteArray> inputFile = caseFile(input);
    const std::optional<QByteArray> firstFile = changedFirstFile();
    QVERIFY(inputFile && firstFile);
    QVERIFY(writeBytes(dir.filePath(u"input.cfg"_s), *inputFile));
    QVERIFY(writeBytes(dir.filePath(u"first.cfg"_s), *firstFile));

    ModelSession s;
    s.add("input: " + input.toLatin1() + "\nscenario: " + scenario.toLatin1() + '\n');
    const bool afterChanged = scenario == u"after-changed";
    if (afterChanged)
        s.open(dir.path(), u"first.cfg"_s);
    s.open(dir.path(), u"input.cfg"_s);
    if (afterChanged || !s.lastRefused())
        s.save();

    const QString name = outputName(input, scenario);
    const QByteArray expected = readBytes(kGoldenDir + u"/expected/"_s + name);
    QVERIFY2(!expected.isEmpty(), qPrintable(name));
    QVERIFY2(expected == s.output(), qPrintable(u"differs from expected/"_s + name + u" at "_s +
                                                firstDifference(expected, s.output())));
}

QTEST_GUILESS_MAIN(TestGoldenModel)
#include "tst_golden_model.moc"
