#pragma once
// Short texts drawn again and again in one font and colour (the depth labels of the
// soundings): each text is drawn once into a small transparent picture, and a paint only
// lays the kept pictures over the screen. Laying a picture is a plain blend of its pixels,
// where writing the text anew shapes it, looks up every glyph and blends the glyphs pixel
// by pixel: at thousands of labels a paint takes a fraction of the time. The picture on
// the screen is the one of writing the text with a clear brush (CanvasPainter::textOut):
// the top-left of the text's cell at (x, y), the baseline at the font's ascent below it.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

class QPainter;
class QPaintDevice;

class LabelPictureCache {
public:
    // The font and colour of the texts drawn next on the device; the kept pictures go when
    // any of them changes.
    void setStyle(const QFont& font, const QColor& color, QPaintDevice* device);
    int height() const { return m_metrics->height(); }
    // Draws a text whose cell's top edge is at y and whose middle is at x.
    void drawCentred(QPainter& painter, int x, int y, const QString& text);

private:
    struct Entry {
        QImage Picture;
        QPoint Offset; // of the picture's top-left from the cell's top-left
        int Width = 0; // of the text's cell
    };
    const Entry& entry(const QString& text);

    // Far more texts than the depths in view ever give (and a bound on the memory the
    // pictures take): past it the pictures are drawn afresh.
    static constexpr qsizetype kMaxEntries = 4096;

    QFont m_font;
    QColor m_color;
    QPaintDevice* m_device = nullptr;
    int m_dpiX = 0, m_dpiY = 0;
    qreal m_pixelRatio = 1;
    std::optional<QFontMetrics> m_metrics;
    QHash<QString, Entry> m_entries;
};
