/*
 * Paints the offsets sketch into a white pixmap of the requested size: water, a hull with an
 * antenna mast, a transducer pole and three coloured dimension lines. Every coordinate is an
 * integer fraction of the width or height, so the sketch scales with the label it fills.
 */
#include "windows/BathymetrySketch.h"

#include "widgets/Fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A vertical dimension line from y1 to y2 at x with arrow heads and its letter.
void dimension(QPainter& p, int x, int y1, int y2, const QString& letter, const QColor& colour)
{
    p.setPen(QPen(colour, 1));
    p.drawLine(x, y1, x, y2);
    for (int y : {y1, y2}) {
        // The arrow heads point outwards: at y1 their arms go 4 pixels down, and at y2 they go 4
        // pixels up.
        const int d = y == y1 ? 4 : -4;
        p.drawLine(x, y, x - 3, y + d);
        p.drawLine(x, y, x + 3, y + d);
    }
    p.drawLine(x - 5, y1, x + 5, y1);
    p.drawLine(x - 5, y2, x + 5, y2);
    // The letter sits in a 14 by 16 box just right of the line, centred between its ends.
    const QRect box(x + 3, (y1 + y2) / 2 - 8, 14, 16);
    p.drawText(box, Qt::AlignCenter, letter);
}

} // namespace

QPixmap OffsetsSketch(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width();
    const int h = size.height();
    // Integer fractions of the size; for the 134 by 138 label, water is 75, hullLeft 10, hullRight
    // 73, mast 31, antenna 13, face 117 and pole 79.
    const int water = h * 55 / 100;

    // Water below the line.
    p.fillRect(0, water, w, h - water, QColor(0xCC, 0xE5, 0xFF));
    p.setPen(QPen(QColor(0x1F, 0x5F, 0xBF), 1));
    p.drawLine(0, water, w, water);

    // The hull, its deck and the antenna mast.
    const int hullLeft = w * 8 / 100, hullRight = w * 55 / 100;
    const int deck = water - 14, keel = water + 12;
    QPainterPath hull;
    hull.moveTo(hullLeft, deck);
    hull.lineTo(hullRight + 12, deck);
    hull.lineTo(hullRight, keel);
    hull.lineTo(hullLeft + 8, keel);
    hull.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawPath(hull);
    const int mast = hullLeft + (hullRight - hullLeft) / 3;
    const int antenna = h * 10 / 100;
    p.drawLine(mast, deck, mast, antenna + 4);
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(mast, antenna + 2), 5, 3);

    // The transducer on a pole beside the hull.
    const int pole = hullRight + 6;
    const int face = h * 85 / 100;
    p.drawLine(pole, deck - 4, pole, face - 4);
    p.drawRect(pole - 3, face - 5, 6, 5);

    p.setFont(plat::makeFont("MS Sans Serif", 8, true));
    const int dims = pole + 10;
    // A spans the water to the transducer face, B the antenna to the face, and C the antenna to
    // the water; for the 134-wide label they stand at x 89, 107 and 15.
    dimension(p, dims, water, face, "A", QColor(0xB0, 0x00, 0x00));
    dimension(p, dims + 18, antenna, face, "B", QColor(0x00, 0x60, 0x00));
    dimension(p, mast - 16, antenna, water, "C", QColor(0x00, 0x00, 0xB0));
    return picture;
}
