/*
 * Draws each text once into a transparent picture keyed by the text, then lays that picture on
 * later paints. setStyle builds the font metrics and drops the pictures when the style changes;
 * entry uses those metrics, so setStyle must run before drawCentred or height.
 */
#include "canvas/LabelPictureCache.h"

#include <QPaintDevice>
#include <QPainter>

void LabelPictureCache::setStyle(const QFont& font, const QColor& color, QPaintDevice* device)
{
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    const qreal ratio = device ? device->devicePixelRatio() : 1;
    if (m_metrics && font == m_font && font.resolveMask() == m_font.resolveMask() && color == m_color &&
        dpiX == m_dpiX && dpiY == m_dpiY && ratio == m_pixelRatio)
        return;
    m_font = font;
    m_color = color;
    m_device = device;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_pixelRatio = ratio;
    m_metrics.emplace(font, device);
    m_entries.clear();
}

const LabelPictureCache::Entry& LabelPictureCache::entry(const QString& text)
{
    auto found = m_entries.constFind(text);
    if (found != m_entries.constEnd())
        return *found;
    // At the bound, all pictures go at once rather than one by one.
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    Entry e;
    e.Width = m_metrics->horizontalAdvance(text);
    // The ink of the text, with room for the edge pixels of smoothing; relative to the
    // cell's top-left.
    const QRect ink = m_metrics->boundingRect(text).translated(0, m_metrics->ascent()).adjusted(-2, -2, 2, 2);
    e.Offset = ink.topLeft();
    // Sized in device pixels: an ink of 20 by 14 at ratio 2 gives 40 by 28, which the device pixel
    // ratio draws back at 20 by 14.
    e.Picture = QImage((QSizeF(ink.size()) * m_pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // The font is sized for the screen's resolution, as the text would be there.
    if (m_dpiX > 0 && m_dpiY > 0) {
        e.Picture.setDotsPerMeterX(qRound(m_dpiX / 0.0254));
        e.Picture.setDotsPerMeterY(qRound(m_dpiY / 0.0254));
    }
    e.Picture.setDevicePixelRatio(m_pixelRatio);
    e.Picture.fill(Qt::transparent);
    QPainter p(&e.Picture);
    p.setFont(m_font);
    p.setPen(m_color);
    p.drawText(QPoint(-ink.left(), m_metrics->ascent() - ink.top()), text);
    p.end();
    // The reference lasts only until the next insertion or setStyle, since both may move or drop
    // entries.
    return *m_entries.insert(text, std::move(e));
}

void LabelPictureCache::drawCentred(QPainter& painter, int x, int y, const QString& text)
{
    const Entry& e = entry(text);
    // x - Width / 2 puts the cell's middle at x, and Offset moves from the cell to the picture.
    painter.drawImage(QPoint(x - e.Width / 2, y) + e.Offset, e.Picture);
}
