/*
 * Turns the navigation readouts into texts, box layouts and colours, and keeps the overlay state
 * of the map control: the measure line, soundings with preformatted labels, event markers and
 * readout values. Every setter ends by calling OverlaysChanged so the host repaints. IsInInfoBox
 * rebuilds the info text and layout the same way PaintInfoBox does, so the hit test follows the
 * drawing. It sizes against OverlayClientSize, while painting uses the view's pixel size.
 */
#include "canvas/NavigationOverlays.h"

#include "values/Shared.h"
#include "canvas/CanvasPainter.h"
#include "platform/CodePage.h"
#include "widgets/Fonts.h"
#include "widgets/QtColor.h"
#include "platform/Format.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QString Fixed(double value, int decimals) { return QString::fromStdString(plat::formatFixed(value, decimals)); }

constexpr int kSmallPoints = 10;

// Whether a pixel lies in the band around the client where labels are still written.
bool NearClient(int px, int py, int W, int H) { return px >= -50 && px <= W + 50 && py >= -20 && py <= H + 20; }

} // namespace

DepthSpeedTexts DepthSpeedTextsFor(double depth, double depth2, bool depthValid, double speed, bool speedValid)
{
    DepthSpeedTexts t;
    if (depthValid) {
        if (depth > 0) {
            const QString s = Fixed(depth, 2);
            // The last decimal goes into the small text. A formatted "12.34" gives big "12.3" and
            // small "4m", or "4m/5.50m" when a positive second depth of 5.5 is present.
            t.BigDepth = s.left(s.size() - 1);
            t.SmallDepth = s.right(1) + (depth2 > 0 ? "m/" + Fixed(depth2, 2) + "m" : QStringLiteral("m"));
        } else {
            t.BigDepth = QStringLiteral("--.-");
            t.SmallDepth = QStringLiteral("m");
        }
    }
    if (speedValid) {
        t.BigSpeed = Fixed(speed, 1);
        t.SmallSpeed = QStringLiteral("kn");
    }
    return t;
}

QFont ReadoutFont(int points) { return plat::makeFont("Arial Black", points, true); }

OverlayBox DepthSpeedBoxLayout(const DepthSpeedTexts& texts, int bigPoints, int mode, int W, int H)
{
    const QFontMetrics big(ReadoutFont(bigPoints));
    const QFontMetrics small(ReadoutFont(kSmallPoints));
    OverlayBox b;
    // The width sums the four advances in the order they are drawn. The height is the big font's
    // alone, so the small texts share its top line.
    b.W = big.horizontalAdvance(texts.BigDepth) + small.horizontalAdvance(texts.SmallDepth) +
          big.horizontalAdvance(texts.BigSpeed) + small.horizontalAdvance(texts.SmallSpeed);
    b.H = big.height();
    switch (mode) {
    // Each position keeps a 10-pixel margin from its corner. For example, W = 800 and H = 600 with
    // a 200 × 40 block in mode 1 start the text at (590, 550).
    case 1: b.X = W - b.W - 10; b.Y = H - b.H - 10; break;
    case 2: b.X = W - b.W - 10; b.Y = 10; break;
    case 3: b.X = 10; b.Y = 10; break;
    default: b.X = 10; b.Y = H - b.H - 10; break;
    }
    return b;
}

QFont InfoBoxFont() { return plat::makeFont("Consolas", 12, true); }

QString InfoBoxText(bool noValidPosition, const QString& overlayText)
{
    return noValidPosition ? QStringLiteral("NO VALID POSITION RECEIVED") : overlayText;
}

OverlayBox InfoBoxLayout(const QString& text, int position, int W, int H)
{
    const QFontMetrics fm(InfoBoxFont());
    OverlayBox b;
    b.W = fm.horizontalAdvance(text);
    b.H = fm.height();
    switch (position) {
    // Uses an 8-pixel margin, but 10 at the bottom edge.
    case 1: b.X = W - b.W - 8; b.Y = 8; break;
    case 2: b.X = W - b.W - 8; b.Y = H - b.H - 10; break;
    case 3: b.X = 8; b.Y = H - b.H - 10; break;
    default: b.X = 8; b.Y = 8; break;
    }
    return b;
}

InfoBoxColors InfoBoxColorsFor(bool noValidPosition, int fixQuality)
{
    // Qualities map to colours by set: 0 and 1 red, 2 aqua, 4 and 7 lime, and 3, 5, 6 and 8 upward
    // yellow.
    if (noValidPosition || fixQuality == 0 || fixQuality == 1)
        return {clRed, clWhite};
    if (fixQuality == 2)
        return {clAqua, clBlack};
    if (fixQuality == 4 || fixQuality == 7)
        return {clLime, clBlack};
    if (fixQuality == 3 || fixQuality == 5 || fixQuality == 6 || fixQuality >= 8)
        return {clYellow, clBlack};
    // Negative qualities are not named; they are shown as no fix.
    return {clRed, clWhite};
}

void MeasureDistanceBearing(double x0, double y0, double x1, double y1, double& distance, double& bearing)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    distance = std::sqrt(dx * dx + dy * dy);
    if (dx == 0 && dy == 0) {
        bearing = 0;
        return;
    }
    // atan2(dx, dy) measures clockwise from +y. dx = 1, dy = 0 gives 90; dx = -1, dy = 0 gives
    // -90, which becomes 270.
    bearing = std::atan2(dx, dy) * 180.0 / M_PI;
    if (bearing < 0)
        bearing += 360;
}

// ---- operations

void TNavigationOverlays::BeginMeasure(double x, double y)
{
    MeasureOn = true;
    // Start and end coincide, so nothing is painted until the line reaches 2 screen pixels. The
    // bearing keeps its old value until the first update.
    MeasureStart = MeasureEnd = {x, y};
    MeasureDistance = 0;
    OverlaysChanged();
}

void TNavigationOverlays::UpdateMeasure(double x, double y, double distance, double bearing)
{
    // Updates outside a measure are ignored. Distance and bearing come from the caller, not from
    // the points here.
    if (!MeasureOn)
        return;
    MeasureEnd = {x, y};
    MeasureDistance = distance;
    MeasureBearing = bearing;
    OverlaysChanged();
}

void TNavigationOverlays::EndMeasure()
{
    MeasureOn = false;
    OverlaysChanged();
}

void TNavigationOverlays::AddSounding(double x, double y, double depth)
{
    // A sounding closer than SoundingSpacing to any kept one is dropped; squared distances avoid
    // the root. With spacing 10, a point 9.9 m away is refused and one 10 m away is kept. A
    // spacing of zero or below keeps every sounding. The scan is linear over up to kMaxSoundings
    // points.
    if (SoundingSpacing > 0) {
        const double limit = SoundingSpacing * SoundingSpacing;
        for (const TSoundingPoint& s : m_soundings) {
            const double dx = s.X - x, dy = s.Y - y;
            if (dx * dx + dy * dy < limit)
                return;
        }
    }
    m_soundings.push_back({x, y, depth});
    // The label is formatted once here, to one decimal, and must stay index-aligned with
    // m_soundings.
    m_soundingTexts.push_back(Fixed(depth, 1));
    // When the count passes 10000, the oldest 1000 leave both vectors together, leaving 9001.
    if (m_soundings.size() > kMaxSoundings) {
        m_soundings.erase(m_soundings.begin(), m_soundings.begin() + kSoundingsDropped);
        m_soundingTexts.erase(m_soundingTexts.begin(), m_soundingTexts.begin() + kSoundingsDropped);
    }
    OverlaysChanged();
}

void TNavigationOverlays::ClearSoundings()
{
    m_soundings.clear();
    m_soundingTexts.clear();
    OverlaysChanged();
}

void TNavigationOverlays::SetSoundingStyle(bool show, double spacing, const QString& fontName, int fontSize,
                                           TColor color)
{
    ShowSoundings = show;
    // A new spacing affects only later additions; soundings already kept are not thinned.
    SoundingSpacing = spacing;
    SoundingFontName = fontName;
    SoundingFontSize = fontSize;
    SoundingColor = color;
    OverlaysChanged();
}

void TNavigationOverlays::AddEventMarker(double x, double y, int32_t number)
{
    m_markers.push_back({x, y, number});
    OverlaysChanged();
}

void TNavigationOverlays::ClearEventMarkers()
{
    m_markers.clear();
    OverlaysChanged();
}

void TNavigationOverlays::SetDepthReadout(double depth, double depth2, bool valid)
{
    Depth = depth;
    Depth2 = depth2;
    DepthValid = valid;
    OverlaysChanged();
}

void TNavigationOverlays::SetSpeedReadout(double speed, bool valid)
{
    Speed = speed;
    SpeedValid = valid;
    OverlaysChanged();
}

void TNavigationOverlays::CycleDepthSpeedDisplayMode()
{
    // Wraps from 3 back to 0, covering the four corner modes of DepthSpeedBoxLayout.
    DepthSpeedDisplayMode = (DepthSpeedDisplayMode + 1) % 4;
    OverlaysChanged();
}

void TNavigationOverlays::CycleGGAOverlayPosition()
{
    GGAOverlayPosition = (GGAOverlayPosition + 1) % 4;
    OverlaysChanged();
}

void TNavigationOverlays::SetInfoBoxPlain(bool plain)
{
    InfoBoxPlain = plain;
    OverlaysChanged();
}

bool TNavigationOverlays::IsInInfoBox(int px, int py) const
{
    // An empty text means no box is drawn, so nothing hits.
    const QString text = InfoBoxText(NoValidPosition, plat::fromAnsi(GgaOverlayText));
    if (text.isEmpty())
        return false;
    const QSize client = OverlayClientSize();
    const OverlayBox b = InfoBoxLayout(text, GGAOverlayPosition, client.width(), client.height());
    // The 6-pixel margin is the rounded box drawn around the text, with its edges counted as
    // inside.
    return px >= b.X - 6 && px <= b.X + b.W + 6 && py >= b.Y - 6 && py <= b.Y + b.H + 6;
}

// ---- painting

void TNavigationOverlays::PaintNavigationOverlays(CanvasPainter& canvas, const ViewTransform& view) const
{
    PaintMeasure(canvas, view);
    PaintSoundings(canvas, view);
    PaintEventMarkers(canvas, view);
    PaintDepthSpeedBox(canvas, view);
    PaintInfoBox(canvas, view);
}

void TNavigationOverlays::PaintMeasure(CanvasPainter& canvas, const ViewTransform& view) const
{
    if (!MeasureOn)
        return;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    view.WorldToScreen(MeasureStart.X, MeasureStart.Y, sx, sy);
    view.WorldToScreen(MeasureEnd.X, MeasureEnd.Y, ex, ey);
    const double d2 = double(ex - sx) * (ex - sx) + double(ey - sy) * (ey - sy);
    // Lines shorter than 2 screen pixels draw nothing.
    if (d2 < 4)
        return;
    // The circle about the start uses the on-screen length as its radius, so it passes through the
    // end point.
    const int r = static_cast<int>(std::sqrt(d2));
    if (r >= 3) {
        canvas.setPen(clRed, 1);
        canvas.setBrush(clRed, bsClear);
        canvas.ellipse(sx - r, sy - r, sx + r, sy + r);
    }
    canvas.setPen(clRed, 1);
    canvas.setSolidBrush(clRed);
    canvas.ellipse(sx - 3, sy - 3, sx + 3, sy + 3);
    canvas.setPen(clBlue, 1);
    canvas.line(sx, sy, ex, ey);
    canvas.line(ex - 8, ey, ex + 8, ey);
    canvas.line(ex, ey - 8, ex, ey + 8);

    canvas.setFont(plat::makeFont("Tahoma", 11, true));
    const QString dist = Fixed(MeasureDistance, 2) + " m";
    const QString bear = Fixed(MeasureBearing, 1) + QChar(0x00B0);
    const int dw = canvas.textWidth(dist), bw = canvas.textWidth(bear);
    const int hw = std::max(dw, bw) / 2;
    const int th = canvas.textHeight();
    // The label sits at the midpoint in a yellow box sized to the wider of its two lines. The
    // distance starts 30 pixels above the midpoint and the bearing one text height below it.
    const int mx = (sx + ex) / 2, my = (sy + ey) / 2;
    canvas.setPen(clBlack, 1);
    canvas.setSolidBrush(clYellow);
    canvas.rectangle(mx - hw - 8, my - 32, mx + hw + 8, my + 2 * th - 24);
    canvas.setBrush(clWhite, bsClear);
    canvas.textOut(mx - dw / 2, my - 30, dist, clBlack);
    canvas.textOut(mx - bw / 2, my + th - 28, bear, clNavy);
}

void TNavigationOverlays::PaintSoundings(CanvasPainter& canvas, const ViewTransform& view) const
{
    if (!ShowSoundings || m_soundings.empty())
        return;
    const QFont font = plat::makeFont(SoundingFontName, SoundingFontSize);
    canvas.setFont(font);
    canvas.setBrush(clWhite, bsClear);
    QPainter& p = canvas.painter();
    // The cache is restyled every paint with the current font, colour and device before any label
    // is drawn.
    m_soundingLabels.setStyle(font, plat::toQColor(SoundingColor), p.device());
    const int th = m_soundingLabels.height();
    for (size_t i = 0; i < m_soundings.size(); ++i) {
        int px = 0, py = 0;
        view.WorldToScreen(m_soundings[i].X, m_soundings[i].Y, px, py);
        if (!NearClient(px, py, view.WidthPx, view.HeightPx))
            continue;
        // Raising the label by half the text height centres it vertically on the sounding.
        m_soundingLabels.drawCentred(p, px, py - th / 2, m_soundingTexts[i]);
    }
}

void TNavigationOverlays::PaintEventMarkers(CanvasPainter& canvas, const ViewTransform& view) const
{
    if (m_markers.empty())
        return;
    canvas.setFont(plat::makeFont("Arial", EventLabelFontSize, true));
    canvas.setBrush(clWhite, bsClear);
    const int th = canvas.textHeight();
    for (const TEventMarker& m : m_markers) {
        int px = 0, py = 0;
        view.WorldToScreen(m.X, m.Y, px, py);
        if (!NearClient(px, py, view.WidthPx, view.HeightPx))
            continue;
        const QString text = QString::number(m.Number);
        // The number is centred both ways on the marker.
        canvas.textOut(px - canvas.textWidth(text) / 2, py - th / 2, text, EventLabelColor);
    }
}

void TNavigationOverlays::PaintDepthSpeedBox(CanvasPainter& canvas, const ViewTransform& view) const
{
    if (!DepthValid && !SpeedValid)
        return;
    const DepthSpeedTexts t = DepthSpeedTextsFor(Depth, Depth2, DepthValid, Speed, SpeedValid);
    // A nonpositive depth still yields the placeholder, so this return is taken only when both
    // texts come out empty.
    if (t.BigDepth.isEmpty() && t.BigSpeed.isEmpty())
        return;
    const OverlayBox b = DepthSpeedBoxLayout(t, OverlayFontSize, DepthSpeedDisplayMode, view.WidthPx, view.HeightPx);
    canvas.setPen(clBlack, 1);
    canvas.setSolidBrush(clWhite);
    canvas.roundRect(b.X - 6, b.Y - 6, b.X + b.W + 6, b.Y + b.H + 6, 6, 6);
    canvas.setBrush(clWhite, bsClear);

    const QFont big = ReadoutFont(OverlayFontSize);
    const QFont small = ReadoutFont(kSmallPoints);
    int x = b.X;
    // x advances after each text, so the pieces sit side by side within the width
    // DepthSpeedBoxLayout measured. A missing readout adds nothing there either.
    auto write = [&](const QString& bigText, const QString& smallText, TColor color) {
        canvas.setFont(big);
        canvas.textOut(x, b.Y, bigText, color);
        x += canvas.textWidth(bigText);
        canvas.setFont(small);
        canvas.textOut(x, b.Y, smallText, color);
        x += canvas.textWidth(smallText);
    };
    if (!t.BigDepth.isEmpty())
        write(t.BigDepth, t.SmallDepth, OverlayDepthColor);
    if (!t.BigSpeed.isEmpty())
        write(t.BigSpeed, t.SmallSpeed, OverlaySpeedColor);
}

void TNavigationOverlays::PaintInfoBox(CanvasPainter& canvas, const ViewTransform& view) const
{
    const QString text = InfoBoxText(NoValidPosition, plat::fromAnsi(GgaOverlayText));
    if (text.isEmpty())
        return;
    const OverlayBox b = InfoBoxLayout(text, GGAOverlayPosition, view.WidthPx, view.HeightPx);
    const InfoBoxColors colors = InfoBoxColorsFor(NoValidPosition, GgaFixQuality);
    canvas.setFont(InfoBoxFont());
    canvas.setPen(colors.Box, 1);
    // Pen and brush share the box colour, so the rounded box has no contrasting outline.
    canvas.setSolidBrush(colors.Box);
    canvas.roundRect(b.X - 6, b.Y - 6, b.X + b.W + 6, b.Y + b.H + 6, 6, 6);
    canvas.setBrush(clWhite, bsClear);

    // Unless InfoBoxPlain is set, the text from "THdg:" onward is drawn in white on a red band. A
    // text without that marker is drawn in one piece.
    const int split = InfoBoxPlain ? -1 : static_cast<int>(text.indexOf(QLatin1String("THdg:")));
    if (split < 0) {
        canvas.textOut(b.X, b.Y, text, colors.Text);
        return;
    }
    const QString head = text.left(split);
    const QString tail = text.mid(split);
    const int w1 = canvas.textWidth(head);
    const int w2 = canvas.textWidth(tail);
    canvas.textOut(b.X, b.Y, head, colors.Text);
    canvas.setSolidBrush(clRed);
    // The band reaches 2 pixels beyond the tail on every side.
    canvas.fillRect(b.X + w1 - 2, b.Y - 2, b.X + w1 + w2 + 2, b.Y + b.H + 2);
    canvas.setBrush(clWhite, bsClear);
    canvas.textOut(b.X + w1, b.Y, tail, clWhite);
}
