#pragma once

#include <QColor>
#include <QPolygon>
#include <QRectF>

#include <vector>

class QPainter;

// The wires of the DSP canvas as data: straight horizontal and vertical
// paths and the hops where one wire crosses another without joining it.
// A wire is cut where it hops, so each path falls into pieces; the pieces
// and the arcs are painted by the panel beneath its controls in one pen.
namespace zol::dsp {

struct Hop {
    enum Kind {
        OverVertical,  // a horizontal wire hops over a vertical one: upper quarter circle
        OverHorizontal // a vertical wire hops over a horizontal one: right-hand quarter circle
    };
    Kind kind;
    QPoint crossing; // middle of the cut, on the wire that hops

    // The circle whose quarter is drawn, and that quarter in Qt's angle
    // units (1/16 degree, counter-clockwise from three o'clock).
    QRectF circle() const;
    int startAngle() const;
    int spanAngle() const { return 90 * 16; }
};

struct Wiring {
    std::vector<QPolygon> pieces; // straight runs with their corners, after the cuts
    std::vector<Hop> hops;
};

// The wiring of the DSP canvas, built on first use.
const Wiring& dspWiring();

inline constexpr int kHopRadius = 18;
inline constexpr int kHopCentreBelow = 11; // centre of an upper hop below its wire
inline constexpr int kHopCentreLeft = 12;  // centre of a right-hand hop left of its wire
inline constexpr int kWireWidth = 2;
inline QColor wireColour() {
    return QColor(0x80, 0x80, 0x80);
}

// Paints every piece and hop in the wire pen.
void paintWiring(QPainter& painter, const Wiring& wiring);

} // namespace zol::dsp
