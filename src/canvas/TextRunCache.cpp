/*
 * Caches, for each text string, its pixel width and its glyph runs shaped for the current font and
 * paint device. setFont must come before any width, height or draw call, because those read
 * m_metrics. Any font or resolution change throws every entry away. draw adds the baseline at the
 * font's ascent below (x, y) to the kept glyph positions, which are stored relative to the
 * baseline.
 */
#include "canvas/TextRunCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

void TextRunCache::setFont(const QFont& font, QPaintDevice* device)
{
    // A null device counts as 0 dpi, so moving between null and a real device rebuilds the cache.
    const int dpi = device ? device->logicalDpiY() : 0;
    // Nothing is reset when the font, the device's dpi and the font's resolve mask all match.
    // Keeping the entries then saves shaping every text again on each paint.
    if (m_metrics && font == m_font && dpi == m_dpi && font.resolveMask() == m_font.resolveMask())
        return;
    m_font = font;
    m_device = device;
    m_dpi = dpi;
    m_metrics.emplace(font, device);
    m_entries.clear();
}

const TextRunCache::Entry& TextRunCache::entry(const QString& text)
{
    auto found = m_entries.constFind(text);
    if (found != m_entries.constEnd())
        return *found;
    // At the limit the whole table is dropped, not just one entry, and refills as texts come back.
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    Entry e;
    e.Width = m_metrics->horizontalAdvance(text);
    QTextLayout layout(text, m_font, m_device);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        // Subtracting the ascent moves each glyph position from the line's top-left to the
        // baseline's start. draw adds the baseline back.
        const QPointF origin(0, line.ascent());
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p -= origin;
            run.setPositions(positions);
            e.Runs.append(run);
        }
    }
    // The returned reference points into the hash, so it is only good until the next insert or
    // clear. draw uses it at once.
    return *m_entries.insert(text, std::move(e));
}

void TextRunCache::draw(QPainter& painter, int x, int y, const QString& text)
{
    const QPointF baseline(x, y + m_metrics->ascent());
    for (const QGlyphRun& run : entry(text).Runs)
        painter.drawGlyphRun(baseline, run);
}
