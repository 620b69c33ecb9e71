// The three building blocks of the DSP panel, as the panel has them with
// their settings lines bound: their controls at start, the ranges and steps
// of their fields, look-ups by name through an instance, and independent
// instances.
#include "DspPanel.h"
#include "LowPassHighPassFrame.h"
#include "Mix1In4OutFrame.h"
#include "ParamEq3BandFrame.h"
#include "ScaledCheckBox.h"
#include "SettingsBinding.h"
#include "ValueSpinBox.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

// The DSP panel with its lines bound, as the window has it.
struct BoundPanel {
    DspPanel panel;
    zol::SettingsBinding binding;
    // Binding runs in the body, when both members are fully built. The expected start values, such
    // as "1000" or "0.10", hold for a bound panel, so tests use this type and not a bare DspPanel.
    BoundPanel() { binding.bindDspPanel(panel); }
};

// A frame instance of the bound panel: the first line input's equaliser,
// the first output's filters, or the first input row of mix bus 2 (the
// n-th of its kind with index).
DspFrame* frameOf(const BoundPanel& bound, const QString& kind, int index = 1) {
    // Any kind other than "eq" and "filter" falls through to the mix row, so a misspelt kind gives
    // a mix frame and no error. With "filter" and index 2 the full name is
    // FrameLowPassHighPassOut2.
    const QString name = kind == u"eq"       ? u"FrameParamEQ3BandLineIn"_qs
                         : kind == u"filter" ? u"FrameLowPassHighPassOut"_qs
                                             : u"FrameMix1In4OutBus2In"_qs;
    // Null when the panel finds no such instance or the widget is no DspFrame. The tests
    // dereference the result at once, so index must stay in range: 1 and 2 exist for all three
    // kinds.
    return qobject_cast<DspFrame*>(bound.panel.component(name + QString::number(index)));
}

ValueSpinBox* spinBox(const DspFrame& frame, const QString& name) {
    return qobject_cast<ValueSpinBox*>(frame.component(name));
}

ScaledCheckBox* checkBox(const DspFrame& frame, const QString& name) {
    return qobject_cast<ScaledCheckBox*>(frame.component(name));
}

// Every value control of a frame with the text (or "checked"/"unchecked")
// it shows when the frame is created.
QList<std::pair<QString, QString>> freshControls(const QString& kind) {
    // Written as literals and not read from a frame, so the list can serve as the expected state.
    // An equaliser gives 12 entries (3 bands of 4 controls), a filter 6 and a mix row 4.
    QList<std::pair<QString, QString>> controls;
    if (kind == u"eq") {
        for (int b = 1; b <= 3; ++b) {
            const QString n = QString::number(b);
            controls.append({u"CheckBoxBypassEQ"_qs + n, u"checked"_qs});
            controls.append({u"SpinBoxBoostEQ"_qs + n, u"0"_qs});
            controls.append({u"SpinBoxFreqEQ"_qs + n, u"1000"_qs});
            controls.append({u"SpinBoxQFactorEQ"_qs + n, u"0.10"_qs});
        }
    } else if (kind == u"filter") {
        for (const QString& f : {u"HighPass"_qs, u"LowPass"_qs}) {
            controls.append({u"CheckBoxBypass"_qs + f, u"checked"_qs});
            controls.append({u"SpinBoxFreq"_qs + f, u"1000"_qs});
            controls.append({u"SpinBoxQFactor"_qs + f, u"0.10"_qs});
        }
    } else {
        // The start text is a bare "0"; once the field is stepped or set it shows two decimals, as
        // in "0.50".
        for (int j = 1; j <= 4; ++j)
            controls.append({u"SpinBoxMixOut"_qs + QString::number(j), u"0"_qs});
    }
    return controls;
}

// Returns a text in every case instead of asserting: QVERIFY and QCOMPARE leave the enclosing
// function with a plain return, so they cannot be used in one that returns a QString.
QString shown(const DspFrame& frame, const QString& name) {
    if (const ScaledCheckBox* box = checkBox(frame, name))
        return box->isChecked() ? u"checked"_qs : u"unchecked"_qs;
    if (const ValueSpinBox* box = spinBox(frame, name))
        return box->text();
    // Equals no text in freshControls(), so a missing control fails the comparison just as a wrong
    // value does.
    return u"<missing>"_qs;
}

} // namespace

// Qt Test calls a slot ending in _data first, to fill the table for the test of the same name,
// which then runs once per row. The tests share no widgets: each builds its own panel or frame, so
// a changed value cannot leak into the next row.
class TestDspFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each row, ahead of the widgets that the test creates. Expected texts such as
    // "0.50" have a decimal point, where a default locale such as German would write a comma.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void freshState_data();
    void freshState();
    void fieldSteps_data();
    void fieldSteps();
    void lookupFindsOwnControls_data();
    void lookupFindsOwnControls();
    void lookupFindsNothing_data();
    void lookupFindsNothing();
    void changingOneControlChangesNoOther_data();
    void changingOneControlChangesNoOther();
    void instancesAreIndependent_data();
    void instancesAreIndependent();
    void checkBoxDrawnAtOneAndAHalf();
};

void TestDspFrames::freshState_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    // The values must follow the order of the addColumn() calls, and QFETCH must name the same
    // types. The plain literals become QStrings through the const char* overload of the stream
    // operator.
    QTest::newRow("equaliser") << "eq" << QSize(266, 236);
    QTest::newRow("filter") << "filter" << QSize(179, 232);
    QTest::newRow("mix") << "mix" << QSize(318, 37);
}

void TestDspFrames::freshState() {
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    const BoundPanel bound;
    DspFrame* frame = frameOf(bound, kind);
    QCOMPARE(frame->size(), size);
    for (const auto& [name, text] : freshControls(kind)) {
        QVERIFY2(shown(*frame, name) == text,
                 qPrintable(name + u" shows "_qs + shown(*frame, name)));
        if (ValueSpinBox* box = spinBox(*frame, name))
            QCOMPARE(box->size(), QSize(70, 22));
    }
}

void TestDspFrames::fieldSteps_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before"); // put in first; empty: fresh
    QTest::addColumn<QString>("keys");   // U: Up key, D: Down key
    QTest::addColumn<QString>("text");

    // Up leads from "0" to 0.50 and Down back to zero, now written "0.00": the value returns to
    // its start but the text does not.
    QTest::newRow("mix up and down from the start") << "mix"
                                                    << "SpinBoxMixOut1"
                                                    << ""
                                                    << "UD"
                                                    << "0.00";
    QTest::newRow("mix up from 0.00") << "mix"
                                      << "SpinBoxMixOut4"
                                      << "0.00"
                                      << "U"
                                      << "0.50";
    // From 5 the steps of 0.5 reach 5.50 and 6.00; the third key press changes nothing, because 6
    // is the maximum of this row.
    QTest::newRow("mix up to its maximum") << "mix"
                                           << "SpinBoxMixOut2"
                                           << "5"
                                           << "UUU"
                                           << "6.00";
    QTest::newRow("boost steps by 1") << "eq"
                                      << "SpinBoxBoostEQ2"
                                      << ""
                                      << "U"
                                      << "1.00";
    QTest::newRow("eq frequency steps by 1") << "eq"
                                             << "SpinBoxFreqEQ3"
                                             << ""
                                             << "D"
                                             << "999";
    // The start value 0.10 is also the minimum, so a step of 0.1 down is held there and does not
    // reach 0.00.
    QTest::newRow("eq Q down from its start stays") << "eq"
                                                    << "SpinBoxQFactorEQ1"
                                                    << ""
                                                    << "D"
                                                    << "0.10";
    QTest::newRow("eq Q steps by 0.1") << "eq"
                                       << "SpinBoxQFactorEQ2"
                                       << ""
                                       << "UU"
                                       << "0.30";
    QTest::newRow("filter Q down from its start stays") << "filter"
                                                        << "SpinBoxQFactorLowPass"
                                                        << ""
                                                        << "D"
                                                        << "0.10";
    QTest::newRow("filter frequency up at its maximum") << "filter"
                                                        << "SpinBoxFreqHighPass"
                                                        << "96000"
                                                        << "U"
                                                        << "96000";
}

void TestDspFrames::fieldSteps() {
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    const BoundPanel bound;
    DspFrame* frame = frameOf(bound, kind);
    ValueSpinBox* box = spinBox(*frame, field);
    QVERIFY(box);
    // An empty entry leaves the field alone. Passing it on would be something else: an empty text
    // sets the minimum, -100.00 in a mix field, where the fresh field shows "0".
    if (!before.isEmpty())
        box->setText(before);
    // The frame is a child widget, so window() is the panel around it; showing that makes the
    // field visible before the key events are sent.
    frame->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame->window()));
    for (const QChar key : keys)
        QTest::keyClick(box, key == u'U' ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(box->text(), text);
}

void TestDspFrames::lookupFindsOwnControls_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("equaliser") << "eq";
    QTest::newRow("filter") << "filter";
    QTest::newRow("mix") << "mix";
}

void TestDspFrames::lookupFindsOwnControls() {
    QFETCH(QString, kind);
    const BoundPanel bound;
    DspFrame* frame = frameOf(bound, kind);
    for (const auto& [name, text] : freshControls(kind)) {
        QWidget* found = frame->component(name);
        QVERIFY2(found, qPrintable(name));
        QCOMPARE(found->objectName(), name);
        // All frames of a kind use the same inner names, so the name alone would also fit a
        // control of a sibling instance. Ancestry shows that it belongs to this one.
        QVERIFY(frame->isAncestorOf(found));
        QVERIFY(qobject_cast<ValueSpinBox*>(found) || qobject_cast<ScaledCheckBox*>(found));
    }
}

void TestDspFrames::lookupFindsNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("fourth bypass box") << "eq"
                                       << "CheckBoxBypassEQ4";
    QTest::newRow("band 0") << "eq"
                            << "SpinBoxBoostEQ0";
    QTest::newRow("prefix without index") << "eq"
                                          << "SpinBoxFreqEQ";
    // A look-up that turned the digits into a number would read 01 as 1 and wrongly accept this
    // name.
    QTest::newRow("leading zero") << "eq"
                                  << "SpinBoxFreqEQ01";
    QTest::newRow("other case") << "eq"
                                << "spinboxfreqeq1";
    QTest::newRow("mix name in an equaliser") << "eq"
                                              << "SpinBoxMixOut1";
    QTest::newRow("equaliser name in a filter") << "filter"
                                                << "CheckBoxBypassEQ1";
    QTest::newRow("fifth mix field") << "mix"
                                     << "SpinBoxMixOut5";
    QTest::newRow("mix field 0") << "mix"
                                 << "SpinBoxMixOut0";
    // This is the object name Qt gives the text field inside its spin boxes. A plain search
    // through all child widgets could find it; the frame's look-up must not.
    QTest::newRow("text field inside a spin box") << "mix"
                                                  << "qt_spinbox_lineedit";
    QTest::newRow("empty name") << "mix"
                                << "";
}

void TestDspFrames::lookupFindsNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const BoundPanel bound;
    DspFrame* frame = frameOf(bound, kind);
    QCOMPARE(frame->component(name), nullptr);
}

void TestDspFrames::changingOneControlChangesNoOther_data() {
    lookupFindsOwnControls_data();
}

void TestDspFrames::changingOneControlChangesNoOther() {
    QFETCH(QString, kind);
    const auto controls = freshControls(kind);
    for (const auto& [changed, unused] : controls) {
        // A new panel for each changed control, so that one change at a time is compared with the
        // start state and earlier changes do not mix in.
        const BoundPanel bound;
        DspFrame* frame = frameOf(bound, kind);
        if (ScaledCheckBox* box = checkBox(*frame, changed))
            box->setChecked(true);
        else
            spinBox(*frame, changed)->setText(u"7"_qs);
        for (const auto& [name, fresh] : controls) {
            if (name != changed)
                QVERIFY2(shown(*frame, name) == fresh,
                         qPrintable(changed + u" changed "_qs + name));
        }
    }
}

void TestDspFrames::instancesAreIndependent_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("mix") << "mix"
                         << "SpinBoxMixOut1";
    QTest::newRow("equaliser") << "eq"
                               << "SpinBoxQFactorEQ3";
    QTest::newRow("filter") << "filter"
                            << "SpinBoxFreqLowPass";
}

void TestDspFrames::instancesAreIndependent() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const BoundPanel bound;
    DspFrame* first = frameOf(bound, kind, 1);
    DspFrame* second = frameOf(bound, kind, 2);

    ValueSpinBox* mine = spinBox(*first, name);
    ValueSpinBox* theirs = spinBox(*second, name);
    QVERIFY(mine && theirs && mine != theirs);
    QVERIFY(first->isAncestorOf(mine));
    QVERIFY(second->isAncestorOf(theirs));

    const QString before = theirs->text();
    mine->setText(u"3"_qs);
    // 3 lies in the range of all three fields and is exact in a double, so no tolerance is needed.
    // It differs from their start values 0, 0.10 and 1000, so a shared value would show in the
    // other field.
    QCOMPARE(mine->value(), 3.0);
    QCOMPARE(theirs->text(), before);
}

void TestDspFrames::checkBoxDrawnAtOneAndAHalf() {
    // A frame on its own, without panel or binding. Its box starts unchecked here, while the bound
    // panel shows it checked, so the first click below ticks it.
    LowPassHighPassFrame frame;
    auto* box = qobject_cast<ScaledCheckBox*>(frame.component(u"CheckBoxBypassHighPass"_qs));
    QVERIFY(box);
    // Placed at (25, 24) of its panel, growing right and down from there.
    QCOMPARE(box->geometry(), QRect(25, 24, 26, 26));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    // The drawn box reaches well past 17 px but stays inside its footprint.
    const QImage image = box->grab().toImage();
    const QRgb background = frame.grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0);
    // Grows into the bounding box of all pixels that differ from the background. It starts as a
    // null rectangle, whose right edge is -1, so a box that draws nothing fails the next check.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                drawn |= QRect(x, y, 1, 1);
    // right() and bottom() are the last column and row inside the rectangle, so the largest value
    // that fits the 26 px footprint is 25.
    QVERIFY2(drawn.right() >= 20 && drawn.bottom() >= 20,
             qPrintable(QString::number(drawn.right())));
    QVERIFY(QRect(0, 0, 26, 26).contains(drawn));

    // A click on the enlarged part ticks it; another one clears it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(21, 21));
    // The point (21, 21) lies outside a 17 px square but inside the 26 px one, so this holds only
    // if the clickable area has grown along with the drawing.
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(!box->isChecked());
}

// Creates the application object and runs the slots. A class with Q_OBJECT defined in a .cpp file
// needs its moc output included there, or the program does not link.
QTEST_MAIN(TestDspFrames)
#include "tst_dspframes.moc"
