// How each shape draws itself for a world window.
#include "canvas/CanvasPainter.h"
#include "canvas/Shapes.h"
#include "canvas/ViewTransform.h"
#include "widgets/Fonts.h"

#include <QPainter>
#include <cmath>

namespace {

int truncInt(double v) { return TruncPixel(v); }

// One cubic Bézier per pair of neighbours through every vertex (Catmull-Rom), the missing
// neighbours at the ends reflected.
std::vector<QPoint> splineControlPoints(const std::vector<QPoint>& p)
{
    // At least two points are needed, since the reflected ends read p[1]; TVPolyline::Draw never
    // calls this with fewer.
    const int n = static_cast<int>(p.size());
    auto at = [&](int i) -> QPointF {
        if (i < 0)
            return QPointF(2.0 * p[0].x() - p[1].x(), 2.0 * p[0].y() - p[1].y());
        if (i >= n)
            return QPointF(2.0 * p[n - 1].x() - p[n - 2].x(), 2.0 * p[n - 1].y() - p[n - 2].y());
        return QPointF(p[i]);
    };
    std::vector<QPoint> out;
    out.reserve(3 * n);
    out.push_back(p[0]);
    for (int i = 0; i + 1 < n; ++i) {
        // The controls lie a sixth of the neighbours' difference from each end. For p0 = (0,0) and
        // p1 = (6,0), the reflected at(-1) = (-6,0) gives c1 = (2,0), and at(2) = (12,0) gives c2
        // = (4,0). A straight pair thus gets its controls at the thirds.
        const QPointF c1 = at(i) + (at(i + 1) - at(i - 1)) / 6.0;
        const QPointF c2 = at(i + 1) - (at(i + 2) - at(i)) / 6.0;
        out.emplace_back(truncInt(c1.x()), truncInt(c1.y()));
        out.emplace_back(truncInt(c2.x()), truncInt(c2.y()));
        // The output is the first point, then two controls and an end per segment: 3n - 2 points
        // in all, the layout polyBezier takes.
        out.push_back(p[i + 1]);
    }
    return out;
}

// The quadratic curve with the middle point as control point, as one cubic segment.
std::vector<QPoint> arcControlPoints(const std::vector<QPoint>& p)
{
    const QPointF p0(p[0]), p1(p[1]), p2(p[2]);
    // The two-thirds rule gives the cubic that traces the quadratic exactly. The curve runs near
    // the middle point but not through it.
    const QPointF c1 = p0 + 2.0 / 3.0 * (p1 - p0);
    const QPointF c2 = p2 + 2.0 / 3.0 * (p1 - p2);
    return {p[0], QPoint(truncInt(c1.x()), truncInt(c1.y())), QPoint(truncInt(c2.x()), truncInt(c2.y())), p[2]};
}

} // namespace

void TVPoint::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                   int heightPx)
{
    if (!Visible)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    const int px = m.Col(X);
    const int py = m.Row(Y);
    const TColor c = PenColor();
    // Width 0 or less gives one pixel and width 1 gives a 2x2 block. Widths 2 and 3 give a filled
    // square: width 2 has w = 1, covering px-1 to px+2. Wider points are filled circles, with u =
    // 2 for width 4.
    if (Width <= 0) {
        canvas.pixel(px, py, c);
    } else if (Width == 1) {
        canvas.pixel(px, py, c);
        canvas.pixel(px + 1, py, c);
        canvas.pixel(px, py + 1, c);
        canvas.pixel(px + 1, py + 1, c);
    } else if (Width <= 3) {
        const int w = (Width + 1) / 2;
        canvas.setPenClear();
        canvas.setSolidBrush(c);
        canvas.fillRect(px - w, py - w, px + 1 + w, py + 1 + w);
        canvas.setPen(c, Width);
    } else {
        const int u = (Width + 1) / 2;
        canvas.setPen(c, Width);
        canvas.setSolidBrush(c);
        canvas.ellipse(px - u, py - u, px + u, py + u);
    }
}

void TVLine::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                  int heightPx)
{
    if (!Visible)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    canvas.setPen(PenColor(), Width);
    canvas.line(m.Col(X1), m.Row(Y1), m.Col(X2), m.Row(Y2));
}

void TVCircle::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                    int heightPx)
{
    if (!Visible)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    const int px = m.Col(CX);
    const int py = m.Row(CY);
    // The radius is scaled separately on each axis, so the circle is drawn as an ellipse when the
    // two scales differ.
    const int rx = ToPixel(Radius * m.Sx);
    const int ry = ToPixel(Radius * m.Sy);
    canvas.setPen(PenColor(), Width);
    canvas.setBrush(FillColor, BrushStyle);
    canvas.ellipse(px - rx, py - ry, px + rx, py + ry);
}

void TVRectangle::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                       int heightPx)
{
    if (!Visible)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    const int ax = m.Col(X1), ay = m.Row(Y1), bx = m.Col(X2), by = m.Row(Y2);
    // The corners are ordered after mapping, so the drawn box is the same whichever corner the
    // shape stores first.
    const int x1 = std::min(ax, bx), x2 = std::max(ax, bx);
    const int y1 = std::min(ay, by), y2 = std::max(ay, by);
    // The plain fill is used only when there is no outline to draw.
    if (Width == 0 && BrushStyle == bsSolid && !Selected && Style == 0) {
        canvas.setPenClear();
        canvas.setSolidBrush(FillColor);
        canvas.fillRect(x1, y1, x2, y2);
        return;
    }
    canvas.setPen(PenColor(), Width);
    canvas.setBrush(FillColor, BrushStyle);
    if (Style == 1) {
        // The corner radius is scaled by the smaller of the two scales.
        const int r = truncInt(std::min(m.Sx, m.Sy) * Radius);
        canvas.roundRect(x1, y1, x2, y2, r, r);
    } else {
        canvas.rectangle(x1, y1, x2, y2);
    }
}

void TVEllipse::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                     int heightPx)
{
    if (!Visible)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    canvas.setPen(PenColor(), Width);
    canvas.setBrush(FillColor, BrushStyle);
    canvas.ellipse(m.Col(X1), m.Row(Y1), m.Col(X2), m.Row(Y2));
}

int TVText::DrawnPointSize(double size)
{
    // The negated test also sends NaN to 10.
    if (!(size > 0))
        return 10;
    // For example, 3.7 gives 4 (truncated to 3, then raised to the minimum), 12.9 gives 12 and 100
    // gives 72.
    return static_cast<int>(std::clamp(std::trunc(size), 4.0, 72.0));
}

double TVText::DrawnAngle(double angle)
{
    // Whole turns first: tenths of a degree of a large angle do not fit an int.
    const double turned = std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0;
    // For example, 725.37 becomes 5.37, then 53.7 tenths, truncated to 53, giving 5.3. fmod keeps
    // the sign, so -725.37 gives -5.3.
    return static_cast<int>(std::trunc(turned * 10)) / 10.0;
}

TColor TVText::DrawnColor() const
{
    if (Selected)
        return clRed;
    // Very light colours would be hard to see, so a channel sum of 603 or more, such as 201 in
    // each channel, is drawn black.
    if (plat::redOf(Color) + plat::greenOf(Color) + plat::blueOf(Color) >= 603)
        return clBlack;
    return Color;
}

void TVText::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                  int heightPx)
{
    if (!Visible || Text.isEmpty())
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    const int px = m.Col(X);
    const int py = m.Row(Y);
    // Anchors more than 500 px beyond the sides or 100 px beyond the top or bottom are skipped
    // before any font is built.
    if (px < -500 || px > widthPx + 500 || py < -100 || py > heightPx + 100)
        return;
    canvas.setFont(plat::makeFont(FontName, DrawnPointSize(Size), Bold, Italic));
    canvas.setBrush(clWhite, bsClear);
    const double angle = DrawnAngle(Angle);
    const int w = canvas.textWidth(Text);
    const int h = canvas.textHeight();
    // Alignment 2 shifts the text by its whole width or height and 1 by half of it. For example, a
    // width of 81 gives a shift of -40.
    const int dx = HAlign == 2 ? -w : HAlign == 1 ? -(w / 2) : 0;
    const int dy = VAlign == 2 ? -h : VAlign == 1 ? -(h / 2) : 0;
    canvas.textOut(px + dx, py + dy, Text, DrawnColor(), angle);
}

void TVPolyline::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                      int heightPx)
{
    if (!Visible || Vertices.size() < 2)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    std::vector<QPoint> pts;
    pts.reserve(Vertices.size());
    for (const TPolyVertex& v : Vertices)
        pts.emplace_back(m.Col(v.X), m.Row(v.Y));
    canvas.setPen(PenColor(), Width);
    canvas.setBrush(FillColor, BrushStyle);
    // ARC3P uses the curve only with exactly three points; otherwise it falls through to the plain
    // outline.
    if (ShapeType == skArc3P && pts.size() == 3)
        canvas.polyBezier(arcControlPoints(pts));
    else if (ShapeType == skSpline)
        canvas.polyBezier(splineControlPoints(pts));
    else if (Closed && pts.size() > 2)
        canvas.polygon(pts);
    else
        canvas.polyline(pts);
}

void TVArc::Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
                 int heightPx)
{
    if (!Visible)
        return;
    const PixelMap m(left, right, top, bottom, widthPx, heightPx);
    canvas.setPen(PenColor(), Width);
    // The three points are drawn as two straight segments.
    canvas.polyline({QPoint(m.Col(X1), m.Row(Y1)), QPoint(m.Col(X2), m.Row(Y2)), QPoint(m.Col(X3), m.Row(Y3))});
}
