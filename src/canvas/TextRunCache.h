#pragma once
// Short texts drawn again and again (the depth labels of the soundings): each text is
// shaped once per font into a glyph run and kept with its width, so a paint only places
// glyphs that are already laid out. The picture is the one CanvasPainter::textOut draws
// with a clear brush: the top-left of the text's cell at (x, y), the baseline at the font's
// ascent below it.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class QPainter;
class QPaintDevice;

class TextRunCache {
public:
    // The font of the texts drawn next on the device; the kept runs go when either changes.
    void setFont(const QFont& font, QPaintDevice* device);
    int width(const QString& text) { return entry(text).Width; }
    int height() const { return m_metrics->height(); }
    // In the painter's pen colour.
    void draw(QPainter& painter, int x, int y, const QString& text);

private:
    struct Entry {
        QList<QGlyphRun> Runs; // positions relative to the baseline's start
        int Width = 0;
    };
    const Entry& entry(const QString& text);

    // More texts than a survey's depths ever give: past it the runs are shaped afresh.
    static constexpr qsizetype kMaxEntries = 20000;

    QFont m_font;
    QPaintDevice* m_device = nullptr;
    int m_dpi = 0;
    std::optional<QFontMetrics> m_metrics;
    QHash<QString, Entry> m_entries;
};
