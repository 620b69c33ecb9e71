// Draws the program's pictures: the logo (800 x 226, transparent background)
// and the application icon (256 x 256). Run it from the resources folder
// when a picture is to change; the PNG files it writes are committed.
//
//   cmake --build build --target zol_makepictures
//   build/resources/zol_makepictures resources

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>

namespace {

// Orange draws the ring and the small word, light draws the wave and "ZOL". The mark takes both
// from here, so logo and icon stay alike.
const QColor orange(0xF5, 0xAB, 0x28);
const QColor light(0xF0, 0xF0, 0xF0);

// A ring with a sound wave through it: the mark of the logo and the icon.
void drawMark(QPainter& p, const QRectF& box) {
    // The pen paints half its width on each side of the outline, so the ellipse is drawn half a
    // pen inside the box. For the logo's box of 210 the pen is 18.9 wide and the inset 9.45;
    // without it the ring would stick out of the box.
    const qreal ring = box.width() * 0.09;
    p.setPen(QPen(orange, ring));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));

    QPainterPath wave;
    const qreal left = box.left() + box.width() * 0.2;
    const qreal width = box.width() * 0.6;
    const qreal mid = box.center().y();
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // The envelope is 0 at both ends and 1 in the middle, so the wave starts and ends on the
        // centre line. The other sine runs through three full periods; in a box 210 high the wave
        // stays within 46.2 of the centre.
        const qreal envelope = std::sin(t * M_PI);
        const qreal y = mid - envelope * box.height() * 0.22 * std::sin(t * 6 * M_PI);
        const QPointF point(left + t * width, y);
        if (i == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    // The brush is still the empty one set for the ring; with a filled brush the open path would
    // be painted as an area.
    p.setPen(QPen(light, box.width() * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);
}

QImage logo() {
    QImage image(800, 226, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawMark(p, QRectF(8, 8, 210, 210));

    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(150);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(big);
    p.setPen(light);
    p.drawText(QRectF(250, 0, 550, 170), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZOL"));

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setBold(true);
    small.setPixelSize(40);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 9);
    p.setFont(small);
    p.setPen(orange);
    p.drawText(QRectF(254, 160, 546, 56), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CONFIGURATOR"));
    return image;
}

QImage icon() {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The plate gets no outline. drawMark sets its own pen and brush afterwards, so this choice
    // does not reach the ring.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    drawMark(p, QRectF(28, 28, 200, 200));
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawing text needs the application's font system, so this object must exist before logo()
    // runs.
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTextStream err(stderr);
    // Both pictures are drawn before the first is saved. The ".png" in the name picks the format,
    // and a failed save ends the run with status 1, so when the logo fails the icon is not
    // written.
    for (const auto& [name, image] : {std::pair{QStringLiteral("logo.png"), logo()},
                                      std::pair{QStringLiteral("icon.png"), icon()}}) {
        const QString path = dir.filePath(name);
        if (!image.save(path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
