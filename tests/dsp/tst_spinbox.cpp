// The value rule of the DSP and port spin boxes, driven as a user and the
// Open command drive them: texts put in, text typed and committed, steps.
#include "ValueSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Bounds, step and initial value are in the plain units a user reads; ruleOf() converts them for
// the rule. The initial value is what a test sees before it does anything, so it also decides
// whether an input counts as a change.
struct BoxKind {
    bool integer;
    double min, max, step, initial;
};

// The kinds of box the program uses, by the field they stand for.
BoxKind kind(const QString& name) {
    // Boost, mix and signed start at 0, so their boxes begin with the bare text "0". Freq, q and
    // port start elsewhere and show a formatted number from the outset. The rows rely on this
    // difference when they expect "0" rather than "0.00".
    if (name == u"boost")
        return {false, -20, 20, 1, 0};
    if (name == u"freq")
        return {true, 0, 96000, 1, 1000};
    // The initial value equals the minimum here, so an empty text, or a number below the range,
    // leaves a fresh box's value as it was and sends no signal.
    if (name == u"q")
        return {false, 0.1, 20, 0.1, 0.1};
    if (name == u"mix")
        return {false, -100, 6, 0.5, 0};
    if (name == u"port")
        return {true, 1, 65535, 1, 6522};
    if (name == u"signed")
        return {true, -100, 100, 1, 0};
    // A name missing from the list ends the whole test program, so a misspelt kind in a data row
    // cannot pass unnoticed. qFatal() does not return, which is why no value follows it.
    qFatal("unknown box kind");
}

// The fields are filled by position: integer flag, minimum, maximum, step. The three numbers go
// through toHundredths(), so callers pass 0.1 or 96000 as they stand and must not scale them
// first.
zol::NumberRule ruleOf(bool integer, double min, double max, double step) {
    return {integer, zol::toHundredths(min), zol::toHundredths(max), zol::toHundredths(step)};
}

// Sets the box up as binding its line does, and gives it a value.
void configure(ValueSpinBox& box, const QString& name) {
    // The value goes in with setValue(), not setNumber(). A setValue(0) leaves the starting "0" in
    // place, while setNumber(0) rewrites it as "0.00", and many rows for boost and mix need the
    // untouched "0".
    const BoxKind k = kind(name);
    box.setRule(ruleOf(k.integer, k.min, k.max, k.step));
    box.setValue(k.initial);
}

// The field inside the box, where the user types.
QLineEdit* editOf(ValueSpinBox* box) {
    // The search goes through the box's children and yields null if there is no line edit. The box
    // keeps ownership, so the pointer is good only as long as the box lives.
    return box->findChild<QLineEdit*>();
}

// Any name other than "de", the empty one included, means US English. That is why rows can pass a
// default QString for the English case.
QLocale localeNamed(const QString& name) {
    return name == u"de" ? QLocale(QLocale::German, QLocale::Germany)
                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds, and QFETCH reads the columns by
// name and type, so a column and its QFETCH must change together. Every test builds its own box;
// the default locale is the one thing that would carry over from row to row.
class TestSpinBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The default locale belongs to the whole process. Qt Test calls init() before every row, so a
    // row starts in US English whatever the machine is set to.
    void init() { QLocale::setDefault(localeNamed(QString())); }
    // Runs after a row even when it failed, so a German row cannot leave its decimal comma to
    // whatever comes next.
    void cleanup() { QLocale::setDefault(localeNamed(QString())); }

    void startsWithZeroText_data();
    void startsWithZeroText();
    void ruleAndValueInAnyOrder_data();
    void ruleAndValueInAnyOrder();
    void textPutIn_data();
    void textPutIn();
    void typedTextCommitsOnLeaving_data();
    void typedTextCommitsOnLeaving();
    void typingAcceptsOnlyNumberCharacters_data();
    void typingAcceptsOnlyNumberCharacters();
    void stepsStopAtBounds_data();
    void stepsStopAtBounds();
    void tenthStepsStayOnGrid();
    void numberPutIn_data();
    void numberPutIn();
    void hiddenBoxShowsItsTextOnceShown();
};

// A kind whose initial value is 0 keeps the bare "0", without decimals. The others show their
// value in the form of their rule: "1000" for a whole-number box, "0.10" for one with two
// decimals.
void TestSpinBox::startsWithZeroText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("boost keeps the starting 0") << "boost"
                                                << "0";
    QTest::newRow("mix keeps the starting 0") << "mix"
                                              << "0";
    QTest::newRow("frequency shows its initial value") << "freq"
                                                       << "1000";
    QTest::newRow("Q shows its initial value") << "q"
                                               << "0.10";
    QTest::newRow("port") << "port"
                          << "6522";
}

void TestSpinBox::startsWithZeroText() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ValueSpinBox b;
    // Before any rule or value is set, the box already reads "0". This is the text that
    // setValue(0) must leave alone two lines further on.
    QCOMPARE(b.text(), u"0"_qs);
    configure(b, box);
    QCOMPARE(b.text(), text);
    QCOMPARE(b.value(), kind(box).initial);
}

void TestSpinBox::ruleAndValueInAnyOrder_data() {
    QTest::addColumn<bool>("ruleFirst");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The result must not depend on whether the value comes before the rule.
    QTest::newRow("Q, rule last") << false << false << 0.1 << 0.1 << "0.10";
    // This row and the one before it differ only in the order of the calls and expect the same
    // text, so a rule that reformats too early or too late fails one of them.
    QTest::newRow("Q, rule first") << true << false << 0.1 << 0.1 << "0.10";
    // Setting a two-decimal rule afterwards must not turn the starting "0" into "0.00", since no
    // number has been put in yet.
    QTest::newRow("boost, rule last") << false << false << -20.0 << 0.0 << "0";
    QTest::newRow("threshold, rule first") << true << false << -90.0 << -40.0 << "-40.00";
}

// Only the minimum and the integer flag come from the row; the maximum of 96000 and the step of
// 0.1 are fixed, wide enough not to touch any value in the table.
void TestSpinBox::ruleAndValueInAnyOrder() {
    QFETCH(bool, ruleFirst);
    QFETCH(bool, integer);
    QFETCH(double, min);
    QFETCH(double, value);
    QFETCH(QString, text);
    ValueSpinBox b;
    if (ruleFirst)
        b.setRule(ruleOf(integer, min, 96000, 0.1));
    // With the rule still to come, the value meets the rule a new box starts with. It must survive
    // that: 0.1 may not be rounded or clamped away before the real rule arrives.
    b.setValue(value);
    if (!ruleFirst)
        b.setRule(ruleOf(integer, min, 96000, 0.1));
    QCOMPARE(b.value(), value);
    QCOMPARE(b.text(), text);
}

// Every row gives the text and value after the input and the number of valueChanged signals it
// caused. Text and signal are separate matters: a text can be rewritten with no signal when the
// value stays equal.
void TestSpinBox::textPutIn_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before"); // put in first; empty: fresh box
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("changes"); // valueChanged signals for the input

    const QString en;
    QTest::newRow("same text changes nothing") << en << "boost"
                                               << ""
                                               << "0"
                                               << "0" << 0.0 << 0;
    // The value is 0 before and after, so there is no signal, yet the text changes from "0" to
    // "0.00". Compare the row for "abc", where a refused input leaves the bare "0".
    QTest::newRow("0.00 rewrites the starting 0") << en << "boost"
                                                  << ""
                                                  << "0.00"
                                                  << "0.00" << 0.0 << 0;
    // Blanks around the number are ignored and the decimals dropped, because a whole-number box
    // shows 1000 in one form only.
    QTest::newRow("same value in another form is rewritten") << en << "freq"
                                                             << ""
                                                             << " 1000.0 "
                                                             << "1000" << 1000.0 << 0;
    // No signal, because the box already stood at its minimum of 0.1. The boost and frequency rows
    // below start away from their minimum and so expect one.
    QTest::newRow("empty is the minimum (Q)") << en << "q"
                                              << ""
                                              << ""
                                              << "0.10" << 0.1 << 0;
    QTest::newRow("empty is the minimum (boost)") << en << "boost"
                                                  << ""
                                                  << ""
                                                  << "-20.00" << -20.0 << 1;
    QTest::newRow("empty is the minimum (frequency)") << en << "freq"
                                                      << ""
                                                      << ""
                                                      << "0" << 0.0 << 1;
    // Blanks are not the same as an empty text: they are refused and 1000 stays, whereas the empty
    // text of the row above gives the minimum, 0.
    QTest::newRow("blanks only are not a number") << en << "freq"
                                                  << ""
                                                  << "  "
                                                  << "1000" << 1000.0 << 0;
    QTest::newRow("not a number keeps the starting 0") << en << "boost"
                                                       << ""
                                                       << "abc"
                                                       << "0" << 0.0 << 0;
    // The "-3" put in first shows as "-3.00". A number followed by a unit is refused as a whole;
    // the leading 12 is not taken.
    QTest::newRow("not a number keeps value and text") << en << "mix"
                                                       << "-3"
                                                       << "12dB"
                                                       << "-3.00" << -3.0 << 0;
    QTest::newRow("nan is not a number") << en << "freq"
                                         << ""
                                         << "nan"
                                         << "1000" << 1000.0 << 0;
    QTest::newRow("inner blank is not a number") << en << "freq"
                                                 << ""
                                                 << "1 234"
                                                 << "1000" << 1000.0 << 0;
    // A tie goes to the even neighbour: 1234.5 becomes 1234, where rounding half away from zero
    // would give 1235. The next row, 1235.5 to 1236, tells this rule from plain truncation.
    QTest::newRow("half goes to even, down") << en << "freq"
                                             << ""
                                             << "1234.5"
                                             << "1234" << 1234.0 << 1;
    QTest::newRow("half goes to even, up") << en << "freq"
                                           << ""
                                           << "1235.5"
                                           << "1236" << 1236.0 << 1;
    QTest::newRow("above half rounds up") << en << "freq"
                                          << ""
                                          << "1234.6"
                                          << "1235" << 1235.0 << 1;
    // Shows the tie rule below zero: -2.5 lies between -3 and -2, and -2 is the even one.
    QTest::newRow("negative half goes to even") << en << "signed"
                                                << ""
                                                << "-2.5"
                                                << "-2" << -2.0 << 1;
    QTest::newRow("two decimals, up") << en << "q"
                                      << ""
                                      << "0.127"
                                      << "0.13" << 0.13 << 1;
    QTest::newRow("two decimals, down") << en << "boost"
                                        << ""
                                        << "3.454"
                                        << "3.45" << 3.45 << 1;
    // Starts from 5 so that the move to 0 counts as a change. The result must read "0.00" with no
    // minus sign, although the input was negative.
    QTest::newRow("tiny negative is zero") << en << "boost"
                                           << "5"
                                           << "-0.001"
                                           << "0.00" << 0.0 << 1;
    QTest::newRow("clamped to maximum") << en << "boost"
                                        << ""
                                        << "25"
                                        << "20.00" << 20.0 << 1;
    QTest::newRow("clamped to minimum") << en << "boost"
                                        << ""
                                        << "-25"
                                        << "-20.00" << -20.0 << 1;
    QTest::newRow("frequency clamped up") << en << "freq"
                                          << ""
                                          << "96001"
                                          << "96000" << 96000.0 << 1;
    QTest::newRow("frequency clamped down") << en << "freq"
                                            << ""
                                            << "-5"
                                            << "0" << 0.0 << 1;
    // An exponent is accepted in a text put in, though the letter e cannot be typed. Converting a
    // double this large straight to an integer type is undefined in C++, so the bounds have to be
    // applied before any such step.
    QTest::newRow("huge number clamped") << en << "freq"
                                         << ""
                                         << "1e300"
                                         << "96000" << 96000.0 << 1;
    QTest::newRow("plus sign") << en << "port"
                               << ""
                               << "+80"
                               << "80" << 80.0 << 1;
    // In this whole-number box the comma is dropped as a separator and 12,345 becomes 12345. The
    // next row has a comma in a decimal box, where -3,5 is read as -3.5.
    QTest::newRow("thousands separator dropped") << en << "freq"
                                                 << ""
                                                 << "12,345"
                                                 << "12345" << 12345.0 << 1;
    QTest::newRow("comma is a decimal mark in English") << en << "boost"
                                                        << ""
                                                        << "-3,5"
                                                        << "-3.50" << -3.5 << 1;
    // One comma and one point cannot both be the decimal mark here, so the text is refused and the
    // 2.00 put in before stays.
    QTest::newRow("two decimal marks are no number") << en << "boost"
                                                     << "2"
                                                     << "1,2.3"
                                                     << "2.00" << 2.0 << 0;

    const QString de = QStringLiteral("de");
    // The German comma is read as the decimal mark, so 3,456 is three and a bit, rounded to 3.46
    // and shown with a comma again.
    QTest::newRow("de: decimal comma") << de << "boost"
                                       << ""
                                       << "3,456"
                                       << "3,46" << 3.46 << 1;
    QTest::newRow("de: shown with decimal comma") << de << "boost"
                                                  << ""
                                                  << "-20"
                                                  << "-20,00" << -20.0 << 1;
    // The point is dropped and the comma read as the mark, giving 12345.5. That is a tie, and
    // 12346 is the even neighbour.
    QTest::newRow("de: thousands dots dropped") << de << "freq"
                                                << ""
                                                << "12.345,5"
                                                << "12346" << 12346.0 << 1;
    // Were the point taken for a German thousands mark, 1.5 would become 15; it has to stay 1.5
    // and be shown as "1,50".
    QTest::newRow("de: a point is a decimal mark") << de << "q"
                                                   << ""
                                                   << "1.5"
                                                   << "1,50" << 1.5 << 1;
    // Here 5 is put in first, so falling back to 0.1 is a real change and sends one signal, unlike
    // the English row for the same box.
    QTest::newRow("de: empty is the minimum") << de << "q"
                                              << "5"
                                              << ""
                                              << "0,10" << 0.1 << 1;
}

void TestSpinBox::textPutIn() {
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, changes);
    // Must come before the box is built: a new default reaches only QLocale objects created after
    // it, and a widget takes its locale when constructed.
    QLocale::setDefault(localeNamed(locale));
    ValueSpinBox b;
    configure(b, box);
    // The guard matters, because setText() with an empty text is an input of its own and would
    // move the box to its minimum instead of leaving it fresh.
    if (!before.isEmpty())
        b.setText(before);
    // The spy starts only now, so signals from configure() and from the text put in first are not
    // counted.
    QSignalSpy spy(&b, &ValueSpinBox::valueChanged);
    b.setText(input);
    QCOMPARE(b.text(), text);
    QCOMPARE(b.value(), value);
    QCOMPARE(spy.count(), changes);
    // With no signal the spy's list is empty and last() may not be called on it.
    if (changes)
        QCOMPARE(spy.last().at(0).toDouble(), value);
}

void TestSpinBox::typedTextCommitsOnLeaving_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const QString en;
    QTest::newRow("focus out") << en << "boost"
                               << "-3.456" << false << "-3.46" << -3.46;
    QTest::newRow("Return") << en << "boost"
                            << "7" << true << "7.00" << 7.0;
    QTest::newRow("clamped on Return") << en << "port"
                                       << "70000" << true << "65535" << 65535.0;
    // A port of 0 can be typed, but lies below the minimum of 1 and is raised to it once the field
    // is left.
    QTest::newRow("port 0 to its minimum") << en << "port"
                                           << "0" << false << "1" << 1.0;
    QTest::newRow("rounded on focus out") << en << "q"
                                          << "0.127" << false << "0.13" << 0.13;
    // Nothing is typed after the Delete key, so the field is empty when Return commits it, and
    // empty means the minimum. The lone sign in the next row is not empty and not a number, so
    // there the old value stays.
    QTest::newRow("cleared field is the minimum") << en << "mix"
                                                  << "" << true << "-100.00" << -100.0;
    QTest::newRow("a lone sign keeps the value") << en << "freq"
                                                 << "-" << false << "1000" << 1000.0;
    QTest::newRow("de: decimal comma typed") << QStringLiteral("de") << "mix"
                                             << "-2,5" << true << "-2,50" << -2.5;
}

// Clears the field, types, checks that the value has not moved, then commits by Return or by
// moving the focus. The value is compared with the initial one of the kind, so the check holds for
// any row.
void TestSpinBox::typedTextCommitsOnLeaving() {
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(localeNamed(locale));

    // Declared first and on the stack: it is the parent of the box and the line edit, and deletes
    // both at the end of the test.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* b = new ValueSpinBox(&window);
    // A second widget that can take the focus. Without it the box could not lose the focus inside
    // the window, and the focus-out rows would have nothing to move to.
    auto* other = new QLineEdit(&window);
    layout->addWidget(b);
    layout->addWidget(other);
    configure(*b, box);
    window.show();
    window.activateWindow();
    // Widgets get the keyboard focus only in the active window, and activation may arrive later
    // through the event loop. The QTRY_VERIFY below waits for the focus in the same way.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    b->setFocus();
    QTRY_VERIFY(b->hasFocus());

    editOf(b)->selectAll();
    // The keys go to the box, and QAbstractSpinBox hands them on to its line edit. Delete removes
    // the selected text, so typing starts in an empty field.
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClicks(b, typed);
    // The field must hold the typed text unaltered. In the port row 70000 stands there in full
    // although the maximum is 65535, so clamping waits for the commit.
    QCOMPARE(editOf(b)->text(), typed);
    // Nothing is taken while the user is still typing.
    QCOMPARE(b->value(), kind(box).initial);

    if (byReturn) {
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(b->hasFocus()); // Return keeps the focus in the box
    } else {
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
    }
    QCOMPARE(b->text(), text);
    QCOMPARE(b->value(), value);
}

// The filter works character by character and does not ask whether the whole is a number: "-+"
// gets through. Whether the text is a number is settled only on commit.
void TestSpinBox::typingAcceptsOnlyNumberCharacters_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // In a whole-number box both marks and the letter e are dropped as well as other letters. The
    // blank in the expected text is taken out by the test before it compares.
    QTest::newRow("whole: digits and signs") << QString() << "signed"
                                             << "-+1a2.3,4e5 6"
                                             << "-+12345 6";
    // The point comes first and is kept, so the comma after it is dropped and the digits close up:
    // "-1.234".
    QTest::newRow("decimal: one mark, point or comma") << QString() << "boost"
                                                       << "-1a.2,3e;4"
                                                       << "-1.234";
    QTest::newRow("de: decimal comma, no second mark") << QStringLiteral("de") << "boost"
                                                       << "1,5.0x"
                                                       << "1,50";
}

// The window need only be exposed, not active, since the keys are sent straight to the box and no
// change of focus is tested.
void TestSpinBox::typingAcceptsOnlyNumberCharacters() {
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(localeNamed(locale));
    ValueSpinBox b;
    configure(b, box);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    editOf(&b)->selectAll();
    QTest::keyClick(&b, Qt::Key_Delete);
    QTest::keyClicks(&b, typed);
    // Changes the test's own copy of the column, not the table.
    shown.remove(u' '); // a blank is no number character either
    QCOMPARE(editOf(&b)->text(), shown);
}

void TestSpinBox::stepsStopAtBounds_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before"); // put in first; empty: fresh box
    // U / D: Up and Down keys; u / d: a click on the up and down buttons.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("text");
    // Steps of 0.5 lead from 0 to 0.5 and back. The text ends as "0.00", not as the starting "0",
    // because a step writes the text anew.
    QTest::newRow("mix up and down from the starting 0") << "mix"
                                                         << ""
                                                         << "UD"
                                                         << "0.00";
    QTest::newRow("mix one step up") << "mix"
                                     << ""
                                     << "U"
                                     << "0.50";
    QTest::newRow("mix buttons up and down") << "mix"
                                             << ""
                                             << "ud"
                                             << "0.00";
    // From 5.75 a step of 0.5 would reach 6.25; it stops at 6.00 instead of being refused, and the
    // second step changes nothing.
    QTest::newRow("mix stops at the maximum") << "mix"
                                              << "5.75"
                                              << "UU"
                                              << "6.00";
    // The first key would lead from -19.5 to -20.5 and ends at -20. The second key and the button
    // click then find the box at its bound.
    QTest::newRow("boost stops at the minimum") << "boost"
                                                << "-19.5"
                                                << "DDd"
                                                << "-20.00";
    QTest::newRow("Q down from its start stays") << "q"
                                                 << ""
                                                 << "Dd"
                                                 << "0.10";
    QTest::newRow("frequency up at the maximum") << "freq"
                                                 << "96000"
                                                 << "Uu"
                                                 << "96000";
    // Three steps up and one down from 1000 give 1002.
    QTest::newRow("frequency steps by 1") << "freq"
                                          << ""
                                          << "UUUD"
                                          << "1002";
}

void TestSpinBox::stepsStopAtBounds() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, steps);
    QFETCH(QString, text);
    ValueSpinBox b;
    configure(b, box);
    if (!before.isEmpty())
        b.setText(before);
    // The button positions are worked out from the box's size, so it gets a fixed one, with room
    // for the buttons, before it is shown.
    b.resize(70, 22);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));

    QStyleOptionSpinBox option;
    // QAbstractSpinBox::initStyleOption() is protected, so the option is filled here. It has to
    // match how the box draws itself, the button symbols above all, or the clicks would land
    // beside the buttons.
    option.initFrom(&b);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = b.buttonSymbols();
    option.frame = true;
    // The point is in the box's own coordinates, as mouseClick() expects, and comes from the
    // style, so no pixel position of a button is written down here.
    const auto buttonCentre = [&](QStyle::SubControl button) {
        return b.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &b).center();
    };
    // Case tells key from button. Any letter other than U, D and u ends up as a click on the down
    // button, so a typing slip in a row would not be reported.
    for (const QChar step : steps) {
        if (step == u'U' || step == u'D')
            QTest::keyClick(&b, step == u'U' ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(
                &b, Qt::LeftButton, {},
                buttonCentre(step == u'u' ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
    }
    QCOMPARE(b.text(), text);
}

// Most tenths have no exact binary form, so adding 0.1 again and again can drift. From 0.1, 199
// steps must reach 20.00, and 170 steps down take off 17 to give 3.00; a lost step would show in
// both value and text.
void TestSpinBox::tenthStepsStayOnGrid() {
    ValueSpinBox b;
    configure(b, QStringLiteral("q"));
    for (int i = 0; i < 199; ++i)
        b.stepUp();
    QCOMPARE(b.value(), 20.0);
    QCOMPARE(b.text(), u"20.00"_qs);
    for (int i = 0; i < 170; ++i)
        b.stepDown();
    QCOMPARE(b.value(), 3.0);
    QCOMPARE(b.text(), u"3.00"_qs);
}

void TestSpinBox::numberPutIn_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("changes");
    // The fileText column keeps a decimal point whatever the locale: in the German row for 0.5 the
    // box shows "0,50" and fileText is "0.50".
    QTest::addColumn<QString>("fileText"); // "0" while the box still shows its starting "0"

    const QString en;
    const QString de = QStringLiteral("de");
    // A number replaces the starting "0" even when the value stays 0.
    QTest::newRow("0 rewrites the starting 0")
        << en << "boost" << 0.0 << "0.00" << 0.0 << 0 << "0.00";
    QTest::newRow("rounded to two decimals")
        << en << "boost" << 3.456 << "3.46" << 3.46 << 1 << "3.46";
    QTest::newRow("clamped to the maximum") << en << "mix" << 10.0 << "6.00" << 6.0 << 1 << "6.00";
    // The number is raised to 0.1, which the box already held, so no signal is expected even
    // though the number put in was far off.
    QTest::newRow("clamped to the minimum") << en << "q" << -3.0 << "0.10" << 0.1 << 0 << "0.10";
    QTest::newRow("whole, half to even")
        << en << "freq" << 1234.5 << "1234" << 1234.0 << 1 << "1234";
    QTest::newRow("whole, half to even upwards")
        << en << "freq" << 1235.5 << "1236" << 1236.0 << 1 << "1236";
    QTest::newRow("shown in the user's locale") << de << "q" << 0.5 << "0,50" << 0.5 << 1 << "0.50";
    // German formatting would group this as 96.000; neither the shown text nor fileText may
    // contain the separator.
    QTest::newRow("no thousands separator")
        << de << "freq" << 96000.0 << "96000" << 96000.0 << 1 << "96000";
    // NaN and infinity leave even the bare "0" untouched. Infinity is not clamped to the maximum,
    // unlike the huge but finite 1e300 put in as a text.
    QTest::newRow("not finite is ignored") << en << "boost" << qQNaN() << "0" << 0.0 << 0 << "0";
    QTest::newRow("infinity is ignored") << en << "mix" << qInf() << "0" << 0.0 << 0 << "0";
}

// setNumber() is the value rule for a number that is already read.
void TestSpinBox::numberPutIn() {
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(double, number);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, changes);
    QFETCH(QString, fileText);
    QLocale::setDefault(localeNamed(locale));
    ValueSpinBox b;
    configure(b, box);
    // Before any number is put in, fileText() is "0" exactly for the kinds that start at 0; the
    // others already give their formatted value, such as "1000" or "0.10".
    QCOMPARE(b.fileText() == QLatin1String("0"), kind(box).initial == 0);
    QSignalSpy spy(&b, &ValueSpinBox::valueChanged);
    b.setNumber(number);
    QCOMPARE(b.text(), text);
    QCOMPARE(b.value(), value);
    QCOMPARE(spy.count(), changes);
    QCOMPARE(b.fileText(), fileText);
}

// A box on a page nobody looks at lays out a new text only when shown: the
// text it reports is the new one at once, its field shows it once the box
// is shown, and a step taken meanwhile starts from the new value, not from
// what the field still held.
void TestSpinBox::hiddenBoxShowsItsTextOnceShown() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* b = new ValueSpinBox(&window);
    layout->addWidget(b);
    // No value is set, so the box still stands at its starting 0 when it is hidden. A step of 0.5
    // from that stale text would give 0.50, easily told from the 13.00 expected.
    b->setRule(ruleOf(false, -40, 20, 0.5));
    // Shown once and then hidden, so the field has been set up with the old text before the new
    // number arrives.
    window.show();
    window.hide();

    b->setNumber(12.5);
    QCOMPARE(b->text(), u"12.50"_qs);
    // stepBy() is public and virtual in QAbstractSpinBox, so the call through the base class
    // reaches whatever override the box has. 12.5 plus one step of 0.5 gives 13.
    static_cast<QAbstractSpinBox*>(b)->stepBy(1); // as assistive technology steps it
    QCOMPARE(b->value(), 13.0);
    QCOMPARE(b->text(), u"13.00"_qs);
    window.show();
    // Compared straight after show(), without waiting for events, so the field has to catch up
    // while the box is being shown. Before that, only text() and value() are checked.
    QCOMPARE(editOf(b)->text(), u"13.00"_qs);
}

// Supplies main() with a QApplication, which the widgets need. The moc file included after it is
// required because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(TestSpinBox)
#include "tst_spinbox.moc"
