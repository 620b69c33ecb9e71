// Where the main window and the about window open: on the screen's
// available area with their title bars, whatever the screen's size and
// scale.
#include "AboutDialog.h"
#include "WindowFixture.h"
#include "WindowPlacement.h"

#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A frame as a desktop draws it: a 30-pixel title bar and 4-pixel borders
// (device-independent pixels).
const QMargins kFrame(4, 30, 4, 4);
// The main window's client size at start, and its minimum: 650 x 560 with
// the frame.
const QSize kMainSize(660, 560);
const QSize kMainMinimum = QSize(650, 560) - QSize(8, 34);
const QSize kAboutSize(279, 214);

// The frame's title bar lies on the area, from its top-left corner on.
bool titleBarOnArea(const QRect& outer, const QRect& area) {
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), kFrame.top()));
    return area.contains(titleBar.topLeft()) &&
           area.contains(QPoint(std::min(titleBar.right(), area.right()), titleBar.bottom()));
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void framesLieOnTheScreen_data();
    void framesLieOnTheScreen();
    void windowsOnASmallScaledScreen();
};

// A screen given in device pixels at a scale: what the program sees is the
// area divided by the scale.
void TestPlacement::framesLieOnTheScreen_data() {
    QTest::addColumn<QRect>("device"); // the available area in device pixels
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("aboutOver"); // the main window's centre, moved there
    QTest::addColumn<bool>("wholeMain");   // the main window fits the area whole

    QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << 1.0 << QPoint(960, 520) << true;
    QTest::newRow("1000 high at 200 %")
        << QRect(0, 0, 1600, 1000) << 2.0 << QPoint(400, 250) << false;
    QTest::newRow("laptop 1366 x 768 at 150 %")
        << QRect(0, 0, 1366, 728) << 1.5 << QPoint(455, 240) << false;
    QTest::newRow("a panel at the top, 125 %")
        << QRect(0, 40, 1280, 984) << 1.25 << QPoint(512, 400) << true;
    QTest::newRow("just higher than the minimum: made lower")
        << QRect(0, 0, 1024, 580) << 1.0 << QPoint(512, 290) << true;
    QTest::newRow("a second screen to the left")
        << QRect(-1280, 0, 1280, 1024) << 1.0 << QPoint(-640, 512) << true;
    QTest::newRow("main window dragged near a corner")
        << QRect(0, 0, 1920, 1040) << 1.0 << QPoint(1900, 1030) << true;
    QTest::newRow("smaller than the about window")
        << QRect(0, 0, 400, 300) << 2.0 << QPoint(100, 75) << false;
}

void TestPlacement::framesLieOnTheScreen() {
    QFETCH(QRect, device);
    QFETCH(qreal, scale);
    QFETCH(QPoint, aboutOver);
    QFETCH(bool, wholeMain);
    const QRect area(device.topLeft() / scale, device.size() / scale);

    const zol::WindowPlace main =
        zol::placeOnScreen(area, kFrame, kMainSize, kMainMinimum, area.center());
    const QRect mainFrame(main.framePosition, main.size.grownBy(kFrame));
    QVERIFY2(titleBarOnArea(mainFrame, area), qPrintable(u"%1,%2 %3x%4"_s.arg(mainFrame.x())
                                                             .arg(mainFrame.y())
                                                             .arg(mainFrame.width())
                                                             .arg(mainFrame.height())));
    QCOMPARE(area.contains(mainFrame), wholeMain);
    // Never below the minimum, never above the size asked for.
    QVERIFY(main.size.width() >= kMainMinimum.width() && main.size.width() <= kMainSize.width());
    QVERIFY(main.size.height() >= kMainMinimum.height() &&
            main.size.height() <= kMainSize.height());
    if (wholeMain) {
        // Centred where there is room.
        QVERIFY((mainFrame.center() - area.center()).manhattanLength() <= 2);
    } else {
        // Larger than the area: made as small as allowed, at its top.
        QCOMPARE(mainFrame.top(), area.top());
        if (mainFrame.width() > area.width())
            QCOMPARE(mainFrame.left(), area.left());
    }

    const zol::WindowPlace about =
        zol::placeOnScreen(area, kFrame, kAboutSize, kAboutSize, aboutOver);
    QCOMPARE(about.size, kAboutSize);
    const QRect aboutFrame(about.framePosition, kAboutSize.grownBy(kFrame));
    QVERIFY(titleBarOnArea(aboutFrame, area));
    if (aboutFrame.width() <= area.width() && aboutFrame.height() <= area.height())
        QVERIFY(area.contains(aboutFrame));
}

// The real windows on the offscreen platform's screen at a scale of 2 (set
// by main()): 400 pixels high for the program, less than the main window
// needs, so it opens at the area's top-left corner. The about window,
// centred over it, would reach beyond the area's right edge, and is moved
// onto the area.
void TestPlacement::windowsOnASmallScaledScreen() {
    ShownWindow w;
    auto* about = new AboutDialog(&w.form);
    w.form.setAboutDialog(about);
    QVERIFY(w.active());
    const QRect area = w.form.screen()->availableGeometry();
    QVERIFY2(area.height() < 560, "the test's screen is larger than this test needs");
    QTRY_COMPARE(w.form.frameGeometry().topLeft(), area.topLeft());

    // Read once the about window has placed itself a second time, when its
    // frame is known.
    QRect aboutFrame;
    QTimer::singleShot(0, about, [&] {
        QTimer::singleShot(0, about, [&] {
            aboutFrame = about->frameGeometry();
            about->reject();
        });
    });
    w.form.showAbout();
    QVERIFY(area.contains(aboutFrame));
}

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    zol::applyDarkStyle();
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
