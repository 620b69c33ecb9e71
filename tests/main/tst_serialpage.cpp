// The serial page of the real main window: its starting state, the two modes
// and the ports' "Enabled" boxes, driven by clicks and by the program.
#include "../support/TestProcess.h"
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QStringList kPort1Lists{u"ComboBoxBaud1"_qs, u"ComboBoxDataBits1"_qs, u"ComboBoxParity1"_qs,
                              u"ComboBoxStopBits1"_qs, u"ComboBoxDuplex1"_qs};
const QStringList kPort2Lists{u"ComboBoxBaud2"_qs, u"ComboBoxDataBits2"_qs, u"ComboBoxParity2"_qs,
                              u"ComboBoxStopBits2"_qs};

} // namespace

class TestSerialPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void init();
    void cleanup();

    void startItems_data();
    void startItems();
    void startState();
    void modesKeepPort2();
    void enabledBoxes_data();
    void enabledBoxes();
    void programChangesRunHandlers_data();
    void programChangesRunHandlers();
    void focusOrder_data();
    void focusOrder();
    void arrowKeysChooseMode();
    void port2AfterOpen_data();
    void port2AfterOpen();
    void render();

private:
    template <typename T> T* find(const QString& name) const {
        T* w = m_w->form.findChild<T*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    QComboBox* list(const QString& name) const { return find<QComboBox>(name); }
    QStringList enabledLists() const;
    void showSerialPage();

    std::unique_ptr<ShownWindow> m_w;
};

void TestSerialPage::init() {
    m_w = std::make_unique<ShownWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&m_w->form));
    showSerialPage();
}

void TestSerialPage::cleanup() {
    QCOMPARE(m_w->dialogs.messageTexts(), QStringList()); // no message is shown here
    m_w.reset();
}

void TestSerialPage::showSerialPage() {
    auto* tabs = find<QTabWidget>(u"TabControl1"_qs);
    QVERIFY(tabs);
    tabs->setCurrentWidget(find<QWidget>(u"TabItemSerial"_qs));
    QVERIFY(find<QWidget>(u"TabItemSerial"_qs)->isVisible());
}

QStringList TestSerialPage::enabledLists() const {
    QStringList on;
    for (const QString& name : kPort1Lists + kPort2Lists)
        if (list(name)->isEnabled())
            on << name;
    return on;
}

void TestSerialPage::startItems_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("start");

    const QStringList bauds{u"110"_qs,   u"300"_qs,   u"600"_qs,   u"1200"_qs,
                            u"2400"_qs,  u"4800"_qs,  u"9600"_qs,  u"14400"_qs,
                            u"19200"_qs, u"38400"_qs, u"56000"_qs, u"57600"_qs};
    QTest::newRow("baud") << QStringList{u"ComboBoxBaud1"_qs, u"ComboBoxBaud2"_qs} << bauds
                          << u"9600"_qs;
    QTest::newRow("data bits") << QStringList{u"ComboBoxDataBits1"_qs, u"ComboBoxDataBits2"_qs}
                               << QStringList{u"8"_qs} << u"8"_qs;
    QTest::newRow("stop bits") << QStringList{u"ComboBoxStopBits1"_qs, u"ComboBoxStopBits2"_qs}
                               << QStringList{u"1"_qs, u"2"_qs} << u"1"_qs;
    QTest::newRow("parity") << QStringList{u"ComboBoxParity1"_qs, u"ComboBoxParity2"_qs}
                            << QStringList{u"None"_qs, u"Odd"_qs, u"Even"_qs} << u"None"_qs;
    QTest::newRow("duplex") << QStringList{u"ComboBoxDuplex1"_qs}
                            << QStringList{u"Half"_qs, u"Full"_qs} << u"Half"_qs;
}

// Every list holds exactly its items, shows its start item, is 65 x 22, takes
// no typed text and starts disabled.
void TestSerialPage::startItems() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, items);
    QFETCH(QString, start);
    for (const QString& name : names) {
        QComboBox* box = list(name);
        QVERIFY(box);
        QStringList have;
        for (int i = 0; i < box->count(); ++i)
            have << box->itemText(i);
        QCOMPARE(have, items);
        QCOMPARE(box->currentText(), start);
        QCOMPARE(box->size(), QSize(65, 22));
        QVERIFY(!box->isEditable());
        QVERIFY(!box->isEnabled());
    }
}

void TestSerialPage::startState() {
    QVERIFY(find<QRadioButton>(u"RadioButtonRS232"_qs)->isChecked());
    QVERIFY(!find<QRadioButton>(u"RadioButtonRS422"_qs)->isChecked());
    QVERIFY(find<QGroupBox>(u"GroupBoxSerial1"_qs)->isVisible());
    QVERIFY(find<QGroupBox>(u"GroupBoxSerial2"_qs)->isVisible());
    QVERIFY(!list(u"ComboBoxDuplex1"_qs)->isVisible());
    QVERIFY(!find<QLabel>(u"LabelDuplex"_qs)->isVisible());
    QVERIFY(!find<QCheckBox>(u"CheckBoxSerialEnabled1"_qs)->isChecked());
    QVERIFY(!find<QCheckBox>(u"CheckBoxSerialEnabled2"_qs)->isChecked());
    QCOMPARE(enabledLists(), QStringList());
}

// Switching to RS422 / RS485 and back hides and shows port 2 with the
// settings it had, and shows the duplex list only in RS422 / RS485 mode.
void TestSerialPage::modesKeepPort2() {
    auto* rs232 = find<QRadioButton>(u"RadioButtonRS232"_qs);
    auto* rs422 = find<QRadioButton>(u"RadioButtonRS422"_qs);
    auto* port2 = find<QGroupBox>(u"GroupBoxSerial2"_qs);
    auto* enabled2 = find<QCheckBox>(u"CheckBoxSerialEnabled2"_qs);
    QComboBox* baud2 = list(u"ComboBoxBaud2"_qs);
    QComboBox* duplex = list(u"ComboBoxDuplex1"_qs);
    auto* duplexLabel = find<QLabel>(u"LabelDuplex"_qs);

    QTest::mouseClick(enabled2, Qt::LeftButton);
    QVERIFY(enabled2->isChecked());
    baud2->setCurrentIndex(baud2->findText(u"19200"_qs));

    QTest::mouseClick(rs422, Qt::LeftButton);
    QVERIFY(rs422->isChecked() && !rs232->isChecked());
    QVERIFY(!port2->isVisible());
    QVERIFY(duplex->isVisible());
    QVERIFY(duplexLabel->isVisible());
    QCOMPARE(duplexLabel->text(), u"Duplex:"_qs);
    QCOMPARE(duplex->currentText(), u"Half"_qs);
    QVERIFY(!duplex->isEnabled()); // port 1 is not enabled

    // Choosing the chosen mode again changes nothing.
    QTest::mouseClick(rs422, Qt::LeftButton);
    QVERIFY(rs422->isChecked() && !port2->isVisible() && duplex->isVisible());

    QTest::mouseClick(rs232, Qt::LeftButton);
    QVERIFY(rs232->isChecked() && !rs422->isChecked());
    QVERIFY(port2->isVisible());
    QVERIFY(!duplex->isVisible());
    QVERIFY(!duplexLabel->isVisible());
    QVERIFY(enabled2->isChecked());
    QCOMPARE(baud2->currentText(), u"19200"_qs);
    QVERIFY(baud2->isEnabled());

    QTest::mouseClick(rs232, Qt::LeftButton);
    QVERIFY(rs232->isChecked() && port2->isVisible() && !duplex->isVisible());
}

void TestSerialPage::enabledBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("rs422");
    QTest::addColumn<QStringList>("lists");

    QTest::newRow("port 1, RS232 (duplex hidden)")
        << u"CheckBoxSerialEnabled1"_qs << false << kPort1Lists;
    QTest::newRow("port 1, RS422") << u"CheckBoxSerialEnabled1"_qs << true << kPort1Lists;
    QTest::newRow("port 2") << u"CheckBoxSerialEnabled2"_qs << false << kPort2Lists;
}

// Ticking a port's box by a click enables exactly that port's lists, the
// duplex list included while it is hidden; unticking disables them again.
void TestSerialPage::enabledBoxes() {
    QFETCH(QString, box);
    QFETCH(bool, rs422);
    QFETCH(QStringList, lists);

    if (rs422)
        QTest::mouseClick(find<QRadioButton>(u"RadioButtonRS422"_qs), Qt::LeftButton);
    QCOMPARE(list(u"ComboBoxDuplex1"_qs)->isVisible(), rs422);

    auto* check = find<QCheckBox>(box);
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    QCOMPARE(enabledLists(), lists);

    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
    QCOMPARE(enabledLists(), QStringList());
}

void TestSerialPage::programChangesRunHandlers_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("port 1") << u"CheckBoxSerialEnabled1"_qs << kPort1Lists;
    QTest::newRow("port 2") << u"CheckBoxSerialEnabled2"_qs << kPort2Lists;
}

// A box ticked or unticked by the program (as the Open command does) keeps
// its lists in step without any click; port 2's box does so while its group
// is hidden.
void TestSerialPage::programChangesRunHandlers() {
    QFETCH(QString, box);
    QFETCH(QStringList, lists);

    auto* rs422 = find<QRadioButton>(u"RadioButtonRS422"_qs);
    QTest::mouseClick(rs422, Qt::LeftButton);

    auto* check = find<QCheckBox>(box);
    check->setChecked(true);
    QCOMPARE(enabledLists(), lists);
    check->setChecked(false);
    QCOMPARE(enabledLists(), QStringList());
}

void TestSerialPage::focusOrder_data() {
    QTest::addColumn<bool>("rs422");
    QTest::addColumn<QStringList>("expected");

    const QStringList port2{u"CheckBoxSerialEnabled2"_qs, u"ComboBoxStopBits2"_qs,
                            u"ComboBoxParity2"_qs, u"ComboBoxDataBits2"_qs, u"ComboBoxBaud2"_qs};
    const QStringList port1{u"CheckBoxSerialEnabled1"_qs, u"ComboBoxStopBits1"_qs,
                            u"ComboBoxParity1"_qs, u"ComboBoxDataBits1"_qs, u"ComboBoxBaud1"_qs};
    const QStringList mode{u"RadioButtonRS422"_qs, u"RadioButtonRS232"_qs};
    QTest::newRow("RS232") << false << port2 + port1 + mode;
    QTest::newRow("RS422") << true << port1 + QStringList{u"ComboBoxDuplex1"_qs} + mode;
}

// Tab walks the page: port 2, then port 1, then the two mode buttons, passing
// over what is hidden.
void TestSerialPage::focusOrder() {
    QFETCH(bool, rs422);
    QFETCH(QStringList, expected);

    QVERIFY(m_w->active());
    if (rs422)
        QTest::mouseClick(find<QRadioButton>(u"RadioButtonRS422"_qs), Qt::LeftButton);
    find<QCheckBox>(u"CheckBoxSerialEnabled1"_qs)->setChecked(true);
    find<QCheckBox>(u"CheckBoxSerialEnabled2"_qs)->setChecked(true);

    auto* first = find<QWidget>(expected.first());
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    QStringList walked{expected.first()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
}

// The arrow keys move between the mode buttons and choose the mode as a
// click does.
void TestSerialPage::arrowKeysChooseMode() {
    QVERIFY(m_w->active());
    auto* rs232 = find<QRadioButton>(u"RadioButtonRS232"_qs);
    auto* rs422 = find<QRadioButton>(u"RadioButtonRS422"_qs);
    auto* port2 = find<QGroupBox>(u"GroupBoxSerial2"_qs);
    rs232->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(rs232->hasFocus());

    QTest::keyClick(rs232, Qt::Key_Right);
    QTRY_VERIFY(rs422->hasFocus());
    QVERIFY(rs422->isChecked());
    QVERIFY(!port2->isVisible());
    QVERIFY(list(u"ComboBoxDuplex1"_qs)->isVisible());

    QTest::keyClick(rs422, Qt::Key_Left);
    QTRY_VERIFY(rs232->hasFocus());
    QVERIFY(rs232->isChecked());
    QVERIFY(port2->isVisible());
    QVERIFY(!list(u"ComboBoxDuplex1"_qs)->isVisible());
}

namespace {

// What zolcfg prints, standard output and error together, for arguments.
QString zolcfgSays(const QStringList& arguments) {
    TestProcess zolcfg;
    zolcfg->setProcessChannelMode(QProcess::MergedChannels);
    if (!zolcfg.start(QStringLiteral(ZOLCFG_PATH), arguments) || !zolcfg.finish())
        return u"(zolcfg did not run)"_qs;
    return QString::fromUtf8(zolcfg->readAll());
}

} // namespace

void TestSerialPage::port2AfterOpen_data() {
    QTest::addColumn<QStringList>("lines");   // the file: the default file with these lines
    QTest::addColumn<QString>("before");      // the file opened before, if any
    QTest::addColumn<bool>("ticked");         // port 2's box after Open
    QTest::addColumn<QString>("sentence");    // Save's refusal, in the window and in zolcfg

    // Port 2's stop bits name no item, so Save refuses and says how to reach
    // the list. A repeated key counts where it first stands.
    const QString notSet = u"Serial 2 Stop Bits not set"_qs;
    const QString chooseRs232 = uR"(choose "RS232" under "Serial Mode")"_qs;
    const QString tick = uR"(tick "Enabled" under "Serial 2")"_qs;
    const QStringList unset{u"2Serial_Stop_Bits=9"_qs};
    const struct {
        const char* name;
        QStringList lines;
        bool ticked;
        QString sentence;
    } files[] = {
        {"a mangled mode, ticked, then a repeat unticked",
         unset + QStringList{u"Serial_Is_RS232=x"_qs, u"2Serial_Enabled=1"_qs,
                             u"2Serial_Enabled=0"_qs},
         true, notSet + u". To choose one, "_qs + chooseRs232 + u"."_qs},
        {"RS422, unticked",
         unset + QStringList{u"Serial_Is_RS232=0"_qs, u"2Serial_Enabled=0"_qs}, false,
         notSet + u". To choose one, "_qs + chooseRs232 + u" and "_qs + tick + u"."_qs},
        {"RS232, unticked", unset + QStringList{u"2Serial_Enabled=0"_qs}, false,
         notSet + u". To choose one, "_qs + tick + u"."_qs},
        {"RS232, ticked", unset + QStringList{u"2Serial_Enabled=1"_qs}, true, notSet},
    };
    const struct {
        const char* name;
        QStringList lines; // empty: the factory state
    } befores[] = {
        {"from the factory state", {}},
        {"after a file with port 2 on", {u"2Serial_Enabled=1"_qs}},
        {"after a file with port 2 ticked in RS422",
         {u"Serial_Is_RS232=0"_qs, u"2Serial_Enabled=1"_qs}},
    };
    for (const auto& file : files) {
        for (const auto& before : befores)
            QTest::addRow("%s, %s", file.name, before.name)
                << file.lines << before.lines.join(u'\n') << file.ticked << file.sentence;
    }
}

// Port 2's box holds what the file's first "2Serial_Enabled=" line says,
// whatever the mode and whatever the window held before; Save's refusal
// names exactly the steps the window then needs, and zolcfg check and set
// say the same sentence for the same file (check after what Open says).
void TestSerialPage::port2AfterOpen() {
    QFETCH(QStringList, lines);
    QFETCH(QString, before);
    QFETCH(bool, ticked);
    QFETCH(QString, sentence);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"found.cfg"_qs);
    // withLines() replaces a key's line; a repeat is appended after it.
    const bool repeat = lines.contains(u"2Serial_Enabled=1"_qs) && lines.removeAll(u"2Serial_Enabled=0"_qs);
    QByteArray bytes = probe::withLines(probe::defaultFile(), lines);
    if (repeat)
        bytes += "2Serial_Enabled=0\n";
    QVERIFY(probe::writeBytes(file, bytes));

    if (!before.isEmpty()) {
        const QString earlier = dir.filePath(u"earlier.cfg"_qs);
        QVERIFY(probe::writeBytes(
            earlier, probe::withLines(probe::defaultFile(), before.split(u'\n'))));
        m_w->dialogs.answerNextFileDialog(earlier);
        m_w->form.openSettings();
        m_w->dialogs.clear();
    }
    m_w->dialogs.answerNextFileDialog(file);
    m_w->form.openSettings();
    // Reading says that it found no stop bits it knows (and the repeat).
    QCOMPARE(probe::messagesBesideReadNotes(m_w->dialogs), QStringList());
    QCOMPARE(m_w->dialogs.messages().size(), 1);
    QVERIFY(m_w->dialogs.messages().constFirst().details.contains(u"2Serial_Stop_Bits=: "_qs));
    // zolcfg check says the message's first sentence ("Reading FILE changed
    // N of its settings.").
    const QString opened = m_w->dialogs.messages().constFirst().text;
    const QString reading = opened.left(opened.indexOf(u". "_qs) + 1);
    m_w->dialogs.clear();
    QCOMPARE(find<QCheckBox>(u"CheckBoxSerialEnabled2"_qs)->isChecked(), ticked);

    m_w->dialogs.answerNextFileDialog(dir.filePath(u"saved.cfg"_qs));
    m_w->form.saveSettings();
    QCOMPARE(probe::messagesOf(m_w->dialogs), QStringList{u"I:"_qs + sentence});
    m_w->dialogs.clear();
    QVERIFY(!QFile::exists(dir.filePath(u"saved.cfg"_qs)));

    // zolcfg names the file with the system's own separators.
    const QString said = QDir::toNativeSeparators(file) + u": "_qs + sentence + u'\n';
    QCOMPARE(zolcfgSays({u"check"_qs, file}),
             QDir::toNativeSeparators(file) + u": "_qs + reading + u'\n' + said);
    QCOMPARE(zolcfgSays({u"set"_qs, file, u"1Serial_Parity=odd"_qs, u"-o"_qs,
                         dir.filePath(u"set.cfg"_qs)}),
             said);
}

void TestSerialPage::render() {
    const QString dir = QString::fromLocal8Bit(qgetenv("ZOL_SHOT_DIR"));
    if (dir.isEmpty())
        QSKIP("set ZOL_SHOT_DIR to write pictures of the window");
    QVERIFY(m_w->form.grab().save(dir + u"/serial-rs232.png"_qs));
    find<QCheckBox>(u"CheckBoxSerialEnabled1"_qs)->setChecked(true);
    QTest::mouseClick(find<QRadioButton>(u"RadioButtonRS422"_qs), Qt::LeftButton);
    QVERIFY(m_w->form.grab().save(dir + u"/serial-rs422.png"_qs));
}

QTEST_MAIN(TestSerialPage)
#include "tst_serialpage.moc"
