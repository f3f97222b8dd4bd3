/*
 * Draws each realtime tool bar picture at run time on a transparent 20 by 20 pixmap, with
 * antialiasing. The image number picks the drawing. btHide shows the picture of the layout a click
 * brings: image 0, the full map, while the normal layout is up. Lines sit on half-pixel
 * coordinates so one-pixel pens fall on pixel centres and stay sharp. An unknown number gives an
 * empty, transparent icon.
 */
#include "windows/RealtimeToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 20;

void drawMagnifier(QPainter& p, bool plus)
{
    // Lens from 2 to 13 with a thick round-capped handle to the lower right. The horizontal bar is
    // the minus; plus adds the vertical bar through the same centre, 7.5.
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
    p.setPen(QPen(QColor(0, 0, 128), 1.6));
    p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (plus)
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
}

void drawWindowFrame(QPainter& p, const QRectF& r)
{
    // A white window with a 3-pixel navy title strip along its top edge.
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 3), QColor(0, 0, 128));
}

void drawFullMap(QPainter& p)
{
    drawWindowFrame(p, QRectF(1.5, 2.5, 17, 15));
    p.setPen(QPen(QColor(0, 128, 0), 1.6));
    // Four corners pointing outwards.
    p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(4, 7), QPointF(7, 7)}));
    p.drawPolyline(QPolygonF({QPointF(13, 7), QPointF(16, 7), QPointF(16, 10)}));
    p.drawPolyline(QPolygonF({QPointF(4, 12), QPointF(4, 15), QPointF(7, 15)}));
    p.drawPolyline(QPolygonF({QPointF(13, 15), QPointF(16, 15), QPointF(16, 12)}));
}

void drawNormalLayout(QPainter& p)
{
    // The upper right window is drawn first, so the lower left one overlaps it and looks in front.
    drawWindowFrame(p, QRectF(6.5, 2.5, 12, 10));
    drawWindowFrame(p, QRectF(1.5, 7.5, 12, 10));
}

void drawFolder(QPainter& p)
{
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(250, 210, 90));
    QPainterPath path;
    path.moveTo(1.5, 4.5);
    path.lineTo(7.5, 4.5);
    path.lineTo(9.5, 6.5);
    path.lineTo(18.5, 6.5);
    path.lineTo(18.5, 16.5);
    path.lineTo(1.5, 16.5);
    path.closeSubpath();
    p.drawPath(path);
    // The line across the body marks the folder's front flap below its tab.
    p.drawLine(QPointF(1.5, 8.5), QPointF(18.5, 8.5));
}

void drawOffsets(QPainter& p)
{
    // A hull seen from the side with the antenna mast and a depth arrow.
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(QPolygonF({QPointF(1.5, 9.5), QPointF(18.5, 9.5), QPointF(15.5, 13.5), QPointF(4.5, 13.5)}));
    p.drawLine(QPointF(10, 9.5), QPointF(10, 2));
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QPointF(10, 2.5), 1.5, 1.5);
    p.setPen(QPen(QColor(0, 128, 0), 1.2));
    p.drawLine(QPointF(10, 13.5), QPointF(10, 19));
    p.drawLine(QPointF(8, 17), QPointF(10, 19));
    p.drawLine(QPointF(12, 17), QPointF(10, 19));
}

} // namespace

QIcon RealtimeToolIcon(int image)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case 0: drawFullMap(p); break;
    case 1: drawNormalLayout(p); break;
    case 2: drawMagnifier(p, true); break;
    case 3: drawMagnifier(p, false); break;
    case 4: drawFolder(p); break;
    case 5: drawOffsets(p); break;
    default: break;
    }
    // The painter is ended before the pixmap is copied into the icon, so all drawing is finished
    // in it.
    p.end();
    return QIcon(pixmap);
}
