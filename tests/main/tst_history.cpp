// The history of the settings: every change is one step that Undo takes
// back to the bytes Save wrote before it and Redo makes again, whatever
// kind of control made it; the control whose setting a step changed shows
// it with the focus; the modified mark and the close question follow.
#include "IOGrid.h"
#include "SettingsProbe.h"
#include "ValueSpinBox.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace Qt::StringLiterals;

class TestHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void init();
    void undoAndRedoEachKind_data();
    void undoAndRedoEachKind();
    void ownEditUndoesFirst_data();
    void ownEditUndoesFirst();
    void markAndQuestionFollowTheHistory();
    void buttonsNameTheStep();
    void keysOpenAndSave();

private:
    QTemporaryDir m_dir;
    QString m_base;  // channel 3 an inverted output that starts on
    QString m_other; // another user name and port
};

namespace {

// Presses the keys as a user does, into the control that has the focus.
void press(ShownWindow& w, QKeySequence::StandardKey keys) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : &w.form, QKeySequence(keys));
}

QWidget* focusOn(ShownWindow& w, const QString& name) {
    QWidget* control = w.find(name);
    w.showPageOf(control);
    control->setFocus(Qt::TabFocusReason);
    return control;
}

void typeInto(QWidget* control, const QString& text) {
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
}

// The text a field or a spin box shows, typed or not.
QString shownText(QWidget* control) {
    if (auto* box = qobject_cast<ValueSpinBox*>(control))
        return box->field()->text();
    return probe::stateOf(control);
}

bool save(ShownWindow& w, const QString& path) {
    w.dialogs.answerNextFileDialog(path);
    return w.form.saveSettings();
}

// The title bar's modified mark, wherever the title puts it.
bool titleMarked(ShownWindow& w) {
    return w.form.windowHandle()->title().contains(u'*');
}

// Makes the change a row names, as a user makes it.
void act(ShownWindow& w, const QString& how, const QString& other) {
    if (how == u"tick") {
        auto* box = w.find<QAbstractButton>(u"CheckBoxUnloadPlayers"_s);
        w.showPageOf(box);
        QTest::mouseClick(box, Qt::LeftButton);
    } else if (how == u"list key") {
        QTest::keyClick(focusOn(w, u"ComboBoxBaud1"_s), Qt::Key_Down);
    } else if (how == u"steps") {
        QWidget* box = focusOn(w, u"SpinBoxQScopePort"_s);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, Qt::Key_Up);
    } else if (how == u"wheel") {
        // The pointer moved onto the focused box, then three notches up.
        QWidget* box = focusOn(w, u"SpinBoxQScopePort"_s);
        const QPointF at = box->mapTo(&w.form, QPointF(box->rect().center()));
        QTest::mouseMove(w.form.windowHandle(), at.toPoint());
        for (int i = 0; i < 3; ++i) {
            QWindowSystemInterface::handleWheelEvent(
                w.form.windowHandle(), at, w.form.mapToGlobal(at), QPoint(), QPoint(0, 120));
            QWindowSystemInterface::flushWindowSystemEvents();
        }
    } else if (how == u"typed decimal") {
        QWidget* box = focusOn(w, u"SpinBoxGainPlayer1"_s);
        typeInto(box, u"-3,5"_s);
        QTest::keyClick(box, Qt::Key_Return);
    } else if (how == u"typed text") {
        QWidget* field = focusOn(w, u"EditFTPUsername"_s);
        typeInto(field, u"show"_s);
        QTest::keyClick(field, Qt::Key_Tab);
    } else if (how == u"row off and on") {
        IOGrid* grid = probe::grid(w.form);
        w.showPageOf(grid);
        const QRect cell = grid->visualRect(
            grid->model()->index(2, IOGrid::flagColumn(zol::DigitalFlag::Enabled)));
        QTest::mouseDClick(w.form.windowHandle(), Qt::LeftButton, {},
                           grid->viewport()->mapTo(&w.form, cell.center()));
    } else if (how == u"serial mode") {
        auto* rs422 = w.find<QAbstractButton>(u"RadioButtonRS422"_s);
        w.showPageOf(rs422);
        QTest::mouseClick(rs422, Qt::LeftButton);
    } else if (how == u"open") {
        w.dialogs.answerNextFileDialog(other);
        w.form.openSettings();
    }
}

} // namespace

void TestHistory::init() {
    QVERIFY(m_dir.isValid());
    m_base = m_dir.filePath(u"base.cfg"_s);
    QVERIFY(probe::writeBytes(
        m_base,
        probe::withLines(probe::defaultFile(), {u"2Dig_IsOutput=1"_s, u"2Dig_Inverted=1"_s,
                                                u"2Dig_DefaultOn=1"_s, u"1Serial_Enabled=1"_s})));
    m_other = m_dir.filePath(u"other.cfg"_s);
    QVERIFY(probe::writeBytes(
        m_other,
        probe::withLines(probe::defaultFile(), {u"FTP_Username=other"_s, u"QScope_Port=7000"_s})));
}

void TestHistory::undoAndRedoEachKind_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("steps");       // Undo presses that take it all back
    QTest::addColumn<QString>("focused"); // the control that shows it then
    QTest::newRow("check box") << u"tick"_s << 1 << u"CheckBoxUnloadPlayers"_s;
    QTest::newRow("list stepped by a key") << u"list key"_s << 1 << u"ComboBoxBaud1"_s;
    QTest::newRow("spin box stepped three times") << u"steps"_s << 1 << u"SpinBoxQScopePort"_s;
    QTest::newRow("spin box wheeled three notches") << u"wheel"_s << 1 << u"SpinBoxQScopePort"_s;
    QTest::newRow("decimal typed and committed")
        << u"typed decimal"_s << 1 << u"SpinBoxGainPlayer1"_s;
    QTest::newRow("text typed and left") << u"typed text"_s << 1 << u"EditFTPUsername"_s;
    QTest::newRow("grid row switched off and on")
        << u"row off and on"_s << 2 << u"StringGridIOConfig"_s;
    QTest::newRow("serial mode") << u"serial mode"_s << 1 << u"RadioButtonRS232"_s;
    QTest::newRow("open") << u"open"_s << 1 << QString();
}

void TestHistory::undoAndRedoEachKind() {
    QFETCH(QString, action);
    QFETCH(int, steps);
    QFETCH(QString, focused);
    ShownWindow w;
    QVERIFY(w.active());
    w.form.createPages();
    w.dialogs.answerNextFileDialog(m_base);
    w.form.openSettings();
    QVERIFY(save(w, m_dir.filePath(u"before.cfg"_s)));

    act(w, action, m_other);
    if (action != u"open")
        QTRY_VERIFY(titleMarked(w));
    QVERIFY(save(w, m_dir.filePath(u"changed.cfg"_s)));
    const QByteArray changed = probe::readBytes(m_dir.filePath(u"changed.cfg"_s));
    QVERIFY(changed != probe::readBytes(m_dir.filePath(u"before.cfg"_s)));

    for (int i = 0; i < steps; ++i)
        press(w, QKeySequence::Undo);
    if (!focused.isEmpty()) {
        QTRY_COMPARE(focusName(), focused);
        QVERIFY(w.currentPage()->isAncestorOf(w.find(focused)));
    }
    QTRY_VERIFY(titleMarked(w)); // away from the file last saved
    QVERIFY(save(w, m_dir.filePath(u"undone.cfg"_s)));
    QCOMPARE(probe::readBytes(m_dir.filePath(u"undone.cfg"_s)),
             probe::readBytes(m_dir.filePath(u"before.cfg"_s)));

    for (int i = 0; i < steps; ++i)
        press(w, QKeySequence::Redo);
    QTRY_VERIFY(titleMarked(w));
    QVERIFY(save(w, m_dir.filePath(u"redone.cfg"_s)));
    QCOMPARE(probe::readBytes(m_dir.filePath(u"redone.cfg"_s)), changed);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
}

// A field's own edit, typed after a committed one, is undone by the field
// first; the next Undo is the window's and takes back the committed edit.
void TestHistory::ownEditUndoesFirst_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("commit"); // typed and committed: "\n" Return, "+" Up
    QTest::addColumn<QString>("typed");  // then typed, not committed
    QTest::addColumn<QString>("typedShows");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("original");
    QTest::newRow("text field") << u"EditFTPUsername"_s << u"show\n"_s << u"x"_s << u"showx"_s
                                << u"show"_s << u"qelt"_s;
    // A step selects the box's text: what is typed then replaces it.
    QTest::newRow("spin box") << u"SpinBoxQScopePort"_s << u"+"_s << u"9"_s << u"9"_s << u"6523"_s
                              << u"6522"_s;
}

void TestHistory::ownEditUndoesFirst() {
    QFETCH(QString, control);
    QFETCH(QString, commit);
    QFETCH(QString, typed);
    QFETCH(QString, typedShows);
    QFETCH(QString, committed);
    QFETCH(QString, original);
    ShownWindow w;
    QVERIFY(w.active());
    QWidget* box = focusOn(w, control);
    QTRY_VERIFY(hasFocusIn(box));
    if (commit == u"+") {
        QTest::keyClick(box, Qt::Key_Up);
    } else {
        typeInto(box, commit.chopped(1));
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTest::keyClicks(box, typed);
    QCOMPARE(shownText(box), typedShows);

    press(w, QKeySequence::Undo);
    QCOMPARE(shownText(box), committed);
    QVERIFY(hasFocusIn(box));
    press(w, QKeySequence::Undo);
    QCOMPARE(shownText(box), original);
    press(w, QKeySequence::Redo);
    QCOMPARE(shownText(box), committed);
}

// Undoing back to the settings last opened or saved clears the mark and
// the question; redoing away from them brings both back.
void TestHistory::markAndQuestionFollowTheHistory() {
    ShownWindow w;
    QVERIFY(w.active());
    w.form.createPages();
    act(w, u"tick"_s, {});
    QTRY_VERIFY(titleMarked(w));
    press(w, QKeySequence::Undo);
    QTRY_VERIFY(!titleMarked(w));
    act(w, u"open"_s, m_other);
    QCOMPARE(w.dialogs.saveChangesQuestions().size(), 0);

    press(w, QKeySequence::Undo); // the Open
    QTRY_VERIFY(titleMarked(w));
    press(w, QKeySequence::Redo);
    QTRY_VERIFY(!titleMarked(w));

    act(w, u"tick"_s, {});
    QVERIFY(save(w, m_dir.filePath(u"saved.cfg"_s)));
    QTRY_VERIFY(!titleMarked(w));
    press(w, QKeySequence::Undo);
    QTRY_VERIFY(titleMarked(w));
    w.dialogs.answerNextSaveChangesQuestion(zol::UnsavedChangesAnswer::Cancel);
    QVERIFY(!w.form.close());
    QCOMPARE(w.dialogs.saveChangesQuestions().size(), 1);
    press(w, QKeySequence::Redo);
    QTRY_VERIFY(!titleMarked(w));
    QVERIFY(w.form.close());
    QCOMPARE(w.dialogs.saveChangesQuestions().size(), 1);
}

// The buttons beside Save... are there for a user who does not know the
// keys: enabled only with a step to take, named after it; the history is
// empty at start and again once the first Open is undone.
void TestHistory::buttonsNameTheStep() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* undo = w.find<QAbstractButton>(u"ButtonUndo"_s);
    auto* redo = w.find<QAbstractButton>(u"ButtonRedo"_s);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    act(w, u"typed decimal"_s, {});
    QTRY_VERIFY(undo->isEnabled());
    QCOMPARE(undo->toolTip(), u"Undo Player 1 gain -3.50 dB"_s);
    QTest::mouseClick(undo, Qt::LeftButton);
    // Back as the window started: the box's starting text.
    QCOMPARE(probe::stateOf(w.find(u"SpinBoxGainPlayer1"_s)), u"0"_s);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->toolTip(), u"Redo Player 1 gain -3.50 dB"_s);
    QTest::mouseClick(redo, Qt::LeftButton);
    QCOMPARE(probe::stateOf(w.find(u"SpinBoxGainPlayer1"_s)), u"-3.50"_s);

    ShownWindow fresh;
    QVERIFY(fresh.active());
    auto* freshUndo = fresh.find<QAbstractButton>(u"ButtonUndo"_s);
    act(fresh, u"open"_s, m_other);
    QCOMPARE(freshUndo->toolTip(), u"Undo Open other.cfg"_s);
    QTest::mouseClick(freshUndo, Qt::LeftButton);
    QCOMPARE(probe::stateOf(fresh.find(u"EditFTPUsername"_s)), u"qelt"_s);
    QVERIFY(!freshUndo->isEnabled());
}

// Ctrl+S and Ctrl+O anywhere in the window, with a value still being
// typed: Save writes it, and Open asks about it first.
void TestHistory::keysOpenAndSave() {
    ShownWindow w;
    QVERIFY(w.active());
    QWidget* port = focusOn(w, u"SpinBoxQScopePort"_s);
    typeInto(port, u"7001"_s);
    const QString saved = m_dir.filePath(u"keys.cfg"_s);
    w.dialogs.answerNextFileDialog(saved);
    press(w, QKeySequence::Save);
    QVERIFY(probe::readBytes(saved).contains("\nQScope_Port=7001\n"));
    QTRY_VERIFY(!titleMarked(w));

    typeInto(port, u"7002"_s);
    w.dialogs.answerNextSaveChangesQuestion(zol::UnsavedChangesAnswer::Discard);
    w.dialogs.answerNextFileDialog(m_other);
    press(w, QKeySequence::Open);
    QCOMPARE(w.dialogs.saveChangesQuestions().size(), 1);
    QCOMPARE(shownText(port), u"7000"_s);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
