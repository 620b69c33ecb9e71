#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// A value given to a setting the two ways a person or a script gives it:
// typed into its field in the window (and the field left), or passed to
// zolcfg set. Both write the same line, except where typing would silently
// drop a character: zolcfg refuses such a value instead (exit status 2).
class TestTypedAndSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        zol::applyDarkStyle();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void sameLineOrRefused_data();
    void sameLineOrRefused();
};

namespace {

// The line of key in a settings file's bytes.
QByteArray lineOf(const QByteArray& bytes, const QString& key) {
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith(key.toLatin1()))
            return line;
    }
    return {};
}

} // namespace

void TestTypedAndSet::sameLineOrRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typedLine"); // what the window writes
    QTest::addColumn<bool>("setRefuses");   // zolcfg refuses what typing changes

    const auto row = [](const char* name, const char* key, const char* control,
                        const QString& value, const char* typedLine, bool refused) {
        QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(control) << value
                            << QString::fromLatin1(typedLine) << refused;
    };
    // whole numbers
    row("whole", "QScope_Port=", "SpinBoxQScopePort", u"6000"_s, "QScope_Port=6000", false);
    row("whole over range", "QScope_Port=", "SpinBoxQScopePort", u"70000"_s, "QScope_Port=65535",
        false);
    row("whole, empty", "QScope_Port=", "SpinBoxQScopePort", QString(), "QScope_Port=1", false);
    row("whole, a decimal", "QScope_Port=", "SpinBoxQScopePort", u"12.5"_s, "QScope_Port=125",
        true);
    // two-decimal numbers
    row("decimal", "3Player_Gain=", "SpinBoxGainPlayer3", u"-6.5"_s, "3Player_Gain=-6.50", false);
    row("decimal rounded", "3Player_Gain=", "SpinBoxGainPlayer3", u"1.005"_s, "3Player_Gain=1.00",
        false);
    row("decimal over range", "3Player_Gain=", "SpinBoxGainPlayer3", u"30"_s, "3Player_Gain=24.00",
        false);
    row("decimal, empty", "3Player_Gain=", "SpinBoxGainPlayer3", QString(), "3Player_Gain=-100.00",
        false);
    row("decimal, an exponent", "3Player_Gain=", "SpinBoxGainPlayer3", u"1e1"_s,
        "3Player_Gain=11.00", true);
    // texts
    row("address", "Ethernet_IP=", "EditIPEthernet", u"10.0.0.5"_s, "Ethernet_IP=10.0.0.5", false);
    row("address, a stray letter", "Ethernet_IP=", "EditIPEthernet", u"10.0.0.5x"_s,
        "Ethernet_IP=10.0.0.5", true);
    row("text cut to 15", "FTP_Username=", "EditFTPUsername", u"abcdefghijklmnopq"_s,
        "FTP_Username=abcdefghijklmno", false);
}

void TestTypedAndSet::sameLineOrRefused() {
    QFETCH(QString, key);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, typedLine);
    QFETCH(bool, setRefuses);
    QTemporaryDir dir;

    // Typed into the field, which is then left; the window saves.
    ShownWindow w;
    QVERIFY(w.active());
    QWidget* target = w.find(control);
    QVERIFY(target);
    w.showPageOf(target);
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(hasFocusIn(target));
    QWidget* editor = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, Qt::Key_Tab);
    const QString saved = dir.filePath(u"typed.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    w.form.saveSettings();
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    QCOMPARE(QString::fromLatin1(lineOf(probe::readBytes(saved), key)), typedLine);

    // Given to zolcfg set.
    const QString file = dir.filePath(u"set.cfg"_s);
    QVERIFY(probe::writeBytes(file, probe::defaultFile()));
    QProcess zolcfg;
    zolcfg.start(QStringLiteral(ZOLCFG_PATH), {u"set"_s, file, key + value});
    QVERIFY(zolcfg.waitForFinished(30000));
    const QString said = QString::fromUtf8(zolcfg.readAllStandardError());
    if (setRefuses) {
        QCOMPARE(zolcfg.exitCode(), 2);
        QVERIFY2(said.startsWith(u"zolcfg: "_s + key + value + u": "_s), qPrintable(said));
        QCOMPARE(probe::readBytes(file), probe::defaultFile());
    } else {
        QCOMPARE(zolcfg.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(lineOf(probe::readBytes(file), key)), typedLine);
    }
}

QTEST_MAIN(TestTypedAndSet)
#include "tst_typedandset.moc"
