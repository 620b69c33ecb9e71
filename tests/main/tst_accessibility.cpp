#include "AboutDialog.h"
#include "DspPanel.h"
#include "SettingsPage.h"
#include "ScreenReaderOn.h"
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>


#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// Every control that takes the focus has a name that assistive technology
// reads (its caption, or for the caption-less DSP fields a name of its own),
// and Tab walks the DSP page strip by strip.
class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }

    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void controlsReadTheirNames_data();
    void controlsReadTheirNames();
    void namesAreDistinctOnEveryPage_data();
    void namesAreDistinctOnEveryPage();
    void spinBoxesStepThroughTheValueInterface_data();
    void spinBoxesStepThroughTheValueInterface();
    void textInterfacesAnswer_data();
    void textInterfacesAnswer();
    void passwordFieldsHideTheirCharacters();
    void notesAndDependenciesAreDescriptions_data();
    void notesAndDependenciesAreDescriptions();
    void leavingAFieldDropsItsSelectionQuietly();
    void choosingASerialModeIsAnnouncedOnce();
    void anOpenedListTellsItsCurrentItem();
    void listsAnnounceTheirNewItem_data();
    void listsAnnounceTheirNewItem();
    void spinBoxStepsAnnounceTheValueFirst_data();
    void spinBoxStepsAnnounceTheValueFirst();
    void theMainWindowIsAWindow();
    void pagesReadAsTheirTabs();
    void tabWalksTheDspPageStripByStrip_data();
    void tabWalksTheDspPageStripByStrip();
};

namespace {

// The main window and the about window, as the program creates them.
struct BothWindows : ShownWindow {
    AboutDialog about{&form};
    BothWindows() { form.setAboutDialog(&about); }
    // The pages make their controls at the first idle moments after the
    // window's first frame, as they do for a person.
    bool pagesReady() {
        return QTest::qWaitFor([this] {
            const auto pages = form.findChildren<SettingsPage*>();
            return std::all_of(pages.begin(), pages.end(),
                               [](const SettingsPage* page) { return page->isCreated(); });
        });
    }
};

// The control that a focusable widget belongs to: the editor inside a spin
// box hands its focus to the spin box.
QWidget* controlOf(QWidget* widget) {
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The name assistive technology reads for the control.
QString nameOf(QWidget* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The value the control holds, as assistive technology reads it. (Qt's
// table reports its name for every text, so a table has none here.)
QString valueOf(QWidget* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface || iface->role() == QAccessible::Table)
        return {};
    return iface->text(QAccessible::Value);
}

// The states a test looks at, in words: "checked" or "unchecked" for a box
// that can be ticked, and "disabled".
QString stateOf(QWidget* control) {
    const QAccessible::State state = QAccessible::queryAccessibleInterface(control)->state();
    QStringList words;
    if (state.checkable)
        words.append(state.checked ? u"checked"_s : u"unchecked"_s);
    if (state.disabled)
        words.append(u"disabled"_s);
    return words.join(u' ');
}

// Every control of window that can take the focus, hidden ones included
// (the in-cell lists of the grid show only while a cell is edited).
QList<QWidget*> focusableControls(QWidget* window) {
    QList<QWidget*> controls;
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() != window || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget* control = controlOf(widget);
        if (!controls.contains(control))
            controls.append(control);
    }
    return controls;
}

// What the program tells assistive technology about one control, in words,
// read as each event is sent: "value 0.50", "insert @0 '14400' (selected
// '14400')", "remove @5 '9600'", "caret", "text".
QObject* g_watched = nullptr;
QStringList g_told;
void recordTold(QAccessibleEvent* event) {
    if (!g_watched || event->object() != g_watched)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    switch (event->type()) {
    case QAccessible::ValueChanged:
        g_told << u"value "_s + iface->text(QAccessible::Value);
        break;
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        int start = 0, end = 0;
        if (text && text->selectionCount() > 0)
            text->selection(0, &start, &end);
        g_told << u"insert @%1 '%2' (selected '%3')"_s.arg(inserted->changePosition())
                      .arg(inserted->textInserted(), text ? text->text(start, end) : QString());
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        g_told << u"remove @%1 '%2'"_s.arg(removed->changePosition()).arg(removed->textRemoved());
        break;
    }
    case QAccessible::TextCaretMoved:
        g_told << u"caret"_s;
        break;
    case QAccessible::TextUpdated:
        g_told << u"text"_s;
        break;
    case QAccessible::TextSelectionChanged:
        g_told << u"selection"_s;
        break;
    case QAccessible::ObjectShow:
        g_told << u"show "_s + iface->text(QAccessible::Name);
        break;
    case QAccessible::Focus:
        g_told << u"focus "_s + (event->child() >= 0 && iface->child(event->child())
                                     ? iface->child(event->child())->text(QAccessible::Name)
                                     : iface->text(QAccessible::Name));
        break;
    default:
        break;
    }
}

// Records what assistive technology is told about control while action
// runs, with accessibility switched on as a screen reader switches it on.
QStringList toldAbout(QWidget* control, const std::function<void()>& action) {
    const ScreenReaderOn screenReader(recordTold);
    if (!screenReader.isOn())
        return {u"(no platform accessibility)"_s};
    const auto forget = qScopeGuard([] { g_watched = nullptr; });
    g_told.clear();
    g_watched = control;
    action();
    return g_told;
}

QString focusedControlName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? nameOf(controlOf(focus)) : u"(no focus)"_s;
}

} // namespace

void TestAccessibility::everyFocusableControlHasAName_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<QStringList>("among"); // controls the walk must meet
    QTest::newRow("main window") << false
                                 << QStringList{
                                        u"ButtonOpenConfig"_s,       u"StringGridIOConfig"_s,
                                        u"ComboBoxIODirection"_s,    u"ComboBoxDefault"_s,
                                        u"EditFTPPassword"_s,        u"SpinBoxQScopePort"_s,
                                        u"ComboBoxDuplex1"_s,        u"SpinBoxGainPlayer8"_s,
                                        u"ComboBoxDynCompLineIn2"_s, u"SpinBoxQFactorLowPass"_s};
    QTest::newRow("about window") << true << QStringList{u"ButtonClose"_s};
}

void TestAccessibility::everyFocusableControlHasAName() {
    QFETCH(bool, about);
    QFETCH(QStringList, among);
    BothWindows w;
    QWidget* window = about ? static_cast<QWidget*>(&w.about) : &w.form;
    QVERIFY(w.pagesReady());

    QStringList met, unnamed;
    for (QWidget* control : focusableControls(window)) {
        met.append(control->objectName());
        if (nameOf(control).trimmed().isEmpty())
            unnamed.append(control->objectName() + u" ("_s +
                           QString::fromLatin1(control->metaObject()->className()) + u')');
    }
    for (const QString& name : among)
        QVERIFY2(met.contains(name), qPrintable(name));
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name: "_s + unnamed.join(u", "_s)));
}

void TestAccessibility::controlsReadTheirNames_data() {
    QTest::addColumn<QString>("control"); // "Name", or "Frame/Name" inside a DSP frame
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role"); // QAccessible::Role
    QTest::addColumn<QString>("state");
    const auto row = [](const char* control, const QString& name, QAccessible::Role role,
                        const QString& state = {}) {
        QTest::newRow(control) << QString::fromLatin1(control) << name << int(role) << state;
    };
    using A = QAccessible;
    // The DSP page: named by what each control sets, since its captions are
    // painted.
    row("SpinBoxGainPlayer3", u"Player 3 gain (dB)"_s, A::SpinBox);
    row("CheckBoxMutePlayer5", u"Player 5 mute"_s, A::CheckBox, u"unchecked"_s);
    row("FrameMix1In4OutBus1In8/SpinBoxMixOut4", u"Mix bus 1 player 8 to output 4 (dB)"_s,
        A::SpinBox);
    row("SpinBoxDuckHold", u"Ducker hold (ms)"_s, A::SpinBox);
    row("FrameParamEQ3BandLineIn2/CheckBoxBypassEQ3", u"Line input 2 EQ band 3 bypass"_s,
        A::CheckBox, u"checked"_s);
    row("SpinBoxThresholdDynLineIn1", u"Line input 1 compressor threshold (dB)"_s, A::SpinBox);
    row("ComboBoxDynCompLineIn1", u"Line input 1 compression ratio"_s, A::ComboBox);
    row("CheckBoxMuteDuckerIn2", u"Line input 2 ducker mute"_s, A::CheckBox, u"unchecked"_s);
    row("FrameMix1In4OutBus2In5/SpinBoxMixOut3", u"Mix bus 2 input 5 to output 3 (dB)"_s,
        A::SpinBox);
    row("FrameLowPassHighPassOut4/SpinBoxFreqLowPass", u"Output 4 low-pass frequency"_s,
        A::SpinBox);
    row("FrameParamEQ3BandOut2/SpinBoxQFactorEQ1", u"Output 2 EQ band 1 Q factor"_s, A::SpinBox);
    row("SpinBoxGainOut1", u"Output 1 gain (dB)"_s, A::SpinBox);
    // The other pages: the setting, where the caption alone would repeat
    // on its page or a list would be read by its item.
    row("EditIPEthernet", u"Ethernet IP address"_s, A::EditableText);
    row("EditIPWifi", u"Wi-Fi IP address"_s, A::EditableText);
    row("EditSubnetWifi", u"Wi-Fi subnet"_s, A::EditableText);
    row("EditWifiSSID", u"Wi-Fi access point SSID"_s, A::EditableText);
    row("ComboBoxNICWifi", u"Wi-Fi network interface"_s, A::ComboBox);
    row("SpinBoxQScopePort", u"Q-Scope server port"_s, A::SpinBox);
    row("ComboBoxQScopeInterface", u"Q-Scope network interface"_s, A::ComboBox);
    row("ComboBoxBaud1", u"Serial 1 baud rate"_s, A::ComboBox, u"disabled"_s);
    row("CheckBoxSerialEnabled1", u"Serial 1 enabled"_s, A::CheckBox, u"unchecked"_s);
    row("CheckBoxSerialEnabled2", u"Serial 2 enabled"_s, A::CheckBox, u"unchecked"_s);
    row("CheckBoxUnloadPlayers", u"Unload audio player when file ends"_s, A::CheckBox,
        u"unchecked"_s);
    // Captions kept as names: the serial mode, the grid, the top bar.
    row("RadioButtonRS232", u"RS232"_s, A::RadioButton, u"checked"_s);
    row("StringGridIOConfig", u"Configure Digital I/O"_s, A::Table);
    row("ComboBoxIODirection", u"Input/Output"_s, A::ComboBox);
    row("ComboBoxDefault", u"Default"_s, A::ComboBox);
    row("btnAbout", u"About"_s, A::Button);
    // The pages, named by their tabs.
    row("TabItemSerial", u"Serial"_s, A::Pane);
    row("TabItemDSP", u"DSP"_s, A::Pane);
}

void TestAccessibility::controlsReadTheirNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, state);
    BothWindows w;
    QWidget* widget = probe::control(w.form, control);
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
    QCOMPARE(int(QAccessible::queryAccessibleInterface(widget)->role()), role);
    QCOMPARE(stateOf(widget), state);
}

void TestAccessibility::namesAreDistinctOnEveryPage_data() {
    QTest::addColumn<QString>("page");
    // The number of the page's controls that take the focus, where it is
    // known: each of the 189 DSP values.
    QTest::addColumn<int>("count");
    QTest::newRow("Digital IO") << u"TabItemDIO"_s << -1;
    QTest::newRow("Network") << u"TabItemNetwork"_s << -1;
    QTest::newRow("Q-Scope") << u"TabItemQScope"_s << -1;
    QTest::newRow("Serial") << u"TabItemSerial"_s << -1;
    QTest::newRow("DSP") << u"TabItemDSP"_s << 189;
    QTest::newRow("Misc") << u"TabItemMisc"_s << -1;
}

// Each control of a page is told apart from the others by its name, and
// no name is the value the control holds.
void TestAccessibility::namesAreDistinctOnEveryPage() {
    QFETCH(QString, page);
    QFETCH(int, count);
    BothWindows w;
    QVERIFY(w.pagesReady());
    const QWidget* pageWidget = w.find(page);
    QVERIFY(pageWidget);
    QHash<QString, QString> owner; // name -> first control met with it
    QStringList faults;
    int met = 0;
    for (QWidget* control : focusableControls(&w.form)) {
        if (!pageWidget->isAncestorOf(control))
            continue;
        ++met;
        const QString name = nameOf(control);
        const QString value = valueOf(control);
        if (owner.contains(name))
            faults.append(name + u" repeated ("_s + owner.value(name) + u')');
        if (!value.isEmpty() && name == value)
            faults.append(name + u" is the value of "_s + control->objectName());
        owner.insert(name, control->objectName());
    }
    QVERIFY(met > 0);
    if (count >= 0)
        QCOMPARE(met, count);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", "_s)));
}

void TestAccessibility::spinBoxesStepThroughTheValueInterface_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("set");    // put through the value interface
    QTest::addColumn<QString>("shown"); // what the box shows then
    QTest::newRow("port, one step up") << u"SpinBoxQScopePort"_s << 1.0 << 6523.0 << u"6523"_s;
    QTest::newRow("port, above the range")
        << u"SpinBoxQScopePort"_s << 1.0 << 70000.0 << u"65535"_s;
    QTest::newRow("gain, one step down") << u"SpinBoxGainPlayer1"_s << 0.5 << -0.5 << u"-0.50"_s;
    QTest::newRow("Q factor, off the grid")
        << u"FrameParamEQ3BandOut2/SpinBoxQFactorEQ1"_s << 0.1 << 2.537 << u"2.54"_s;
    QTest::newRow("ducker hold, below the range") << u"SpinBoxDuckHold"_s << 1.0 << -5.0 << u"0"_s;
}

// A client's Increase and Decrease move a spin box by its step, and a value
// set through the value interface follows the box's own rules.
void TestAccessibility::spinBoxesStepThroughTheValueInterface() {
    QFETCH(QString, control);
    QFETCH(double, step);
    QFETCH(double, set);
    QFETCH(QString, shown);
    BothWindows w;
    QWidget* box = probe::control(w.form, control);
    QVERIFY(box);
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(box)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumStepSize().toDouble(), step);
    value->setCurrentValue(set);
    QCOMPARE(valueOf(box), shown);
    QCOMPARE(value->currentValue().toDouble(), QLocale::c().toDouble(shown));
}

void TestAccessibility::textInterfacesAnswer_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("enabler"); // clicked first, to enable the control
    QTest::addColumn<QString>("shown");   // the text read at first
    QTest::addColumn<Qt::Key>("key");     // pressed in the control
    QTest::addColumn<QString>("then");    // the text read after the key
    QTest::addColumn<bool>("editable");   // text can be selected and edited
    QTest::addColumn<QString>("edited");  // put in as the whole text
    QTest::addColumn<QString>("result");  // the text read after the edit
    const auto row = [](const char* name, const QString& control, const QString& enabler,
                        const QString& shown, Qt::Key key, const QString& then,
                        const QString& edited = {}, const QString& result = {}) {
        QTest::newRow(name) << control << enabler << shown << key << then << !result.isEmpty()
                            << edited << result;
    };
    row("port", u"SpinBoxQScopePort"_s, {}, u"6522"_s, Qt::Key_Up, u"6523"_s, u"70001"_s,
        u"65535"_s);
    row("gain", u"SpinBoxGainPlayer2"_s, {}, u"0"_s, Qt::Key_Down, u"-0.50"_s, u"-3.456"_s,
        u"-3.46"_s);
    row("gain, not a number", u"SpinBoxGainPlayer2"_s, {}, u"0"_s, Qt::Key_Up, u"0.50"_s, u"loud"_s,
        u"0.50"_s);
    // An address field keeps only digits and dots, at most 15 of them.
    row("address field", u"EditIPEthernet"_s, {}, u"192.168.1.1"_s, Qt::Key_Backspace,
        u"192.168.1."_s, u"192.168.100.2x001"_s, u"192.168.100.200"_s);
    row("baud rate", u"ComboBoxBaud1"_s, u"CheckBoxSerialEnabled1"_s, u"9600"_s, Qt::Key_Down,
        u"14400"_s);
    row("compression ratio", u"ComboBoxDynCompLineIn1"_s, {}, u"1:1 (Bypass)"_s, Qt::Key_End,
        u"4:1"_s);
}

// Every text interface a spin box, a text field or a list announces answers:
// its text is what the control shows (a list's chosen item, its name staying
// what it sets), read whole, by count and by character, with no attributes in
// one run over all of it (a screen reader joins the runs to find the text it
// speaks); a field's or a spin box's whole text can be selected, a list's item
// reads as selected whole, and text put in through the interface follows the
// control's rule.
void TestAccessibility::textInterfacesAnswer() {
    QFETCH(QString, control);
    QFETCH(QString, enabler);
    QFETCH(QString, shown);
    QFETCH(Qt::Key, key);
    QFETCH(QString, then);
    QFETCH(bool, editable);
    QFETCH(QString, edited);
    QFETCH(QString, result);
    BothWindows w;
    QWidget* widget = probe::control(w.form, control);
    QVERIFY(widget);
    if (!enabler.isEmpty())
        QTest::mouseClick(probe::control(w.form, enabler), Qt::LeftButton);
    QVERIFY(widget->isEnabled());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    const QString name = nameOf(widget);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(bool(iface->editableTextInterface()), editable);
    // A list's item reads as selected only while the list has the focus:
    // Orca adds the selected text of the controls beside a field to what it
    // says of the field.
    if (!editable)
        QCOMPARE(text->selectionCount(), 0);
    QVERIFY(w.active());
    w.showPageOf(widget);
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());

    const auto reads = [&](const QString& expected) {
        const int count = text->characterCount();
        if (count != expected.size() || text->text(0, count) != expected ||
            text->text(0, -1) != expected || iface->text(QAccessible::Value) != expected)
            return false;
        int start = -1, end = -1;
        const QString last = text->textAtOffset(count - 1, QAccessible::CharBoundary, &start, &end);
        return last == expected.right(1) && start == count - 1 && end == count &&
               text->text(-5, count + 5) == expected && text->text(count, 0).isEmpty();
    };
    QVERIFY2(reads(shown), qPrintable(text->text(0, text->characterCount())));
    QTest::keyClick(widget, key);
    QVERIFY2(reads(then), qPrintable(text->text(0, text->characterCount())));
    QCOMPARE(nameOf(widget), name);

    int start = -1, end = -1;
    text->setSelection(0, 0, text->characterCount());
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(QPair(start, end), QPair(0, int(then.size())));
    // A spin box's selection can be taken away; a list's item stays selected.
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), editable ? 0 : 1);
    text->setCursorPosition(1);
    QCOMPARE(text->cursorPosition(), editable ? 1 : 0);
    text->characterRect(0);
    text->offsetAtPoint(widget->mapToGlobal(widget->rect().center()));
    for (int offset : {0, int(then.size()) - 1, int(then.size())}) {
        start = end = -1;
        QVERIFY(text->attributes(offset, &start, &end).isEmpty());
        QCOMPARE(QPair(start, end), QPair(0, int(then.size())));
    }

    if (editable) {
        iface->editableTextInterface()->replaceText(0, text->characterCount(), edited);
        QVERIFY2(reads(result), qPrintable(text->text(0, text->characterCount())));
    }
}

// A password is read as its length only: stars for its value, no characters
// through its text, while a client may still replace it (by the field's rule).
void TestAccessibility::passwordFieldsHideTheirCharacters() {
    BothWindows w;
    QWidget* field = probe::control(w.form, u"EditFTPPassword"_s);
    QVERIFY(field);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    QVERIFY(iface);
    QVERIFY(iface->state().passwordEdit);
    QCOMPARE(iface->text(QAccessible::Value), u"****"_s);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(0, 4), QString());
    int start = 0, end = 0;
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(QPair(start, end), QPair(-1, -1));
    QVERIFY(text->characterRect(0).isNull());

    iface->editableTextInterface()->replaceText(0, 4, u"s\u00e9cret\u4e00"_s);
    QCOMPARE(static_cast<QLineEdit*>(field)->text(), u"s\u00e9cret"_s);
    QCOMPARE(iface->text(QAccessible::Value), u"******"_s);
}

void TestAccessibility::notesAndDependenciesAreDescriptions_data() {
    QTest::addColumn<QString>("mode"); // the serial mode's button clicked first, if any
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");
    const auto row = [](const char* name, const QString& mode, const QString& control,
                        const QString& description) {
        QTest::newRow(name) << mode << control << description;
    };
    // A note beside a control.
    row("show name", {}, u"EditShowFileName"_s,
        u"This can be left blank. Last show to be run on the ZOL will be automatically set as "
        "the auto-load show."_s);
    row("unload players", {}, u"CheckBoxUnloadPlayers"_s,
        u"Unloads audio files when playback completes."_s);
    row("grid default list", {}, u"ComboBoxDefault"_s, u"Default value only applies to Outputs"_s);
    // A hint stays the description of a control without a note.
    row("Q-Scope port", {}, u"SpinBoxQScopePort"_s, u"Port of ZOLMON application"_s);
    // A port's box names the lists it makes available in the mode shown.
    const QString serial1 = u"Makes available: Serial 1 baud rate, Serial 1 data bits, Serial 1 "
                            "stop bits, Serial 1 parity"_s;
    const QString serial2 = u"Makes available: Serial 2 baud rate, Serial 2 data bits, Serial 2 "
                            "stop bits, Serial 2 parity"_s;
    row("serial 1 box, RS232", {}, u"CheckBoxSerialEnabled1"_s, serial1);
    row("serial 2 box, RS232", {}, u"CheckBoxSerialEnabled2"_s, serial2);
    row("serial 1 box, RS422", u"RadioButtonRS422"_s, u"CheckBoxSerialEnabled1"_s,
        u"Makes available: Serial 1 baud rate, Serial 1 data bits, Serial 1 stop bits, Serial 1 "
        "parity, Serial 1 duplex"_s);
    row("serial 2 box, RS422", u"RadioButtonRS422"_s, u"CheckBoxSerialEnabled2"_s, {});
    row("serial 2 box, back to RS232", u"RadioButtonRS232"_s, u"CheckBoxSerialEnabled2"_s, serial2);
}

// What a screen reader speaks with a control besides its name: the note the
// page shows beside it, or what a port's box makes available.
void TestAccessibility::notesAndDependenciesAreDescriptions() {
    QFETCH(QString, mode);
    QFETCH(QString, control);
    QFETCH(QString, description);
    BothWindows w;
    QVERIFY(w.pagesReady());
    if (!mode.isEmpty()) {
        // To a mode and, for the way back, away from it first.
        if (mode == u"RadioButtonRS232"_s)
            QTest::mouseClick(probe::control(w.form, u"RadioButtonRS422"_s), Qt::LeftButton);
        QTest::mouseClick(probe::control(w.form, mode), Qt::LeftButton);
        QVERIFY(qobject_cast<QAbstractButton*>(probe::control(w.form, mode))->isChecked());
    }
    QWidget* widget = probe::control(w.form, control);
    QVERIFY(widget);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description),
             description);
}

// Choosing a serial mode is followed by one notification of what the page
// now shows and hides; choosing the mode already chosen, showing the page
// again, or a mode Open sets, says nothing.
void TestAccessibility::choosingASerialModeIsAnnouncedOnce() {
    BothWindows w;
    QVERIFY(w.pagesReady());
    auto* notice = w.form.findChild<QWidget*>(u"SerialModeNotice"_s);
    QVERIFY(notice);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QWidget* rs422 = probe::control(w.form, u"RadioButtonRS422"_s);
    QWidget* rs232 = probe::control(w.form, u"RadioButtonRS232"_s);
    w.showPageOf(rs422);
    QVERIFY(w.active());
    const auto told = [&](const std::function<void()>& action) {
        return toldAbout(notice, [&] {
            action();
            QCoreApplication::processEvents();
        });
    };
    QCOMPARE(told([&] { QTest::mouseClick(rs422, Qt::LeftButton); }),
             QStringList{u"show Serial 2 hidden; Serial 1 duplex shown"_s});
    QCOMPARE(told([&] { QTest::mouseClick(rs422, Qt::LeftButton); }), QStringList{});
    rs422->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(rs422->hasFocus());
    QCOMPARE(told([&] { QTest::keyClick(rs422, Qt::Key_Left); }),
             QStringList{u"show Serial 1 duplex hidden; Serial 2 shown"_s});
    QVERIFY(rs232->hasFocus());
    // Not again when the page is shown again.
    QCOMPARE(told([&] {
                 w.showPage(u"TabItemMisc"_s);
                 w.showPageOf(rs422);
             }),
             QStringList{});

    QTemporaryDir dir;
    const QString file = dir.filePath(u"rs422.cfg"_s);
    QVERIFY(
        probe::writeBytes(file, probe::withLines(probe::defaultFile(), {u"Serial_Is_RS232=0"_s})));
    QCOMPARE(told([&] {
                 w.dialogs.answerNextFileDialog(file);
                 w.form.openSettings();
             }),
             QStringList{});
    QVERIFY(qobject_cast<QAbstractButton*>(rs422)->isChecked());
}

// Tabbing out of a field whose text is selected drops the selection without
// telling assistive technology, which would speak "Text unselected." as the
// next control is entered; entering a field still selects its text.
void TestAccessibility::leavingAFieldDropsItsSelectionQuietly() {
    BothWindows w;
    auto* field = qobject_cast<QLineEdit*>(probe::control(w.form, u"EditIPEthernet"_s));
    QVERIFY(field);
    w.showPageOf(field);
    QVERIFY(w.active());
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), u"192.168.1.1"_s);
    const QStringList heard = toldAbout(field, [&] { QTest::keyClick(field, Qt::Key_Tab); });
    QVERIFY(!field->hasFocus());
    QVERIFY(!field->hasSelectedText());
    QVERIFY2(!heard.contains(u"selection"_s), qPrintable(heard.join(u" | "_s)));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
    QCOMPARE(text->selectionCount(), 0);
    // Entering it again selects the text again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), u"192.168.1.1"_s);
}

// Opening a list tells of its current item as the focused item, after the
// list itself has been told focused: a screen reader says the item a user
// starts from.
void TestAccessibility::anOpenedListTellsItsCurrentItem() {
    BothWindows w;
    QVERIFY(w.pagesReady());
    auto* list = qobject_cast<QComboBox*>(probe::control(w.form, u"ComboBoxBaud1"_s));
    QVERIFY(list);
    QTest::mouseClick(probe::control(w.form, u"CheckBoxSerialEnabled1"_s), Qt::LeftButton);
    QVERIFY(w.active());
    w.showPageOf(list);
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // The interface is made as a screen reader meets the list.
    QVERIFY(QAccessible::queryAccessibleInterface(list));
    QAbstractItemView* view = list->view();
    toldAbout(view, [&] {
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(view->hasFocus());
        // Qt tells of the list's focus after that of its item, so a screen
        // reader's focus ends on the list ("List with 12 items."): the item
        // is told again, last.
        QTRY_VERIFY2(g_told.filter(QRegularExpression(u"^focus "_s)).size() >= 2 &&
                         g_told.last() == u"focus 9600"_s,
                     qPrintable(g_told.join(u" | "_s)));
    });
    list->hidePopup();
}

void TestAccessibility::listsAnnounceTheirNewItem_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("enabler"); // clicked first, to enable the control
    QTest::addColumn<int>("key");         // pressed in the closed list; 0: Open sets it
    QTest::addColumn<QStringList>("told");
    QTest::newRow("baud rate, Down")
        << u"ComboBoxBaud1"_s << u"CheckBoxSerialEnabled1"_s << int(Qt::Key_Down)
        << QStringList{u"insert @0 '14400' (selected '14400')"_s, u"remove @5 '9600'"_s};
    QTest::newRow("compression ratio, End")
        << u"ComboBoxDynCompLineIn1"_s << QString() << int(Qt::Key_End)
        << QStringList{u"insert @0 '4:1' (selected '4:1')"_s, u"remove @3 '1:1 (Bypass)'"_s};
    QTest::newRow("stop bits, Up at the first item")
        << u"ComboBoxStopBits1"_s << u"CheckBoxSerialEnabled1"_s << int(Qt::Key_Up)
        << QStringList{};
    QTest::newRow("baud rate, set by Open")
        << u"ComboBoxBaud1"_s << QString() << 0
        << QStringList{u"insert @0 '19200' (selected '')"_s, u"remove @5 '9600'"_s};
}

// A closed list whose item changes tells assistive technology of its new
// item as a change of its text: the new item put in whole at the start and,
// in the focused list, selected, then the old one taken away after it (a
// screen reader speaks an inserted text that is also the selection). Its
// name stays what it sets.
void TestAccessibility::listsAnnounceTheirNewItem() {
    QFETCH(QString, control);
    QFETCH(QString, enabler);
    QFETCH(int, key);
    QFETCH(QStringList, told);
    BothWindows w;
    QVERIFY(w.pagesReady());
    auto* list = qobject_cast<QComboBox*>(probe::control(w.form, control));
    QVERIFY(list);
    if (!enabler.isEmpty())
        QTest::mouseClick(probe::control(w.form, enabler), Qt::LeftButton);
    const QString name = nameOf(list);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"settings.cfg"_s);
    QVERIFY(
        probe::writeBytes(file, probe::withLines(probe::defaultFile(), {u"1Serial_Baud=19200"_s})));
    if (key) {
        QVERIFY(w.active());
        w.showPageOf(list);
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
    }
    const QStringList heard = toldAbout(list, [&] {
        if (key) {
            QTest::keyClick(list, Qt::Key(key));
        } else {
            w.dialogs.answerNextFileDialog(file);
            w.form.openSettings();
        }
    });
    QCOMPARE(heard.filter(QRegularExpression(u"^(insert|remove)"_s)), told);
    QCOMPARE(nameOf(list), name);
}

void TestAccessibility::spinBoxStepsAnnounceTheValueFirst_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("gain, Down from the start text")
        << u"SpinBoxGainPlayer1"_s << int(Qt::Key_Down) << u"-0.50"_s;
    QTest::newRow("gain, Up from the start text")
        << u"SpinBoxGainPlayer1"_s << int(Qt::Key_Up) << u"0.50"_s;
    QTest::newRow("port, Up") << u"SpinBoxQScopePort"_s << int(Qt::Key_Up) << u"6523"_s;
}

// A spin box stepped tells assistive technology of its new value before its
// field's text and cursor events, and the value then already reads as the
// new text: a screen reader speaks the value and takes what follows as told
// (Orca reads the field's newly selected text aloud otherwise).
void TestAccessibility::spinBoxStepsAnnounceTheValueFirst() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, value);
    BothWindows w;
    QWidget* box = probe::control(w.form, control);
    QVERIFY(box);
    w.showPageOf(box);
    QVERIFY(w.active());
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    const QStringList heard = toldAbout(box, [&] { QTest::keyClick(box, Qt::Key(key)); });
    QVERIFY2(!heard.isEmpty(), "the step told nothing");
    QCOMPARE(heard.first(), u"value "_s + value);
    // The field does tell of its new text, after the value.
    QVERIFY2(heard.indexOf(QRegularExpression(u"^(insert|remove|text|caret)"_s)) > 0,
             qPrintable(heard.join(u" | "_s)));
}

// The main window is announced as a window, by its title.
void TestAccessibility::theMainWindowIsAWindow() {
    BothWindows w;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&w.form);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), u"QELT ZOL Configurator"_s);
}

// The page tabs are six tabs, each named after its page, the current one
// focused while the tab bar has the focus (the page keys leave it there);
// a page reads as a panel named after its tab, its stack as layout only.
void TestAccessibility::pagesReadAsTheirTabs() {
    BothWindows w;
    QTabWidget* tabs = w.form.tabWidget();
    QTabBar* bar = tabs->tabBar();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* tab = list->child(i);
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), tabs->tabText(i));
        QCOMPARE(tab->parent(), list);
        QCOMPARE(list->indexOfChild(tab), i);
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(tabs->widget(i));
        QCOMPARE(page->role(), QAccessible::Pane);
        QCOMPARE(page->text(QAccessible::Name), tabs->tabText(i));
        QCOMPARE(page->parent()->role(), QAccessible::Client);
    }

    // The window tells the page shown, which a screen reader reads with it
    // as the window opens, before anything has the focus.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w.form);
    QCOMPARE(window->text(QAccessible::Description), u"Digital IO page"_s);

    w.form.findChild<QWidget*>(u"ButtonOpenConfig"_s)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->currentIndex(), 1);
    QVERIFY(list->child(1)->state().focused && list->child(1)->state().selected);
    QVERIFY(!list->child(0)->state().focused);
    QCOMPARE(list->text(QAccessible::Name), u"Network"_s);
    QCOMPARE(window->text(QAccessible::Description), u"Network page"_s);
    list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs->currentIndex(), 3);
}

void TestAccessibility::tabWalksTheDspPageStripByStrip_data() {
    QTest::addColumn<QString>("start");     // panel path of the first control
    QTest::addColumn<QStringList>("stops"); // names met with each Tab
    QTest::newRow("player strip") << u"SpinBoxGainPlayer1"_s
                                  << QStringList{u"Player 1 mute"_s,
                                                 u"Mix bus 1 player 1 to output 1 (dB)"_s,
                                                 u"Mix bus 1 player 1 to output 2 (dB)"_s,
                                                 u"Mix bus 1 player 1 to output 3 (dB)"_s,
                                                 u"Mix bus 1 player 1 to output 4 (dB)"_s,
                                                 u"Player 2 gain (dB)"_s};
    QTest::newRow("last player to ducker to line input")
        << u"FrameMix1In4OutBus1In8/SpinBoxMixOut4"_s
        << QStringList{u"Ducker threshold (dB)"_s,
                       u"Ducker value (dB)"_s,
                       u"Ducker hold (ms)"_s,
                       u"Line input 1 gain (dB)"_s,
                       u"Line input 1 EQ band 1 bypass"_s,
                       u"Line input 1 EQ band 1 boost (dB)"_s,
                       u"Line input 1 EQ band 1 frequency"_s,
                       u"Line input 1 EQ band 1 Q factor"_s,
                       u"Line input 1 EQ band 2 bypass"_s};
    QTest::newRow("line input dynamics and mutes")
        << u"FrameParamEQ3BandLineIn1/SpinBoxQFactorEQ3"_s
        << QStringList{u"Line input 1 compressor threshold (dB)"_s,
                       u"Line input 1 compression ratio"_s, u"Line input 1 mute"_s,
                       u"Line input 1 ducker mute"_s, u"Line input 2 gain (dB)"_s};
    QTest::newRow("line input 2 to mix bus 2")
        << u"CheckBoxMuteLineIn2"_s
        << QStringList{u"Line input 2 ducker mute"_s, u"Mix bus 2 input 1 to output 1 (dB)"_s,
                       u"Mix bus 2 input 1 to output 2 (dB)"_s};
    QTest::newRow("output strip") << u"FrameMix1In4OutBus2In6/SpinBoxMixOut4"_s
                                  << QStringList{u"Output 1 high-pass bypass"_s,
                                                 u"Output 1 high-pass frequency"_s,
                                                 u"Output 1 high-pass Q factor"_s,
                                                 u"Output 1 low-pass bypass"_s,
                                                 u"Output 1 low-pass frequency"_s,
                                                 u"Output 1 low-pass Q factor"_s,
                                                 u"Output 1 EQ band 1 bypass"_s};
    QTest::newRow("end of an output strip")
        << u"FrameParamEQ3BandOut1/SpinBoxQFactorEQ3"_s
        << QStringList{u"Output 1 gain (dB)"_s, u"Output 1 mute"_s, u"Output 2 high-pass bypass"_s};
    QTest::newRow("last control wraps to the top bar")
        << u"CheckBoxMuteOut4"_s << QStringList{u"Open..."_s};
}

void TestAccessibility::tabWalksTheDspPageStripByStrip() {
    QFETCH(QString, start);
    QFETCH(QStringList, stops);
    BothWindows w;
    QVERIFY(w.active());
    w.showPage(u"TabItemDSP"_s);
    QWidget* first = probe::control(w.form, start);
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(hasFocusIn(first));

    QStringList met;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        met.append(focusedControlName());
    }
    QCOMPARE(met, stops);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
