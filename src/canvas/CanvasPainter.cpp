/*
 * Wraps a caller-owned QPainter, which must outlive this object, and draws with aliased lines and
 * antialiased text. setPen remembers the last pen so that runs of shapes in one colour skip
 * rebuilding it; setPenClear and painter() forget it, and methods that need a one-off pen restore
 * the old one afterwards. Font metrics are kept beside the font and feed textOut, textWidth and
 * textHeight. Single pixels go straight into the image's scan lines when an image is given and
 * fit.
 */
#include "canvas/CanvasPainter.h"
#include "widgets/QtColor.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

namespace {

Qt::BrushStyle qtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

} // namespace

CanvasPainter::CanvasPainter(QPainter& painter, QImage* image)
    : m_p(painter), m_image(image)
{
    m_p.setRenderHint(QPainter::Antialiasing, false);
    m_p.setRenderHint(QPainter::TextAntialiasing, true);
    // The direct scan-line write in pixel() assumes 32-bit QRgb pixels and painter coordinates
    // equal to image coordinates, so any other format or any transform drops back to drawing
    // through the painter.
    if (m_image && (m_image->format() != QImage::Format_RGB32 || m_p.transform().type() != QTransform::TxNone))
        m_image = nullptr;
    m_metrics.emplace(m_p.font());
}

void CanvasPainter::setPen(TColor color, int width)
{
    width = std::max(1, width);
    // An unchanged pen is not rebuilt; this relies on m_penKnown being cleared whenever the
    // painter's pen may have changed behind this cache.
    if (m_penKnown && color == m_penColor && width == m_penWidth)
        return;
    m_penKnown = true;
    m_penColor = color;
    m_penWidth = width;
    QPen pen(plat::toQColor(color));
    // Wider pens get round caps and joins so that polyline corners close up; width 1 (also the
    // result for 0 or negative widths) keeps a square cap.
    if (width > 1) {
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setWidth(1);
        pen.setCapStyle(Qt::SquareCap);
    }
    m_p.setPen(pen);
}

void CanvasPainter::setPenClear()
{
    m_p.setPen(Qt::NoPen);
    m_penKnown = false;
}

void CanvasPainter::setBrush(TColor color, TBrushStyle style)
{
    m_p.setBrush(QBrush(plat::toQColor(color), qtBrushStyle(style)));
}

void CanvasPainter::setFont(const QFont& font)
{
    m_p.setFont(font);
    m_metrics.emplace(font, m_p.device());
}

void CanvasPainter::pixel(int x, int y, TColor color)
{
    if (m_image) {
        // Points outside the image are dropped silently.
        if (x >= 0 && y >= 0 && x < m_image->width() && y < m_image->height()) {
            auto* row = reinterpret_cast<QRgb*>(m_image->scanLine(y));
            row[x] = qRgb(plat::redOf(color), plat::greenOf(color), plat::blueOf(color));
        }
        return;
    }
    // The pen is restored, so the setPen cache stays true.
    const QPen saved = m_p.pen();
    m_p.setPen(QPen(plat::toQColor(color), 1));
    m_p.drawPoint(x, y);
    m_p.setPen(saved);
}

void CanvasPainter::line(int x1, int y1, int x2, int y2)
{
    m_p.drawLine(x1, y1, x2, y2);
}

void CanvasPainter::polyline(const std::vector<QPoint>& pts)
{
    m_p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
}

void CanvasPainter::polygon(const std::vector<QPoint>& pts)
{
    // With odd-even fill, areas where a self-crossing outline overlaps itself are left unfilled.
    m_p.drawPolygon(pts.data(), static_cast<int>(pts.size()), Qt::OddEvenFill);
}

void CanvasPainter::polyBezier(const std::vector<QPoint>& pts)
{
    // Each segment after the first point takes three points; leftovers are ignored. With 6 points,
    // i=1 draws one segment and i=4 stops because 6 < 6 fails.
    if (pts.size() < 4)
        return;
    QPainterPath path(pts[0]);
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    const QBrush saved = m_p.brush();
    // The brush is cleared so the open path is stroked only, not filled.
    m_p.setBrush(Qt::NoBrush);
    m_p.drawPath(path);
    m_p.setBrush(saved);
}

void CanvasPainter::rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // A stroked QRect covers one pixel more than its size; without a pen the fill is one
    // pixel smaller: the control's rule for boxes drawn without an outline.
    m_p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void CanvasPainter::roundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    m_p.drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), cornerW / 2.0, cornerH / 2.0);
}

void CanvasPainter::ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    m_p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void CanvasPainter::fillRect(int x1, int y1, int x2, int y2)
{
    // Unlike rectangle, inverted corners are not swapped and draw nothing. There is no pen here,
    // so the full width is filled: (10,10,20,15) fills columns 10..19 and rows 10..14.
    if (x2 <= x1 || y2 <= y1)
        return;
    m_p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), m_p.brush());
}

void CanvasPainter::frameRect(int x1, int y1, int x2, int y2, TColor color)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // Pen and brush are saved and restored, so the frame leaves the current style and the pen
    // cache unchanged.
    const QPen saved = m_p.pen();
    const QBrush savedBrush = m_p.brush();
    m_p.setPen(QPen(plat::toQColor(color), 1));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    m_p.setPen(saved);
    m_p.setBrush(savedBrush);
}

void CanvasPainter::textOut(int x, int y, const QString& text, TColor color, double angleDeg)
{
    const QPen saved = m_p.pen();
    m_p.setPen(plat::toQColor(color));
    const QBrush& brush = m_p.brush();
    if (angleDeg == 0) {
        // A solid brush paints the text cell behind the text first; other brush styles leave the
        // background showing.
        if (brush.style() == Qt::SolidPattern)
            m_p.fillRect(QRect(x, y, textWidth(text), textHeight()), brush);
        // drawText takes a baseline, so adding the ascent puts the cell's top at y.
        m_p.drawText(QPoint(x, y + m_metrics->ascent()), text);
    } else {
        m_p.save();
        m_p.translate(x, y);
        // Qt's y axis points down and rotate() turns clockwise, so the angle is negated to turn
        // counter-clockwise. Example: 90 turns the text to run upwards from (x, y).
        m_p.rotate(-angleDeg);
        if (brush.style() == Qt::SolidPattern)
            m_p.fillRect(QRect(0, 0, textWidth(text), textHeight()), brush);
        m_p.drawText(QPoint(0, m_metrics->ascent()), text);
        m_p.restore();
    }
    m_p.setPen(saved);
}

int CanvasPainter::textWidth(const QString& text) const
{
    return m_metrics->horizontalAdvance(text);
}

int CanvasPainter::textHeight() const
{
    return m_metrics->height();
}
