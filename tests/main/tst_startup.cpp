// What the window leaves until after its first frame: its icon, and every
// page but the first, which are made at the first idle moments after it, or
// earlier when first shown or needed, and are then reached by look-ups and
// by the Tab key like every other control. A page not made yet loses
// nothing: Open and Save take its values from the window's settings.
#include "DspPanel.h"
#include "FileFormat.h"
#include "GoldenOutput.h"
#include "SettingsPage.h"
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The objectNames of the window's focus chain, from the window round.
QStringList focusChain(QWidget* window) {
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        names.append(w->objectName());
    return names;
}

// The names of the pages that have made their controls.
QStringList createdPages(const MainWindow& form) {
    QStringList names;
    const auto pages = form.findChildren<SettingsPage*>();
    for (const SettingsPage* page : pages) {
        if (page->isCreated())
            names.append(page->objectName());
    }
    return names;
}

// Opens path in form and saves it to saved; the messages shown, if any.
QStringList openAndSave(MainWindow& form, zol::ScriptedDialogs& dialogs, const QString& path,
                        const QString& saved) {
    dialogs.answerNextFileDialog(path);
    form.openSettings();
    dialogs.answerNextFileDialog(saved);
    form.saveSettings();
    return dialogs.messageTexts();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void pagesFollowTheFirstFrame();
    void lookUpBeforeTheFirstFrameMakesOnlyItsPage();
    void dspPageShownAtOnceShowsItsControls();
    void pagesNotMadeKeepTheOpenedValues_data();
    void pagesNotMadeKeepTheOpenedValues();
    void refusedLineMakesItsPage();
};

void TestStartup::pagesFollowTheFirstFrame() {
    zol::ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    QCOMPARE(createdPages(form), QStringList{u"TabItemDIO"_s});
    QVERIFY(!form.findChild<QWidget*>(u"SpinBoxGainPlayer1"_s));
    QVERIFY(!form.findChild<QWidget*>(u"EditIPEthernet"_s));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(createdPages(form).size(), 6);
    // The window icon follows with them.
    QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>{QSize(256, 256)});

    // The Tab key reaches the DSP controls between the serial page and the
    // Misc page.
    const QStringList chain = focusChain(&form);
    const qsizetype serial = chain.indexOf(u"RadioButtonRS232"_s);
    const qsizetype gain = chain.indexOf(u"SpinBoxGainPlayer1"_s);
    const qsizetype misc = chain.indexOf(u"EditShowFileName"_s);
    QVERIFY(serial >= 0 && gain >= 0 && misc >= 0);
    QVERIFY2(serial < gain && gain < misc, qPrintable(chain.join(u' ')));
}

void TestStartup::lookUpBeforeTheFirstFrameMakesOnlyItsPage() {
    zol::ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    QWidget* gain = form.dspPanel()->component(u"SpinBoxGainPlayer8"_s);
    QVERIFY(gain);
    QCOMPARE(form.dspPanel()->component(u"SpinBoxGainPlayer8"_s), gain);
    QCOMPARE(form.findChild<QWidget*>(u"SpinBoxGainPlayer8"_s), gain);
    QVERIFY(form.findChild<QWidget*>(u"TabItemDSP"_s)->isAncestorOf(gain));
    QVERIFY(!form.dspPanel()->component(u"SpinBoxGainPlayer9"_s));
    QCOMPARE(createdPages(form), (QStringList{u"TabItemDIO"_s, u"TabItemDSP"_s}));

    // A line's control makes the page that shows it.
    QWidget* show = probe::controlOf(form, zol::lineIndex(u"Current_Show="_s));
    QVERIFY(show);
    QCOMPARE(show->objectName(), u"EditShowFileName"_s);
    QVERIFY(createdPages(form).contains(u"TabItemMisc"_s));
}

void TestStartup::dspPageShownAtOnceShowsItsControls() {
    ShownWindow w;
    w.showPage(u"TabItemDSP"_s);
    QWidget* gain = w.form.dspPanel()->component(u"SpinBoxGainPlayer1"_s);
    QVERIFY(gain);
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QTRY_VERIFY(gain->isVisible());
    QVERIFY(w.form.dspPanel()->component(u"FrameMix1In4OutBus1In1"_s)->isVisible());
}

// Files that set a value on every page, each as Open reads it.
void TestStartup::pagesNotMadeKeepTheOpenedValues_data() {
    QTest::addColumn<QString>("input");
    for (const char* name :
         {"case-open-changed-values", "case-open-digital-io-rows", "case-open-rs422-port2-ticked",
          "case-open-eq-filters-dynamics-ducker", "case-open-lists-no-match",
          "case-open-ratio-positions", "random-149", "random-187"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A window whose pages are not made yet saves what a window with every page
// made saves after the same Open, and so does the first window once its
// pages are made.
void TestStartup::pagesNotMadeKeepTheOpenedValues() {
    QFETCH(QString, input);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"input.cfg"_s);
    const std::optional<QByteArray> file = golden::caseFile(input);
    QVERIFY(file && golden::writeBytes(path, *file));

    zol::ScriptedDialogs lazyDialogs;
    MainWindow lazy(lazyDialogs);
    const QStringList lazyMessages =
        openAndSave(lazy, lazyDialogs, path, dir.filePath(u"lazy.cfg"_s));
    // A refused Save makes the page it sends the user to; no other is made.
    if (lazyMessages.isEmpty())
        QCOMPARE(createdPages(lazy), QStringList{u"TabItemDIO"_s});

    zol::ScriptedDialogs eagerDialogs;
    MainWindow eager(eagerDialogs);
    eager.createPages();
    QCOMPARE(openAndSave(eager, eagerDialogs, path, dir.filePath(u"eager.cfg"_s)), lazyMessages);
    QCOMPARE(probe::readBytes(dir.filePath(u"lazy.cfg"_s)),
             probe::readBytes(dir.filePath(u"eager.cfg"_s)));

    lazy.createPages();
    lazyDialogs.answerNextFileDialog(dir.filePath(u"later.cfg"_s));
    lazy.saveSettings();
    QCOMPARE(probe::readBytes(dir.filePath(u"later.cfg"_s)),
             probe::readBytes(dir.filePath(u"eager.cfg"_s)));
    QCOMPARE(probe::snapshot(lazy), probe::snapshot(eager));
}

// Save refuses an address on a page not made yet: the page is made and
// shown with the field, and nothing is written.
void TestStartup::refusedLineMakesItsPage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.cfg"_s);
    QVERIFY(probe::writeBytes(path, probe::withLines(probe::defaultFile(), {u"Wifi_IP=1.2"_s})));
    zol::ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    const QString saved = dir.filePath(u"saved.cfg"_s);
    const QStringList messages = openAndSave(form, dialogs, path, saved);
    QCOMPARE(messages, QStringList{zol::addressRefusal(zol::lineIndex(zol::Line::WifiIp))});
    QVERIFY(!QFile::exists(saved));
    QCOMPARE(form.tabWidget()->currentWidget()->objectName(), u"TabItemNetwork"_s);
    QCOMPARE(form.findChild<QLineEdit*>(u"EditIPWifi"_s)->text(), u"1.2"_s);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
