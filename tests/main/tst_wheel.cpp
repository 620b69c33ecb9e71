#include "SettingsProbe.h"
#include "WheelFilter.h"
#include "WindowFixture.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <qpa/qwindowsysteminterface.h>

using namespace Qt::StringLiterals;

// Scrolling never changes a setting: a list or spin box takes the wheel
// only while it has the keyboard focus and the pointer was put on it;
// otherwise the wheel goes on to the page, which scrolls.
class TestWheel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void wheelOverAControl_data();
    void wheelOverAControl();
    void pageSwitchLeavesNoValueToChange_data();
    void pageSwitchLeavesNoValueToChange();
    void pageKeysSwitchPages_data();
    void pageKeysSwitchPages();
    void scrollCarriesAFocusedBoxUnderThePointer_data();
    void scrollCarriesAFocusedBoxUnderThePointer();
    void plainPageKeysStepAFocusedSpinBox();
};

namespace {

// The place in the window over the middle of control.
QPointF pointerOver(const ShownWindow& w, const QWidget* control) {
    return control->mapTo(&w.form, QPointF(control->rect().center()));
}

// Turns the wheel one notch down with the pointer at a place in the window,
// as the system does: the window finds the widget under the pointer (a spin
// box's editor, say), Qt may give it the focus, and the wheel travels up
// from there.
void wheelDownAt(ShownWindow& w, QPointF at) {
    QWindowSystemInterface::handleWheelEvent(w.form.windowHandle(), at, w.form.mapToGlobal(at),
                                             QPoint(), QPoint(0, -120));
    QWindowSystemInterface::flushWindowSystemEvents();
}

// Moves the pointer to a place in the window, as the system reports it.
void moveTo(ShownWindow& w, QPointF at) {
    QWindowSystemInterface::handleMouseEvent(w.form.windowHandle(), at, w.form.mapToGlobal(at),
                                             Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// Saves the window's settings into dir as name and gives the bytes written.
QByteArray savedBytes(ShownWindow& w, const QTemporaryDir& dir, const QString& name) {
    w.dialogs.answerNextFileDialog(dir.filePath(name));
    w.form.saveSettings();
    return probe::readBytes(dir.filePath(name));
}

} // namespace

void TestWheel::wheelOverAControl_data() {
    QTest::addColumn<QString>("control"); // its path of names
    QTest::addColumn<bool>("scrolls");    // its page scrolls under the wheel
    QTest::addColumn<QString>("setUp");   // "path=value" that makes the control usable
    // the page lists
    QTest::newRow("Ethernet interface list") << u"ComboBoxNICEthernet"_s << false << QString();
    QTest::newRow("Wi-Fi interface list") << u"ComboBoxNICWifi"_s << false << QString();
    QTest::newRow("serial baud list")
        << u"ComboBoxBaud1"_s << false << u"CheckBoxSerialEnabled1=1"_s;
    QTest::newRow("serial parity list")
        << u"ComboBoxParity1"_s << false << u"CheckBoxSerialEnabled1=1"_s;
    // the spin boxes of the pages and of the DSP panel, and its ratio list
    QTest::newRow("Q-Scope port") << u"SpinBoxQScopePort"_s << false << QString();
    QTest::newRow("player gain") << u"SpinBoxGainPlayer1"_s << true << QString();
    QTest::newRow("compression ratio list") << u"ComboBoxDynCompLineIn1"_s << true << QString();
    QTest::newRow("ducker threshold") << u"SpinBoxDuckThreshold"_s << true << QString();
    // the spin boxes inside the three kinds of frame
    QTest::newRow("equaliser boost")
        << u"FrameParamEQ3BandLineIn1/SpinBoxBoostEQ1"_s << true << QString();
    QTest::newRow("mix send") << u"FrameMix1In4OutBus1In1/SpinBoxMixOut1"_s << true << QString();
    QTest::newRow("low-pass frequency")
        << u"FrameLowPassHighPassOut1/SpinBoxFreqLowPass"_s << true << QString();
}

void TestWheel::wheelOverAControl() {
    QFETCH(QString, control);
    QFETCH(bool, scrolls);
    QFETCH(QString, setUp);
    ShownWindow w;
    QVERIFY(w.active());
    w.form.createPages();
    if (!setUp.isEmpty())
        QVERIFY(probe::set(w.form, setUp));
    QWidget* target = probe::control(w.form, control);
    QVERIFY(target);
    w.showPageOf(target);
    QScrollArea* scrollArea = nullptr;
    for (QWidget* p = target; p && !scrollArea; p = p->parentWidget())
        scrollArea = qobject_cast<QScrollArea*>(p);
    if (scrollArea) {
        // Brought into view with room below it to scroll on.
        scrollArea->verticalScrollBar()->setValue(0);
        scrollArea->ensureWidgetVisible(target, 0, 0);
    }
    QVERIFY(target->isVisible() && target->isEnabled());
    QTRY_VERIFY(!hasFocusIn(target));
    const QString before = probe::stateOf(target);
    QTemporaryDir dir;
    const auto save = [&](const QString& name) { return savedBytes(w, dir, name); };
    const QByteArray savedBefore = save(u"before.cfg"_s);
    const int scrolledBefore = scrollArea ? scrollArea->verticalScrollBar()->value() : 0;

    // Without the focus: the value stays, the wheel gives no focus, and the
    // page takes the wheel.
    // The pointer stays where it is while the page moves beneath it.
    const QPointF pointer = pointerOver(w, target);
    wheelDownAt(w, pointer);
    wheelDownAt(w, pointer);
    QCOMPARE(probe::stateOf(target), before);
    QVERIFY(!hasFocusIn(target));
    QVERIFY(target->focusPolicy() != Qt::WheelFocus);
    if (scrolls)
        QVERIFY(scrollArea->verticalScrollBar()->value() > scrolledBefore);
    QCOMPARE(save(u"after.cfg"_s), savedBefore);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());

    // With the focus and the pointer moved onto it, the wheel steps the
    // value as before.
    if (scrollArea)
        scrollArea->ensureWidgetVisible(target, 0, 0);
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(hasFocusIn(target));
    const QPointF onTarget = pointerOver(w, target) + QPointF(1, 0);
    moveTo(w, onTarget);
    if (auto* list = qobject_cast<QComboBox*>(target))
        list->setCurrentIndex(0); // a step down from the first item exists
    else
        static_cast<QAbstractSpinBox*>(target)->stepBy(1); // and from the minimum
    const QString focused = probe::stateOf(target);
    wheelDownAt(w, onTarget);
    QVERIFY2(probe::stateOf(target) != focused, qPrintable(probe::stateOf(target)));
}

void TestWheel::pageSwitchLeavesNoValueToChange_data() {
    QTest::addColumn<QString>("from"); // the field the user clicked first
    QTest::addColumn<QString>("how");  // "click" on the DSP tab or "ctrl+shift+tab"
    QTest::newRow("Misc field, tab clicked") << u"EditShowFileName"_s << u"click"_s;
    QTest::newRow("Network field, tab clicked") << u"EditFTPUsername"_s << u"click"_s;
    QTest::newRow("Misc field, Ctrl+Shift+Tab") << u"EditShowFileName"_s << u"ctrl+shift+tab"_s;
}

// Switching to the DSP page puts the focus into none of its values: the
// wheel over the first gain and PageDown scroll the page, and Save writes
// what it wrote before.
void TestWheel::pageSwitchLeavesNoValueToChange() {
    QFETCH(QString, from);
    QFETCH(QString, how);
    ShownWindow w;
    QVERIFY(w.active());
    QTemporaryDir dir;
    const auto save = [&](const QString& name) { return savedBytes(w, dir, name); };
    const QByteArray savedBefore = save(u"before.cfg"_s);

    QWidget* field = w.find(from);
    w.showPageOf(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(hasFocusIn(field));
    QWidget* dspPage = w.find(u"TabItemDSP"_s);
    QTabBar* tabBar = w.form.tabWidget()->tabBar();
    if (how == u"click") {
        const int index = w.form.tabWidget()->indexOf(dspPage);
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(index).center());
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
    }
    QTRY_COMPARE(w.currentPage(), dspPage);
    QTRY_VERIFY(QApplication::focusWidget() == tabBar);

    auto* scrollArea = w.find<QScrollArea>(u"ScrollBoxDSP"_s);
    QWidget* gain = probe::control(w.form, u"SpinBoxGainPlayer1"_s);
    const QPointF pointer = pointerOver(w, gain);
    wheelDownAt(w, pointer);
    wheelDownAt(w, pointer);
    const int scrolled = scrollArea->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QVERIFY(scrollArea->verticalScrollBar()->value() > scrolled);
    QVERIFY(!hasFocusIn(gain));
    QCOMPARE(save(u"after.cfg"_s), savedBefore);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());

    // The tab bar's arrow keys switch pages and keep the focus there.
    QTest::keyClick(tabBar, Qt::Key_Right);
    QCOMPARE(w.currentPage(), w.find(u"TabItemMisc"_s));
    QCOMPARE(QApplication::focusWidget(), tabBar);
}

void TestWheel::pageKeysSwitchPages_data() {
    QTest::addColumn<QString>("control"); // what has the focus: a path of names
    QTest::addColumn<QString>("setUp");   // "path=value" that makes it usable
    QTest::addColumn<QString>("page");    // the page it is on
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("by"); // pages moved: 1 or -1

    const struct {
        const char* name;
        QString control;
        QString setUp;
        QString page;
    } focused[] = {
        {"top bar button", u"ButtonOpenConfig"_s, {}, u"TabItemDIO"_s},
        {"tab bar", u"tabbar"_s, {}, u"TabItemDIO"_s},
        {"grid", u"StringGridIOConfig"_s, {}, u"TabItemDIO"_s},
        {"list opened on a grid cell", u"opened:StringGridIOConfig"_s, {}, u"TabItemDIO"_s},
        {"its drop-down shown", u"dropped:StringGridIOConfig"_s, {}, u"TabItemDIO"_s},
        {"a page list's drop-down shown", u"dropped:ComboBoxNICWifi"_s, {}, u"TabItemNetwork"_s},
        {"text field", u"EditFTPUsername"_s, {}, u"TabItemNetwork"_s},
        {"interface list", u"ComboBoxNICEthernet"_s, {}, u"TabItemNetwork"_s},
        {"port spin box", u"SpinBoxQScopePort"_s, {}, u"TabItemQScope"_s},
        {"parity list", u"ComboBoxParity1"_s, u"CheckBoxSerialEnabled1=1"_s, u"TabItemSerial"_s},
        {"gain spin box", u"SpinBoxGainPlayer2"_s, {}, u"TabItemDSP"_s},
        {"ratio list", u"ComboBoxDynCompLineIn1"_s, {}, u"TabItemDSP"_s},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int by;
    } keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    for (const auto& f : focused) {
        for (const auto& k : keys)
            QTest::addRow("%s, %s", f.name, k.name)
                << f.control << f.setUp << f.page << int(k.key) << int(k.modifiers) << k.by;
    }
}

// The page keys switch pages wherever the focus is, and no control takes
// them for a step of its value: Save writes what it wrote before.
void TestWheel::pageKeysSwitchPages() {
    QFETCH(QString, control);
    QFETCH(QString, setUp);
    QFETCH(QString, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, by);
    ShownWindow w;
    QVERIFY(w.active());
    w.form.createPages();
    if (!setUp.isEmpty())
        QVERIFY(probe::set(w.form, setUp));
    QTemporaryDir dir;
    const QByteArray savedBefore = savedBytes(w, dir, u"before.cfg"_s);

    w.showPage(page);
    QTabWidget* tabs = w.form.tabWidget();
    QWidget* target =
        control == u"tabbar" ? tabs->tabBar() : probe::control(w.form, control.section(u':', -1));
    QVERIFY(target);
    if (auto* grid = qobject_cast<QTableWidget*>(target); grid && control.contains(u':')) {
        // The direction cell of channel 1, its list opened by Space.
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        grid->setCurrentCell(0, 2);
        QTest::keyClick(grid, Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<QComboBox*>(QApplication::focusWidget()));
    } else {
        target->setFocus(target == tabs->tabBar() ? Qt::MouseFocusReason : Qt::TabFocusReason);
        QTRY_VERIFY(hasFocusIn(target));
    }
    if (control.startsWith(u"dropped:")) {
        qobject_cast<QComboBox*>(QApplication::focusWidget())->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
    }
    const int from = tabs->currentIndex();
    // The key goes where the system sends it: an open list's drop-down, or
    // the focused control.
    QWidget* receiver = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::focusWidget();
    QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(tabs->currentIndex(), (from + by + tabs->count()) % tabs->count());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(savedBytes(w, dir, u"after.cfg"_s), savedBefore);
    QCOMPARE(probe::messagesOf(w.dialogs), QStringList());
}

void TestWheel::scrollCarriesAFocusedBoxUnderThePointer_data() {
    QTest::addColumn<QString>("box");  // the gain the user clicked
    QTest::addColumn<int>("notch");    // the wheel's turn: -120 down, 120 up
    QTest::addColumn<int>("interval"); // between two notches, in ms of the events' time
    QTest::newRow("Player 8, down, quick notches") << u"SpinBoxGainPlayer8"_s << -120 << 30;
    QTest::newRow("Player 8, down, notches 1 s apart") << u"SpinBoxGainPlayer8"_s << -120 << 1000;
    QTest::newRow("Player 4, up from the bottom, notches 1 s apart")
        << u"SpinBoxGainPlayer4"_s << 120 << 1000;
}

// The user clicks a gain, moves the pointer beside it along the page and
// rolls the wheel, quickly or a notch at a time: the page scrolls until the
// focused box passes under the still pointer, and the notches that follow
// go on scrolling (or do nothing at the page's end) instead of changing the
// gain. Once the pointer is moved onto the box, the wheel steps it.
void TestWheel::scrollCarriesAFocusedBoxUnderThePointer() {
    QFETCH(QString, box);
    QFETCH(int, notch);
    QFETCH(int, interval);
    ShownWindow w;
    QVERIFY(w.active());
    w.form.resize(w.form.width(), 560); // a low window: the page has far to scroll
    QTemporaryDir dir;
    const QByteArray savedBefore = savedBytes(w, dir, u"before.cfg"_s);
    auto* gain = static_cast<QAbstractSpinBox*>(probe::control(w.form, box));
    w.showPageOf(gain);
    auto* scrollArea = w.find<QScrollArea>(u"ScrollBoxDSP"_s);
    QScrollBar* bar = scrollArea->verticalScrollBar();
    scrollArea->ensureWidgetVisible(gain, 0, 0);
    QTest::mouseClick(gain, Qt::LeftButton);
    QTRY_VERIFY(hasFocusIn(gain));
    const QString value = probe::stateOf(gain);

    // The page is scrolled away from the box, the way the wheel will bring
    // it back, and the pointer rests beside the box's column, on no control,
    // where a later notch will bring the box.
    QWidget* viewport = scrollArea->viewport();
    bar->setValue(notch < 0 ? 0 : bar->maximum());
    const int step = bar->singleStep() * QApplication::wheelScrollLines();
    const int range = notch < 0 ? bar->maximum() - bar->value() : bar->value();
    const QPointF start = pointerOver(w, gain);
    const QRect view(viewport->mapTo(&w.form, QPoint(0, 0)), viewport->size());
    QPointF pointer;
    for (int k = 1; k * step <= range; ++k) {
        const QPointF at = start + QPointF(0, notch < 0 ? -k * step : k * step);
        if (view.adjusted(0, 5, 0, -5).contains(at.toPoint()))
            pointer = at;
    }
    QVERIFY(!pointer.isNull());
    const auto under = [&] {
        return gain->rect().contains(gain->mapFrom(&w.form, pointer.toPoint()));
    };
    QVERIFY(!under());
    ulong time = 1000;
    const auto turn = [&](QPointF at) {
        time += ulong(interval);
        QWindowSystemInterface::handleWheelEvent(
            w.form.windowHandle(), time, at, w.form.mapToGlobal(at), QPoint(), QPoint(0, notch));
        QWindowSystemInterface::flushWindowSystemEvents();
    };
    bool passedUnder = false;
    int pastTheEnd = 0;
    for (int i = 0; i < 100 && pastTheEnd < 3; ++i) {
        const int before = bar->value();
        turn(pointer);
        passedUnder = passedUnder || under();
        if (bar->value() == before)
            ++pastTheEnd;
    }
    QVERIFY2(passedUnder, "the scroll never carried the box under the pointer");
    QCOMPARE(pastTheEnd, 3);
    QCOMPARE(probe::stateOf(gain), value);
    QVERIFY(hasFocusIn(gain));
    QCOMPARE(savedBytes(w, dir, u"after.cfg"_s), savedBefore);

    // The pointer moved onto the box: the wheel steps it.
    scrollArea->ensureWidgetVisible(gain, 0, 0);
    const QPointF onBox = pointerOver(w, gain);
    moveTo(w, onBox);
    turn(onBox);
    QVERIFY(probe::stateOf(gain) != value);
}

// Without Ctrl, PageUp and PageDown are a focused spin box's own: ten
// steps, as in any Qt spin box; the page stays.
void TestWheel::plainPageKeysStepAFocusedSpinBox() {
    ShownWindow w;
    QVERIFY(w.active());
    QWidget* port = w.find(u"SpinBoxQScopePort"_s);
    w.showPageOf(port);
    QWidget* page = w.currentPage();
    port->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(hasFocusIn(port));
    const int before = probe::stateOf(port).toInt();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(probe::stateOf(port).toInt(), before + 10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(probe::stateOf(port).toInt(), before - 10);
    QCOMPARE(w.currentPage(), page);
}

QTEST_MAIN(TestWheel)
#include "tst_wheel.moc"
