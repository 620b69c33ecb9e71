#include "DspWires.h"

#include <QPainter>

#include <algorithm>

namespace zol::dsp {

namespace {

// Each wire as the corners of its path, in canvas pixels.
const std::vector<QPolygon>& wirePaths() {
    static const std::vector<QPolygon> paths{
        // Strip wires of players 1 to 8, through the gain field, the mute
        // box and the row of mix bus 1.
        QPolygon(QList<QPoint>{{63, 49}, {534, 49}}),
        QPolygon(QList<QPoint>{{63, 110}, {534, 110}}),
        QPolygon(QList<QPoint>{{63, 169}, {535, 169}}),
        QPolygon(QList<QPoint>{{63, 230}, {535, 230}}),
        QPolygon(QList<QPoint>{{63, 291}, {535, 291}}),
        QPolygon(QList<QPoint>{{63, 352}, {535, 352}}),
        QPolygon(QList<QPoint>{{63, 411}, {535, 411}}),
        QPolygon(QList<QPoint>{{63, 472}, {535, 472}}),
        // Bus lines 1 to 4 of mix bus 1.
        QPolygon(QList<QPoint>{{267, 47}, {267, 472}}),
        QPolygon(QList<QPoint>{{344, 38}, {344, 463}}),
        QPolygon(QList<QPoint>{{422, 47}, {422, 472}}),
        QPolygon(QList<QPoint>{{499, 49}, {499, 474}}),
        // Outputs 1 to 4 of mix bus 1, ending beneath the ducker panel.
        QPolygon(QList<QPoint>{{267, 248}, {659, 248}}),
        QPolygon(QList<QPoint>{{344, 257}, {659, 257}}),
        QPolygon(QList<QPoint>{{421, 266}, {658, 266}}),
        QPolygon(QList<QPoint>{{498, 276}, {659, 276}}),
        // Ducker outputs 1 to 4, starting beneath the ducker panel, through
        // rows 1 to 4 of mix bus 2.
        QPolygon(QList<QPoint>{{727, 109}, {1122, 109}}),
        QPolygon(QList<QPoint>{{726, 168}, {1121, 168}}),
        QPolygon(QList<QPoint>{{726, 229}, {1121, 229}}),
        QPolygon(QList<QPoint>{{728, 291}, {1121, 291}}),
        // Line inputs 1 and 2, through their strips to rows 5 and 6 of mix bus 2.
        QPolygon(QList<QPoint>{{63, 625}, {782, 625}, {782, 352}, {1117, 352}}),
        QPolygon(QList<QPoint>{{63, 898}, {801, 898}, {801, 410}, {1117, 410}}),
        // The ducker's control input: a branch from each line input through
        // its ducker mute box, the joint, and the feed up into the ducker.
        QPolygon(QList<QPoint>{{661, 625}, {661, 431}}),
        QPolygon(QList<QPoint>{{734, 898}, {734, 431}}),
        QPolygon(QList<QPoint>{{661, 431}, {734, 431}}),
        QPolygon(QList<QPoint>{{696, 431}, {696, 293}}),
        // Bus lines 1 to 4 of mix bus 2.
        QPolygon(QList<QPoint>{{853, 117}, {853, 414}}),
        QPolygon(QList<QPoint>{{929, 117}, {929, 414}}),
        QPolygon(QList<QPoint>{{1007, 117}, {1007, 414}}),
        QPolygon(QList<QPoint>{{1087, 117}, {1087, 414}}),
        // Outputs 1 to 4 of mix bus 2, each through its output strip.
        QPolygon(QList<QPoint>{{853, 248}, {1152, 248}, {1152, 125}, {1822, 125}}),
        QPolygon(QList<QPoint>{{929, 257}, {1168, 257}, {1168, 382}, {1826, 382}}),
        QPolygon(QList<QPoint>{{1007, 266}, {1152, 266}, {1152, 635}, {1826, 635}}),
        QPolygon(QList<QPoint>{{1087, 273}, {1136, 273}, {1136, 898}, {1826, 898}}),
    };
    return paths;
}

// Where a wire crosses another without joining it.
const std::vector<Hop>& wireHops() {
    static const std::vector<Hop> hops{
        // Outputs of mix bus 1 over the bus lines to their right.
        {Hop::OverVertical, {345, 248}},
        {Hop::OverVertical, {423, 248}},
        {Hop::OverVertical, {500, 248}},
        {Hop::OverVertical, {423, 257}},
        {Hop::OverVertical, {500, 257}},
        {Hop::OverVertical, {500, 266}},
        // The ducker branch of line input 2 over line input 1's wire.
        {Hop::OverHorizontal, {734, 625}},
        // Outputs of mix bus 2 over the bus lines to their right.
        {Hop::OverVertical, {932, 248}},
        {Hop::OverVertical, {1010, 248}},
        {Hop::OverVertical, {1087, 248}},
        {Hop::OverVertical, {1010, 257}},
        {Hop::OverVertical, {1087, 257}},
        {Hop::OverVertical, {1087, 266}},
    };
    return hops;
}

// The stretch a hop cuts out of its wire, along the wire: 22 px of a
// horizontal wire, 23 px of a vertical one, centred on the crossing.
constexpr int kCutBefore = 11;
int cutAfter(Hop::Kind kind) {
    return kind == Hop::OverVertical ? 11 : 12;
}

bool hopCuts(const Hop& hop, QPoint from, QPoint to) {
    const QPoint c = hop.crossing;
    if (hop.kind == Hop::OverVertical)
        return from.y() == to.y() && c.y() == from.y() && c.x() > std::min(from.x(), to.x()) &&
               c.x() < std::max(from.x(), to.x());
    return from.x() == to.x() && c.x() == from.x() && c.y() > std::min(from.y(), to.y()) &&
           c.y() < std::max(from.y(), to.y());
}

// Cuts the paths at the hops: every cut ends one piece and starts the next.
std::vector<QPolygon> cutPaths(const std::vector<QPolygon>& paths, const std::vector<Hop>& hops) {
    std::vector<QPolygon> pieces;
    for (const QPolygon& path : paths) {
        QPolygon piece{path.first()};
        for (qsizetype i = 1; i < path.size(); ++i) {
            const QPoint from = path[i - 1], to = path[i];
            const bool horizontal = from.y() == to.y();
            const int sign =
                horizontal ? (to.x() > from.x() ? 1 : -1) : (to.y() > from.y() ? 1 : -1);
            auto along = [&](QPoint p) { return sign * (horizontal ? p.x() : p.y()); };
            std::vector<Hop> onSegment;
            std::copy_if(hops.begin(), hops.end(), std::back_inserter(onSegment),
                         [&](const Hop& h) { return hopCuts(h, from, to); });
            std::sort(onSegment.begin(), onSegment.end(), [&](const Hop& a, const Hop& b) {
                return along(a.crossing) < along(b.crossing);
            });
            for (const Hop& hop : onSegment) {
                // The lower coordinate keeps the shorter half of the cut.
                const int before = sign > 0 ? kCutBefore : cutAfter(hop.kind);
                const int after = sign > 0 ? cutAfter(hop.kind) : kCutBefore;
                const QPoint step = horizontal ? QPoint(sign, 0) : QPoint(0, sign);
                piece << hop.crossing - step * before;
                pieces.push_back(piece);
                piece = QPolygon{hop.crossing + step * after};
            }
            piece << to;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

QRectF Hop::circle() const {
    const QPointF centre = kind == OverVertical
                               ? QPointF(crossing.x(), crossing.y() + kHopCentreBelow)
                               : QPointF(crossing.x() - kHopCentreLeft, crossing.y());
    return QRectF(centre.x() - kHopRadius, centre.y() - kHopRadius, 2 * kHopRadius, 2 * kHopRadius);
}

int Hop::startAngle() const {
    return (kind == OverVertical ? 45 : -45) * 16;
}

const Wiring& dspWiring() {
    static const Wiring wiring{cutPaths(wirePaths(), wireHops()), wireHops()};
    return wiring;
}

void paintWiring(QPainter& painter, const Wiring& wiring) {
    painter.save();
    painter.setPen(QPen(wireColour(), kWireWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygon& piece : wiring.pieces)
        painter.drawPolyline(piece);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Hop& hop : wiring.hops)
        painter.drawArc(hop.circle(), hop.startAngle(), hop.spanAngle());
    painter.restore();
}

} // namespace zol::dsp
