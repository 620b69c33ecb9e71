#include "../support/TestProcess.h"
#include "SettingsProbe.h"
#include "TextField.h"
#include "WindowFixture.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QLineEdit>
#include <QScopeGuard>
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
    void textsTheFileCannotHold_data();
    void textsTheFileCannotHold();
    void decimalMarks_data();
    void decimalMarks();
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

// What zolcfg set does with one assignment to a file: its exit status and
// what it says on standard error.
struct SetResult {
    int status = -1;
    QString said;
};
SetResult zolcfgSet(const QString& file, const QString& assignment) {
    TestProcess zolcfg;
    if (!zolcfg.start(QStringLiteral(ZOLCFG_PATH), {u"set"_s, file, assignment}) ||
        !zolcfg.finish() || zolcfg->exitStatus() != QProcess::NormalExit)
        return {};
    return {zolcfg->exitCode(), QString::fromUtf8(zolcfg->readAllStandardError())};
}

// Types text into the focused widget one character at a time, as a keyboard
// (or an input method for a character no key has) would.
void typeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

} // namespace

void TestTypedAndSet::sameLineOrRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typedLine"); // what the window writes
    QTest::addColumn<bool>("setRefuses");   // zolcfg refuses what typing changes
    QTest::addColumn<bool>("byReturn");     // committed by Return, not by leaving with Tab

    const auto row = [](const char* name, const char* key, const char* control,
                        const QString& value, const char* typedLine, bool refused,
                        bool byReturn = false) {
        QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(control) << value
                            << QString::fromLatin1(typedLine) << refused << byReturn;
    };
    // whole numbers
    row("whole", "QScope_Port=", "SpinBoxQScopePort", u"6000"_s, "QScope_Port=6000", false);
    row("whole over range", "QScope_Port=", "SpinBoxQScopePort", u"70000"_s, "QScope_Port=65535",
        false);
    row("whole, empty", "QScope_Port=", "SpinBoxQScopePort", QString(), "QScope_Port=1", false);
    row("whole, a decimal", "QScope_Port=", "SpinBoxQScopePort", u"12.5"_s, "QScope_Port=125",
        true);
    row("whole, Return", "QScope_Port=", "SpinBoxQScopePort", u"70000"_s, "QScope_Port=65535",
        false, true);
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
    row("decimal, Return", "3Player_Gain=", "SpinBoxGainPlayer3", u"-6.5"_s, "3Player_Gain=-6.50",
        false, true);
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
    QFETCH(bool, byReturn);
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
    if (byReturn) {
        // Return commits and keeps the focus: the next keys act on the box.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor);
        const QString committed = probe::stateOf(target);
        QCOMPARE(committed, typedLine.section(u'=', 1));
        QTest::keyClick(editor, Qt::Key_Down);
        QVERIFY(probe::stateOf(target) != committed);
        QTest::keyClick(editor, Qt::Key_Up);
        QCOMPARE(probe::stateOf(target), committed);
    }
    QTest::keyClick(editor, Qt::Key_Tab);
    const QString saved = dir.filePath(u"typed.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    w.form.saveSettings();
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    QCOMPARE(QString::fromLatin1(lineOf(probe::readBytes(saved), key)), typedLine);

    // Given to zolcfg set.
    const QString file = dir.filePath(u"set.cfg"_s);
    QVERIFY(probe::writeBytes(file, probe::defaultFile()));
    const SetResult set = zolcfgSet(file, key + value);
    if (setRefuses) {
        QCOMPARE(set.status, 2);
        QVERIFY2(set.said.startsWith(u"zolcfg: "_s + key + value + u": "_s), qPrintable(set.said));
        QCOMPARE(probe::readBytes(file), probe::defaultFile());
    } else {
        QCOMPARE(set.status, 0);
        QCOMPARE(QString::fromLatin1(lineOf(probe::readBytes(file), key)), typedLine);
    }
}

// A text field takes only what a settings file can hold (Windows-1252):
// a character outside it is left out, typed or pasted, and the rest is
// taken; Save writes what the field holds. zolcfg set refuses such a text and
// names the character.
void TestTypedAndSet::textsTheFileCannotHold_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");       // what the field holds, typed or pasted
    QTest::addColumn<QByteArray>("written"); // the line Save writes
    QTest::addColumn<QString>("refusal");    // what zolcfg set says, or empty: it writes the line

    const QString ssid = u"EditWifiSSID"_s;
    const QString password = u"EditWifiPassword"_s;
    const QString cannot = u" takes only characters a settings file can hold (Windows-1252): "_s;
    QTest::newRow("plain") << ssid << u"Wifi_SSID="_s << u"Stage left"_s << u"Stage left"_s
                           << QByteArray("Wifi_SSID=Stage left") << QString();
    QTest::newRow("accented letters") << ssid << u"Wifi_SSID="_s << u"Café Müß"_s << u"Café Müß"_s
                                      << QByteArray("Wifi_SSID=Caf\xE9 M\xFC\xDF") << QString();
    QTest::newRow("euro sign") << password << u"Wifi_Password="_s << u"5€ŠŸ"_s << u"5€ŠŸ"_s
                               << QByteArray("Wifi_Password=5\x80\x8A\x9F") << QString();
    QTest::newRow("outside the code page")
        << ssid << u"Wifi_SSID="_s << u"中"_s << QString() << QByteArray("Wifi_SSID=")
        << u"Wifi_SSID="_s + cannot + u"\"中\" (U+4E2D) is not one"_s;
    QTest::newRow("a mix") << ssid << u"Wifi_SSID="_s << u"é€中abc"_s << u"é€abc"_s
                           << QByteArray("Wifi_SSID=\xE9\x80"
                                         "abc")
                           << u"Wifi_SSID="_s + cannot + u"\"中\" (U+4E2D) is not one"_s;
    QTest::newRow("masked password, an emoji")
        << password << u"Wifi_Password="_s << u"pässwörd€😀12345"_s << u"pässwörd€12345"_s
        << QByteArray("Wifi_Password=p\xE4ssw\xF6rd\x80"
                      "12345")
        << u"Wifi_Password="_s + cannot + u"\"😀\" (U+1F600) is not one"_s;
    QTest::newRow("the byte that ends a file")
        << ssid << u"Wifi_SSID="_s << u"a\u001Ab"_s << u"ab"_s << QByteArray("Wifi_SSID=ab")
        << u"Wifi_SSID="_s + cannot + u"U+001A is not one"_s;
}

void TestTypedAndSet::textsTheFileCannotHold() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, held);
    QFETCH(QByteArray, written);
    QFETCH(QString, refusal);
    QTemporaryDir dir;

    ShownWindow w;
    QVERIFY(w.active());
    auto* field = w.find<TextField>(control);
    QVERIFY(field);
    w.showPageOf(field);
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());

    // Pasted.
    field->clear();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(field->text(), held);
    // Typed.
    field->clear();
    typeText(field, text);
    QCOMPARE(field->text(), held);

    const QString saved = dir.filePath(u"typed.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    w.form.saveSettings();
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    QCOMPARE(lineOf(probe::readBytes(saved), key), written);

    const QString file = dir.filePath(u"set.cfg"_s);
    QVERIFY(probe::writeBytes(file, probe::defaultFile()));
    const SetResult set = zolcfgSet(file, key + text);
    if (refusal.isEmpty()) {
        QCOMPARE(set.said, QString());
        QCOMPARE(set.status, 0);
        QCOMPARE(lineOf(probe::readBytes(file), key), written);
    } else {
        QCOMPARE(set.said, u"zolcfg: "_s + key + text + u": "_s + refusal + u'\n');
        QCOMPARE(set.status, 2);
        QCOMPARE(probe::readBytes(file), probe::defaultFile());
    }
}

// A two-decimal box takes "." and "," both as its decimal mark, in every
// locale, and shows the locale's own; a second mark is not taken while
// typing. A whole-number box keeps its rule: the locale's thousands
// separator is dropped, a decimal mark is not taken.
void TestTypedAndSet::decimalMarks_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("savedLine");

    const struct {
        const char* name;
        QString locale;
    } locales[] = {{"C", u"C"_s}, {"en_US", u"en_US"_s}, {"de_DE", u"de_DE"_s}};
    for (const auto& l : locales) {
        const bool comma = l.locale == u"de_DE";
        const auto shown = [comma](QString text) {
            return comma ? text.replace(u'.', u',') : text;
        };
        const auto row = [&](const char* what, const char* control, const QString& typed,
                             const QString& show, const char* line) {
            QTest::addRow("%s: %s", l.name, what)
                << l.locale << QString::fromLatin1(control) << typed << shown(show)
                << QString::fromLatin1(line);
        };
        row("gain, decimal comma", "SpinBoxGainPlayer2", u"-3,5"_s, u"-3.50"_s,
            "2Player_Gain=-3.50");
        row("gain, decimal point", "SpinBoxGainPlayer2", u"-3.5"_s, u"-3.50"_s,
            "2Player_Gain=-3.50");
        row("Q factor, decimal comma", "FrameLowPassHighPassOut1/SpinBoxQFactorLowPass", u"1,5"_s,
            u"1.50"_s, "1Out_Low_Pass_QFactor=1.50");
        row("a second mark is not taken", "SpinBoxGainPlayer2", u"1,2,3"_s, u"1.23"_s,
            "2Player_Gain=1.23");
        row("a point then a comma", "SpinBoxGainPlayer2", u"-1.2,5"_s, u"-1.25"_s,
            "2Player_Gain=-1.25");
        row("whole number", "SpinBoxQScopePort", u"7000"_s, u"7000"_s, "QScope_Port=7000");
    }
    // A whole-number box drops its locale's thousands separator and takes
    // no decimal mark.
    QTest::newRow("en_US: port, thousands comma")
        << u"en_US"_s << u"SpinBoxQScopePort"_s << u"6,522"_s << u"6522"_s << u"QScope_Port=6522"_s;
    QTest::newRow("de_DE: port, thousands point")
        << u"de_DE"_s << u"SpinBoxQScopePort"_s << u"6.522"_s << u"6522"_s << u"QScope_Port=6522"_s;
}

void TestTypedAndSet::decimalMarks() {
    QFETCH(QString, locale);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, savedLine);
    const QLocale before;
    QLocale::setDefault(locale == u"C" ? QLocale::c() : QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QTemporaryDir dir;

    ShownWindow w;
    QVERIFY(w.active());
    QWidget* target = probe::control(w.form, control);
    QVERIFY(target);
    w.showPageOf(target);
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(hasFocusIn(target));
    QWidget* editor = QApplication::focusWidget();
    qobject_cast<QAbstractSpinBox*>(target)->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(probe::stateOf(target), shown);

    const QString saved = dir.filePath(u"typed.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    w.form.saveSettings();
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    const QString key = savedLine.left(savedLine.indexOf(u'=') + 1);
    QCOMPARE(QString::fromLatin1(lineOf(probe::readBytes(saved), key)), savedLine);
}

QTEST_MAIN(TestTypedAndSet)
#include "tst_typedandset.moc"
