#include "WindowFixture.h"

#include "SettingsProbe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// The Tab key walks the top bar, then the fields of the page showing, and
// wraps around; hidden and disabled controls are passed over.
class TestFocusOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }

    void noControlHasTheFocusAtOpen();
    void tabWalksThePage_data();
    void tabWalksThePage();
    void backtabWalksBack();
    void hiddenAndDisabledControlsArePassedOver();
    void dspFocusIsScrolledIntoView_data();
    void dspFocusIsScrolledIntoView();
};

namespace {

// Kept in Tab order, because tabWalksThePage() slices this list by position: the first entry is
// its starting point and the rest come before the page's fields.
const QStringList topBar{QStringLiteral("ButtonOpenConfig"), QStringLiteral("btnAbout"),
                         QStringLiteral("ButtonSaveConfig")};

// Presses Tab (or Shift+Tab) on the focused control and answers the name of
// the control that has the focus then.
QString press(bool back = false) {
    QWidget* focus = QApplication::focusWidget();
    // With no focused control the key goes to the active window, which lets a walk start from
    // nothing. One of the two must exist, so the window has to be active before this is called.
    if (!focus)
        focus = QApplication::activeWindow();
    // Shift+Tab arrives as its own key, Key_Backtab, with the Shift modifier still set, so both
    // are passed.
    QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    return focusName();
}

// Splits at each single space. A doubled or trailing space would add an empty name and make the
// comparison fail, so the literals joined over several lines each end in exactly one space, except
// the last.
QStringList names(const char* list) {
    return QString::fromLatin1(list).split(u' ');
}

} // namespace

void TestFocusOrder::noControlHasTheFocusAtOpen() {
    ShownWindow w;
    QVERIFY(w.active());
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // The form itself may hold the focus, since it is not one of the controls Tab visits. Any
    // other holder fails, and its name is printed.
    QVERIFY2(!focus || focus == &w.form, qPrintable(focusName()));
    QTest::keyClick(&w.form, Qt::Key_Tab);
    QTRY_COMPARE(focusName(), QStringLiteral("ButtonOpenConfig"));
}

void TestFocusOrder::tabWalksThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    // The expected order is not simply grouped by subject: the FTP password comes between the
    // Ethernet subnet and gateway, and the FTP user name between the gateway and DNS.
    QTest::newRow("Network") << "TabItemNetwork"
                             << names("EditIPEthernet EditSubnetEthernet EditFTPPassword "
                                      "EditGatewayEthernet EditFTPUsername EditDNSEthernet "
                                      "ComboBoxNICEthernet EditIPWifi EditSubnetWifi "
                                      "EditGatewayWifi EditWifiSSID EditWifiPassword "
                                      "ComboBoxNICWifi");
    QTest::newRow("Q-Scope") << "TabItemQScope"
                             << names("EditQScopeIP SpinBoxQScopePort ComboBoxQScopeInterface");
    QTest::newRow("Misc") << "TabItemMisc" << names("EditShowFileName CheckBoxUnloadPlayers");
}

// From Open..., Tab visits About, Save..., the page's fields and comes back
// to Open...: the fields named come in their order, and the walk reaches
// them and every other control bound to a line of the page once (a control
// added to the page may take its turn anywhere among them).
void TestFocusOrder::tabWalksThePage() {
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(page);
    w.find(QStringLiteral("ButtonOpenConfig"))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QStringLiteral("ButtonOpenConfig"));
    QStringList visited;
    while (visited.size() < 100 && (visited.isEmpty() || visited.last() != topBar.first()))
        visited << press();
    QCOMPARE(visited.mid(0, 2), topBar.mid(1));
    QCOMPARE(visited.last(), topBar.first());
    QStringList onPage = visited.mid(2, visited.size() - 3);

    QStringList named;
    for (const QString& name : onPage) {
        if (order.contains(name))
            named << name;
    }
    QCOMPARE(named, order);

    QStringList reached = order; // and each control of a line on the page
    for (int i = 0; i < int(zol::settingsFileFormat().size()); ++i) {
        const QWidget* control = probe::controlOf(w.form, i);
        if (control && w.currentPage()->isAncestorOf(control) &&
            !reached.contains(control->objectName()))
            reached << control->objectName();
    }
    onPage.sort();
    reached.sort();
    QCOMPARE(onPage, reached);
    // The default addresses are good: walking the page shows no message.
    QVERIFY(w.dialogs.messages().isEmpty());
    QCOMPARE(w.currentPage()->objectName(), page);
}

void TestFocusOrder::backtabWalksBack() {
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(QStringLiteral("TabItemNetwork"));
    w.find(QStringLiteral("EditFTPUsername"))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QStringLiteral("EditFTPUsername"));
    QStringList visited;
    // Seven steps: four fields back to EditIPEthernet, then the three top bar buttons in reverse.
    // The eighth press, below, tests the wrap.
    for (int i = 0; i < 7; ++i)
        visited << press(true);
    QCOMPARE(visited, names("EditGatewayEthernet EditFTPPassword EditSubnetEthernet "
                            "EditIPEthernet ButtonSaveConfig btnAbout ButtonOpenConfig"));
    // Back from the first control wraps to the page's last.
    QCOMPARE(press(true), QStringLiteral("ComboBoxNICWifi"));
}

void TestFocusOrder::hiddenAndDisabledControlsArePassedOver() {
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(QStringLiteral("TabItemNetwork"));
    // The two controls sit at different places in the order, so each is tested by its own step:
    // the disabled one between subnet and gateway, the hidden one between gateway and DNS.
    w.find(QStringLiteral("EditFTPPassword"))->setEnabled(false);
    w.find(QStringLiteral("EditFTPUsername"))->hide();
    w.find(QStringLiteral("EditIPEthernet"))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QStringLiteral("EditIPEthernet"));
    QCOMPARE(press(), QStringLiteral("EditSubnetEthernet"));
    QCOMPARE(press(), QStringLiteral("EditGatewayEthernet"));
    QCOMPARE(press(), QStringLiteral("EditDNSEthernet"));
}

void TestFocusOrder::dspFocusIsScrolledIntoView_data() {
    QTest::addColumn<QString>("start"); // the control focused first, by its path
    QTest::addColumn<QString>("keys");  // "tab", "backtab", or "" to focus the target directly
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("scrolledAway"); // the page shows its far corner first
    QTest::newRow("Tab into the ducker") << u"FrameMix1In4OutBus1In8/SpinBoxMixOut4"_s << u"tab"_s
                                         << u"SpinBoxDuckThreshold"_s << false;
    QTest::newRow("Tab to an output's gain") << u"FrameParamEQ3BandOut4/SpinBoxQFactorEQ3"_s
                                             << u"tab"_s << u"SpinBoxGainOut4"_s << false;
    // Going back from the first button wraps to the far end of the page while the page is scrolled
    // to its top left, so the area has to scroll for the target to show.
    QTest::newRow("Shift+Tab from Open")
        << u"ButtonOpenConfig"_s << u"backtab"_s << u"CheckBoxMuteOut4"_s << false;
    QTest::newRow("Tab from Save")
        << u"ButtonSaveConfig"_s << u"tab"_s << u"SpinBoxGainPlayer1"_s << true;
    QTest::newRow("sent to a control")
        << QString() << QString() << u"FrameLowPassHighPassOut4/SpinBoxQFactorLowPass"_s << false;
}

// However the focus comes to a DSP control, the control lies wholly in
// the part of the page that shows.
void TestFocusOrder::dspFocusIsScrolledIntoView() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, target);
    QFETCH(bool, scrolledAway);
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(u"TabItemDSP"_s);
    auto* area = w.find<QScrollArea>(u"ScrollBoxDSP"_s);
    QWidget* control = probe::control(w.form, target);
    QVERIFY(area && control);
    if (!start.isEmpty()) {
        QWidget* first = probe::control(w.form, start);
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(hasFocusIn(first));
    }
    // Called only after the starting control has the focus, because giving it the focus may itself
    // scroll the page and undo the position set here.
    const auto scrollTo = [area](int x, int y) {
        area->horizontalScrollBar()->setValue(x);
        area->verticalScrollBar()->setValue(y);
    };
    if (scrolledAway)
        scrollTo(area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum());
    else
        scrollTo(0, 0);
    // The row without keys has no starting control either: the focus is set from code, which must
    // bring the control into view just as a key press does.
    if (keys.isEmpty())
        control->setFocus(Qt::OtherFocusReason);
    else
        press(keys == u"backtab");
    QTRY_VERIFY2(hasFocusIn(control), qPrintable(focusName()));
    const QWidget* viewport = area->viewport();
    // The control's rectangle in viewport coordinates, which already include the scroll offset. A
    // control 20 high whose top lies 5 above the visible part gets y = -5 and fails the check
    // below, though 15 of it still show.
    const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
    QVERIFY2(
        viewport->rect().contains(shown),
        qPrintable(
            u"%1,%2 %3x%4"_s.arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
}

QTEST_MAIN(TestFocusOrder)
#include "tst_focusorder.moc"
