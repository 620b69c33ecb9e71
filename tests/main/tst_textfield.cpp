/*
 * Drives the text fields of the real main window through three ways in, key presses, paste and
 * setText(), and compares what a field then holds. Those cases are mostly table rows with shared
 * columns: a test fetches its row, builds its own window, brings the named field to its starting
 * state and feeds it the input. The expected texts also fix the order of the steps: unaccepted
 * characters go first, then the cut at a line break, then the cut to 15. A last test covers how
 * the password fields display their text and prompt.
 */
#include "TextField.h"
#include "WindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

// The one rule of the window's text fields: whatever reaches a field is
// reduced to the characters it accepts, cut at its first line break and cut
// to 15 characters, whether typed, pasted or put there by a command.
class TestTextField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }

    void typing_data();
    void typing();
    void typingIntoAFullFieldHasNoEffect_data();
    void typingIntoAFullFieldHasNoEffect();
    void pasting_data();
    void pasting();
    void pastingFromTheContextMenu();
    void textPutInByACommand_data();
    void textPutInByACommand();
    void maskedFieldsShowBulletsAndAClearPrompt_data();
    void maskedFieldsShowBulletsAndAClearPrompt();
};

namespace {

// Rows: the window's field, the text it holds first, the cursor position
// (-1: at the end), what arrives, and the text the field must hold then.
void addColumns() {
    // Tests fetch these by name, but a row streams its values in this order and with these types.
    // QTest turns a plain string literal into a QString, so the rows need no wrapping.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
}

// Puts a field into the state its row starts from. Returns null when the window has no TextField
// of that name, so callers check the result first. The starting text goes through setText() and so
// obeys the field's rule too: a row should give one that is already acceptable and no longer than
// 15 characters.
TextField* prepared(ShownWindow& w, const QString& name, const QString& before, int cursor) {
    auto* field = w.find<TextField>(name);
    if (!field)
        return nullptr;
    // The field's page is shown and the field focused, as a user has it.
    for (QWidget* p = field->parentWidget(); p; p = p->parentWidget())
        if (p->objectName().startsWith(QLatin1String("TabItem")))
            w.showPage(p->objectName());
    field->setText(before);
    // Focus given for a mouse reason leaves the text unselected. With a Tab reason QLineEdit would
    // select it all, and the cursor position set next would not be the one a user sees on arrival.
    field->setFocus(Qt::MouseFocusReason);
    // Any negative value means the end here, including the -2 that pasting() reads as "select
    // everything".
    field->setCursorPosition(cursor < 0 ? int(before.size()) : cursor);
    return field;
}

} // namespace

void TestTextField::typing_data() {
    addColumns();
    QTest::newRow("address takes digits and dots only") << "EditIPEthernet"
                                                        << "" << -1 << "192.168.1.1abc -/x"
                                                        << "192.168.1.1";
    QTest::newRow("16th character of an address") << "EditDNSEthernet"
                                                  << "" << -1 << "255.255.255.2550"
                                                  << "255.255.255.255";
    QTest::newRow("SSID takes letters, blanks and punctuation") << "EditWifiSSID"
                                                                << "" << -1 << "My AP, #1 (x)!"
                                                                << "My AP, #1 (x)!";
    QTest::newRow("SSID stops at 15") << "EditWifiSSID"
                                      << "" << -1 << "Access point number 7"
                                      << "Access point nu";
    QTest::newRow("Wi-Fi password stops at 15") << "EditWifiPassword"
                                                << "" << -1 << "walrus7walrus7walrus7"
                                                << "walrus7walrus7w";
    QTest::newRow("show name stops at 15") << "EditShowFileName"
                                           << "" << -1 << "Summer show 2026.shw"
                                           << "Summer show 202";
    // Position 8 is just after "192.168.", so the 2 lands before "1.10" and the x is dropped.
    QTest::newRow("typed in the middle") << "EditQScopeIP"
                                         << "192.168.1.10" << 8 << "2x"
                                         << "192.168.21.10";
}

void TestTextField::typing() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, input);
    QFETCH(QString, after);
    ShownWindow w;
    QVERIFY(w.active());
    TextField* edit = prepared(w, field, before, cursor);
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    // Each character arrives as its own key press, so a refused one takes up no room: the next
    // accepted character still goes in at the cursor.
    QTest::keyClicks(edit, input);
    QCOMPARE(edit->text(), after);
}

void TestTextField::typingIntoAFullFieldHasNoEffect_data() {
    addColumns();
    QTest::newRow("at the end") << "EditSubnetWifi"
                                << "255.255.255.255" << -1 << "1"
                                << "255.255.255.255";
    // With 15 characters present, a key in the middle must neither push the last character out nor
    // overwrite the one at the cursor.
    QTest::newRow("in the middle") << "EditSubnetWifi"
                                   << "255.255.255.255" << 4 << "1"
                                   << "255.255.255.255";
    QTest::newRow("text field") << "EditFTPUsername"
                                << "abcdefghijklmno" << 0 << "Z"
                                << "abcdefghijklmno";
}

void TestTextField::typingIntoAFullFieldHasNoEffect() {
    // QFETCH reads the row of the test function that is running, so this body works on the rows of
    // the full-field table.
    typing();
}

void TestTextField::pasting_data() {
    addColumns();
    QTest::newRow("address followed by letters") << "EditIPEthernet"
                                                 << "" << -1 << "10.0.0.1 (office router)"
                                                 << "10.0.0.1";
    QTest::newRow("20 digits and dots") << "EditGatewayEthernet"
                                        << "" << -1 << "1.2.3.4.5.6.7.8.9.0."
                                        << "1.2.3.4.5.6.7.8";
    // Shows that filtering comes before the length cut: the 12 digits all fit once the x's are
    // gone, while cutting the 23 characters to 15 first would leave only 12345678.
    QTest::newRow("letters between the digits") << "EditIPWifi"
                                                << "" << -1 << "1x2x3x4x5x6x7x8x9x0x1x2"
                                                << "123456789012";
    // An address field does not accept the line break itself, so it is filtered out before the cut
    // at a line break could act, and the digits after it join on.
    QTest::newRow("line break in an address, filtered first") << "EditQScopeIP"
                                                               << "" << -1 << "1.2.3.4\n5.6"
                                                               << "1.2.3.45.6";
    QTest::newRow("CR LF") << "EditWifiSSID"
                           << "" << -1 << "Venue\r\nsecond"
                           << "Venue";
    // The 8 characters present leave room for 7, so "_Summer" goes in at position 4 and ".shw"
    // after it is kept.
    QTest::newRow("into the middle, only the room left") << "EditShowFileName"
                                                         << "Show.shw" << 4 << "_Summer_2026"
                                                         << "Show_Summer.shw";
    QTest::newRow("over a selection") << "EditFTPPassword"
                                      << "mivo" << -2 << "secret"
                                      << "secret";
}

void TestTextField::pasting() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, input);
    QFETCH(QString, after);
    ShownWindow w;
    QVERIFY(w.active());
    TextField* edit = prepared(w, field, before, cursor);
    QVERIFY(edit);
    // Must follow prepared(), because setting the cursor position there would clear a selection.
    if (cursor == -2)
        edit->selectAll();
    QTRY_VERIFY(edit->hasFocus());
    QGuiApplication::clipboard()->setText(input);
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->text(), after);
}

void TestTextField::pastingFromTheContextMenu() {
    ShownWindow w;
    QVERIFY(w.active());
    // The paste goes in at position 0: "255.255." is left of the clipboard text and lands before
    // "0.0".
    TextField* edit = prepared(w, QStringLiteral("EditSubnetEthernet"), QStringLiteral("0.0"), 0);
    QVERIFY(edit);
    QGuiApplication::clipboard()->setText(QStringLiteral("mask 255.255.\n"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuEvent);
    QMenu* menu = nullptr;
    // The assignment sits inside the retried condition, so the popup is looked up again on each
    // try until the menu is open.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // Found by object name, since the visible label can change with the language.
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    paste->trigger();
    // Closed before the comparison, so a failing one does not leave the popup open.
    menu->close();
    QCOMPARE(edit->text(), QStringLiteral("255.255.0.0"));
}

void TestTextField::textPutInByACommand_data() {
    addColumns();
    QTest::newRow("letters dropped") << "EditIPEthernet"
                                     << "" << -1 << "ip=10.0.0.9;"
                                     << "10.0.0.9";
    QTest::newRow("filtered before it is cut") << "EditDNSEthernet"
                                               << "" << -1 << "1x2x3x4x5x6x7x8x9x0x1x2"
                                               << "123456789012";
    QTest::newRow("cut at 15") << "EditSubnetEthernet"
                               << "" << -1 << "192.168.100.1000"
                               << "192.168.100.100";
    QTest::newRow("cut at the line break") << "EditWifiSSID"
                                           << "" << -1 << "Hall A\nHall B"
                                           << "Hall A";
    // Without CR and LF the two addresses join to 16 characters, and the cut to 15 removes the
    // final 2.
    QTest::newRow("address: CR LF filtered out, then cut") << "EditIPWifi"
                                                           << "" << -1 << "10.0.0.1\r\n10.0.0.2"
                                                           << "10.0.0.110.0.0.";
    QTest::newRow("long show name") << "EditShowFileName"
                                    << "" << -1 << "A very long show name.shw"
                                    << "A very long sho";
    QTest::newRow("kept as it is") << "EditFTPUsername"
                                   << "" << -1 << "user 1.2"
                                   << "user 1.2";
}

// Commands (Open) put a file's values in with setText().
void TestTextField::textPutInByACommand() {
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(QString, after);
    ShownWindow w;
    QVERIFY(w.active());
    // Held as a QLineEdit on purpose of the check: setText() is not virtual, so the rule has to
    // work even when the base class's method is called, not just through a TextField pointer.
    QLineEdit* edit = w.find<QLineEdit>(field);
    QVERIFY(edit);
    edit->setText(input);
    QCOMPARE(edit->text(), after);
}

void TestTextField::maskedFieldsShowBulletsAndAClearPrompt_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("FTP password") << "EditFTPPassword"
                                  << "";
    QTest::newRow("Wi-Fi password") << "EditWifiPassword"
                                    << "e.g walrus7";
}

void TestTextField::maskedFieldsShowBulletsAndAClearPrompt() {
    QFETCH(QString, field);
    QFETCH(QString, prompt);
    ShownWindow w;
    QVERIFY(w.active());
    auto* edit = w.find<TextField>(field);
    QVERIFY(edit);
    edit->setText(QStringLiteral("walrus7"));
    QCOMPARE(edit->text(), QStringLiteral("walrus7"));
    // One display character for each of the 7 typed, while text() above still returns the real
    // password.
    QCOMPARE(edit->displayText().size(), 7);
    QVERIFY(!edit->displayText().contains(u'w'));
    // A placeholder is drawn only while the field is empty; clearing must leave the prompt
    // readable text and the echo mode still masking.
    edit->clear();
    QCOMPARE(edit->placeholderText(), prompt);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
}

QTEST_MAIN(TestTextField)
#include "tst_textfield.moc"
