/*
 * Grabs widgets into images and compares chosen pixels with fixed colours, next to direct checks
 * of the application's style and palette. The style is installed once for the whole run; after
 * that each test builds its own window, so pointer, focus and page changes do not carry over
 * through a shared form. Tests that sample pixels first wait for the window to be active, and show
 * the page that holds their control where one is needed. Effects of mouse and focus events are
 * polled for with the QTRY macros, because they may need some turns of the event loop. Sample
 * points depend on the layout, so moving a control or a tab can put them on something else.
 */
#include "AboutDialog.h"
#include "DspPanel.h"
#include "DarkStyle.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>

// The one dark look, drawn by the style and its palette: colours of the
// window, fields, buttons, marks, tabs, group boxes and panels, the hover
// and press colours, the tick, the focus glow and the selection.
class TestDarkStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so every window below is created with the
    // style already in place.
    void initTestCase() { zol::applyDarkStyle(); }

    void oneStyleWithoutStyleSheet();
    void paletteColours();
    void buttonGradientFollowsPointerAndPress();
    void textFieldFillBorderAndFocusGlow();
    void checkMarkIsOrange();
    void tabsAndGroupBoxes();
    void gridFocusGlow();
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void panelShading_data();
    void panelShading();
    void disabledControlsDimTheirText_data();
    void disabledControlsDimTheirText();
};

using namespace Qt::StringLiterals;

namespace {

// Colour distance small enough for antialiasing and gradient rounding.
bool near(const QColor& actual, QRgb expected, int tolerance = 6) {
    // The tolerance holds for each channel on its own, and alpha is not compared. With 0x4C4C4C
    // and the default 6, red, green and blue may each lie from 0x46 to 0x52.
    const QColor e = QColor::fromRgb(expected);
    return qAbs(actual.red() - e.red()) <= tolerance &&
           qAbs(actual.green() - e.green()) <= tolerance &&
           qAbs(actual.blue() - e.blue()) <= tolerance;
}

QColor pixel(QWidget* widget, QPoint at) {
    // Each call renders the widget anew, children included, so a polling check sees the current
    // state and not an old image. The point counts image pixels, which equal widget coordinates at
    // a device pixel ratio of 1.
    return widget->grab().toImage().pixelColor(at);
}

QString describe(const QColor& c) {
    return c.name();
}

} // namespace

void TestDarkStyle::oneStyleWithoutStyleSheet() {
    // An application style sheet would make Qt wrap the style in one of its own, and this cast
    // would then give null.
    QVERIFY(qobject_cast<zol::DarkStyle*>(QApplication::style()));
    QVERIFY(qApp->styleSheet().isEmpty());
    ShownWindow w;
    AboutDialog about(&w.form);
    QCOMPARE(w.form.style(), QApplication::style());
    QCOMPARE(about.style(), QApplication::style());
    // Called before the search, so that the widgets it adds are among those checked.
    w.form.createPages();
    for (QWidget* child : w.form.findChildren<QWidget*>())
        QVERIFY2(child->styleSheet().isEmpty(), qPrintable(child->objectName()));
}

void TestDarkStyle::paletteColours() {
    const QPalette p = QApplication::palette();
    QCOMPARE(p.color(QPalette::Window), QColor(0x50, 0x50, 0x50));
    QCOMPARE(p.color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(p.color(QPalette::Base), QColor(0x33, 0x33, 0x33));
    QCOMPARE(p.color(QPalette::Text), QColor(0xEA, 0xEA, 0xEA));
    QCOMPARE(p.color(QPalette::ButtonText), QColor(0xE0, 0xE0, 0xE0));
    // The comparison includes alpha: 0x70 is 112 of 255, so the selection covers about 44 % of
    // what lies under it.
    QCOMPARE(p.color(QPalette::Highlight), QColor(0xF6, 0x9E, 0x2D, 0x70));

    ShownWindow w;
    QVERIFY(w.active());
    QVERIFY(near(pixel(&w.form, QPoint(450, 25)), 0x505050, 0)); // the top bar's background
}

void TestDarkStyle::buttonGradientFollowsPointerAndPress() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* button = w.find<QPushButton>(QStringLiteral("ButtonSaveConfig"));
    const int x = button->width() / 2;
    // (Rows clear of the focus glow, which a press brings.)
    const QPoint top(x, 4), bottom(x, button->height() - 5), border(x, 0);
    // The three states are told apart by the upper rows alone, and their accepted ranges must not
    // meet: pressed 0x38 to 0x44, at rest 0x46 to 0x52, hovered 0x62 to 0x6E. A tolerance of 7
    // would already let 0x45 pass as both pressed and at rest.
    QVERIFY2(near(pixel(button, top), 0x4C4C4C), qPrintable(describe(pixel(button, top))));
    QVERIFY(near(pixel(button, bottom), 0x333333));
    QVERIFY(near(pixel(button, border), 0x222222, 2));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(0xE0, 0xE0, 0xE0));

    QTest::mouseMove(button, button->rect().center());
    QTRY_VERIFY2(near(pixel(button, top), 0x686868), qPrintable(describe(pixel(button, top))));
    QVERIFY(near(pixel(button, bottom), 0x333333));

    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QTRY_VERIFY2(near(pixel(button, top), 0x3E3E3E), qPrintable(describe(pixel(button, top))));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    // The pointer is still over the button after the release, so the hover colour returns first;
    // the resting colour comes back only when the pointer leaves.
    QTRY_VERIFY(near(pixel(button, top), 0x686868));
    QTest::mouseMove(&w.form, QPoint(300, 25));
    QTRY_VERIFY(near(pixel(button, top), 0x4C4C4C));
    // The press and release made a full click on the button, which must not have brought up a
    // message.
    QVERIFY(w.dialogs.messages().isEmpty());
}

void TestDarkStyle::textFieldFillBorderAndFocusGlow() {
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(QStringLiteral("TabItemNetwork"));
    auto* edit = w.find<QLineEdit>(QStringLiteral("EditWifiSSID"));
    QTRY_VERIFY(edit->isVisible());
    const int y = edit->height() / 2;
    // The fill is read near the right end and the border in the leftmost column, both at half
    // height, away from the corners.
    const QPoint fill(edit->width() - 6, y), edge(0, y);
    QVERIFY(near(pixel(edit, fill), 0x333333, 0));
    QVERIFY(near(pixel(edit, edge), 0x202020, 2));
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    // An orange glow around the focused field.
    QTRY_VERIFY2(near(pixel(edit, edge), 0xF69E2D, 40), qPrintable(describe(pixel(edit, edge))));
    // Selected text lies on a translucent orange.
    edit->setText(QStringLiteral("WWWWWWWW"));
    edit->selectAll();
    // The wide letters make the selection cover this point. The palette's highlight blended over
    // the 0x33 fill gives red of about 137 and blue of about 48, well beyond the margin of 30.
    const QColor selected = pixel(edit, QPoint(6, y));
    QVERIFY2(selected.red() > selected.blue() + 30, qPrintable(describe(selected)));
}

void TestDarkStyle::checkMarkIsOrange() {
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(QStringLiteral("TabItemMisc"));
    auto* check = w.find<QCheckBox>(QStringLiteral("CheckBoxUnloadPlayers"));
    QTRY_VERIFY(check->isVisible());
    QStyleOptionButton option;
    option.initFrom(check);
    // The style itself says where it draws the box, so the test follows a change of its size or
    // place. The option must be filled from the widget first, as the rectangle is worked out from
    // it.
    const QRect box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    // One matching pixel is enough, since the exact place of the antialiased tick does not matter.
    // The image is grabbed once per call, not once per pixel.
    auto orangeInBox = [&] {
        const QImage image = check->grab().toImage();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (near(image.pixelColor(x, y), 0xF5AB28, 12))
                    return true;
        return false;
    };
    QVERIFY(!orangeInBox());
    // A point just under the upper edge in the middle column: in a box 13 high starting at row 0,
    // the centre is row 6, and 6 - 6 + 2 gives row 2.
    QVERIFY(near(pixel(check, box.center() + QPoint(0, -box.height() / 2 + 2)), 0x5C5C5C, 8));
    QTest::mouseClick(check, Qt::LeftButton, {}, box.center());
    QVERIFY(check->isChecked());
    QTRY_VERIFY(orangeInBox());
    QTest::mouseClick(check, Qt::LeftButton, {}, box.center());
    QTRY_VERIFY(!orangeInBox());
}

void TestDarkStyle::tabsAndGroupBoxes() {
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(QStringLiteral("TabItemNetwork"));
    QTabBar* tabs = w.form.tabWidget()->tabBar();
    // Moves the pointer off the tabs, because a hovered tab is drawn lighter: tab 3 goes from 0x33
    // to 0x4F.
    QTest::mouseMove(&w.form, QPoint(300, 25));
    auto topOf = [&](int index) {
        const QRect r = tabs->tabRect(index);
        // Reads the middle column near the tab's top, two rows down for tab 1 and four for the
        // others. The indexes are fixed, so a tab inserted before them changes which tab is read.
        return pixel(tabs, QPoint(r.center().x(), r.top() + (index == 1 ? 2 : 4)));
    };
    QTRY_VERIFY2(near(topOf(1), 0x5E5E5E, 8), qPrintable(describe(topOf(1))));
    QVERIFY2(near(topOf(3), 0x333333, 8), qPrintable(describe(topOf(3))));
    const QRect other = tabs->tabRect(3);
    QTest::mouseMove(tabs, other.center());
    QTRY_VERIFY2(near(topOf(3), 0x4F4F4F, 8), qPrintable(describe(topOf(3))));

    auto* group = w.find<QGroupBox>(QStringLiteral("GroupBoxEthernet"));
    const QColor frame = pixel(group, QPoint(0, group->height() / 2));
    QVERIFY2(near(frame, 0x202020, 4), qPrintable(describe(frame)));
    // No fill inside: the window's colour shows through.
    QVERIFY(near(pixel(group, QPoint(group->width() - 6, group->height() - 6)), 0x505050, 0));
}

void TestDarkStyle::gridFocusGlow() {
    ShownWindow w;
    QVERIFY(w.active());
    auto* grid = w.find(QStringLiteral("StringGridIOConfig"));
    QTRY_VERIFY(grid->isVisible());
    const QPoint edge(0, grid->height() / 2);
    // The glow counts as absent only beyond 60 in some channel, but as present only within 40 in
    // all of them, so a half-drawn state satisfies neither check.
    QVERIFY2(!near(pixel(grid, edge), 0xF69E2D, 60), qPrintable(describe(pixel(grid, edge))));
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    QTRY_VERIFY2(near(pixel(grid, edge), 0xF69E2D, 40), qPrintable(describe(pixel(grid, edge))));
    w.find(QStringLiteral("ButtonOpenConfig"))->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(!near(pixel(grid, edge), 0xF69E2D, 60), qPrintable(describe(pixel(grid, edge))));
}

// Every panel of the program: #404040 over its upper 70 %, shading to
// #303030 at its bottom edge, with a #303030 border.
void TestDarkStyle::panelShading_data() {
    QTest::addColumn<QString>("frame"); // the panel's frame instance; empty on the panel form
    QTest::addColumn<QString>("panel");
    QTest::newRow("about window") << QString() << "PanelAbout";
    QTest::newRow("ducker") << QString() << "PanelDucker";
    QTest::newRow("compressor") << QString() << "PanelCompLineIn2";
    // The panel is searched for inside the named frame instance, not looked up directly.
    QTest::newRow("equaliser band") << "FrameParamEQ3BandOut3"
                                    << "PanelEQ2";
    QTest::newRow("high-pass filter") << "FrameLowPassHighPassOut1"
                                      << "PanelHighPass";
}

void TestDarkStyle::panelShading() {
    QFETCH(QString, frame);
    QFETCH(QString, panel);
    AboutDialog about;
    ShownWindow w;
    QVERIFY(w.active());
    QFrame* found = nullptr;
    if (panel == u"PanelAbout") {
        // The about panel sits in a window of its own, which must be on screen before it is
        // grabbed; the other rows leave it hidden.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        found = about.findChild<QFrame*>(panel);
    } else {
        // Without a frame, the component is the panel itself, and the cast removes const because
        // grab() is not a const method. With a frame, findChild() already returns a non-const
        // child.
        const QWidget* within = frame.isEmpty() ? w.form.dspPanel()->component(panel)
                                                : w.form.dspPanel()->component(frame);
        QVERIFY(within);
        found = frame.isEmpty() ? qobject_cast<QFrame*>(const_cast<QWidget*>(within))
                                : within->findChild<QFrame*>(panel);
    }
    QVERIFY(found);
    const QImage image = found->grab().toImage();
    const int x = image.width() - 3; // clear of captions and controls
    const int h = image.height();
    const auto at = [&](int y) { return image.pixelColor(x, y); };
    // For a panel 100 high, rows 2, 60, 90 and 98 are read. Row 60 is still in the even part, row
    // 90 is two thirds down the shading at about 0x35, and row 98 is about 0x31, just inside the
    // bottom border.
    QVERIFY2(near(at(2), 0x404040, 2), qPrintable(describe(at(2))));
    QVERIFY2(near(at(h * 6 / 10), 0x404040, 2), qPrintable(describe(at(h * 6 / 10))));
    QVERIFY2(near(at(h - 2), 0x303030, 4), qPrintable(describe(at(h - 2))));
    const QColor lower = at(h * 9 / 10);
    QVERIFY2(lower.red() < 0x40 && lower.red() > 0x30, qPrintable(describe(lower)));
    const QColor border = image.pixelColor(image.width() / 2, 0);
    QVERIFY2(near(border, 0x303030, 6), qPrintable(describe(border)));
}

void TestDarkStyle::disabledControlsDimTheirText_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    // Each row names the page that holds its control, as the test waits for the control to become
    // visible.
    QTest::newRow("list") << u"TabItemSerial"_s << u"ComboBoxBaud1"_s;
    QTest::newRow("text field") << u"TabItemNetwork"_s << u"EditIPEthernet"_s;
    QTest::newRow("spin box") << u"TabItemQScope"_s << u"SpinBoxQScopePort"_s;
}

// "Off" shows at a glance: a disabled control draws its text in the dimmed
// colour of prompt texts, an enabled one in the fields' bright colour.
void TestDarkStyle::disabledControlsDimTheirText() {
    QFETCH(QString, page);
    QFETCH(QString, control);
    ShownWindow w;
    QVERIFY(w.active());
    w.showPage(page);
    auto* target = w.find(control);
    QTRY_VERIFY(target->isVisible());
    // The brightest pixel is the text's (an arrow is never brighter).
    const auto brightest = [target] {
        const QImage image = target->grab().toImage();
        int best = 0;
        // Leaves out the two outermost rows and columns, so that the control's border is not taken
        // for text.
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                best = qMax(best, qGray(image.pixel(x, y)));
        return best;
    };
    // The enabled pass shows that there is bright text to measure; the upper limit of the disabled
    // pass would also hold for a control with no text. The 12 levels allowed below the full colour
    // leave room for antialiased strokes that do not reach it.
    for (const bool enabled : {true, false}) {
        target->setEnabled(enabled);
        const int bright = brightest();
        if (enabled)
            QVERIFY2(bright >= qGray(zol::look::fieldText) - 12, qPrintable(QString::number(bright)));
        else
            QVERIFY2(bright <= qGray(zol::look::dimmedText) + 6, qPrintable(QString::number(bright)));
    }
}

// Creates the QApplication before any slot runs, which initTestCase() relies on. The moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDarkStyle)
#include "tst_darkstyle.moc"
