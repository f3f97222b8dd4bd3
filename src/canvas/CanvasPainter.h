#pragma once
// Drawing primitives with the control's own pixel rules, on a QPainter that is
// aliased: a box (x1, y1, x2, y2) covers columns x1..x2-1 and rows y1..y2-1, text is placed
// by the top-left of its cell, pen widths are in pixels, fonts are sized at 96 dpi.
#include "canvas/CanvasTypes.h"
#include "platform/Color.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

class QImage;
class QPainter;

class CanvasPainter {
public:
    // image: the painter's device when it is an RGB32 image without transform (enables the
    // fast single-pixel path); may be null.
    CanvasPainter(QPainter& painter, QImage* image = nullptr);

    // Direct use of the painter may change its pen: the next setPen sets it again.
    QPainter& painter()
    {
        m_penKnown = false;
        return m_p;
    }

    void setPen(TColor color, int width);
    void setPenClear();
    void setBrush(TColor color, TBrushStyle style);
    void setSolidBrush(TColor color) { setBrush(color, bsSolid); }
    void setFont(const QFont& font);
    const QFontMetrics& fontMetrics() const { return *m_metrics; }

    void pixel(int x, int y, TColor color);
    void line(int x1, int y1, int x2, int y2);
    void polyline(const std::vector<QPoint>& pts);
    void polygon(const std::vector<QPoint>& pts);
    // Cubic Bézier segments: pts holds 1 + 3k points.
    void polyBezier(const std::vector<QPoint>& pts);
    // Outline with the pen and fill with the brush, right and bottom edges excluded.
    void rectangle(int x1, int y1, int x2, int y2);
    void roundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH);
    void ellipse(int x1, int y1, int x2, int y2);
    // Fill with the brush only, right and bottom edges excluded.
    void fillRect(int x1, int y1, int x2, int y2);
    void frameRect(int x1, int y1, int x2, int y2, TColor color);
    // Text with the top-left of its cell at (x, y) in the current font and colour; the
    // angle (degrees, counter-clockwise) turns it about that corner.
    void textOut(int x, int y, const QString& text, TColor color, double angleDeg = 0);
    int textWidth(const QString& text) const;
    int textHeight() const;

private:
    QPainter& m_p;
    QImage* m_image;
    std::optional<QFontMetrics> m_metrics;
    // The pen last set through setPen, so that runs of shapes in one colour keep it.
    bool m_penKnown = false;
    TColor m_penColor = 0;
    int m_penWidth = 0;
};
