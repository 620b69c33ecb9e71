// The drawing of the DSP canvas: the wire table, and the wires, hops and
// captions as they come out of a rendered panel.
#include "DspPanel.h"
#include "DspLayout.h"
#include "DspWires.h"

#include <QImage>
#include <QTest>

using namespace zol::dsp;

namespace {

const QRgb kGrey = qRgb(0x80, 0x80, 0x80);

bool isGrey(const QImage& image, int x, int y) {
    return image.pixel(x, y) == kGrey;
}

// Where a caption's box lies on the canvas.
QRect onCanvas(const CaptionPlacement& caption) {
    if (caption.parent.isEmpty())
        return caption.box;
    for (const ControlPlacement& control : dspLayout().controls)
        if (control.name == caption.parent)
            return caption.box.translated(control.geometry.topLeft());
    return {};
}

} // namespace

class TestDspPicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_panel = std::make_unique<DspPanel>();
        m_image = m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(m_image.size(), QSize(1956, 1025));
        m_background = m_image.pixel(1940, 1010);
        QVERIFY(m_background != kGrey);
    }

    void wireTableHasEveryPieceAndHop() {
        const Wiring& wiring = dspWiring();
        int segments = 0;
        for (const QPolygon& piece : wiring.pieces)
            segments += int(piece.size()) - 1;
        QCOMPARE(segments, 59);
        QCOMPARE(int(wiring.hops.size()), 13);
        for (const QPolygon& piece : wiring.pieces)
            for (qsizetype i = 1; i < piece.size(); ++i)
                QVERIFY2(piece[i - 1].x() == piece[i].x() || piece[i - 1].y() == piece[i].y(),
                         "every wire runs horizontally or vertically");
    }

    // Each hop's wire is cut around the crossing, 21 to 23 px wide, and
    // nowhere else does a piece end there.
    void hopsCutTheirWire() {
        const Wiring& wiring = dspWiring();
        for (const Hop& hop : wiring.hops) {
            const bool horizontal = hop.kind == Hop::OverVertical;
            const int along = horizontal ? hop.crossing.x() : hop.crossing.y();
            const int across = horizontal ? hop.crossing.y() : hop.crossing.x();
            int before = INT_MIN, after = INT_MAX;
            for (const QPolygon& piece : wiring.pieces)
                for (qsizetype i = 1; i < piece.size(); ++i) {
                    const QPoint a = piece[i - 1], b = piece[i];
                    if (horizontal ? (a.y() != across || b.y() != across)
                                   : (a.x() != across || b.x() != across))
                        continue;
                    const int lo = std::min(horizontal ? a.x() : a.y(), horizontal ? b.x() : b.y());
                    const int hi = std::max(horizontal ? a.x() : a.y(), horizontal ? b.x() : b.y());
                    QVERIFY2(!(lo < along && along < hi), "a wire runs on through its hop");
                    if (hi <= along)
                        before = std::max(before, hi);
                    if (lo >= along)
                        after = std::min(after, lo);
                }
            QVERIFY(before != INT_MIN && after != INT_MAX);
            QVERIFY2(after - before >= 21 && after - before <= 23,
                     qPrintable(QStringLiteral("cut of %1 px").arg(after - before)));
            QVERIFY(along - before >= 10 && after - along >= 10);
        }
    }

    // Points on wires where no control stands: grey, 2 px wide.
    void wiresAreGreyAndTwoPixelsWide_data() {
        QTest::addColumn<QPoint>("point"); // on the wire's line
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("player 1 strip") << QPoint(205, 49) << true;
        QTest::newRow("player 8 strip") << QPoint(210, 472) << true;
        QTest::newRow("mix bus 1 bus line 2") << QPoint(344, 80) << false;
        QTest::newRow("mix bus 1 output 4") << QPoint(560, 276) << true;
        QTest::newRow("ducker output 1") << QPoint(790, 109) << true;
        QTest::newRow("line input 1 strip") << QPoint(160, 625) << true;
        QTest::newRow("line input 1 rise") << QPoint(782, 500) << false;
        QTest::newRow("line input 2 to mix bus 2") << QPoint(805, 410) << true;
        QTest::newRow("ducker branch 1") << QPoint(661, 550) << false;
        QTest::newRow("ducker branch 2 below hop") << QPoint(734, 700) << false;
        QTest::newRow("ducker joint") << QPoint(680, 431) << true;
        QTest::newRow("ducker feed") << QPoint(696, 360) << false;
        QTest::newRow("mix bus 2 bus line 4") << QPoint(1087, 140) << false;
        QTest::newRow("mix bus 2 output 1 rise") << QPoint(1152, 180) << false;
        QTest::newRow("output 1 strip") << QPoint(1160, 125) << true;
        QTest::newRow("output 2 fall") << QPoint(1168, 320) << false;
        QTest::newRow("output 3 fall") << QPoint(1152, 500) << false;
        QTest::newRow("output 4 strip end") << QPoint(1820, 898) << true;
    }
    void wiresAreGreyAndTwoPixelsWide() {
        QFETCH(QPoint, point);
        QFETCH(bool, horizontal);
        // A 2 px pen on the line covers the pixel row (or column) on each
        // side of it.
        const QPoint across = horizontal ? QPoint(0, 1) : QPoint(1, 0);
        const QPoint p = point;
        QVERIFY(isGrey(m_image, p.x(), p.y()));
        QVERIFY(isGrey(m_image, (p - across).x(), (p - across).y()));
        QCOMPARE(m_image.pixel(p + across), m_background);
        QCOMPARE(m_image.pixel(p - 2 * across), m_background);
    }

    // The arc of each hop stands above (or right of) its crossing, and the
    // hopping wire is cut beneath it while the crossed wire runs on.
    void hopsBridgeTheirCuts() {
        auto greyBetween = [this](QPoint from, QPoint step, int count) {
            for (int i = 0; i < count; ++i)
                if (isGrey(m_image, (from + i * step).x(), (from + i * step).y()))
                    return true;
            return false;
        };
        for (const Hop& hop : dspWiring().hops) {
            const QPoint c = hop.crossing;
            const QByteArray where = QByteArray::number(c.x()) + ',' + QByteArray::number(c.y());
            if (hop.kind == Hop::OverVertical) {
                // Top of the arc: about 7 px above the wire, seen a few px
                // either side of the crossed bus line.
                for (int dx : {-4, 4})
                    QVERIFY2(greyBetween(c + QPoint(dx, -9), {0, 1}, 4), where);
                // The cut: nothing on the wire's line a few px either side
                // of the crossing, clear of the crossed bus line.
                for (int dx : {-8, -5, 5, 8}) {
                    QVERIFY2(m_image.pixel(c.x() + dx, c.y()) == m_background, where);
                    QVERIFY2(m_image.pixel(c.x() + dx, c.y() - 1) == m_background, where);
                }
                // The wire on both sides of the hop.
                QVERIFY2(isGrey(m_image, c.x() - 14, c.y()), where);
                QVERIFY2(isGrey(m_image, c.x() + 14, c.y()), where);
            } else {
                // Rightmost part of the arc: 6 px right of the wire.
                for (int dy : {-4, 4})
                    QVERIFY2(greyBetween(c + QPoint(4, dy), {1, 0}, 4), where);
                QVERIFY2(m_image.pixel(c.x() + 9, c.y() - 4) == m_background, where);
                for (int dy : {-9, -5, 5, 9}) {
                    QVERIFY2(m_image.pixel(c.x(), c.y() + dy) == m_background, where);
                    QVERIFY2(m_image.pixel(c.x() - 1, c.y() + dy) == m_background, where);
                }
                QVERIFY2(isGrey(m_image, c.x(), c.y() - 14), where);
                QVERIFY2(isGrey(m_image, c.x(), c.y() + 14), where);
                // The crossed wire runs on beneath the hop.
                QVERIFY2(isGrey(m_image, c.x(), c.y()), where);
            }
        }
        // The crossed bus lines run on beneath the hops of mix bus 1.
        QVERIFY(isGrey(m_image, 344, 248));
        QVERIFY(isGrey(m_image, 499, 266));
    }

    // A control standing on a wire hides it: the pixel on the wire's line
    // inside the control looks like the control a few px off the line.
    void controlsHideTheWires_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("onWire");
        QTest::addColumn<QPoint>("offWire");
        QTest::newRow("player 1 gain")
            << QStringLiteral("SpinBoxGainPlayer1") << QPoint(117, 49) << QPoint(117, 44);
        QTest::newRow("line input 2 gain")
            << QStringLiteral("SpinBoxGainLineIn2") << QPoint(117, 898) << QPoint(117, 903);
        QTest::newRow("output 3 gain")
            << QStringLiteral("SpinBoxGainOut3") << QPoint(1709, 635) << QPoint(1709, 629);
        QTest::newRow("ducker panel, mix bus 1 output 1")
            << QStringLiteral("PanelDucker") << QPoint(650, 248) << QPoint(650, 240);
        QTest::newRow("ducker panel, ducker output 2")
            << QStringLiteral("PanelDucker") << QPoint(735, 168) << QPoint(735, 174);
        QTest::newRow("ducker panel, feed")
            << QStringLiteral("PanelDucker") << QPoint(696, 294) << QPoint(702, 294);
        QTest::newRow("line input 1 equaliser band 1")
            << QStringLiteral("FrameParamEQ3BandLineIn1") << QPoint(200, 625) << QPoint(200, 629);
        QTest::newRow("output 1 high-pass panel")
            << QStringLiteral("FrameLowPassHighPassOut1") << QPoint(1230, 125) << QPoint(1230, 118);
        QTest::newRow("output 4 equaliser band 3")
            << QStringLiteral("FrameParamEQ3BandOut4") << QPoint(1590, 898) << QPoint(1590, 893);
        QTest::newRow("compressor panel 1")
            << QStringLiteral("PanelCompLineIn1") << QPoint(470, 625) << QPoint(470, 620);
    }
    void controlsHideTheWires() {
        QFETCH(QString, name);
        QFETCH(QPoint, onWire);
        QFETCH(QPoint, offWire);
        QWidget* control = m_panel->component(name);
        QVERIFY(control);
        QVERIFY(control->geometry().contains(onWire) || control->parentWidget() != m_panel.get());
        QVERIFY(!isGrey(m_image, onWire.x(), onWire.y()));
        QCOMPARE(m_image.pixel(onWire), m_image.pixel(offWire));
    }

    // Every caption and heading is painted inside its box.
    void captionsArePainted() {
        for (const CaptionPlacement& caption : dspLayout().captions) {
            const QRect box = onCanvas(caption);
            int inked = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (m_image.pixel(x, y) != m_background && m_image.pixel(x, y) != kGrey)
                        ++inked;
            QVERIFY2(inked > 20, qPrintable(caption.text));
        }
    }

private:
    std::unique_ptr<DspPanel> m_panel;
    QImage m_image;
    QRgb m_background = 0;
};

QTEST_MAIN(TestDspPicture)
#include "tst_dsppicture.moc"
