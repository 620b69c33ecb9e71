#include "WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>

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
};

namespace {

const QStringList topBar{QStringLiteral("ButtonOpenConfig"), QStringLiteral("btnAbout"),
                         QStringLiteral("ButtonSaveConfig")};

// Presses Tab (or Shift+Tab) on the focused control and answers the name of
// the control that has the focus then.
QString press(bool back = false) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activeWindow();
    QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    return focusName();
}

QStringList names(const char* list) {
    return QString::fromLatin1(list).split(u' ');
}

} // namespace

void TestFocusOrder::noControlHasTheFocusAtOpen() {
    ShownWindow w;
    QVERIFY(w.active());
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(!focus || focus == &w.form, qPrintable(focusName()));
    QTest::keyClick(&w.form, Qt::Key_Tab);
    QTRY_COMPARE(focusName(), QStringLiteral("ButtonOpenConfig"));
}

void TestFocusOrder::tabWalksThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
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

// From Open..., Tab visits About, Save..., the page's fields in order and
// comes back to Open...
void TestFocusOrder::tabWalksThePage() {
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(page);
    w.find(QStringLiteral("ButtonOpenConfig"))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QStringLiteral("ButtonOpenConfig"));
    const QStringList expected = topBar.mid(1) + order + topBar.mid(0, 1);
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i)
        visited << press();
    QCOMPARE(visited, expected);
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
    w.find(QStringLiteral("EditFTPPassword"))->setEnabled(false);
    w.find(QStringLiteral("EditFTPUsername"))->hide();
    w.find(QStringLiteral("EditIPEthernet"))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QStringLiteral("EditIPEthernet"));
    QCOMPARE(press(), QStringLiteral("EditSubnetEthernet"));
    QCOMPARE(press(), QStringLiteral("EditGatewayEthernet"));
    QCOMPARE(press(), QStringLiteral("EditDNSEthernet"));
}

QTEST_MAIN(TestFocusOrder)
#include "tst_focusorder.moc"
