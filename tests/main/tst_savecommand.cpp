// The Save command on the real main window, answered by scripted dialogs and
// driven by clicks on "Save...": the file written after start-up, the checks
// that stop it (addresses, unset lists, interface numbers) with their page
// and focus, what the written lines hold, and writes that fail.
#include "ConfigText.h"
#include "DspFrame.h"
#include "DspLayout.h"
#include "IOGrid.h"
#include "Settings.h"
#include "SettingsBinding.h"
#include "SettingsProbe.h"
#include "TextField.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "../support/PlatformFiles.h"

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// failedWrites() expects this prefix with more than three further characters after it, so a
// message that gives no reason fails too.
const QString kErrorPrefix = u"Error saving file: "_s;

// The eight address fields in the order Save checks them, with the message
// and page of each.
struct AddressCheck {
    // Object name of the field. It serves twice: followed by "=" it is the entry that empties the
    // field, and alone it is the control expected to hold the focus after the refusal.
    QString field;
    // Text of the message without the "I:" mark, which saveCases_data() puts in front.
    QString message;
    QString page;
};
// The order carries meaning: saveCases_data() empties an entry and all those after it and expects
// the first of them to be reported. Moving an entry without the same change in Save's checks makes
// those rows fail.
const AddressCheck kAddressChecks[] = {
    {u"EditDNSEthernet"_s, u"Ethernet DNS not valid"_s, u"TabItemNetwork"_s},
    {u"EditGatewayEthernet"_s, u"Ethernet Gateway not valid"_s, u"TabItemNetwork"_s},
    {u"EditGatewayWifi"_s, u"Wifi Gateway not valid"_s, u"TabItemNetwork"_s},
    {u"EditIPEthernet"_s, u"Ethernet IP not valid"_s, u"TabItemNetwork"_s},
    {u"EditIPWifi"_s, u"Wifi IP not valid"_s, u"TabItemNetwork"_s},
    {u"EditQScopeIP"_s, u"Q-Scope IP not valid"_s, u"TabItemQScope"_s},
    {u"EditSubnetEthernet"_s, u"Ethernet Subnet not valid"_s, u"TabItemNetwork"_s},
    {u"EditSubnetWifi"_s, u"Wifi Subnet not valid"_s, u"TabItemNetwork"_s},
};

#ifndef Q_OS_WIN
// Lifts the file size limit again when it goes out of scope.
class FileSizeLimit {
public:
    // Lowers the soft limit to the given number of bytes for the whole process, so a file written
    // by any code in it is cut off there.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Starting from a copy keeps the hard limit as it was. A process without privileges may
        // raise its soft limit again up to the hard one, but could not undo a lowered hard limit.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        // Past the limit a write fails as on a full disk instead of killing
        // the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit goes back first and the handler second, so SIGXFSZ stays ignored for as long as
    // the small limit is in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    // What std::signal() returned in the constructor, kept so that the process gets its former
    // reaction to the signal back.
    void (*m_oldHandler)(int) = nullptr;
};
#endif

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row. Each test builds its own ShownWindow and,
// where it needs files, its own temporary folder, so no row depends on what another left behind;
// the default locale is the one thing shared, and cleanup() puts it back.
class TestSaveCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyLineIsBoundToOneControl();
    void everyControlIsCaptionedByItsLine();
    void bindsLineToNamedControl_data();
    void bindsLineToNamedControl();
    void dialogRequests();
    void defaultFile_data();
    void defaultFile();
    void saveCases_data();
    void saveCases();
    void refusedListIsReachedAsTold();
    void failedWrites_data();
    void failedWrites();
    void replacingAFileChangedOnDisk_data();
    void replacingAFileChangedOnDisk();

private:
    // Clicks the real button instead of calling saveSettings(), so the focus moves as it does for
    // a user. The rows of saveCases_data() that expect the focus on the button rely on this.
    void clickSave(ShownWindow& w);

    // The default locale from before the first test, which defaultFile() replaces in some rows.
    QLocale m_startLocale;
};

// Runs once before all tests, so the style is in place before the first window is built and the
// locale is noted before a test can change it.
void TestSaveCommand::initTestCase() {
    zol::applyDarkStyle();
    m_startLocale = QLocale();
}

// Runs after each test function and each data row, also after one that failed. A failing QCOMPARE
// returns from the test at once, so a reset at the end of defaultFile() would be skipped and the
// decimal comma would reach later tests.
void TestSaveCommand::cleanup() {
    QLocale::setDefault(m_startLocale);
}

void TestSaveCommand::clickSave(ShownWindow& w) {
    QTest::mouseClick(w.find<QPushButton>(u"ButtonSaveConfig"_s), Qt::LeftButton);
}

// Every line of the file is bound to exactly one control of the kind its
// value needs, and every control that carries a value to one line: only the
// two ducker mute boxes carry a line that repeats another. Each control
// follows its line's rule: the same items, range, step and kind of number,
// and an address field where the line holds an address.
void TestSaveCommand::everyLineIsBoundToOneControl() {
    ShownWindow w;
    const auto& lines = zol::settingsFileFormat();
    // Collects the keys bound to each control, so that after the loop a control with too many
    // lines shows up along with the lines it carries.
    QMap<const QWidget*, QStringList> linesByControl;
    // A SettingsError thrown while lines and controls are looked up becomes an ordinary failure
    // with its message, instead of an exception that escapes from the test function.
    try {
        for (int i = 0; i < int(lines.size()); ++i) {
            const zol::FormatLine& line = lines[i];
            // The key goes with the checks as their failure text, since the loop would otherwise
            // not tell which line was wrong.
            const QByteArray where = line.key.toUtf8();
            QWidget* c = probe::controlOf(w.form, i);
            // A fixed line has no value for the user to change, so finding a control for it is the
            // error here.
            if (line.form == zol::ValueForm::Fixed) {
                QVERIFY2(!c, where);
                continue;
            }
            QVERIFY2(c, where);
            // All grid flags share one widget, the grid. Counting them would give that widget
            // dozens of lines and break the rule of one line per control checked below.
            if (line.form != zol::ValueForm::GridFlag)
                linesByControl[c].append(line.key);
            switch (line.form) {
            case zol::ValueForm::Flag:
            case zol::ValueForm::Serial2Enabled:
                QVERIFY2(qobject_cast<QCheckBox*>(c), where);
                break;
            case zol::ValueForm::SerialMode:
                QVERIFY2(qobject_cast<QRadioButton*>(c), where);
                // The serial mode is one line but two radio buttons: the bound one shows the
                // line's first item, and its counterpart the second.
                QVERIFY2(qobject_cast<QRadioButton*>(probe::otherModeButtonOf(w.form, i)), where);
                QCOMPARE(qobject_cast<QRadioButton*>(c)->text(), line.items.at(0));
                QCOMPARE(probe::otherModeButtonOf(w.form, i)->text(), line.items.at(1));
                break;
            case zol::ValueForm::Text:
                QVERIFY2(qobject_cast<TextField*>(c), where);
                // Compared in both directions: an address line needs an address field, and a plain
                // text line must not have one.
                QCOMPARE(qobject_cast<TextField*>(c)->addressField(), line.address);
                break;
            case zol::ValueForm::ListText:
            case zol::ValueForm::ListPosition: {
                auto* list = qobject_cast<QComboBox*>(c);
                QVERIFY2(list, where);
                // Each item carries what the file holds for it as its data.
                QStringList items;
                QStringList values;
                for (int k = 0; k < list->count(); ++k) {
                    items.append(list->itemText(k));
                    values.append(list->itemData(k).toString());
                }
                // Whole lists are compared, so a missing item, an extra one or a different order
                // fails as well as a wrong text.
                QCOMPARE(items, line.items);
                QStringList fileValues;
                for (int k = 0; k < int(line.items.size()); ++k)
                    fileValues.append(zol::listItem(line, k).value);
                // The shown text and the value for the file are checked apart because they can
                // differ: the ratio shown as "4:1" is written as 2.
                QCOMPARE(values, fileValues);
                break;
            }
            case zol::ValueForm::WholeNumber:
            case zol::ValueForm::DecimalNumber: {
                auto* box = qobject_cast<ValueSpinBox*>(c);
                QVERIFY2(box, where);
                // The box must follow the very rule of the line. A box with another range or step
                // would let the user enter values the line does not provide for, or keep valid
                // ones out.
                QVERIFY2(box->rule() == line.number, where);
                QCOMPARE(box->rule().whole, line.form == zol::ValueForm::WholeNumber);
                break;
            }
            case zol::ValueForm::GridFlag:
                // The flags have no widgets of their own, so the grid stands for them, and the
                // line's index within its family must name one of the grid's rows.
                QCOMPARE(c, probe::grid(w.form));
                QVERIFY2(line.familyIndex < probe::grid(w.form)->rowCount(), where);
                break;
            // Not reached, since fixed lines have already moved on to the next line above.
            case zol::ValueForm::Fixed:
                break;
            }
        }
    } catch (const zol::SettingsError& error) {
        QFAIL(qPrintable(error.message()));
    }
    // One entry per control is expected. Taken off the number of lines are the 2 fixed ones, the
    // 48 grid flags (12 rows, 0Dig to 11Dig, with 4 flags each), and 2 more because each of the
    // two ducker mute boxes carries two lines but is one entry.
    QCOMPARE(linesByControl.size(), qsizetype(lines.size()) - 2 - 48 - 2);
    for (auto it = linesByControl.cbegin(); it != linesByControl.cend(); ++it) {
        const QString name = it.key()->objectName();
        // Such a box carries, for input 2, both "2Line_In_Ducker_Mute=" and "Ducker_Mute_Line2=".
        if (name.startsWith(u"CheckBoxMuteDuckerIn"))
            QCOMPARE(it.value().size(), 2);
        else
            QVERIFY2(it.value().size() == 1, qPrintable(it.value().join(u", ")));
    }
}

// Every control of a setting, on the pages and on the DSP panel, is
// captioned once, in the settings table's words for its line: a label that
// names it as its buddy, a check box's own text, its grid column's header,
// a caption the DSP panel paints for its line, or in a DSP frame the label
// right above it. A control without a caption, with two, or with other
// words fails here by its line's key and its name.
void TestSaveCommand::everyControlIsCaptionedByItsLine() {
    ShownWindow w;
    // Has to come before the search for labels: findChildren() returns the labels that exist at
    // the time of the call and does not learn of later ones.
    w.form.createPages();
    const auto labels = w.form.findChildren<QLabel*>();
    const auto& lines = zol::settingsFileFormat();
    // Faults are gathered and reported together at the end, so one run names all the wrong
    // captions and not just the first.
    QStringList faults;
    for (int i = 0; i < int(lines.size()); ++i) {
        const zol::FormatLine& line = lines[size_t(i)];
        // A line that repeats another shares that line's control, which is already checked there,
        // so it is left out.
        if (line.form == zol::ValueForm::Fixed || line.repeatsLine >= 0 ||
            line.form == zol::ValueForm::SerialMode) // its buttons say the mode's items
            continue;
        // May be null. The steps below allow for it, and the fault is then reported with "(no
        // control)" in place of a name.
        QWidget* control = probe::controlOf(w.form, i);
        QStringList captions;
        // For a grid flag the control is the whole grid, so the caption comes from the header of
        // the column that holds this flag.
        if (line.form == zol::ValueForm::GridFlag) {
            const IOGrid* grid = probe::grid(w.form);
            captions << grid->horizontalHeaderItem(IOGrid::flagColumn(*line.digitalFlag))->text();
        }
        for (const QLabel* label : labels) {
            // buddy() is null for a label without a buddy. Without the test for a control, a
            // missing control would match all those labels.
            if (label->buddy() == control && control)
                captions << label->text();
        }
        // A check box without text may still be captioned by a label or by the panel, so an empty
        // text is not counted as a caption.
        if (auto* box = qobject_cast<QCheckBox*>(control); box && !box->text().isEmpty())
            captions << box->text();
        for (const zol::dsp::CaptionPlacement& painted : zol::dsp::dspLayout().captions) {
            // A painted caption with family index 0 holds for all members of the family, such as
            // one heading over a row of like controls; with another index it holds for that member
            // alone.
            if (painted.line.id == line.id &&
                (painted.line.familyIndex == 0 || painted.line.familyIndex == line.familyIndex))
                captions << painted.text;
        }
        // In a DSP frame, the label above the control, nearest to it.
        bool inFrame = false;
        // The control may sit several levels below its frame, so the search climbs through the
        // parents until it meets a DspFrame or runs out of them.
        for (const QWidget* p = control ? control->parentWidget() : nullptr; p && !inFrame;
             p = p->parentWidget())
            inFrame = qobject_cast<const DspFrame*>(p);
        if (inFrame) {
            const QLabel* above = nullptr;
            for (const QLabel* label : labels) {
                // Both rectangles are relative to the parent widget, so they can be compared only
                // when label and control have the same parent, which the next condition asks for
                // first.
                const QRect box = label->geometry(), own = control->geometry();
                // A label counts when it ends at or above the control's top edge and overlaps it
                // sideways. Among those the one with the largest top coordinate wins, which is the
                // nearest: of labels at 10 and 40 above a control at 60, the one at 40 is taken.
                if (label->parentWidget() == control->parentWidget() && box.bottom() <= own.top() &&
                    box.left() < own.right() && own.left() < box.right() &&
                    (!above || box.top() > above->y()))
                    above = label;
            }
            if (above)
                captions << above->text();
        }
        const QString where =
            line.key + u' ' + (control ? control->objectName() : u"(no control)"_s) + u": "_s;
        // No caption and several captions are both faults, and the texts found are listed so that
        // a doubled one can be traced to its source.
        if (captions.size() != 1) {
            faults << where + u"%1 captions (%2)"_s.arg(captions.size()).arg(captions.join(u", "));
            continue;
        }
        // The "&" of a keyboard shortcut and a closing colon belong to the display and not to the
        // table's words, so a label "&Gain:" is compared as "Gain".
        QString caption = captions.first();
        caption.remove(u'&');
        if (caption.endsWith(u':'))
            caption.chop(1);
        if (caption != zol::caption(i))
            faults << where + u"captioned \"%1\", the table says \"%2\""_s.arg(caption,
                                                                               zol::caption(i));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A path is the control's object name, with "Frame/" before it when the control sits in a DSP
// frame, or two names joined by "|" for the pair of serial mode buttons. The rows are written out
// by hand, so a line tied to the wrong control of the right kind is found here, which
// everyLineIsBoundToOneControl() cannot see.
void TestSaveCommand::bindsLineToNamedControl_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    // The key is also the row's name, so a failure says at once which line is concerned.
    auto row = [](const QString& key, const QString& path) {
        QTest::newRow(qPrintable(key)) << key << path;
    };
    // Four different flags in the first, a middle and the last row of the grid all lead to the
    // same widget.
    row(u"0Dig_Enabled="_s, u"StringGridIOConfig"_s);
    row(u"9Dig_IsOutput="_s, u"StringGridIOConfig"_s);
    row(u"11Dig_Inverted="_s, u"StringGridIOConfig"_s);
    row(u"11Dig_DefaultOn="_s, u"StringGridIOConfig"_s);
    row(u"Ethernet_NIC="_s, u"ComboBoxNICEthernet"_s);
    row(u"Ethernet_DNS="_s, u"EditDNSEthernet"_s);
    row(u"Ethernet_Gateway="_s, u"EditGatewayEthernet"_s);
    row(u"QScope_IP="_s, u"EditQScopeIP"_s);
    row(u"QScope_Port="_s, u"SpinBoxQScopePort"_s);
    row(u"Serial_Is_RS232="_s, u"RadioButtonRS232|RadioButtonRS422"_s);
    row(u"1Serial_Enabled="_s, u"CheckBoxSerialEnabled1"_s);
    row(u"1Serial_Duplex="_s, u"ComboBoxDuplex1"_s);
    row(u"2Serial_Enabled="_s, u"CheckBoxSerialEnabled2"_s);
    row(u"2Serial_Parity="_s, u"ComboBoxParity2"_s);
    row(u"1Player_Gain="_s, u"SpinBoxGainPlayer1"_s);
    row(u"8Player_Mute="_s, u"CheckBoxMutePlayer8"_s);
    // The numbers move between the two notations: input 8 and bus 1 are in the frame's name, while
    // output 3 is in the name of the box.
    row(u"8In_3Out_Mix_Bus1="_s, u"FrameMix1In4OutBus1In8/SpinBoxMixOut3"_s);
    row(u"2Line_In_Gain="_s, u"SpinBoxGainLineIn2"_s);
    row(u"2Line_In_3EQ_Bypass="_s, u"FrameParamEQ3BandLineIn2/CheckBoxBypassEQ3"_s);
    row(u"2Line_In_3EQ_Boost="_s, u"FrameParamEQ3BandLineIn2/SpinBoxBoostEQ3"_s);
    row(u"2Line_In_3EQ_Freq="_s, u"FrameParamEQ3BandLineIn2/SpinBoxFreqEQ3"_s);
    row(u"2Line_In_3EQ_QFactor="_s, u"FrameParamEQ3BandLineIn2/SpinBoxQFactorEQ3"_s);
    row(u"2Line_In_Dyn_Threshold="_s, u"SpinBoxThresholdDynLineIn2"_s);
    row(u"2Line_In_Dyn_Comp="_s, u"ComboBoxDynCompLineIn2"_s);
    row(u"2Line_In_Mute="_s, u"CheckBoxMuteLineIn2"_s);
    // This key and "Ducker_Mute_Line2=" below give the same box, the pair that shares one control.
    row(u"2Line_In_Ducker_Mute="_s, u"CheckBoxMuteDuckerIn2"_s);
    row(u"Ducker_Mute_Line1="_s, u"CheckBoxMuteDuckerIn1"_s);
    row(u"Ducker_Mute_Line2="_s, u"CheckBoxMuteDuckerIn2"_s);
    row(u"Ducker_Threshold="_s, u"SpinBoxDuckThreshold"_s);
    row(u"Ducker_Value="_s, u"SpinBoxDuckValue"_s);
    row(u"Ducker_Hold="_s, u"SpinBoxDuckHold"_s);
    row(u"1In_2Out_Mix_Bus2="_s, u"FrameMix1In4OutBus2In1/SpinBoxMixOut2"_s);
    row(u"6In_4Out_Mix_Bus2="_s, u"FrameMix1In4OutBus2In6/SpinBoxMixOut4"_s);
    row(u"4Out_Low_Pass_Bypass="_s, u"FrameLowPassHighPassOut4/CheckBoxBypassLowPass"_s);
    row(u"4Out_Low_Pass_Freq="_s, u"FrameLowPassHighPassOut4/SpinBoxFreqLowPass"_s);
    row(u"4Out_Low_Pass_QFactor="_s, u"FrameLowPassHighPassOut4/SpinBoxQFactorLowPass"_s);
    row(u"4Out_High_Pass_Bypass="_s, u"FrameLowPassHighPassOut4/CheckBoxBypassHighPass"_s);
    row(u"4Out_High_Pass_Freq="_s, u"FrameLowPassHighPassOut4/SpinBoxFreqHighPass"_s);
    row(u"4Out_1EQ_Bypass="_s, u"FrameParamEQ3BandOut4/CheckBoxBypassEQ1"_s);
    row(u"4Out_3EQ_Boost="_s, u"FrameParamEQ3BandOut4/SpinBoxBoostEQ3"_s);
    row(u"4Out_3EQ_Freq="_s, u"FrameParamEQ3BandOut4/SpinBoxFreqEQ3"_s);
    row(u"4Out_3EQ_QFactor="_s, u"FrameParamEQ3BandOut4/SpinBoxQFactorEQ3"_s);
    row(u"4Out_Gain="_s, u"SpinBoxGainOut4"_s);
    row(u"4Out_Mute="_s, u"CheckBoxMuteOut4"_s);
    row(u"Current_Show="_s, u"EditShowFileName"_s);
    row(u"Unload_Players="_s, u"CheckBoxUnloadPlayers"_s);
}

void TestSaveCommand::bindsLineToNamedControl() {
    QFETCH(QString, key);
    QFETCH(QString, path);
    ShownWindow w;
    const int line = zol::lineIndex(key);
    // A negative index means the key is not in the table. Stopping here keeps it from being used
    // to look up a control.
    QVERIFY2(line >= 0, "no line has this key");
    const QWidget* c = probe::controlOf(w.form, line);
    QVERIFY(c);
    QString actual = c->objectName();
    // Names inside DSP frames repeat: SpinBoxBoostEQ3 is found under both FrameParamEQ3BandLineIn2
    // and FrameParamEQ3BandOut4. The nearest frame's name is therefore needed to tell the controls
    // apart, and the climb stops there.
    for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const DspFrame*>(p)) {
            actual = p->objectName() + u'/' + actual;
            break;
        }
    }
    // Null for lines that are not the serial mode, whose path then stays a single name.
    if (const QAbstractButton* other = probe::otherModeButtonOf(w.form, line))
        actual += u'|' + other->objectName();
    QCOMPARE(actual, path);
    // The commands' own names give the same control.
    QCOMPARE(c, probe::control(w.form, path.section(u'|', 0, 0)));
}

// Clicks Save and then Open without a scripted answer, which counts as a cancel, and looks at what
// each command asked its file dialog for. The requests are kept in the order of the clicks, so
// Save is at 0 and Open at 1.
void TestSaveCommand::dialogRequests() {
    ShownWindow w;
    QVERIFY(w.active());
    clickSave(w); // no answer: cancelled
    QTest::mouseClick(w.find<QPushButton>(u"ButtonOpenConfig"_s), Qt::LeftButton);
    QCOMPARE(w.dialogs.fileRequests().size(), 2);
    const zol::FileDialogRequest save = w.dialogs.fileRequests().at(0);
    QCOMPARE(save.title, u"Save ZOL Configurator file"_s);
    QCOMPARE(save.filter, u"ZOL4 Config Files (*.cfg)"_s);
    QCOMPARE(save.defaultSuffix, u"cfg"_s);
    // The dialog itself asks before an existing file is replaced; the window's own question in
    // replacingAFileChangedOnDisk() is a separate one.
    QVERIFY(save.confirmOverwrite);
    const zol::FileDialogRequest open = w.dialogs.fileRequests().at(1);
    QCOMPARE(open.title, u"Open ZOL Configurator file"_s);
    QCOMPARE(open.filter, u"ZOL4 Config Files (*.cfg)"_s);
    QCOMPARE(open.defaultSuffix, u"cfg"_s);
    // Unlike a usual open dialog, this one also accepts the name of a file that does not exist.
    QVERIFY(!open.fileMustExist);
    // Cancelling either dialog is silent.
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
}

// Two choices crossed: with or without a decimal comma, and with or without opening the default
// file first. An empty locale name also leaves out the check for the comma.
void TestSaveCommand::defaultFile_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("openFirst");
    QTest::newRow("right after start-up") << QString() << false;
    QTest::newRow("right after start-up, decimal comma") << u"de"_s << false;
    QTest::newRow("after opening the default file") << QString() << true;
    QTest::newRow("after opening the default file, decimal comma") << u"de"_s << true;
}

// The file written right after start-up is the hand-checked default file,
// whatever the user's decimal separator; opening that file and saving it
// again gives the same bytes (a box showing "0" is not rewritten).
void TestSaveCommand::defaultFile() {
    QFETCH(QString, locale);
    QFETCH(bool, openFirst);
    // Set before the window is built, so that its number boxes come up with this locale's decimal
    // separator.
    QLocale::setDefault(probe::localeNamed(locale));
    QTemporaryDir dir;
    ShownWindow w;
    QVERIFY(w.active());
    // Proves that the comma is really in use. Otherwise the row could pass without having tested
    // anything about separators.
    if (!locale.isEmpty())
        QCOMPARE(probe::read(w.form, u"SpinBoxDuckThreshold"_s), u"-20,00"_s);
    if (openFirst) {
        const QString in = dir.filePath(u"in.cfg"_s);
        QVERIFY(probe::writeBytes(in, probe::defaultFile()));
        w.dialogs.answerNextFileDialog(in);
        QTest::mouseClick(w.find<QPushButton>(u"ButtonOpenConfig"_s), Qt::LeftButton);
        // The box keeps the short "0" of the opened file. Were it shown as "0.00", Save would
        // write other bytes than those that were read.
        QCOMPARE(probe::read(w.form, u"SpinBoxGainPlayer1"_s), u"0"_s);
    }
    const QString path = dir.filePath(u"out.cfg"_s);
    w.dialogs.answerNextFileDialog(path);
    clickSave(w);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    const QByteArray written = probe::readBytes(path);
    // Checked before the bytes because a wrong number of lines is easier to read in a failure than
    // two long files. Each line, the last included, ends with a newline.
    QCOMPARE(written.count('\n'), qsizetype(zol::settingsFileFormat().size()));
    // No decimal comma may reach the file: what the box shows as "-20,00" has to be written as in
    // the default file.
    QCOMPARE(written, probe::defaultFile());
}

void TestSaveCommand::saveCases_data() {
    QTest::addColumn<QStringList>("before");   // control states set first
    QTest::addColumn<QString>("answer");       // "new", "existing" or "" (cancel)
    QTest::addColumn<QStringList>("messages"); // "I:" information, "E:" error
    QTest::addColumn<QString>("page");         // the active page afterwards
    QTest::addColumn<QString>("focus");        // the focused control afterwards
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("lines"); // lines the written file holds

    // saveCases() shows this page before it saves, so a row that expects it says that Save did not
    // change the page.
    const QString misc = u"TabItemMisc"_s;
    const QString network = u"TabItemNetwork"_s;
    const QString serial = u"TabItemSerial"_s;
    const QString button = u"ButtonSaveConfig"_s;

    // The empty address would be refused if the checks ran. No message and an unchanged page show
    // that the cancel ends the command before them.
    QTest::newRow("cancel runs no check")
        << QStringList{u"EditDNSEthernet="_s} << QString() << QStringList() << misc << button
        << false << QStringList();

    // The first refused field of the order is the one reported: each row
    // leaves that field and every later one empty.
    for (size_t k = 0; k < std::size(kAddressChecks); ++k) {
        // For k = 0 all eight fields are emptied and the DNS message is expected; for k = 7 only
        // EditSubnetWifi is, and its own message is expected.
        QStringList before;
        for (size_t i = k; i < std::size(kAddressChecks); ++i)
            before.append(kAddressChecks[i].field + u"="_s);
        const AddressCheck& check = kAddressChecks[k];
        // These rows answer with an existing file, so saveCases() also checks that a refused save
        // leaves its old bytes alone.
        QTest::addRow("address %d: %s", int(k + 1), qPrintable(check.field))
            << before << u"existing"_s << QStringList{u"I:"_s + check.message} << check.page
            << check.field << false << QStringList();
    }
    // Too few numbers: the address has three parts where four are needed. The other addresses keep
    // their defaults, which pass.
    QTest::newRow("only the Q-Scope address refused")
        << QStringList{u"EditQScopeIP=1.2.3"_s} << u"existing"_s
        << QStringList{u"I:Q-Scope IP not valid"_s} << u"TabItemQScope"_s << u"EditQScopeIP"_s
        << false << QStringList();
    // Well formed as an address, but still refused.
    QTest::newRow("0.0.0.0 refused") << QStringList{u"EditGatewayWifi=0.0.0.0"_s} << u"existing"_s
                                     << QStringList{u"I:Wifi Gateway not valid"_s} << network
                                     << u"EditGatewayWifi"_s << false << QStringList();

    const QString sameNIC =
        u"I:Ethernet and Wifi cannot share same interface number. Ensure they are different"_s;
    // Changing the Ethernet number alone is enough for a clash, since the Wifi list stands at 2 by
    // default. The page changes, but the focus stays on the button, as two lists are concerned and
    // not one.
    QTest::newRow("same interface numbers")
        << QStringList{u"ComboBoxNICEthernet=2"_s} << u"new"_s << QStringList{sameNIC} << network
        << button << false << QStringList();
    // Both faults are present and only the address is reported, which fixes the order of the two
    // checks.
    QTest::newRow("address checked before interfaces")
        << QStringList{u"ComboBoxNICEthernet=2"_s, u"EditIPWifi=1.2"_s} << u"new"_s
        << QStringList{u"I:Wifi IP not valid"_s} << network << u"EditIPWifi"_s << false
        << QStringList();

    // Lists without a selected item, as an opened file can leave them.
    QTest::newRow("unset Ethernet interface")
        << QStringList{u"ComboBoxNICEthernet=(none)"_s} << u"new"_s
        << QStringList{u"I:Ethernet Tavorin Network Interface # not set"_s} << network
        << u"ComboBoxNICEthernet"_s << false << QStringList();
    QTest::newRow("unset Wifi interface")
        << QStringList{u"ComboBoxNICWifi=(none)"_s} << u"new"_s
        << QStringList{u"I:Wifi Tavorin Network Interface # not set"_s} << network
        << u"ComboBoxNICWifi"_s << false << QStringList();
    // The port must be enabled for its list to take the focus. With the port on, the message needs
    // no hint on how to reach the list.
    QTest::newRow("unset baud rate, port 1 enabled")
        << QStringList{u"CheckBoxSerialEnabled1=1"_s, u"ComboBoxBaud1=(none)"_s} << u"new"_s
        << QStringList{u"I:Serial 1 Baud Rate not set"_s} << serial << u"ComboBoxBaud1"_s << false
        << QStringList();
    // The port is off by default and its lists are disabled with it, so the focus cannot go there.
    // The message says what to tick instead, and the focus stays on the button.
    QTest::newRow("unset data bits, port 1 disabled")
        << QStringList{u"ComboBoxDataBits1=(none)"_s} << u"new"_s
        << QStringList{u"I:Serial 1 Data Bits not set. To choose one, tick \"Enabled\" under "
                       "\"Serial 1\"."_s}
        << serial << button << false << QStringList();
    QTest::newRow("unset stop bits")
        << QStringList{u"CheckBoxSerialEnabled1=1"_s, u"ComboBoxStopBits1=(none)"_s} << u"new"_s
        << QStringList{u"I:Serial 1 Stop Bits not set"_s} << serial << u"ComboBoxStopBits1"_s
        << false << QStringList();
    // RS422 is chosen first because the duplex list is hidden in RS232 mode, where it could not
    // take the focus.
    QTest::newRow("unset duplex, RS422")
        << QStringList{u"RadioButtonRS422=1"_s, u"CheckBoxSerialEnabled1=1"_s,
                       u"ComboBoxDuplex1=(none)"_s}
        << u"new"_s << QStringList{u"I:Serial 1 Duplex not set"_s} << serial << u"ComboBoxDuplex1"_s
        << false << QStringList();
    QTest::newRow("unset duplex, hidden in RS232")
        << QStringList{u"CheckBoxSerialEnabled1=1"_s, u"ComboBoxDuplex1=(none)"_s} << u"new"_s
        << QStringList{u"I:Serial 1 Duplex not set. To choose one, choose \"RS422 / RS485\" "
                       "under \"Serial Mode\"."_s}
        << serial << button << false << QStringList();
    // Two things stand between the user and the list, so the hint names both, the mode first and
    // the port second.
    QTest::newRow("unset duplex, hidden in RS232, port 1 disabled")
        << QStringList{u"ComboBoxDuplex1=(none)"_s} << u"new"_s
        << QStringList{u"I:Serial 1 Duplex not set. To choose one, choose \"RS422 / RS485\" "
                       "under \"Serial Mode\" and tick \"Enabled\" under \"Serial 1\"."_s}
        << serial << button << false << QStringList();
    QTest::newRow("unset parity, port 2")
        << QStringList{u"CheckBoxSerialEnabled2=1"_s, u"ComboBoxParity2=(none)"_s} << u"new"_s
        << QStringList{u"I:Serial 2 Parity not set"_s} << serial << u"ComboBoxParity2"_s << false
        << QStringList();
    // The counterpart of the duplex rows: port 2 can be used in RS232 mode only, so here the hint
    // points to the other mode.
    QTest::newRow("unset port 2 list, hidden in RS422")
        << QStringList{u"RadioButtonRS422=1"_s, u"CheckBoxSerialEnabled2=1"_s,
                       u"ComboBoxBaud2=(none)"_s}
        << u"new"_s
        << QStringList{u"I:Serial 2 Baud Rate not set. To choose one, choose \"RS232\" under "
                       "\"Serial Mode\"."_s}
        << serial << button << false << QStringList();
    // The parity of port 2 is unset first, yet the baud rate of port 1 is reported: the order of
    // the lines in the file decides, not the order in which the lists were unset.
    QTest::newRow("unset lists reported in the file's order")
        << QStringList{u"CheckBoxSerialEnabled2=1"_s, u"ComboBoxParity2=(none)"_s,
                       u"ComboBoxBaud1=(none)"_s}
        << u"new"_s
        << QStringList{u"I:Serial 1 Baud Rate not set. To choose one, tick \"Enabled\" under "
                       "\"Serial 1\"."_s}
        << serial << button << false << QStringList();
    // The interfaces clash as well, but the unset list is reported. With the row below, the full
    // order is addresses, then unset lists, then the interface clash.
    QTest::newRow("unset list checked before interfaces")
        << QStringList{u"ComboBoxNICEthernet=2"_s, u"CheckBoxSerialEnabled2=1"_s,
                       u"ComboBoxBaud2=(none)"_s}
        << u"new"_s << QStringList{u"I:Serial 2 Baud Rate not set"_s} << serial
        << u"ComboBoxBaud2"_s << false << QStringList();
    QTest::newRow("address checked before unset lists")
        << QStringList{u"EditSubnetWifi="_s, u"ComboBoxNICWifi=(none)"_s} << u"new"_s
        << QStringList{u"I:Wifi Subnet not valid"_s} << network << u"EditSubnetWifi"_s << false
        << QStringList();

    // Written files: nothing shown, the page stays.
    QTest::newRow("defaults") << QStringList() << u"new"_s << QStringList() << misc << button
                              << true
                              << QStringList{u"App=ZOL4_Configurator"_s, u"Unload_Players=0"_s};
    QTest::newRow("replaces an existing file")
        << QStringList() << u"existing"_s << QStringList() << misc << button << true
        << QStringList{u"Ver=1.1"_s};
    // Port 2 is set up before RS422 is chosen. Its box was ticked, but the file says 0 because the
    // mode has no port 2; the chosen 19200 is still written and so is not lost.
    QTest::newRow("RS422 writes port 2 off, keeps its lists")
        << QStringList{u"CheckBoxSerialEnabled2=1"_s, u"ComboBoxBaud2=19200"_s,
                       u"RadioButtonRS422=1"_s}
        << u"new"_s << QStringList() << misc << button << true
        << QStringList{u"Serial_Is_RS232=0"_s, u"2Serial_Enabled=0"_s, u"2Serial_Baud=19200"_s,
                       u"1Serial_Duplex=Half"_s};
    // The same box in RS232, the mode the window starts in, is written as it stands. Together with
    // the row above this shows that the mode makes the difference.
    QTest::newRow("RS232 writes port 2's box")
        << QStringList{u"CheckBoxSerialEnabled2=1"_s, u"CheckBoxSerialEnabled1=1"_s,
                       u"ComboBoxParity1=Even"_s}
        << u"new"_s << QStringList() << misc << button << true
        << QStringList{u"Serial_Is_RS232=1"_s, u"2Serial_Enabled=1"_s, u"1Serial_Enabled=1"_s,
                       u"1Serial_Parity=Even"_s};
    // Both lines of input 2 follow its box, and both lines of input 1 stay 0, so the pairs are not
    // mixed up.
    QTest::newRow("ducker mute written twice")
        << QStringList{u"CheckBoxMuteDuckerIn2=1"_s} << u"new"_s << QStringList() << misc << button
        << true
        << QStringList{u"2Line_In_Ducker_Mute=1"_s, u"Ducker_Mute_Line2=1"_s,
                       u"1Line_In_Ducker_Mute=0"_s, u"Ducker_Mute_Line1=0"_s};
    // Positions count from 0, so "2:1" is written as 1 and "4:1" as 2.
    QTest::newRow("ratio as its position")
        << QStringList{u"ComboBoxDynCompLineIn2=4:1"_s, u"ComboBoxDynCompLineIn1=2:1"_s} << u"new"_s
        << QStringList() << misc << button << true
        << QStringList{u"1Line_In_Dyn_Comp=1"_s, u"2Line_In_Dyn_Comp=2"_s};
    // An entry "grid:5,2" names row 5 and column 2; columns 1 to 4 are Enabled, IsOutput, Inverted
    // and DefaultOn. Emptied cells, as in row 2, are written as 0. Row 4 is left alone to show
    // that its neighbour's change does not spill over, and in row 7 only the last column changes.
    QTest::newRow("digital I/O rows")
        << QStringList{u"grid:5,2=Output"_s, u"grid:5,3=t"_s, u"grid:5,4=On"_s, u"grid:2,1=f"_s,
                       u"grid:2,2="_s,       u"grid:2,3="_s,  u"grid:2,4="_s,   u"grid:7,4=On"_s}
        << u"new"_s << QStringList() << misc << button << true
        << QStringList{u"5Dig_Enabled=1"_s,   u"5Dig_IsOutput=1"_s, u"5Dig_Inverted=1"_s,
                       u"5Dig_DefaultOn=1"_s, u"4Dig_IsOutput=0"_s, u"2Dig_Enabled=0"_s,
                       u"2Dig_IsOutput=0"_s,  u"2Dig_Inverted=0"_s, u"2Dig_DefaultOn=0"_s,
                       u"7Dig_IsOutput=0"_s,  u"7Dig_DefaultOn=1"_s};
    // A typed "0.00" is written as it is, while the untouched gain of player 2 stays "0". Decimals
    // get two places, so -0.5 becomes -0.50 and 19.999 is rounded to 20.00; 96001 is above the
    // range and ends at 96000. Whole numbers have no decimals.
    QTest::newRow("numbers") << QStringList{u"SpinBoxGainPlayer1=0.00"_s,
                                            u"FrameMix1In4OutBus2In6/SpinBoxMixOut4=-0.5"_s,
                                            u"FrameParamEQ3BandOut4/SpinBoxQFactorEQ3=19.999"_s,
                                            u"FrameLowPassHighPassOut2/SpinBoxFreqHighPass=96001"_s,
                                            u"SpinBoxQScopePort=80"_s,
                                            u"SpinBoxDuckHold=1999"_s}
                             << u"new"_s << QStringList() << misc << button << true
                             << QStringList{
                                    u"1Player_Gain=0.00"_s,         u"2Player_Gain=0"_s,
                                    u"6In_4Out_Mix_Bus2=-0.50"_s,   u"4Out_3EQ_QFactor=20.00"_s,
                                    u"2Out_High_Pass_Freq=96000"_s, u"QScope_Port=80"_s,
                                    u"Ducker_Hold=1999"_s};
    // Spaces at either end and an "=" inside the value are kept. The password field holds at most
    // 15 characters, so the 18 given are cut to 123456789012345.
    QTest::newRow("texts as the fields hold them")
        << QStringList{u"EditFTPUsername=a b=c"_s, u"EditWifiSSID= x "_s,
                       u"EditShowFileName=Show 1"_s, u"EditWifiPassword=123456789012345678"_s,
                       u"CheckBoxUnloadPlayers=1"_s}
        << u"new"_s << QStringList() << misc << button << true
        << QStringList{u"FTP_Username=a b=c"_s, u"Wifi_SSID= x "_s, u"Current_Show=Show 1"_s,
                       u"Wifi_Password=123456789012345"_s, u"Unload_Players=1"_s};
}

void TestSaveCommand::saveCases() {
    QFETCH(QStringList, before);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(bool, written);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.cfg"_s);
    const QByteArray old = "old\n";
    // Gives the file contents that no save would produce, so that a file left alone can be told
    // from one that was replaced.
    if (answer == u"existing")
        QVERIFY(probe::writeBytes(path, old));

    ShownWindow w;
    QVERIFY(w.active());
    // The entries are applied in the row's order, which matters where one changes the state of
    // another, as the serial mode does.
    for (const QString& entry : std::as_const(before))
        QVERIFY2(probe::set(w.form, entry), qPrintable(entry));
    // Comes after the entries, so that whatever they did to the active page is undone and each row
    // starts from the same one.
    w.showPage(u"TabItemMisc"_s);
    const auto controlsBefore = probe::snapshot(w.form);

    // An empty answer stands for a cancelled dialog.
    w.dialogs.answerNextFileDialog(answer.isEmpty() ? QString() : path);
    clickSave(w);

    QCOMPARE(probe::messagesOf(w.dialogs), messages);
    QCOMPARE(w.currentPage()->objectName(), page);
    // Retried for a while, because the focus may move only once the event loop has run.
    QTRY_COMPARE(focusName(), focus);
    // Save changes no control.
    QCOMPARE(probe::differences(controlsBefore, probe::snapshot(w.form)).join(u"; "_s), QString());

    if (!written) {
        // A refused or cancelled save must leave an existing file's bytes as they were and must
        // not create a new file.
        if (answer == u"existing")
            QCOMPARE(probe::readBytes(path), old);
        else
            QVERIFY(!QFile::exists(path));
        return;
    }
    const QByteArray bytes = probe::readBytes(path);
    QCOMPARE(bytes.count('\n'), qsizetype(zol::settingsFileFormat().size()));
    // Each line of the table, in its order.
    QStringList keys;
    for (const zol::FormatLine& line : zol::settingsFileFormat())
        keys.append(line.key);
    QStringList writtenKeys;
    // The part up to and including the first "=" is the key, as in the table, so an "=" within a
    // value does no harm. Skipping empty parts drops the one after the last newline.
    for (const QString& line : QString::fromLatin1(bytes).split(u'\n', Qt::SkipEmptyParts))
        writtenKeys.append(line.left(line.indexOf(u'=') + 1));
    QCOMPARE(writtenKeys, keys);
    const QStringList fileLines = QString::fromLatin1(bytes).split(u'\n');
    // Whole lines are looked for, so "2Player_Gain=0" is not satisfied by "2Player_Gain=0.00".
    for (const QString& line : std::as_const(lines))
        QVERIFY2(fileLines.contains(line), qPrintable(line));
}

// A file can leave a list of a port that is off with no item chosen. Save's
// refusal says how to reach the list; doing what it says lets the user choose
// an item and turn the port off again, and Save then writes the file.
void TestSaveCommand::refusedListIsReachedAsTold() {
    QTemporaryDir dir;
    const QString opened = dir.filePath(u"found.cfg"_s);
    // 115200 is not an item of the baud rate list, so opening this file leaves the list without a
    // choice while the port stays off.
    QVERIFY(probe::writeBytes(
        opened, probe::defaultFile().replace("1Serial_Baud=9600\n", "1Serial_Baud=115200\n")));
    ShownWindow w;
    QVERIFY(w.active());
    w.dialogs.answerNextFileDialog(opened);
    w.form.openSettings();
    // Opening may note what it could not take from the file. Those notes are left aside here; any
    // other message is a failure.
    QCOMPARE(probe::messagesBesideReadNotes(w.dialogs), QStringList());
    // Drops the messages of opening, so that the next comparison sees those of Save alone.
    w.dialogs.clear();

    const QString saved = dir.filePath(u"saved.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    clickSave(w);
    QCOMPARE(probe::messagesOf(w.dialogs),
             QStringList{u"I:Serial 1 Baud Rate not set. To choose one, tick \"Enabled\" under "
                         "\"Serial 1\"."_s});
    QCOMPARE(w.currentPage()->objectName(), u"TabItemSerial"_s);
    auto* list = w.find<QComboBox>(u"ComboBoxBaud1"_s);
    auto* enabled = w.find<QCheckBox>(u"CheckBoxSerialEnabled1"_s);
    // This is why the message has to give directions: the list cannot be used while the port is
    // off.
    QVERIFY(!list->isEnabled());
    // The words quoted in the message, "Enabled" and "Serial 1", must be what the user sees on the
    // page, or the directions could not be followed.
    QCOMPARE(enabled->text(), u"Enabled"_s);
    QCOMPARE(enabled->parentWidget()->property("title").toString(), u"Serial 1"_s);

    QTest::mouseClick(enabled, Qt::LeftButton);
    QVERIFY(list->isEnabled());
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // With no item chosen, the Down key goes to the first item, 110.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), u"110"_s);
    // Turns the port off again, so that the second save meets the same state as the first except
    // for the list's choice.
    QTest::mouseClick(enabled, Qt::LeftButton);

    w.dialogs.clear();
    w.dialogs.answerNextFileDialog(saved);
    clickSave(w);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    const QList<QByteArray> lines = probe::readBytes(saved).split('\n');
    QVERIFY(lines.contains("1Serial_Enabled=0"));
    // The rate chosen while the port was on is kept and written, although the port is off again.
    QVERIFY(lines.contains("1Serial_Baud=110"));
}

// Each row is a different cause for a write to fail; failedWrites() builds the situation from the
// word given here.
void TestSaveCommand::failedWrites_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("a folder where the file should be") << u"folder"_s;
    QTest::newRow("a missing folder") << u"missing folder"_s;
    QTest::newRow("the file size limit (a full disk)") << u"size limit"_s;
#ifdef Q_OS_WIN
    // Windows refuses to replace a file that a program holds open without
    // letting it be deleted.
    QTest::newRow("a file held open by another program") << u"held open"_s;
#endif
}

// A write that fails shows "Error saving file: " with the file layer's
// reason and leaves whatever stood at the path as it was.
void TestSaveCommand::failedWrites() {
    QFETCH(QString, situation);
#ifdef Q_OS_WIN
    if (situation == u"size limit")
        QSKIP("Windows has no per-process file size limit: a write that fails part-way "
              "(a full disk) cannot be brought about here");
#endif
    QTemporaryDir dir;
    QString path = dir.filePath(u"settings.cfg"_s);
    const QByteArray old = "old\n";
    // A folder takes the very name that the file is to have.
    if (situation == u"folder")
        QVERIFY(QDir(dir.path()).mkdir(u"settings.cfg"_s));
    else if (situation == u"missing folder")
        path = dir.filePath(u"missing/settings.cfg"_s);
    else
        QVERIFY(probe::writeBytes(path, old));
    // Listed before the save, so that a temporary file left over from the failed write shows up as
    // an extra entry at the end.
    const QStringList entriesBefore =
        QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    ShownWindow w;
    QVERIFY(w.active());
    w.dialogs.answerNextFileDialog(path);
#ifdef Q_OS_WIN
    if (situation == u"held open") {
        // The handle shares reading and writing but not deleting, which is what makes the
        // replacement fail. It has to stay open during the click, so the click stands within its
        // scope.
        const platformfiles::HeldOpen held(path, GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE);
        QVERIFY(held.isOpen());
        clickSave(w);
    } else {
        clickSave(w);
    }
#else
    if (situation == u"size limit") {
        // 1000 bytes are fewer than the settings need, so the write breaks off part-way. The block
        // ends right after the click, which lifts the limit before the checks run.
        const FileSizeLimit limit(1000);
        clickSave(w);
    } else {
        clickSave(w);
    }
#endif

    // Exactly one message, so a failure is neither silent nor reported twice.
    QCOMPARE(w.dialogs.messages().size(), 1);
    const auto message = w.dialogs.messages().constFirst();
    QCOMPARE(message.kind, zol::ScriptedDialogs::Kind::Error);
    QVERIFY2(message.text.startsWith(kErrorPrefix), qPrintable(message.text));
    QVERIFY2(message.text.size() > kErrorPrefix.size() + 3, qPrintable(message.text));
    // No page was chosen in this test, so this is the page the window starts on: a failed write
    // does not change it, unlike a refused check.
    QCOMPARE(w.currentPage()->objectName(), u"TabItemDIO"_s);

    if (situation == u"folder")
        QVERIFY(QFileInfo(path).isDir());
    else if (situation == u"missing folder")
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    else
        QCOMPARE(probe::readBytes(path), old);
    // No half-written file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), entriesBefore);
}

// The rows differ in who wrote the file last and in which file is chosen. A row where nothing is
// to be asked still scripts the answer No, so a question that should not come is caught.
void TestSaveCommand::replacingAFileChangedOnDisk_data() {
    QTest::addColumn<QString>("since");   // what became of the file since the window read it
    QTest::addColumn<bool>("savedFirst"); // the window saved it before that
    QTest::addColumn<QString>("target");  // the file Save chooses: "own" or "other"
    QTest::addColumn<bool>("asked");      // the window asks before replacing it
    QTest::addColumn<bool>("yes");        // the answer
    QTest::addColumn<bool>("written");    // the window's settings are in the file
    QTest::newRow("unchanged") << u"nothing"_s << false << u"own"_s << false << false << true;
    QTest::newRow("rewritten, No") << u"rewritten"_s << false << u"own"_s << true << false << false;
    QTest::newRow("rewritten, Yes") << u"rewritten"_s << false << u"own"_s << true << true << true;
    // The window's own save becomes the new state to compare with, so a change made after it is
    // noticed as well.
    QTest::newRow("rewritten after this window saved it, No")
        << u"rewritten"_s << true << u"own"_s << true << false << false;
    // Writing the same bytes again does not count as a change, so it is the contents that matter
    // and not that the file was written.
    QTest::newRow("the same bytes written again")
        << u"same"_s << false << u"own"_s << false << false << true;
    // With the file gone there is nothing of another program's to lose, so Save writes it anew
    // without asking.
    QTest::newRow("removed") << u"removed"_s << false << u"own"_s << false << false << true;
    // The window's own file was changed, but the one chosen is another, which this window has
    // neither opened nor saved; the window does not ask about it.
    QTest::newRow("another file of the folder")
        << u"rewritten"_s << false << u"other"_s << false << false << true;
}

// Save asks before it replaces the file the window last opened or saved
// when another program wrote that file since; No (the default) leaves the
// other program's bytes and lets the user choose again.
void TestSaveCommand::replacingAFileChangedOnDisk() {
    QFETCH(QString, since);
    QFETCH(bool, savedFirst);
    QFETCH(QString, target);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString own = dir.filePath(u"shared.cfg"_s);
    const QString other = dir.filePath(u"other.cfg"_s);
    // Differs from the default file in a single line, which is enough to count as changed.
    const QByteArray theirs = probe::withLines(probe::defaultFile(), {u"Unload_Players=1"_s});
    QVERIFY(probe::writeBytes(own, probe::defaultFile()));
    QVERIFY(probe::writeBytes(other, theirs));
    ShownWindow w;
    QVERIFY(w.active());
    w.dialogs.answerNextFileDialog(own);
    w.form.openSettings();
    // Goes through a full save to the same path, so the window's knowledge of the file comes from
    // saving and no longer from opening.
    if (savedFirst) {
        w.dialogs.answerNextFileDialog(own);
        QVERIFY(w.form.saveSettings());
    }
    if (since == u"rewritten")
        QVERIFY(probe::writeBytes(own, theirs));
    else if (since == u"same")
        QVERIFY(probe::writeBytes(own, probe::defaultFile()));
    else if (since == u"removed")
        QVERIFY(QFile::remove(own));
    // A change made in the window after reading, so its settings differ from both files and the
    // line can be looked for in the result.
    QVERIFY(probe::set(w.form, u"CheckBoxSerialEnabled1=1"_s));

    const QString chosen = target == u"own" ? own : other;
    // Read after the other program's change, so for an answer of No the comparison below is with
    // that program's bytes and not with the first ones.
    const QByteArray before = probe::readBytes(chosen);
    w.dialogs.answerNextFileDialog(chosen);
    w.dialogs.answerNextYesNoQuestion(yes);
    // The return value must agree with what happened to the file: true when it was written, false
    // when the user said No.
    QCOMPARE(w.form.saveSettings(), written);
    const QStringList question{QDir::toNativeSeparators(chosen) +
                               u" was changed by another program since this window opened it. "
                               "Replace it?"_s};
    // Compares the whole list of questions, so a question asked twice, or asked where none is due,
    // fails too.
    QCOMPARE(w.dialogs.yesNoQuestions(), asked ? question : QStringList());
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
    // The newlines on both sides make the search match the complete line.
    if (written)
        QVERIFY(probe::readBytes(chosen).contains("\n1Serial_Enabled=1\n"));
    else
        QCOMPARE(probe::readBytes(chosen), before);
    // The window takes over the path of a file once it is written: after saving to other.cfg it
    // stands for that one, and after No it still stands for the file it opened.
    QCOMPARE(w.form.windowFilePath(), written ? chosen : own);
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSaveCommand)
#include "tst_savecommand.moc"
