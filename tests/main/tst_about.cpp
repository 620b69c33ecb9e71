/*
 * Checks the about window in two ways: three tests build the dialog alone and read its flags,
 * geometry, fonts, focus and logo, while the last opens it through the main window's button to
 * follow its position across openings. Widgets are looked up by object name, so renaming one
 * breaks a test even if the window looks the same. The dark style is applied once before the
 * tests, and the colour and style checks rely on it. Pixel positions are exact, so a layout change
 * must be made here too.
 */
#include "AboutDialog.h"
#include "WindowFixture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

// The about window: fixed size, no title-bar buttons, centred over the main
// window the first time and reopened where it was left, the logo with its
// proportions, and Close as its only control.
class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }

    void fixedSizeWithoutTitleBarButtons();
    void contentsAndFonts();
    void logoKeepsItsProportions();
    void opensCentredThenWhereItWasLeft();
};

namespace {

// Presses About in the main window; while the about window is showing,
// whileShown runs and then Close is pressed.
void showAbout(QWidget& main, AboutDialog& about, const std::function<void()>& whileShown) {
    // Set only once whileShown has returned, so the check after the click proves that the window
    // did open and the callback ran.
    bool ran = false;
    // Queued before the click because the click does not return until the about window closes; the
    // timer fires in the event loop that runs meanwhile. A failed check inside whileShown leaves
    // only that callback, so Close is still pressed and the test can go on.
    QTimer::singleShot(0, &about, [&] {
        QTRY_VERIFY(about.isVisible());
        whileShown();
        ran = true;
        QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("ButtonClose")), Qt::LeftButton);
    });
    QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("btnAbout")), Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!about.isVisible());
}

} // namespace

void TestAbout::fixedSizeWithoutTitleBarButtons() {
    AboutDialog about;
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(279, 214));
    QCOMPARE(about.minimumSize(), QSize(279, 214));
    QCOMPARE(about.maximumSize(), QSize(279, 214));
    const Qt::WindowFlags flags = about.windowFlags();
    // With this flag Qt adds no default title-bar buttons, so only the hints named explicitly
    // count: the title is there, the five below must be absent.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    for (Qt::WindowType button :
         {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY(!(flags & button));
    QVERIFY(!about.isSizeGripEnabled());
}

void TestAbout::contentsAndFonts() {
    AboutDialog about;
    about.show();
    // The window must be active, or Close could not hold the keyboard focus checked at the end.
    QVERIFY(QTest::qWaitForWindowActive(&about));
    struct Expected {
        const char* name;
        QRect place;
        // Null where the wording is not fixed; the label must then merely be non-empty and fit its
        // box.
        const char* text;
    };
    const Expected labels[] = {{"LabelProductName", {8, 57, 217, 24}, "ZOL Configurator"},
                               {"LabelVersion", {8, 89, 217, 16}, "Version 1.0"},
                               {"LabelCopyright", {8, 113, 217, 16}, nullptr},
                               {"LabelWebsite", {8, 148, 217, 16}, nullptr}};
    for (const Expected& e : labels) {
        auto* label = about.findChild<QLabel*>(QLatin1String(e.name));
        QVERIFY2(label, e.name);
        QCOMPARE(label->geometry(), e.place);
        if (e.text)
            QCOMPARE(label->text(), QString::fromLatin1(e.text));
        QVERIFY(!label->text().isEmpty());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->fontMetrics().height() <= label->height());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    }
    const QFont name = about.findChild<QLabel*>(QStringLiteral("LabelProductName"))->font();
    // QFontInfo gives the size really used, whereas QFont::pixelSize() is -1 for a font set in
    // points.
    QCOMPARE(QFontInfo(name).pixelSize(), 16);
    QVERIFY(name.bold());
    const QFont version = about.findChild<QLabel*>(QStringLiteral("LabelVersion"))->font();
    QCOMPARE(QFontInfo(version).pixelSize(), 14);
    QVERIFY(!version.bold());
    // The web address is plain text, not a link.
    auto* web = about.findChild<QLabel*>(QStringLiteral("LabelWebsite"));
    QCOMPARE(web->textFormat(), Qt::PlainText);
    QVERIFY(!web->openExternalLinks());
    for (const char* plain : {"LabelWebsite", "LabelCopyright"})
        QCOMPARE(about.findChild<QLabel*>(QLatin1String(plain))->font(), QApplication::font());

    auto* panel = about.findChild<QFrame*>(QStringLiteral("PanelAbout"));
    auto* close = about.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
    QVERIFY(panel && close);
    // The panel spans the full width and ends at the bottom edge: 172 + 42 = 214. The button's
    // geometry below is relative to this panel.
    QCOMPARE(panel->geometry(), QRect(0, 172, 279, 42));
    QCOMPARE(close->parentWidget(), panel);
    QCOMPARE(close->geometry(), QRect(190, 12, 80, 22));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    // Leaves at least 8 pixels beside the text, so it may be up to 72 wide in the 80 pixel button.
    QVERIFY(close->fontMetrics().horizontalAdvance(close->text()) + 8 <= close->width());
    // Close is the only control that takes the focus, and has it.
    for (QWidget* w : about.findChildren<QWidget*>())
        if (w != close)
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
    QTRY_VERIFY(close->hasFocus());
    // With no other Tab stop, Tab comes back to Close.
    QTest::keyClick(close, Qt::Key_Tab);
    QVERIFY(close->hasFocus());
    // It shares the main window's style.
    QCOMPARE(about.style(), QApplication::style());
}

void TestAbout::logoKeepsItsProportions() {
    const QImage logo(QStringLiteral(":/zol/logo.png"));
    QCOMPARE(logo.size(), QSize(800, 226));
    QVERIFY(logo.hasAlphaChannel());
    QCOMPARE(logo.pixelColor(0, 0).alpha(), 0); // a transparent background

    AboutDialog about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* image = about.findChild<QLabel*>(QStringLiteral("ImageLogo"));
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(8, 8, 145, 41));
    const QPixmap shown = image->pixmap();
    QVERIFY(!shown.isNull());
    // Size in layout units, so that a pixmap with more pixels for a high-density screen still
    // compares with the 145 by 41 box.
    const QSizeF size = shown.deviceIndependentSize();
    // Fits the box, fills it along one side, and keeps 800 to 226.
    QVERIFY(size.width() <= 145 && size.height() <= 41);
    QVERIFY(size.width() == 145 || size.height() == 41);
    // Allows about one pixel of rounding in the height. At width 145 the exact height is 40.96: 41
    // gives a ratio of 3.537 and 40 gives 3.625, both within 0.086 of 3.540, but 39 gives 3.718
    // and fails.
    QVERIFY(qAbs(size.width() / size.height() - 800.0 / 226.0) < 800.0 / 226.0 / 41);
}

void TestAbout::opensCentredThenWhereItWasLeft() {
    zol::ScriptedDialogs dialogs;
    MainWindow main(dialogs);
    // One dialog serves all three openings, since a new one would have no earlier position to
    // return to.
    auto* about = new AboutDialog(&main);
    main.setAboutDialog(about);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // Outlives the callbacks: the first opening stores the position, the later two compare with
    // it.
    QPoint left;
    showAbout(main, *about, [&] {
        QVERIFY(about->isModal());
        QTRY_VERIFY(
            (about->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <=
            1);
        // The user moves it away by its title bar.
        about->move(about->pos() + QPoint(-60, 45));
        QTRY_COMPARE(about->pos(), left = about->pos());
    });
    // The main window moves in between; the about window opens where it was.
    main.move(main.pos() + QPoint(30, 20));
    showAbout(main, *about, [&] { QCOMPARE(about->pos(), left); });
    // Opened again with nothing moved, to show that reopening does not itself shift the window.
    showAbout(main, *about, [&] { QCOMPARE(about->pos(), left); });
    QVERIFY(dialogs.messages().isEmpty());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
