#include "AboutDialog.h"
#include "QtDialogs.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

// Leaving an address field with an address the device refuses shows the
// field's message once, then puts the focus back in the field on its page.
class TestFieldChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }

    void leavingABadAddress_data();
    void leavingABadAddress();
    void leavingAGoodAddressShowsNothing();
    void leavingForAnotherBadFieldShowsOneMessage();
    void eachLeaveShowsTheMessageAgain();
    void leavingByClickingATab();
    void fieldsThatCheckTheWifiGateway_data();
    void fieldsThatCheckTheWifiGateway();
    void theRealMessageBoxIsShownOnce_data();
    void theRealMessageBoxIsShownOnce();
    void commandAfterLeaving_data();
    void commandAfterLeaving();
};

namespace {

// Focuses field on its page, as a click into it does.
void focusField(ShownWindow& w, const QString& page, QLineEdit* field) {
    w.showPage(page);
    field->setFocus(Qt::MouseFocusReason);
}

// Lets every deferred check run; a check that loops would show more
// messages here.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(10);
        QApplication::processEvents();
    }
}

} // namespace

void TestFieldChecks::leavingABadAddress_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("Ethernet IP") << "EditIPEthernet"
                                 << "TabItemNetwork"
                                 << ""
                                 << "Ethernet IP not valid";
    QTest::newRow("Ethernet subnet") << "EditSubnetEthernet"
                                     << "TabItemNetwork"
                                     << "255.255.255"
                                     << "Ethernet Subnet not valid";
    QTest::newRow("Ethernet gateway") << "EditGatewayEthernet"
                                      << "TabItemNetwork"
                                      << "0.0.0.0"
                                      << "Ethernet Gateway not valid";
    QTest::newRow("Ethernet DNS") << "EditDNSEthernet"
                                  << "TabItemNetwork"
                                  << "256.1.1.1"
                                  << "Ethernet DNS not valid";
    QTest::newRow("Wifi IP") << "EditIPWifi"
                             << "TabItemNetwork"
                             << "1..2.3.4"
                             << "Wifi IP not valid";
    QTest::newRow("Wifi subnet") << "EditSubnetWifi"
                                 << "TabItemNetwork"
                                 << "1.2.3.4."
                                 << "Wifi Subnet not valid";
    QTest::newRow("Wifi gateway") << "EditGatewayWifi"
                                  << "TabItemNetwork"
                                  << ".1.2.3.4"
                                  << "Wifi Gateway not valid";
    QTest::newRow("Q-Scope IP") << "EditQScopeIP"
                                << "TabItemQScope"
                                << "0001.1.1.1"
                                << "Q-Scope IP not valid";
}

// Tab out of the field: one information message over the window, then the
// field has the focus and its page is showing; its text is kept.
void TestFieldChecks::leavingABadAddress() {
    QFETCH(QString, field);
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ShownWindow w;
    QVERIFY(w.active());
    auto* edit = w.find<QLineEdit>(field);
    QVERIFY(edit);
    focusField(w, page, edit);
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), text);
    QTest::keyClick(edit, Qt::Key_Tab);

    QTRY_COMPARE(w.dialogs.messages().size(), 1);
    const auto& shown = w.dialogs.messages().constFirst();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.kind, zol::ScriptedDialogs::Kind::Information);
    QCOMPARE(shown.parent, &w.form);
    QTRY_COMPARE(focusName(), field);
    QCOMPARE(w.currentPage()->objectName(), page);
    QCOMPARE(edit->text(), text);
    settle();
    QCOMPARE(w.dialogs.messages().size(), 1);
    QCOMPARE(focusName(), field);
}

void TestFieldChecks::leavingAGoodAddressShowsNothing() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* edit = w.find<QLineEdit>(QStringLiteral("EditIPWifi"));
    focusField(w, QStringLiteral("TabItemNetwork"), edit);
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("001.002.003.004"));
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    QVERIFY(w.dialogs.messages().isEmpty());
    QCOMPARE(focusName(), QStringLiteral("EditSubnetWifi"));
}

// The focus goes back from a bad field that was just entered: that field's
// own check does not run for it.
void TestFieldChecks::leavingForAnotherBadFieldShowsOneMessage() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* ip = w.find<QLineEdit>(QStringLiteral("EditIPEthernet"));
    auto* subnet = w.find<QLineEdit>(QStringLiteral("EditSubnetEthernet"));
    ip->setText(QStringLiteral("1.2.3"));
    subnet->setText(QString());
    focusField(w, QStringLiteral("TabItemNetwork"), ip);
    QTRY_VERIFY(ip->hasFocus());
    QTest::keyClick(ip, Qt::Key_Tab);
    QTRY_COMPARE(w.dialogs.messages().size(), 1);
    settle();
    QCOMPARE(w.dialogs.messageTexts(), QStringList{QStringLiteral("Ethernet IP not valid")});
    QCOMPARE(focusName(), QStringLiteral("EditIPEthernet"));
}

void TestFieldChecks::eachLeaveShowsTheMessageAgain() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* dns = w.find<QLineEdit>(QStringLiteral("EditDNSEthernet"));
    dns->setText(QStringLiteral("8.8.8"));
    focusField(w, QStringLiteral("TabItemNetwork"), dns);
    QTRY_VERIFY(dns->hasFocus());
    for (int leave = 1; leave <= 3; ++leave) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(w.dialogs.messages().size(), leave);
        QTRY_COMPARE(focusName(), QStringLiteral("EditDNSEthernet"));
    }
    settle();
    QCOMPARE(w.dialogs.messages().size(), 3);
    // Once corrected, leaving it shows nothing more.
    dns->setText(QStringLiteral("8.8.8.8"));
    QTest::keyClick(dns, Qt::Key_Tab);
    settle();
    QCOMPARE(w.dialogs.messages().size(), 3);
    QCOMPARE(focusName(), QStringLiteral("ComboBoxNICEthernet"));
}

// Clicking another page's tab hides the field, which loses the focus: the
// check brings the user back to the field's page.
void TestFieldChecks::leavingByClickingATab() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* edit = w.find<QLineEdit>(QStringLiteral("EditQScopeIP"));
    edit->setText(QStringLiteral("10.0.0"));
    focusField(w, QStringLiteral("TabItemQScope"), edit);
    QTRY_VERIFY(edit->hasFocus());
    QTabBar* tabs = w.form.tabWidget()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
    QTRY_COMPARE(w.dialogs.messages().size(), 1);
    QCOMPARE(w.dialogs.messages().constFirst().text, QStringLiteral("Q-Scope IP not valid"));
    QTRY_COMPARE(w.currentPage()->objectName(), QStringLiteral("TabItemQScope"));
    QTRY_COMPARE(focusName(), QStringLiteral("EditQScopeIP"));
    settle();
    QCOMPARE(w.dialogs.messages().size(), 1);
}

void TestFieldChecks::fieldsThatCheckTheWifiGateway_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("page");
    QTest::newRow("FTP user name") << "EditFTPUsername"
                                   << "TabItemNetwork";
    QTest::newRow("FTP password") << "EditFTPPassword"
                                  << "TabItemNetwork";
    QTest::newRow("Wi-Fi SSID") << "EditWifiSSID"
                                << "TabItemNetwork";
    QTest::newRow("Wi-Fi password") << "EditWifiPassword"
                                    << "TabItemNetwork";
    QTest::newRow("show name") << "EditShowFileName"
                               << "TabItemMisc";
}

// Leaving these fields checks the Wi-Fi gateway, whatever they hold
// themselves: with the gateway bad, the user lands in the gateway field on
// the Network page; with it good, nothing happens.
void TestFieldChecks::fieldsThatCheckTheWifiGateway() {
    QFETCH(QString, field);
    QFETCH(QString, page);
    ShownWindow w;
    QVERIFY(w.active());
    auto* edit = w.find<QLineEdit>(field);
    auto* gateway = w.find<QLineEdit>(QStringLiteral("EditGatewayWifi"));
    QVERIFY(edit && gateway);

    focusField(w, page, edit);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    QVERIFY(w.dialogs.messages().isEmpty());

    // (Coming back to the field leaves the one after it, with the gateway
    // still good.)
    focusField(w, page, edit);
    QTRY_VERIFY(edit->hasFocus());
    settle();
    gateway->setText(QStringLiteral("192.168.1"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE(w.dialogs.messages().size(), 1);
    QCOMPARE(w.dialogs.messages().constFirst().text, QStringLiteral("Wifi Gateway not valid"));
    QTRY_COMPARE(focusName(), QStringLiteral("EditGatewayWifi"));
    QCOMPARE(w.currentPage()->objectName(), QStringLiteral("TabItemNetwork"));
    settle();
    QCOMPARE(w.dialogs.messages().size(), 1);
}

void TestFieldChecks::theRealMessageBoxIsShownOnce_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    // From the show name to another page; from the SSID to the Wi-Fi
    // password, a field whose own leaving is checked too.
    QTest::newRow("show name") << "EditShowFileName" << 5;
    QTest::newRow("Wi-Fi SSID") << "EditWifiSSID" << 1;
}

// The real message box, modal over the window, answered as a user does:
// the window loses and regains the activation around it, and still one
// leave shows one message.
void TestFieldChecks::theRealMessageBoxIsShownOnce() {
    QFETCH(QString, field);
    QFETCH(int, page);
    zol::QtDialogs dialogs;
    MainWindow form(dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.createPages();
    auto* edit = form.findChild<QLineEdit*>(field);
    form.findChild<QLineEdit*>(QStringLiteral("EditGatewayWifi"))->setText(QStringLiteral("1.2"));
    form.tabWidget()->setCurrentIndex(page);
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());

    QStringList shown;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + QStringLiteral(": ") + box->text();
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            QCOMPARE(box->icon(), QMessageBox::Information);
            box->defaultButton()->click();
        }
    });
    answer.start();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE(shown.size(), 1);
    // The window system gives the activation back to the window once the
    // box has closed (the offscreen platform does not).
    QTRY_VERIFY(!QApplication::activeModalWidget());
    form.activateWindow();
    QTRY_COMPARE(focusName(), QStringLiteral("EditGatewayWifi"));
    QTest::qWait(200);
    QCOMPARE(shown, QStringList{QStringLiteral("Information: Wifi Gateway not valid")});
    QCOMPARE(form.tabWidget()->currentWidget()->objectName(), QStringLiteral("TabItemNetwork"));
    QCOMPARE(focusName(), QStringLiteral("EditGatewayWifi"));
}

// A click on a button of the top bar leaves the field that had the focus.
// Whatever order the press, the release and the field's deferred check come
// in (a real desktop may handle the press and the release before the event
// loop runs a zero-time timer), the field's check comes first: a refused
// address shows its one message and sends the user back to it, and the
// command the click asked for does not run.
void TestFieldChecks::commandAfterLeaving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("dialog"); // the dialog the command opened, if any
    QTest::addColumn<QString>("focus");  // afterwards

    struct Field {
        const char* name;
        const char* page;
        const char* refused; // a text whose check refuses it
        const char* message;
        const char* sentTo;  // the field the message sends the user to
    };
    const Field fields[] = {
        {"EditIPEthernet", "TabItemNetwork", "1.2", "Ethernet IP not valid", "EditIPEthernet"},
        {"EditQScopeIP", "TabItemQScope", "10.0.0", "Q-Scope IP not valid", "EditQScopeIP"},
        // a free-text field whose leaving checks the Wi-Fi gateway
        {"EditWifiSSID", "TabItemNetwork", "", "Wifi Gateway not valid", "EditGatewayWifi"},
    };
    struct Command {
        const char* button;
        const char* dialog;
    };
    const Command commands[] = {{"ButtonOpenConfig", "Open ZOL Configurator file"},
                                {"ButtonSaveConfig", "Save ZOL Configurator file"},
                                {"btnAbout", "About"}};
    for (const Field& f : fields) {
        for (const Command& c : commands) {
            QTest::addRow("%s refused, %s", f.name, c.button)
                << f.name << f.page << f.refused << c.button
                << QStringList{QString::fromLatin1(f.message)} << QString() << f.sentTo;
            QTest::addRow("%s good, %s", f.name, c.button)
                << f.name << f.page << "" << c.button << QStringList() << c.dialog << c.button;
        }
    }
}

void TestFieldChecks::commandAfterLeaving() {
    QFETCH(QString, field);
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QStringList, messages);
    QFETCH(QString, dialog);
    QFETCH(QString, focus);
    ShownWindow w;
    auto* about = new AboutDialog(&w.form);
    w.form.setAboutDialog(about);
    QVERIFY(w.active());
    auto* edit = w.find<QLineEdit>(field);
    if (messages.isEmpty()) {
        // The field holds a good address, or the gateway it checks does.
        if (field == u"EditWifiSSID")
            w.find<QLineEdit>(QStringLiteral("EditGatewayWifi"))->setText(u"10.0.0.1"_qs);
        else
            edit->setText(QStringLiteral("10.0.0.1"));
    } else {
        edit->setText(text);
        if (field == u"EditWifiSSID")
            w.find<QLineEdit>(QStringLiteral("EditGatewayWifi"))->setText(u"1.2"_qs);
    }
    focusField(w, page, edit);
    QTRY_VERIFY(edit->hasFocus());

    // The About window, when it opens, is closed as a user would.
    QStringList opened;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (about->isVisible()) {
            opened << u"About"_qs;
            about->reject();
        }
    });
    closer.start();

    // Press and release reach the button before the event loop runs again.
    auto* pushButton = w.form.findChild<QPushButton*>(button);
    QTest::mousePress(pushButton, Qt::LeftButton);
    QTest::mouseRelease(pushButton, Qt::LeftButton);
    settle();
    closer.stop();

    QCOMPARE(w.dialogs.messageTexts(), messages);
    for (const zol::FileDialogRequest& request : w.dialogs.fileRequests())
        opened << request.title;
    QCOMPARE(opened, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    w.form.activateWindow(); // the offscreen platform does not give it back
    QTRY_COMPARE(focusName(), focus);
    if (!messages.isEmpty())
        QCOMPARE(w.currentPage()->objectName(), page);
}

QTEST_MAIN(TestFieldChecks)
#include "tst_fieldchecks.moc"
