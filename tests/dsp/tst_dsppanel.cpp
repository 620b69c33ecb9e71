// The DSP panel as the Open and Save commands and the user meet it: controls
// found by name, their start values, ranges and steps, independence of the
// controls, and hosting in a scroll area.
#include "DspFrame.h"
#include "DspPanel.h"
#include "ScaledCheckBox.h"
#include "SettingsBinding.h"
#include "ValueSpinBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The number is appended without padding, so 3 gives SpinBoxGainPlayer3. The prefix must be
// null-terminated, as literals are, because fromUtf16() reads up to the terminator.
QString indexed(const char16_t* prefix, int n) {
    return QString::fromUtf16(prefix) + QString::number(n);
}

// Names of the panel's own editable controls, with what each one shows
// before any file is opened.
QList<std::pair<QString, QString>> panelLevelStart() {
    // Makes 37 entries: 2 for each of 8 players, 5 for each of 2 line inputs, 3 for the ducker and
    // 2 for each of 4 outputs.
    QList<std::pair<QString, QString>> list;
    for (int n = 1; n <= 8; ++n) {
        list.append({indexed(u"SpinBoxGainPlayer", n), u"0"_s});
        list.append({indexed(u"CheckBoxMutePlayer", n), u"unchecked"_s});
    }
    for (int n = 1; n <= 2; ++n) {
        list.append({indexed(u"SpinBoxGainLineIn", n), u"0"_s});
        list.append({indexed(u"SpinBoxThresholdDynLineIn", n), u"-40.00"_s});
        list.append({indexed(u"ComboBoxDynCompLineIn", n), u"1:1 (Bypass)"_s});
        list.append({indexed(u"CheckBoxMuteLineIn", n), u"unchecked"_s});
        list.append({indexed(u"CheckBoxMuteDuckerIn", n), u"unchecked"_s});
    }
    list.append({u"SpinBoxDuckThreshold"_s, u"-20.00"_s});
    list.append({u"SpinBoxDuckValue"_s, u"-80.00"_s});
    list.append({u"SpinBoxDuckHold"_s, u"0"_s});
    for (int n = 1; n <= 4; ++n) {
        list.append({indexed(u"SpinBoxGainOut", n), u"0"_s});
        list.append({indexed(u"CheckBoxMuteOut", n), u"unchecked"_s});
    }
    return list;
}

// The frame instances by name and their kind.
QList<std::pair<QString, QString>> frameInstances() {
    // Makes 24 instances: 14 mix rows, 6 equalisers and 4 filters. The kind is the exact class
    // name, since findsEveryPanelName() hands it to inherits(); frameStart() also picks the inner
    // controls by it.
    QList<std::pair<QString, QString>> list;
    for (int n = 1; n <= 8; ++n)
        list.append({indexed(u"FrameMix1In4OutBus1In", n), u"Mix1In4OutFrame"_s});
    for (int n = 1; n <= 6; ++n)
        list.append({indexed(u"FrameMix1In4OutBus2In", n), u"Mix1In4OutFrame"_s});
    for (int n = 1; n <= 2; ++n)
        list.append({indexed(u"FrameParamEQ3BandLineIn", n), u"ParamEq3BandFrame"_s});
    for (int n = 1; n <= 4; ++n) {
        list.append({indexed(u"FrameParamEQ3BandOut", n), u"ParamEq3BandFrame"_s});
        list.append({indexed(u"FrameLowPassHighPassOut", n), u"LowPassHighPassFrame"_s});
    }
    return list;
}

// Every value inside the frame instances, as "instance/control", with what
// it shows before any file is opened: the panel checks every bypass box.
QList<std::pair<QString, QString>> frameStart() {
    // A path such as FrameMix1In4OutBus2In3/SpinBoxMixOut4 is taken apart again by find(). 14 mix
    // rows of 4 fields, 6 equalisers of 12 controls and 4 filters of 6 make 152 entries.
    QList<std::pair<QString, QString>> list;
    for (const auto& [frame, kind] : frameInstances()) {
        const QString at = frame + u'/';
        if (kind == u"Mix1In4OutFrame") {
            for (int j = 1; j <= 4; ++j)
                list.append({at + indexed(u"SpinBoxMixOut", j), u"0"_s});
        } else if (kind == u"ParamEq3BandFrame") {
            for (int b = 1; b <= 3; ++b) {
                list.append({at + indexed(u"CheckBoxBypassEQ", b), u"checked"_s});
                list.append({at + indexed(u"SpinBoxBoostEQ", b), u"0"_s});
                list.append({at + indexed(u"SpinBoxFreqEQ", b), u"1000"_s});
                list.append({at + indexed(u"SpinBoxQFactorEQ", b), u"0.10"_s});
            }
        } else {
            // This branch takes every kind not named above, so a new kind in frameInstances()
            // needs a branch of its own before it.
            for (const char16_t* pass : {u"HighPass", u"LowPass"}) {
                list.append({at + u"CheckBoxBypass"_s + QString::fromUtf16(pass), u"checked"_s});
                list.append({at + u"SpinBoxFreq"_s + QString::fromUtf16(pass), u"1000"_s});
                list.append({at + u"SpinBoxQFactor"_s + QString::fromUtf16(pass), u"0.10"_s});
            }
        }
    }
    return list;
}

// Every editable value of the page.
QList<std::pair<QString, QString>> allStart() {
    // Gives 189 entries, 37 of the panel and 152 of the frames. Several tests and snapshot() draw
    // on this list, so a control left out here escapes all of them.
    return panelLevelStart() + frameStart();
}

// What a control shows, as the Save command reads it.
QString shown(QWidget* control) {
    // The casts are tried in turn. A null pointer fails each of them, so a control that was not
    // found ends at "?" like one of an unknown type, and no expected text equals that.
    if (auto* box = qobject_cast<ValueSpinBox*>(control))
        return box->text();
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    return QStringLiteral("?");
}

} // namespace

// init() builds and binds a new panel for each row and cleanup() deletes it, so a row may change
// values freely. The _data slots run before init(), when m_panel is empty, and must not use it;
// their tables therefore come from the literal lists above. Tests reach a control through find()
// or component() and mostly compare the text it shows.
class TestDspPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first panel is built. Values are compared as text with a decimal
    // point, as in "-40.00", so the locale must be fixed before a field formats its value.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The panel as the window has it: its lines bound, which sets each
    // control's rule and start value.
    void init() {
        m_panel = std::make_unique<DspPanel>();
        m_binding.bindDspPanel(*m_panel);
    }
    // A test that has handed the panel to a scroll area leaves the pointer empty, and reset() then
    // does nothing.
    void cleanup() { m_panel.reset(); }

    void startState_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        for (const auto& [name, expected] : allStart())
            QTest::newRow(qPrintable(name)) << name << expected;
    }
    void startState() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QWidget* control = find(name);
        QVERIFY(control);
        QCOMPARE(shown(control), expected);
    }

    void ratioListsHoldExactlyThreeRatios() {
        for (int n = 1; n <= 2; ++n) {
            auto* list = qobject_cast<QComboBox*>(find(indexed(u"ComboBoxDynCompLineIn", n)));
            QVERIFY(list);
            // In a list that is not editable, currentText() can only be one of the items checked
            // below.
            QVERIFY(!list->isEditable());
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->itemText(0), QStringLiteral("1:1 (Bypass)"));
            QCOMPARE(list->itemText(1), QStringLiteral("2:1"));
            QCOMPARE(list->itemText(2), QStringLiteral("4:1"));
            QCOMPARE(list->currentIndex(), 0);
        }
    }

    // A look-up finds the control of that name, on the panel, of its kind.
    void findsEveryPanelName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        for (const auto& [name, start] : panelLevelStart()) {
            // The class follows from the prefix. Anything else counts as a QComboBox, which fits
            // because panelLevelStart() uses only these three prefixes.
            const char* kind = name.startsWith(u"SpinBox")    ? "ValueSpinBox"
                               : name.startsWith(u"CheckBox") ? "ScaledCheckBox"
                                                              : "QComboBox";
            QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(kind);
        }
        for (const auto& [name, kind] : frameInstances())
            QTest::newRow(qPrintable(name)) << name << kind;
        // These three frames show no value, so the start lists do not hold them and they are added
        // by hand. With 37 controls and 24 frame instances the table has 64 rows.
        QTest::newRow("PanelDucker") << QStringLiteral("PanelDucker") << QStringLiteral("QFrame");
        for (int n = 1; n <= 2; ++n)
            QTest::newRow(qPrintable(indexed(u"PanelCompLineIn", n)))
                << indexed(u"PanelCompLineIn", n) << QStringLiteral("QFrame");
    }
    void findsEveryPanelName() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QWidget* control = m_panel->component(name);
        QVERIFY(control);
        QCOMPARE(control->objectName(), name);
        // inherits() compares class names and also accepts subclasses, so a widget derived from
        // QFrame would pass as "QFrame".
        QVERIFY(control->inherits(kind.toLatin1().constData()));
        QVERIFY(m_panel->isAncestorOf(control));
    }

    // Names outside the panel's ranges, and the inner names of its frames,
    // find nothing.
    void findsNothing_data() {
        QTest::addColumn<QString>("name");
        // Numbered names are tried with an index next to their valid range: players end at 8, line
        // inputs at 2, outputs at 4, the rows of bus 1 at 8 and of bus 2 at 6. SpinBoxGainPlayer01
        // must fail although 01 reads as 1. Inner names such as SpinBoxMixOut1 exist once per
        // frame, so without an instance they would be ambiguous.
        for (const char16_t* name : {u"SpinBoxGainPlayer9",
                                     u"SpinBoxGainPlayer0",
                                     u"SpinBoxGainPlayer01",
                                     u"CheckBoxMutePlayer9",
                                     u"SpinBoxGainLineIn3",
                                     u"SpinBoxGainLineIn0",
                                     u"SpinBoxThresholdDynLineIn3",
                                     u"ComboBoxDynCompLineIn3",
                                     u"CheckBoxMuteLineIn3",
                                     u"CheckBoxMuteDuckerIn0",
                                     u"CheckBoxMuteDuckerIn3",
                                     u"SpinBoxGainOut0",
                                     u"SpinBoxGainOut5",
                                     u"CheckBoxMuteOut5",
                                     u"FrameMix1In4OutBus1In0",
                                     u"FrameMix1In4OutBus1In9",
                                     u"FrameMix1In4OutBus2In7",
                                     u"FrameParamEQ3BandLineIn3",
                                     u"FrameParamEQ3BandOut5",
                                     u"FrameLowPassHighPassOut5",
                                     u"SpinBoxMixOut1",
                                     u"CheckBoxBypassEQ1",
                                     u"SpinBoxFreqEQ2",
                                     u"SpinBoxQFactorEQ3",
                                     u"SpinBoxBoostEQ1",
                                     u"CheckBoxBypassHighPass",
                                     u"SpinBoxFreqLowPass",
                                     u"PanelEQ1",
                                     u"PanelHighPass",
                                     u"FormDSPConfig",
                                     u""})
            QTest::newRow(qPrintable(QString::fromUtf16(name))) << QString::fromUtf16(name);
    }
    void findsNothing() {
        QFETCH(QString, name);
        QCOMPARE(m_panel->component(name), nullptr);
    }

    // Text put into a field as the Open command does, and what it shows then.
    void ranges_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The tag is a separate argument because one field can fill several rows, as
        // SpinBoxDuckHold does, and its name alone would not tell them apart.
        auto row = [](const char* tag, const char16_t* name, const char16_t* text,
                      const char16_t* expected) {
            QTest::newRow(tag) << QString::fromUtf16(name) << QString::fromUtf16(text)
                               << QString::fromUtf16(expected);
        };
        // 30 lies above the maximum of 24 and shows as 24.00: a number out of range is moved to
        // the nearest limit, not refused.
        row("player gain max", u"SpinBoxGainPlayer3", u"30", u"24.00");
        row("player gain min", u"SpinBoxGainPlayer8", u"-120", u"-100.00");
        row("player gain in range", u"SpinBoxGainPlayer1", u"-12.346", u"-12.35");
        row("line gain max", u"SpinBoxGainLineIn1", u"30", u"24.00");
        row("line gain min", u"SpinBoxGainLineIn2", u"-120", u"-100.00");
        row("output gain max", u"SpinBoxGainOut1", u"30", u"24.00");
        row("output gain min", u"SpinBoxGainOut4", u"-120", u"-100.00");
        row("comp threshold max", u"SpinBoxThresholdDynLineIn1", u"0", u"-1.00");
        row("comp threshold min", u"SpinBoxThresholdDynLineIn2", u"-95", u"-89.00");
        row("duck threshold max", u"SpinBoxDuckThreshold", u"5", u"0.00");
        row("duck threshold min", u"SpinBoxDuckThreshold", u"-81", u"-80.00");
        row("duck value max", u"SpinBoxDuckValue", u"3", u"0.00");
        row("duck value in range", u"SpinBoxDuckValue", u"-35.5", u"-35.50");
        // An empty text gives the minimum. This field also starts at -80, so the rule shows more
        // clearly in "boost empty" below, where the start is 0 and the result -20.00.
        row("duck value empty", u"SpinBoxDuckValue", u"", u"-80.00");
        row("hold max", u"SpinBoxDuckHold", u"2500", u"2000");
        // The field has no decimals, and a half goes to the even neighbour: 12.5 to 12, 13.5 to
        // 14. Always rounding halves up would give 13 in the first row, so it takes both rows to
        // pin the rule.
        row("hold rounds half to even down", u"SpinBoxDuckHold", u"12.5", u"12");
        row("hold rounds half to even up", u"SpinBoxDuckHold", u"13.5", u"14");
        row("hold min", u"SpinBoxDuckHold", u"-3", u"0");
        // A text that is no number keeps the value the field had, here the start value; treated
        // like an empty text it would give the minimum, -89.00.
        row("not a number", u"SpinBoxThresholdDynLineIn1", u"loud", u"-40.00");
        // The upper limit of a send depends on its row. On bus 1 the rows of players 1 and 7 stop
        // at 6, those of players 6 and 8 at 24. So a text of 10 becomes 6.00 for player 1 but
        // stays 10.00 for player 6.
        row("send of player 1", u"FrameMix1In4OutBus1In1/SpinBoxMixOut1", u"10", u"6.00");
        row("send of player 7", u"FrameMix1In4OutBus1In7/SpinBoxMixOut2", u"10", u"6.00");
        row("send of player 6, output 1", u"FrameMix1In4OutBus1In6/SpinBoxMixOut1", u"10",
            u"10.00");
        row("send of player 6, output 4", u"FrameMix1In4OutBus1In6/SpinBoxMixOut4", u"30",
            u"24.00");
        row("send of player 8, output 2", u"FrameMix1In4OutBus1In8/SpinBoxMixOut2", u"24",
            u"24.00");
        row("send of player 8, output 3", u"FrameMix1In4OutBus1In8/SpinBoxMixOut3", u"-120",
            u"-100.00");
        // Input 6 stops at 6 on this bus, although row 6 of bus 1 goes up to 24: the limit goes
        // with bus and row together, not with the row number.
        row("send of mix bus 2 input 6", u"FrameMix1In4OutBus2In6/SpinBoxMixOut4", u"10", u"6.00");
        row("send of mix bus 2 input 5", u"FrameMix1In4OutBus2In5/SpinBoxMixOut2", u"24", u"6.00");
        row("send of mix bus 2 input 1", u"FrameMix1In4OutBus2In1/SpinBoxMixOut1", u"-120",
            u"-100.00");
        row("boost max", u"FrameParamEQ3BandLineIn1/SpinBoxBoostEQ1", u"25", u"20.00");
        row("boost min", u"FrameParamEQ3BandOut3/SpinBoxBoostEQ3", u"-25", u"-20.00");
        row("boost rounds", u"FrameParamEQ3BandOut1/SpinBoxBoostEQ2", u"3.456", u"3.46");
        row("freq half to even down", u"FrameParamEQ3BandLineIn2/SpinBoxFreqEQ2", u"1234.5",
            u"1234");
        row("freq half to even up", u"FrameParamEQ3BandOut2/SpinBoxFreqEQ3", u"1235.5", u"1236");
        row("freq rounds", u"FrameLowPassHighPassOut2/SpinBoxFreqHighPass", u"1234.6", u"1235");
        row("freq max", u"FrameLowPassHighPassOut1/SpinBoxFreqHighPass", u"96001", u"96000");
        row("freq min", u"FrameLowPassHighPassOut4/SpinBoxFreqLowPass", u"-5", u"0");
        row("Q min", u"FrameParamEQ3BandOut4/SpinBoxQFactorEQ1", u"0", u"0.10");
        row("Q empty", u"FrameParamEQ3BandLineIn1/SpinBoxQFactorEQ3", u"", u"0.10");
        row("Q max", u"FrameLowPassHighPassOut2/SpinBoxQFactorLowPass", u"25", u"20.00");
        // 0.05 fits into two decimals, so it is the minimum of 0.10 that changes it and not the
        // rounding.
        row("filter Q min", u"FrameLowPassHighPassOut3/SpinBoxQFactorHighPass", u"0.05", u"0.10");
        row("boost empty", u"FrameParamEQ3BandLineIn2/SpinBoxBoostEQ1", u"", u"-20.00");
        row("eq freq empty", u"FrameParamEQ3BandOut1/SpinBoxFreqEQ1", u"", u"0");
        row("eq freq max", u"FrameParamEQ3BandOut4/SpinBoxFreqEQ2", u"96001", u"96000");
        row("eq Q max", u"FrameParamEQ3BandLineIn2/SpinBoxQFactorEQ3", u"21", u"20.00");
        row("eq Q not a number", u"FrameParamEQ3BandOut2/SpinBoxQFactorEQ3", u"Q", u"0.10");
        row("filter Q rounds", u"FrameLowPassHighPassOut1/SpinBoxQFactorLowPass", u"1.234",
            u"1.23");
        row("send empty", u"FrameMix1In4OutBus1In2/SpinBoxMixOut2", u"", u"-100.00");
        // A send that still shows its starting "0" keeps it for a text that
        // is no number.
        row("send not a number", u"FrameMix1In4OutBus2In4/SpinBoxMixOut3", u"-", u"0");
    }
    void ranges() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        auto* box = qobject_cast<ValueSpinBox*>(find(name));
        QVERIFY(box);
        box->setText(text);
        QCOMPARE(box->text(), expected);
    }

    // One step up from the start, and one step down, as the step buttons do.
    void steps_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        auto row = [](const char16_t* name, const char16_t* up, const char16_t* down) {
            QTest::newRow(qPrintable(QString::fromUtf16(name)))
                << QString::fromUtf16(name) << QString::fromUtf16(up) << QString::fromUtf16(down);
        };
        row(u"SpinBoxGainPlayer2", u"0.50", u"-0.50");
        row(u"SpinBoxGainLineIn1", u"0.50", u"-0.50");
        row(u"SpinBoxGainOut3", u"0.50", u"-0.50");
        row(u"SpinBoxThresholdDynLineIn2", u"-39.00", u"-41.00");
        row(u"SpinBoxDuckThreshold", u"-19.00", u"-21.00");
        // The start is also the minimum, so the field goes from -80 to -79, back to -80 and stays
        // there on the second step down. The hold time and the Q factors do the same at 0 and
        // 0.10.
        row(u"SpinBoxDuckValue", u"-79.00", u"-80.00");
        row(u"SpinBoxDuckHold", u"1", u"0");
        row(u"FrameMix1In4OutBus1In1/SpinBoxMixOut1", u"0.50", u"-0.50");
        row(u"FrameMix1In4OutBus1In6/SpinBoxMixOut2", u"0.50", u"-0.50");
        row(u"FrameMix1In4OutBus2In3/SpinBoxMixOut4", u"0.50", u"-0.50");
        row(u"FrameParamEQ3BandOut1/SpinBoxBoostEQ2", u"1.00", u"-1.00");
        row(u"FrameParamEQ3BandLineIn2/SpinBoxFreqEQ1", u"1001", u"999");
        row(u"FrameParamEQ3BandOut3/SpinBoxQFactorEQ3", u"0.20", u"0.10");
        row(u"FrameLowPassHighPassOut4/SpinBoxFreqLowPass", u"1001", u"999");
        row(u"FrameLowPassHighPassOut1/SpinBoxQFactorHighPass", u"0.20", u"0.10");
    }
    void steps() {
        QFETCH(QString, name);
        QFETCH(QString, up);
        QFETCH(QString, down);
        auto* box = qobject_cast<ValueSpinBox*>(find(name));
        QVERIFY(box);
        box->stepUp();
        QCOMPARE(box->text(), up);
        // The first step down only undoes the step up; the second leads below the start, unless a
        // limit holds it. A frequency goes through 1001, 1000 and 999.
        box->stepDown();
        box->stepDown();
        QCOMPARE(box->text(), down);
    }

    // Two instances of one frame hold their own controls and values.
    void frameInstancesAreIndependent_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("inner");
        QTest::newRow("mix rows") << u"FrameMix1In4OutBus2In6"_s << u"FrameMix1In4OutBus2In5"_s
                                  << u"SpinBoxMixOut1"_s;
        // Both instance names end in 6 and the inner name is the same, so only the bus part tells
        // the two fields apart.
        QTest::newRow("mix rows of two buses")
            << u"FrameMix1In4OutBus1In6"_s << u"FrameMix1In4OutBus2In6"_s << u"SpinBoxMixOut4"_s;
        QTest::newRow("equalisers")
            << u"FrameParamEQ3BandLineIn1"_s << u"FrameParamEQ3BandOut1"_s << u"SpinBoxFreqEQ2"_s;
        QTest::newRow("filters") << u"FrameLowPassHighPassOut1"_s << u"FrameLowPassHighPassOut2"_s
                                 << u"SpinBoxQFactorLowPass"_s;
    }
    void frameInstancesAreIndependent() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, inner);
        auto* a = qobject_cast<ValueSpinBox*>(find(first + u'/' + inner));
        auto* b = qobject_cast<ValueSpinBox*>(find(second + u'/' + inner));
        QVERIFY(a && b && a != b);
        QVERIFY(find(first)->isAncestorOf(a));
        QVERIFY(find(second)->isAncestorOf(b));
        const QString untouched = b->text();
        // 3 is in range for each field in the table and differs from the start values 0, 1000 and
        // 0.10, so the text has to change.
        a->setText(u"3"_s);
        QVERIFY(a->text() != untouched);
        QCOMPARE(b->text(), untouched);
        b->setText(u"5"_s);
        QVERIFY(a->text() != b->text());
    }

    // A field typed into by the user takes the value rule when it is left.
    void typedValueIsBoundedWhenCommitted() {
        QScrollArea area;
        area.resize(800, 600);
        // setWidget() makes the scroll area the owner, so the unique_ptr has to give the panel up
        // or it would be deleted twice. From here on m_panel is empty and find() cannot be used,
        // hence the calls on panel itself.
        DspPanel* panel = m_panel.release();
        area.setWidget(panel);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto* box = qobject_cast<ValueSpinBox*>(panel->component(u"SpinBoxGainPlayer3"_s));
        QVERIFY(box);
        box->setFocus();
        // Focus can arrive later through the event loop, which the QTRY macros keep running while
        // they wait.
        QTRY_VERIFY(box->hasFocus());
        QLineEdit* edit = box->findChild<QLineEdit*>();
        // With everything selected, the typed 30 replaces the starting "0" instead of being added
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, u"30"_s);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(box->text(), u"24.00"_s);
    }

    // Each editable control carries its own accessible name, since its
    // caption is painted and cannot serve as its buddy.
    void accessibleNamesAreDistinct() {
        // Holds the names met so far, so a repeated one fails at its second use. Inner names recur
        // between instances, SpinBoxMixOut1 in 14 mix rows, so an accessible name must also tell
        // the instance.
        QSet<QString> seen;
        for (const auto& [name, start] : allStart()) {
            const QString accessible = find(name)->accessibleName();
            QVERIFY2(!accessible.isEmpty(), qPrintable(name));
            QVERIFY2(!seen.contains(accessible), qPrintable(accessible));
            seen.insert(accessible);
        }
        QCOMPARE(find(u"SpinBoxGainPlayer3"_s)->accessibleName(), u"Player 3 gain (dB)"_s);
        QCOMPARE(find(u"SpinBoxDuckHold"_s)->accessibleName(), u"Ducker hold (ms)"_s);
        QCOMPARE(find(u"FrameParamEQ3BandOut2/SpinBoxQFactorEQ1"_s)->accessibleName(),
                 u"Output 2 EQ band 1 Q factor"_s);
        QCOMPARE(find(u"FrameMix1In4OutBus1In6/SpinBoxMixOut3"_s)->accessibleName(),
                 u"Mix bus 1 player 6 to output 3 (dB)"_s);
    }

    // Setting one control leaves every other control as it was.
    void changingOneControlChangesNoOther_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, start] : allStart())
            QTest::newRow(qPrintable(name)) << name;
    }
    void changingOneControlChangesNoOther() {
        QFETCH(QString, name);
        const QHash<QString, QString> before = snapshot();
        QWidget* control = find(name);
        // The new value must differ from the start. The maximum does so in every field, for
        // example 24 against 0 or 0 against -80; a click flips a box whichever way it starts;
        // index 2 is 4:1 where the list starts at 1:1. QString::number() writes six significant
        // digits by default, so 96000 stays "96000".
        if (auto* box = qobject_cast<ValueSpinBox*>(control))
            box->setText(QString::number(box->maximum()));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->click();
        else if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(2);
        const QHash<QString, QString> after = snapshot();
        // Proves that the control itself changed; otherwise the loop below would also pass for a
        // control that ignored its new value.
        QVERIFY(before.value(name) != after.value(name));
        for (auto it = before.begin(); it != before.end(); ++it)
            if (it.key() != name)
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // Creating the panel creates its widgets and nothing more: the
    // constructor polishes none of them and gives none a style sheet.
    void constructorPolishesNothing() {
        // Qt sets this flag when it polishes a widget, normally just before the first show, so
        // these checks must come before show(). init() has already bound the panel, so they cover
        // the binding as well.
        QVERIFY(!m_panel->testAttribute(Qt::WA_WState_Polished));
        const QList<QWidget*> widgets = m_panel->findChildren<QWidget*>();
        // Guards against an empty loop: with no child widgets found, the checks below would pass
        // without testing anything.
        QVERIFY(widgets.size() > 50);
        for (QWidget* widget : widgets) {
            QVERIFY2(!widget->testAttribute(Qt::WA_WState_Polished),
                     qPrintable(widget->objectName()));
            QVERIFY(widget->styleSheet().isEmpty());
        }
        // The counter-check: after show() the flag is set, so its absence above did mean
        // something.
        m_panel->show();
        QVERIFY(find(u"SpinBoxDuckHold"_s)->testAttribute(Qt::WA_WState_Polished));
    }

    // Hosted in a scroll area smaller than the canvas, the panel scrolls
    // both ways and its controls are still found through it.
    void scrollsBothWaysInItsHost() {
        QScrollArea area;
        area.resize(800, 600);
        DspPanel* panel = m_panel.release();
        area.setWidget(panel);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // A scroll area leaves the size of its widget alone unless it is set to resize it, so the
        // panel keeps its full canvas.
        QCOMPARE(panel->size(), QSize(1956, 1025));
        // The scroll range is the part that does not fit: a viewport 780 wide would give 1956 -
        // 780 = 1176. The viewport's size depends on the style's scroll bars, so it is read and
        // not written out.
        QCOMPARE(area.horizontalScrollBar()->maximum(), 1956 - area.viewport()->width());
        QCOMPARE(area.verticalScrollBar()->maximum(), 1025 - area.viewport()->height());
        QWidget* lastMute = panel->component(u"CheckBoxMuteOut4"_s);
        QVERIFY(lastMute);
        area.ensureWidgetVisible(lastMute);
        // The box's rectangle in viewport coordinates after scrolling. mapTo() needs an ancestor
        // as its target, which the viewport is, since setWidget() puts the panel inside it.
        const QRect onViewport(lastMute->mapTo(area.viewport(), QPoint()), lastMute->size());
        QVERIFY(area.viewport()->rect().contains(onViewport));
        QVERIFY(lastMute->isVisible());
    }

private:
    // What every panel-level control shows, by name.
    QHash<QString, QString> snapshot() const {
        // Keyed by the full path, since the inner names alone would overwrite each other between
        // frames.
        QHash<QString, QString> values;
        for (const auto& [name, start] : allStart())
            values.insert(name, shown(find(name)));
        return values;
    }

    // A control by its panel-level name, or by "instance/control" through
    // the frame instance, as the Open and Save commands find them.
    QWidget* find(const QString& path) const {
        // A name without a slash gives one part. FrameParamEQ3BandOut1/SpinBoxFreqEQ2 gives two:
        // the panel finds the frame, and the frame finds the field. first() is valid even for an
        // empty path, because split() then returns one empty part.
        const QStringList parts = path.split(u'/');
        QWidget* found = m_panel->component(parts.first());
        if (parts.size() == 2) {
            // The cast is null when the first part was not found or is no frame, and the result is
            // then null too, which the callers can test for.
            auto* frame = qobject_cast<DspFrame*>(found);
            found = frame ? frame->component(parts.last()) : nullptr;
        }
        return found;
    }

    zol::SettingsBinding m_binding;
    std::unique_ptr<DspPanel> m_panel;
};

QTEST_MAIN(TestDspPanel)
#include "tst_dsppanel.moc"
