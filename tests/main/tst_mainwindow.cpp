/*
 * Opens the real main window and compares its titles, positions, texts and starting values with
 * exact expectations, so a control that moves by one pixel or a default that changes fails under
 * its own name. Every test but the closing one builds its own ShownWindow, waits until it is
 * active and finds controls by object name through it, so no test sees another's edits. Methods
 * ending in _data fill a table, and Qt Test calls the method of the same name once for each row,
 * which fetches the columns by name. Layout, scroll bars, focus and tooltips settle only while the
 * event loop runs; the QTRY macros run it and wait, and values that depend on them are read
 * afterwards.
 */
#include "AboutDialog.h"
#include "DspPanel.h"
#include "IOGrid.h"
#include "RatioList.h"
#include "TextField.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "ValueSpinBox.h"

// The window as it opens: its frame, top bar, pages and every field of the
// Network, Q-Scope and Misc pages with its factory default.
using namespace Qt::StringLiterals;

// Qt Test finds the private slots through the meta-object and runs them in the order they are
// declared. A slot ending in _data is not a test of its own: it supplies the rows for the slot
// named before the suffix, so the two names have to change together.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the first test. The style comes before any window because many checks
    // below measure text against widget widths, and both depend on the style and fonts in force
    // when the widgets are built.
    void initTestCase() { zol::applyDarkStyle(); }

    void opensOnDigitalIOWithSixPages();
    void windowSizeAndTopBar();
    void windowCannotBeMadeSmallerThanItsMinimum();
    void dspPageScrollsBothWays();
    void fieldsStartWithFactoryDefaults_data();
    void fieldsStartWithFactoryDefaults();
    void interfaceListsHoldTheirItems();
    void qscopePortStartsAt6522WithinItsRange();
    void groupsHeadingsAndNotes_data();
    void groupsHeadingsAndNotes();
    void tooltipsShowWhenThePointerRests_data();
    void tooltipsShowWhenThePointerRests();
    void closingTheWindowEndsTheProgram();
    void focusGivenWhileAPopupIsOpenReachesTheWindow();
    void narrowTextsAreFittedNotCut();
};

// Pins the title, the six pages with their order, and the page in front at the start. Other tests
// reach pages by these object names, so renaming a page here means renaming it in them too.
void TestMainWindow::opensOnDigitalIOWithSixPages() {
    ShownWindow w;
    QVERIFY(w.active());
    // The title bar shows the modified mark while there are unsaved changes.
    QCOMPARE(w.form.windowTitle(), QStringLiteral("QELT ZOL Configurator[*]"));
    // Qt takes the [*] placeholder out of the title it gives the native window and puts an
    // asterisk there only while the window is marked as modified. The bare title therefore also
    // shows that a window just opened counts as unmodified.
    QCOMPARE(w.form.windowHandle()->title(), QStringLiteral("QELT ZOL Configurator"));
    QTabWidget* tabs = w.form.tabWidget();
    QCOMPARE(tabs->objectName(), QStringLiteral("TabControl1"));
    // The names here and the texts below are parallel lists in tab order: index i in both
    // describes the same tab. Moving or adding a page means changing both lists, the count and the
    // loop's limit.
    const QStringList pages{QStringLiteral("TabItemDIO"),    QStringLiteral("TabItemNetwork"),
                            QStringLiteral("TabItemQScope"), QStringLiteral("TabItemSerial"),
                            QStringLiteral("TabItemDSP"),    QStringLiteral("TabItemMisc")};
    const QStringList texts{QStringLiteral("Digital IO"), QStringLiteral("Network"),
                            QStringLiteral("Q-Scope"),    QStringLiteral("Serial"),
                            QStringLiteral("DSP"),        QStringLiteral("Misc")};
    // Has to come before the loop: widget(i) is null for a page that does not exist, and the first
    // comparison in the loop would then go through a null pointer. A failed QCOMPARE leaves the
    // method here instead.
    QCOMPARE(tabs->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
        QCOMPARE(tabs->tabText(i), texts.at(i));
        // Tab texts are never shortened.
        QVERIFY(tabs->tabBar()->tabRect(i).width() >=
                tabs->tabBar()->fontMetrics().horizontalAdvance(texts.at(i)));
    }
    QCOMPARE(tabs->tabPosition(), QTabWidget::North);
    QCOMPARE(w.currentPage()->objectName(), QStringLiteral("TabItemDIO"));
    // A tab widget hides the pages that are not in front. Tests that need a visible control
    // therefore bring its page forward first.
    QVERIFY(!w.find(QStringLiteral("TabItemDSP"))->isVisible());
    // The DSP panel is the canvas of the DSP page, and its look-ups find the
    // controls shown there.
    DspPanel* panel = w.form.dspPanel();
    QVERIFY(panel);
    QCOMPARE(w.find<QScrollArea>(QStringLiteral("ScrollBoxDSP"))->widget(), panel);
    QWidget* gain = panel->component(QStringLiteral("SpinBoxGainPlayer8"));
    QVERIFY(gain);
    QVERIFY(w.find(QStringLiteral("TabItemDSP"))->isAncestorOf(gain));
}

// Checks the opening layout, then resizes the same window to see which edge each button follows.
// About's place is written from the window's width: 660 - 12 - 70 = 578 is the left edge that
// leaves 12 free at the right of a button 70 wide.
void TestMainWindow::windowSizeAndTopBar() {
    ShownWindow w;
    QVERIFY(w.active());
    QCOMPARE(w.form.size(), QSize(660, 560));
    // Centred on its screen.
    const QRect area = w.form.screen()->availableGeometry();
    // The distances across and down are added, and up to 2 pixels in all are accepted, since
    // centring a window whose size differs from the screen's by an odd number has to round. The
    // outer frame is what gets centred, not the area inside it.
    QVERIFY((w.form.frameGeometry().center() - area.center()).manhattanLength() <= 2);

    auto* bar = w.find(QStringLiteral("Layout1"));
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), QRect(0, 0, 660, 50));
    auto* open = w.find<QPushButton>(QStringLiteral("ButtonOpenConfig"));
    auto* save = w.find<QPushButton>(QStringLiteral("ButtonSaveConfig"));
    auto* about = w.find<QPushButton>(QStringLiteral("btnAbout"));
    QVERIFY(open && save && about);
    QCOMPARE(open->geometry(), QRect(12, 8, 70, 34));
    QCOMPARE(save->geometry(), QRect(90, 8, 70, 34));
    QCOMPARE(about->geometry(), QRect(660 - 12 - 70, 8, 70, 34));
    QCOMPARE(open->text(), QStringLiteral("Open..."));
    QCOMPARE(save->text(), QStringLiteral("Save..."));
    QCOMPARE(about->text(), QStringLiteral("About"));
    for (QPushButton* b : {open, save, about}) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
        // Qt derives a button's shortcut from an ampersand in its text, so this also fails when a
        // mnemonic is put into one of the three labels.
        QVERIFY(b->shortcut().isEmpty());
        // Eight pixels beside the text are kept for the button's edges: at a width of 70 the text
        // may take up to 62.
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width()); // whole text
    }
    // The page's content area fills the rest of the window.
    QCOMPARE(w.find(QStringLiteral("Layout2"))->geometry(), QRect(0, 50, 660, 510));
    // A page that was never in front need not have its final size yet. It is shown and waited for
    // first, and only then is its size read.
    w.showPage(QStringLiteral("TabItemNetwork"));
    QTRY_VERIFY(w.find(QStringLiteral("TabItemNetwork"))->isVisible());
    QCOMPARE(w.find(QStringLiteral("TabItemNetwork"))->size(), QSize(656, 483));

    // Wider window: About stays at the far right, Open and Save at the left.
    w.form.resize(900, 600);
    // The layout follows the resize through the event loop, so this waits. The left edge moves
    // from 578 to 900 - 12 - 70 = 818. Once About has arrived the layout has run, and Open can be
    // compared without waiting.
    QTRY_COMPARE(about->geometry(), QRect(900 - 12 - 70, 8, 70, 34));
    QCOMPARE(open->geometry(), QRect(12, 8, 70, 34));
}

void TestMainWindow::windowCannotBeMadeSmallerThanItsMinimum() {
    ShownWindow w;
    QVERIFY(w.active());
    // The limit is stated for the outer window while minimumSize() leaves the frame out, so the
    // frame is measured here instead of assumed. With a frame of 8 by 30, for example, the inner
    // minimum would have to be 642 by 530.
    const QSize frame = w.form.frameGeometry().size() - w.form.size();
    QCOMPARE(w.form.minimumSize() + frame, QSize(650, 560));
    // Asks for less than the minimum in both directions; each has to stop at its own limit instead
    // of following the request.
    w.form.resize(300, 200);
    QTRY_COMPARE(w.form.frameGeometry().size(), QSize(650, 560));
    // Lower than it opens is allowed, down to 560 outer.
    w.form.resize(QSize(700, 561) - frame);
    // One pixel above the minimum height must be taken as asked. This tells a lower limit apart
    // from a height that is fixed.
    QTRY_COMPARE(w.form.frameGeometry().size(), QSize(700, 561));
}

void TestMainWindow::dspPageScrollsBothWays() {
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(QStringLiteral("TabItemDSP"));
    auto* page = w.find(QStringLiteral("TabItemDSP"));
    auto* box = w.find<QScrollArea>(QStringLiteral("ScrollBoxDSP"));
    QVERIFY(box);
    QTRY_COMPARE(box->geometry(), page->rect());
    // The scroll box takes no focus by Tab or click, so the keyboard goes to the controls on the
    // panel and does not stop at their container.
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    // The panel is larger than the page and can be scrolled to in both
    // directions.
    QCOMPARE(box->widget()->size(), QSize(1956, 1025));
    // Scroll bars appear when the layout has compared the panel with the visible part, hence the
    // wait. A maximum above 0 below means there is really somewhere to scroll to, not just a bar
    // that is drawn.
    QTRY_VERIFY(box->horizontalScrollBar()->isVisible());
    QVERIFY(box->verticalScrollBar()->isVisible());
    QVERIFY(box->horizontalScrollBar()->maximum() > 0);
    QVERIFY(box->verticalScrollBar()->maximum() > 0);
}

// One row for each field. The columns prompt, address and masked are read only when the control is
// a TextField, so the rows for lists and spin boxes leave the prompt empty and both flags false.
void TestMainWindow::fieldsStartWithFactoryDefaults_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("address");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("caption");

    const QString ip = QStringLiteral("e,g 192.168.1.1");
    // Values go into the columns by position, so their order here has to match the addColumn calls
    // above. The field's object name doubles as the row's name, which makes a failure say which
    // field it was.
    auto row = [](const char* field, const char* group, QRect place, const char* text,
                  const QString& prompt, bool address, bool masked, const char* caption) {
        QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(group) << place
                             << QString::fromLatin1(text) << prompt << address << masked
                             << QString::fromLatin1(caption);
    };
    row("EditIPEthernet", "GroupBoxEthernet", {79, 48, 176, 22}, "192.168.1.1", ip, true, false,
        "IP Address:");
    row("EditSubnetEthernet", "GroupBoxEthernet", {79, 78, 176, 22}, "255.255.255.0", ip, true,
        false, "Subnet:");
    row("EditGatewayEthernet", "GroupBoxEthernet", {79, 108, 176, 22}, "192.168.1.1", ip, true,
        false, "Gateway:");
    row("EditDNSEthernet", "GroupBoxEthernet", {79, 138, 176, 22}, "192.168.1.1", ip, true, false,
        "DNS:");
    // The braces give a null QString. It compares equal to an empty placeholder, so this row
    // demands a field without a prompt.
    row("EditFTPUsername", "GroupBoxEthernet", {393, 48, 176, 22}, "qelt", {}, false, false,
        "FTP Username:");
    row("EditFTPPassword", "GroupBoxEthernet", {393, 78, 176, 22}, "mivo", {}, false, true,
        "FTP Password:");
    row("EditIPWifi", "GroupBoxWifi", {164, 52, 176, 22}, "192.168.1.2", ip, true, false,
        "IP Address:");
    row("EditSubnetWifi", "GroupBoxWifi", {164, 82, 176, 22}, "255.255.255.0", ip, true, false,
        "Subnet:");
    row("EditGatewayWifi", "GroupBoxWifi", {164, 112, 176, 22}, "192.168.1.2",
        QStringLiteral("e.g. 192.168.1.1"), true, false, "Gateway:");
    row("EditWifiSSID", "GroupBoxWifi", {164, 142, 176, 22}, "",
        QStringLiteral("e.g My Wifi Access Point"), false, false, "Wifi Access Point SSID:");
    row("EditWifiPassword", "GroupBoxWifi", {164, 172, 176, 22}, "", QStringLiteral("e.g walrus7"),
        false, true, "Wifi Access Point Password:");
    row("EditQScopeIP", "GroupBoxQScope", {167, 48, 176, 22}, "192.168.1.10", ip, true, false,
        "Server IP Address:");
    row("EditShowFileName", "GroupBoxShow", {16, 47, 289, 22}, "",
        QStringLiteral("e.g My Wifi Access Point"), false, false, "Auto-load show name:");
    row("ComboBoxNICEthernet", "GroupBoxEthernet", {200, 18, 55, 22}, "1", {}, false, false,
        "Tavorin Network Interface #:");
    row("ComboBoxNICWifi", "GroupBoxWifi", {200, 22, 55, 22}, "2", {}, false, false,
        "Tavorin Network Interface #:");
    row("ComboBoxQScopeInterface", "GroupBoxQScope", {167, 18, 65, 22}, "Wifi", {}, false, false,
        "Network Interface:");
    row("SpinBoxQScopePort", "GroupBoxQScope", {167, 78, 100, 22}, "6522", {}, false, false,
        "Server Port:");
}

// Each field: its place in its group, its starting text, prompt, accepted
// characters and masking, and a caption that names it (its buddy), stands
// right-aligned on its row 8 to its left (the show name's above it) and
// shows its whole text.
void TestMainWindow::fieldsStartWithFactoryDefaults() {
    QFETCH(QString, field);
    QFETCH(QString, group);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    QFETCH(bool, address);
    QFETCH(bool, masked);
    QFETCH(QString, caption);

    ShownWindow w;
    QVERIFY(w.active());
    QWidget* control = w.find(field);
    QVERIFY(control);
    // A widget's geometry is relative to its parent, so the place in the row means something only
    // together with the right group. The field's page is not brought to the front, so the place
    // has to hold while the page is still behind another.
    QCOMPARE(control->parentWidget()->objectName(), group);
    QCOMPARE(control->geometry(), place);
    QVERIFY(control->isEnabled());

    if (auto* edit = qobject_cast<TextField*>(control)) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->placeholderText(), prompt);
        QCOMPARE(edit->addressField(), address);
        QCOMPARE(edit->echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
        // The check is skipped for an empty text because every string contains the empty string:
        // for EditWifiPassword, which starts empty, contains() would be true and the row would
        // fail with nothing shown.
        if (masked && !text.isEmpty())
            QVERIFY(!edit->displayText().contains(text));
        QVERIFY(edit->toolTip().isEmpty());
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        QCOMPARE(list->currentText(), text);
        QVERIFY(!list->isEditable());
    } else if (auto* spin = qobject_cast<ValueSpinBox*>(control)) {
        QCOMPARE(spin->text(), text);
    } else {
        // A control of another class ends the row here; otherwise it would pass without its text
        // having been looked at.
        QFAIL("unexpected kind of control");
    }

    // The caption is found through its buddy, not by its name or position. The search goes through
    // all depths below the group, which is why the label's own parent is compared again further
    // down.
    QLabel* label = nullptr;
    for (QLabel* l : control->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == control)
            label = l;
    QVERIFY2(label, "the field has no caption naming it");
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->parentWidget(), control->parentWidget());
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QVERIFY(label->x() >= 0);
    if (field == QLatin1String("EditShowFileName")) {
        QCOMPARE(label->geometry(), QRect(16, 15, 185, 24));
        QVERIFY(label->geometry().bottom() < control->y());
    } else {
        QVERIFY(label->alignment() & Qt::AlignRight);
        // QRect::right() is the last column inside the rectangle, one less than x plus width,
        // hence the 1. For a field at x 79 the caption's right() must be 70, as 70 + 1 + 8 = 79.
        QCOMPARE(label->geometry().right() + 1 + 8, control->x());
        QCOMPARE(label->geometry().center().y(), control->geometry().center().y());
    }
}

void TestMainWindow::interfaceListsHoldTheirItems() {
    ShownWindow w;
    QVERIFY(w.active());
    // Collects the texts in list order, so the comparisons below fail on a changed order as well
    // as on a changed item.
    auto items = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    auto* ethernet = w.find<QComboBox>(QStringLiteral("ComboBoxNICEthernet"));
    auto* wifi = w.find<QComboBox>(QStringLiteral("ComboBoxNICWifi"));
    auto* qscope = w.find<QComboBox>(QStringLiteral("ComboBoxQScopeInterface"));
    QCOMPARE(items(ethernet), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(items(wifi), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(items(qscope), QStringList{QStringLiteral("Wifi")});
    QCOMPARE(ethernet->currentIndex(), 0);
    QCOMPARE(wifi->currentIndex(), 1);
    QCOMPARE(qscope->currentIndex(), 0);
    // Hiding and showing the window again fills nothing twice.
    w.form.hide();
    // Showing the window runs its show handling a second time. Items added there without clearing
    // the list first would take the interface numbers from 2 to 4.
    w.form.show();
    QCOMPARE(ethernet->count(), 2);
    QCOMPARE(qscope->count(), 1);
}

void TestMainWindow::qscopePortStartsAt6522WithinItsRange() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* port = w.find<ValueSpinBox>(QStringLiteral("SpinBoxQScopePort"));
    QVERIFY(port);
    QCOMPARE(port->value(), 6522.0);
    QCOMPARE(port->text(), QStringLiteral("6522"));
    QVERIFY(port->rule().whole);
    // The box holds its number as a double even though it accepts whole numbers only, so the
    // value, bounds and step are compared with doubles.
    QCOMPARE(port->minimum(), 1.0);
    QCOMPARE(port->maximum(), 65535.0);
    QCOMPARE(port->singleStep(), 1.0);
    // A value put in outside the range is brought to the nearer bound.
    port->setText(QStringLiteral("0"));
    // A number outside the range is moved, not refused: 0 lies below 1 and becomes 1, 70000 lies
    // above 65535 and becomes 65535. The shown text is compared, so the field cannot keep showing
    // what was put in.
    QCOMPARE(port->text(), QStringLiteral("1"));
    port->setText(QStringLiteral("70000"));
    QCOMPARE(port->text(), QStringLiteral("65535"));
}

void TestMainWindow::groupsHeadingsAndNotes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const char* parent, QRect place, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place
                            << QString::fromLatin1(text);
    };
    row("LabelNetworkSettings", "TabItemNetwork", {14, 8, 507, 17},
        "Ethernet and WiFi port settings:");
    // The blank at the end of this title is part of the comparison, as is the one closing the
    // LabelUnloadPlayersHint text below. Trimming either here or in the window makes its row fail.
    row("GroupBoxEthernet", "TabItemNetwork", {14, 32, 596, 168}, "Ethernet ");
    row("GroupBoxWifi", "TabItemNetwork", {14, 208, 596, 211}, "Wifi");
    row("LabelQScopeSettings", "TabItemQScope", {14, 8, 507, 17},
        "QELT Q-Scope off-board monitoring system comms:");
    row("GroupBoxQScope", "TabItemQScope", {14, 33, 350, 120}, "Q-Scope");
    row("LabelOtherSettings", "TabItemMisc", {14, 8, 507, 17}, "Other settings:");
    row("GroupBoxShow", "TabItemMisc", {14, 33, 323, 128}, "Show");
    row("GroupBoxPlayback", "TabItemMisc", {14, 169, 323, 96}, "Playback");
    row("LabelShowFileNameHint", "GroupBoxShow", {16, 77, 289, 43},
        "This can be left blank. Last show to be run on the ZOL will be automatically set as "
        "the auto-load show.");
    row("CheckBoxUnloadPlayers", "GroupBoxPlayback", {16, 25, 249, 19},
        "Unload audio player when file ends");
    row("LabelUnloadPlayersHint", "GroupBoxPlayback", {16, 52, 289, 21},
        "Unloads audio files when playback completes. ");
}

void TestMainWindow::groupsHeadingsAndNotes() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    ShownWindow w;
    QVERIFY(w.active());
    QWidget* widget = w.find(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), text);
        // A group keeps its place and width. It may grow downwards to hold
        // a control added to it, but it holds all its controls and covers
        // no other group, and the page shows it whole.
        QCOMPARE(group->pos(), place.topLeft());
        QCOMPARE(group->width(), place.width());
        QVERIFY(group->height() >= place.height());
        // The children's rectangle is in the group's own coordinates, so it is compared with the
        // height alone, while the line below compares the group's place with the page around it.
        QVERIFY(group->childrenRect().bottom() < group->height());
        QVERIFY(group->geometry().bottom() < group->parentWidget()->height());
        // Only direct children of the page are taken, because their rectangles share its
        // coordinates. GroupBoxEthernet covers y 32 to 199 and GroupBoxWifi starts at 208, so the
        // upper one can grow by 8 pixels before the two meet.
        for (const QGroupBox* other : group->parentWidget()->findChildren<QGroupBox*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            QVERIFY2(other == group || !other->geometry().intersects(group->geometry()),
                     qPrintable(other->objectName()));
        }
        // Groups are done here. The exact comparison of the whole rectangle below would forbid the
        // growth in height that was just allowed.
        return;
    }
    QCOMPARE(widget->geometry(), place);
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QCOMPARE(check->text(), text);
        QVERIFY(!check->isChecked());
        // The size hint covers the tick box, the gap and the text together, so this asks for more
        // room than the text's width alone.
        QVERIFY(check->sizeHint().width() <= check->width());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        // The whole note fits its box, wrapped over its lines where needed.
        if (label->wordWrap())
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        else
            QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
    }
}

void TestMainWindow::tooltipsShowWhenThePointerRests_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    const QString monitor = QStringLiteral("ZOL Monitor Application IP Address");
    const QString nic = QStringLiteral("Assign the network interface number used by Tavorin");
    QTest::newRow("Server IP Address:") << "TabItemQScope"
                                        << "LabelQScopeIP" << monitor;
    QTest::newRow("Server Port:") << "TabItemQScope"
                                  << "LabelQScopePort" << monitor;
    QTest::newRow("port") << "TabItemQScope"
                          << "SpinBoxQScopePort" << QStringLiteral("Port of ZOLMON application");
    QTest::newRow("Q-Scope interface") << "TabItemQScope"
                                       << "ComboBoxQScopeInterface" << nic;
    QTest::newRow("Ethernet interface") << "TabItemNetwork"
                                        << "ComboBoxNICEthernet" << nic;
    QTest::newRow("Wifi interface") << "TabItemNetwork"
                                    << "ComboBoxNICWifi" << nic;
}

void TestMainWindow::tooltipsShowWhenThePointerRests() {
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, tip);
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(page);
    QWidget* widget = w.find(name);
    QVERIFY(widget);
    QTRY_VERIFY(widget->isVisible());
    const QPoint centre = widget->rect().center();
    QTest::mouseMove(widget, centre);
    // Qt sends this event itself once the pointer has rested for a while. Sending it directly
    // spares that delay, and it needs both the position in the widget and the one on the screen,
    // where the tip is placed.
    QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // The tip belongs to the whole application and would outlive this row's window. Left open, it
    // would satisfy the next row's wait before that row's own tip had come up.
    QToolTip::hideText();
}

// Builds MainWindow itself instead of using ShownWindow, because the window's closing is the thing
// under test. The scripted dialogs are declared first, so they are destroyed after the window that
// refers to them.
void TestMainWindow::closingTheWindowEndsTheProgram() {
    zol::ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    auto* about = new AboutDialog(&form);
    form.setAboutDialog(about);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Comes before the look-up of the SSID field, whose result is used without a null check.
    form.createPages();
    // Edits do not bring up a question when the window closes.
    form.findChild<QLineEdit*>(QStringLiteral("EditWifiSSID"))->setText(QStringLiteral("edited"));
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QVERIFY(QApplication::quitOnLastWindowClosed());
    // Closed while the program runs its event loop, as a user closes it: the
    // loop ends (a guard ends it with 1 should the program go on running).
    bool closed = false;
    // The zero timer fires only once exec() below is running. Closing earlier would ask a loop
    // that has not started to quit, which has no effect on the later exec(), and only the guard
    // would end it.
    QTimer::singleShot(0, &form, [&] { closed = form.close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(closed);
    // Exactly one signal. The About dialog was created but not shown, so it must neither hold the
    // program open nor count as a further last window.
    QCOMPARE(lastClosed.count(), 1);
    QVERIFY(!about->isVisible());
    QVERIFY(dialogs.messages().isEmpty());
}

// The main window gets the system's focus back while a popup is still open,
// as when the file dialog's completion list closes a moment after the
// dialog: once the popup has closed, the window is active again and its
// control has the keyboard focus, where keys and a screen reader follow it.
void TestMainWindow::focusGivenWhileAPopupIsOpenReachesTheWindow() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* open = w.find<QPushButton>(QStringLiteral("ButtonOpenConfig"));
    open->setFocus();
    // A child of the main window that takes the active state from it, as the file dialog does. The
    // button given focus just before is the control that has to get it back at the end.
    QDialog dialog(&w.form);
    auto* name = new QLineEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QMenu popup;
    popup.addAction(QStringLiteral("orca-input.cfg"));
    popup.popup(dialog.mapToGlobal(QPoint(0, name->height())));
    QTRY_COMPARE(QApplication::activePopupWidget(), &popup);

    // The order matters: the dialog goes while the popup is still open, and the window gets the
    // system's focus in that state. Closing the popup first would leave out the situation this
    // test is for.
    dialog.hide();
    w.form.windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), w.form.windowHandle());
    popup.hide();

    // QGuiApplication already named the form's native window as the focus window above. What is
    // awaited here is the widget side: the active window and the control that receives the keys.
    QTRY_COMPARE(QApplication::activeWindow(), &w.form);
    QTRY_COMPARE(QApplication::focusWidget(), open);
}

// A text too wide for its place is drawn in a smaller size of its font and
// read whole: the grid's headers, the shown item of each ratio list and the
// field captions.
void TestMainWindow::narrowTextsAreFittedNotCut() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* grid = w.find<IOGrid>(QStringLiteral("StringGridIOConfig"));
    QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < IOGrid::ColumnCount; ++c) {
        const QString text = grid->horizontalHeaderItem(c)->text();
        const QFont font = grid->horizontalHeaderItem(c)->font();
        // The fitted font may differ in size but not in family, so a narrow header still looks
        // like its neighbours.
        QCOMPARE(font.family(), header->font().family());
        // One pixel and a margin at both sides come off each section. With a margin of 4, a
        // section 100 wide leaves 100 - 1 - 8 = 91 pixels for the text.
        QVERIFY2(QFontMetrics(font).horizontalAdvance(text) <=
                     header->sectionSize(c) - 1 - 2 * margin,
                 qPrintable(text));
    }
    // The widest header needed the smaller size; it was cut before.
    QVERIFY(QFontMetrics(header->font()).horizontalAdvance(u"Physical I/O Channel"_s) >
            grid->cellColumnWidth(0) - 2 * margin);

    w.showPage(QStringLiteral("TabItemDSP"));
    for (const QString& name : {u"ComboBoxDynCompLineIn1"_s, u"ComboBoxDynCompLineIn2"_s}) {
        auto* list = qobject_cast<RatioList*>(w.form.dspPanel()->component(name));
        QVERIFY(list);
        QCOMPARE(list->width(), 100);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        option.subControls = QStyle::SC_All;
        // The style is asked for the part of the box where the chosen item's text is drawn,
        // without arrow and frame, and 2 more pixels are taken off. This needs an option filled in
        // by hand, as the box is not being painted here.
        const int room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .width() -
            2;
        for (int i = 0; i < list->count(); ++i) {
            // Each item is made the current one in turn because shownFont() answers for the item
            // now shown.
            list->setCurrentIndex(i);
            QVERIFY2(QFontMetrics(list->shownFont()).horizontalAdvance(list->currentText()) <= room,
                     qPrintable(list->currentText()));
        }
        // Only the item that does not fit is drawn smaller.
        list->setCurrentIndex(1);
        // The loop ended on the last item, so returning to the second also shows that a smaller
        // size does not stick: the full font has to come back once a short text is shown.
        QCOMPARE(list->shownFont(), list->font());
    }

    w.showPage(QStringLiteral("TabItemNetwork"));
    const auto labels = w.form.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        // The search starts at the form, so captions of all its pages are measured, not only those
        // of the page in front. Labels that wrap are left out, as their text may be wider than one
        // line.
        if (label->buddy() && !label->wordWrap())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
    }
}

// Expands to a main() that creates the QApplication widgets need and runs the class. The moc file
// is included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
