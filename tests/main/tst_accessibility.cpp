#include "AboutDialog.h"
#include "DspPanel.h"
#include "SettingsProbe.h"
#include "SettingsPage.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QScrollArea>

#include <algorithm>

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
    void dspNamesAreDistinct();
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
    if (!iface)
        return {};
    const QString name = iface->text(QAccessible::Name);
#ifdef Q_OS_UNIX
    // On X11 and Wayland a list reports the item it shows as its name; the
    // bridge announces it by the label it is labelled by, so that is the
    // name a screen reader reads (the list's own accessible name is not).
    if (iface->role() == QAccessible::ComboBox) {
        const auto labels = iface->relations(QAccessible::Label);
        for (const auto& [label, relation] : labels) {
            if (label->role() == QAccessible::StaticText)
                return label->text(QAccessible::Name);
        }
        return {};
    }
#endif
    return name;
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
    const auto row = [](const char* control, const QString& name) {
        QTest::newRow(control) << QString::fromLatin1(control) << name;
    };
    row("SpinBoxGainPlayer3", u"Player 3 gain (dB)"_s);
    row("CheckBoxMutePlayer5", u"Player 5 mute"_s);
    row("FrameMix1In4OutBus1In8/SpinBoxMixOut4", u"Mix bus 1 player 8 to output 4 (dB)"_s);
    row("SpinBoxDuckHold", u"Ducker hold (ms)"_s);
    row("FrameParamEQ3BandLineIn2/CheckBoxBypassEQ3", u"Line input 2 EQ band 3 bypass"_s);
    row("SpinBoxThresholdDynLineIn1", u"Line input 1 compressor threshold (dB)"_s);
    row("ComboBoxDynCompLineIn1", u"Line input 1 compression ratio"_s);
    row("CheckBoxMuteDuckerIn2", u"Line input 2 ducker mute"_s);
    row("FrameMix1In4OutBus2In5/SpinBoxMixOut3", u"Mix bus 2 input 5 to output 3 (dB)"_s);
    row("FrameLowPassHighPassOut4/SpinBoxFreqLowPass", u"Output 4 low-pass frequency"_s);
    row("FrameParamEQ3BandOut2/SpinBoxQFactorEQ1", u"Output 2 EQ band 1 Q factor"_s);
    row("SpinBoxGainOut1", u"Output 1 gain (dB)"_s);
    // Main window: the caption beside the field, or the grid's heading.
    row("EditIPWifi", u"IP Address:"_s);
    row("ComboBoxNICWifi", u"Tavorin Network Interface #:"_s);
    row("SpinBoxQScopePort", u"Server Port:"_s);
    row("StringGridIOConfig", u"Configure Digital I/O"_s);
    row("ComboBoxIODirection", u"Input/Output"_s);
    row("ComboBoxDefault", u"Default"_s);
    row("CheckBoxSerialEnabled2", u"Enabled"_s);
    row("btnAbout", u"About"_s);
}

void TestAccessibility::controlsReadTheirNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    BothWindows w;
    QWidget* widget = probe::control(w.form, control);
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
}

// Each of the 189 DSP values is told apart from the others by its name.
void TestAccessibility::dspNamesAreDistinct() {
    BothWindows w;
    QVERIFY(w.pagesReady());
    const auto* scroll = w.find<QScrollArea>(u"ScrollBoxDSP"_s);
    QVERIFY(scroll);
    QHash<QString, QString> owner; // name -> first control met with it
    QStringList repeated;
    int count = 0;
    for (QWidget* control : focusableControls(&w.form)) {
        if (!scroll->widget()->isAncestorOf(control))
            continue;
        ++count;
        const QString name = nameOf(control);
        if (owner.contains(name))
            repeated.append(name);
        owner.insert(name, control->objectName());
    }
    QCOMPARE(count, 189);
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(u", "_s)));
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
