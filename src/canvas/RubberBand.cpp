/*
 * Maps the band's first click and the mouse point to pixels through the view, then draws a white
 * one-pixel outline in XOR mode. The tool chooses the form: a box for rectangle, ellipse and zoom
 * window, a segment for a line, the click chain ending at the mouse for the multi-point tools, and
 * a circle for the circle tool. The painter state is saved and restored around all of it, so the
 * XOR mode and the pen do not reach later drawing.
 */
#include "canvas/RubberBand.h"

#include "canvas/CanvasPainter.h"

#include <QPainter>
#include <cmath>

void DrawRubberBand(QPainter& painter, const TRubberBand& band, const ViewTransform& view)
{
    if (!band.Active || band.Points.empty())
        return;
    auto pixel = [&](const TWorldPoint& w) {
        int px = 0, py = 0;
        view.WorldToScreen(w.X, w.Y, px, py);
        return QPoint(px, py);
    };
    const QPoint p1 = pixel(band.Points.front());
    const QPoint p2 = pixel(band.Mouse);

    painter.save();
    CanvasPainter canvas(painter);
    // XOR with white inverts the pixels; drawing the same outline a second time restores them.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setPen(clWhite, 1);
    canvas.setBrush(clWhite, bsClear);
    switch (band.Tool) {
    case dtRectangle:
    case dtEllipse:
    case dtZoomWindow:
        canvas.rectangle(p1.x(), p1.y(), p2.x(), p2.y());
        break;
    case dtLine:
        canvas.line(p1.x(), p1.y(), p2.x(), p2.y());
        break;
    case dtPolyline:
    case dtSpline:
    case dtArc3P:
    case dtPolygon: {
        std::vector<QPoint> pts;
        for (const TWorldPoint& w : band.Points)
            pts.push_back(pixel(w));
        pts.push_back(p2);
        // A polygon's outline is closed back to the first click.
        if (band.Tool == dtPolygon)
            pts.push_back(p1);
        canvas.polyline(pts);
        break;
    }
    case dtCircle: {
        const TWorldPoint& c = band.Points.front();
        const double r = std::hypot(band.Mouse.X - c.X, band.Mouse.Y - c.Y);
        // The world radius is turned into pixels through the column difference, so it follows the
        // horizontal scale. For example, 2 px per unit and r = 5 give rp = 10. The abs keeps rp
        // positive whichever way the axis runs.
        const int rp = std::abs(view.ColumnOf(c.X + r) - view.ColumnOf(c.X));
        canvas.ellipse(p1.x() - rp, p1.y() - rp, p1.x() + rp, p1.y() + rp);
        break;
    }
    // Other tools draw no band.
    default:
        break;
    }
    painter.restore();
}
