// Every text the window shows or a screen reader reads goes through Qt's
// translation, whether it comes from a form or from code: with a translator
// that marks every text it is asked for, the window shows only marked
// texts, and the settings file it writes is byte for byte the same (keys,
// values and list items that the file holds are never translated).
#include "DspPanel.h"
#include "IOGrid.h"
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Puts every text it is asked for between guillemets.
class MarkingTranslator final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        return u"«"_s + QString::fromUtf8(sourceText) + u"»"_s;
    }
};

bool marked(const QString& text) {
    return text.startsWith(u"«") && text.endsWith(u"»");
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCoreApplication::installTranslator(&m_translator);
        zol::applyDarkStyle();
    }
    void everyShownTextIsTranslated();
    void messagesAreTranslated();
    void fileIsNeverTranslated();

private:
    MarkingTranslator m_translator;
};

void TestTranslation::everyShownTextIsTranslated() {
    ShownWindow w;
    w.form.createPages();
    QTabWidget* tabs = w.form.tabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY2(marked(tabs->tabText(i)), qPrintable(tabs->tabText(i)));
    // Every caption that is not a number or a list item.
    for (const QLabel* label : w.form.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            QVERIFY2(marked(label->text()), qPrintable(label->objectName()));
    }
    IOGrid* grid = probe::grid(w.form);
    for (int c = 0; c < IOGrid::ColumnCount; ++c)
        QVERIFY(marked(grid->horizontalHeaderItem(c)->text()));
    QCOMPARE(grid->cellText(0, IOGrid::StringColumnIO), u"«Input»"_s);
    // Names that only a screen reader reads: one sentence each, with its
    // numbers put in.
    QCOMPARE(w.form.dspPanel()->component(u"SpinBoxGainPlayer3"_s)->accessibleName(),
             u"«Player 3 gain (dB)»"_s);
    QCOMPARE(probe::control(w.form, u"FrameParamEQ3BandOut2/SpinBoxQFactorEQ1"_s)->accessibleName(),
             u"«Output 2 EQ band 1 Q factor»"_s);
    QCOMPARE(probe::control(w.form, u"EditSubnetWifi"_s)->accessibleName(), u"«Wi-Fi subnet»"_s);
}

void TestTranslation::messagesAreTranslated() {
    ShownWindow w;
    QTemporaryDir dir;
    const QString bad = dir.filePath(u"bad.cfg"_s);
    QVERIFY(probe::writeBytes(bad, probe::withLines(probe::defaultFile(), {u"QScope_IP=1"_s})));
    w.dialogs.answerNextFileDialog(bad);
    w.form.openSettings();
    w.dialogs.answerNextFileDialog(dir.filePath(u"out.cfg"_s));
    w.form.saveSettings();
    QCOMPARE(w.dialogs.messageTexts(), QStringList{u"«Q-Scope IP not valid»"_s});
    QCOMPARE(w.dialogs.fileRequests().last().title, u"«Save ZOL Configurator file»"_s);
}

void TestTranslation::fileIsNeverTranslated() {
    ShownWindow w;
    w.form.createPages();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.cfg"_s);
    w.dialogs.answerNextFileDialog(path);
    w.form.saveSettings();
    QVERIFY(w.dialogs.messages().isEmpty());
    const QList<QByteArray> written = probe::readBytes(path).split('\n');
    const QList<QByteArray> expected = probe::defaultFile().split('\n');
    QCOMPARE(written.size(), expected.size());
    for (qsizetype i = 0; i < written.size(); ++i)
        QCOMPARE(written.at(i), expected.at(i));
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
