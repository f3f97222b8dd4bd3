/*
 * Derives the grid step and the scale-bar length from the world window alone and paints both
 * through a CanvasPainter. NiceStep rounds a raw size to 1, 2, 5 or 10 times a power of ten.
 * EffectiveGridSpacing uses it for automatic steps and falls back to them when a fixed spacing
 * would draw too many lines. DrawGrid draws dotted lines and then boxed edge labels at those
 * steps. ScaleBarFor works out the bar's world length, pixel length and text, which DrawScaleBar
 * frames in the lower right corner.
 */
#include "canvas/ViewDecorations.h"

#include "canvas/CanvasPainter.h"
#include "widgets/Fonts.h"
#include "platform/Format.h"
#include "widgets/QtColor.h"

#include <QPainter>
#include <QPen>
#include <cmath>

// p is the power of ten at or below the value and m its mantissa in [1, 10); the thresholds 1.5,
// 3.5 and 7.5 choose the step. E.g. 270 gives p = 100 and m = 2.7, so 200.
double NiceStep(double value)
{
    const double p = std::pow(10.0, std::floor(std::log10(value)));
    const double m = value / p;
    if (m < 1.5)
        return p;
    if (m < 3.5)
        return 2 * p;
    if (m < 7.5)
        return 5 * p;
    return 10 * p;
}

namespace {

// How many grid lines of the step fall between lo and hi.
double lineCount(double lo, double hi, double step) { return std::floor(hi / step) - std::floor(lo / step) + 1; }

} // namespace

GridSpacing EffectiveGridSpacing(const GridSettings& grid, const ViewTransform& view)
{
    // Square cells from the window's width; only a window so much taller than wide that this
    // would give more than kMaxGridLines rows takes the rows' step from its height.
    GridSpacing automatic{NiceStep(view.ViewWidth() / 4), 0};
    // E.g. a window 1000 wide gives NiceStep(250) = 200 for the columns and, unless that yields
    // too many rows, for the rows too.
    automatic.y = lineCount(view.Bottom, view.Top, automatic.x) <= kMaxGridLines ? automatic.x
                                                                                  : NiceStep(view.ViewHeight() / 4);
    // AutoScale, or a fixed spacing of 0 or less on either axis, uses the automatic steps.
    if (grid.AutoScale || grid.SpacingX <= 0 || grid.SpacingY <= 0)
        return automatic;
    const double linesX = lineCount(view.Left, view.Right, grid.SpacingX);
    const double linesY = lineCount(view.Bottom, view.Top, grid.SpacingY);
    // E.g. spacing 0.01 over a window from 0 to 100 counts 10000 - 0 + 1 = 10001 lines, above
    // kMaxGridLines, so this paint uses the automatic step on both axes.
    if (linesX > kMaxGridLines || linesY > kMaxGridLines)
        return automatic;
    return {grid.SpacingX, grid.SpacingY};
}

void DrawGrid(CanvasPainter& canvas, const GridSettings& grid, const ViewTransform& view)
{
    // A window that is not a finite positive area (never set, or read from a damaged file)
    // draws no grid rather than looping on it.
    if (!grid.Visible || !(view.ViewWidth() > 0) || !(view.ViewHeight() > 0) || !std::isfinite(view.ViewWidth()) ||
        !std::isfinite(view.ViewHeight()))
        return;
    const GridSpacing sp = EffectiveGridSpacing(grid, view);
    const int W = view.WidthPx;
    const int H = view.HeightPx;
    QPainter& p = canvas.painter();

    QPen pen(plat::toQColor(grid.Color), 1, Qt::DotLine);
    p.setPen(pen);
    // x0 and y0 are the grid lines at or below the window's left and bottom, so the first line may
    // lie just outside and the lines cover the whole window.
    const double x0 = sp.x * std::floor(view.Left / sp.x);
    const double y0 = sp.y * std::floor(view.Bottom / sp.y);
    // Each line converts only the coordinate it needs: the other one of (x, 0) or (0, y) may lie
    // far outside the window (a northing of millions of metres in a window a metre tall).
    for (int k = 0;; ++k) {
        const double x = x0 + k * sp.x;
        // Written as !(x <= Right) so a NaN position ends the loop as well.
        if (!(x <= view.Right))
            break;
        const int px = view.ColumnOf(x);
        p.drawLine(px, 0, px, H);
    }
    for (int k = 0;; ++k) {
        const double y = y0 + k * sp.y;
        if (!(y <= view.Top))
            break;
        const int py = view.RowOf(y);
        p.drawLine(0, py, W, py);
    }

    canvas.setFont(plat::makeFont("Tahoma", 8));
    canvas.setPenClear();
    canvas.setSolidBrush(clWhite);
    const int th = canvas.textHeight();
    // Steps of 1 or more use the shorter pattern; steps under 1 use the one with more decimal
    // places.
    const char* patternX = sp.x >= 1 ? "0.#" : "0.###";
    const char* patternY = sp.y >= 1 ? "0.#" : "0.###";
    for (int k = 0;; ++k) {
        const double x = x0 + k * sp.x;
        if (!(x <= view.Right))
            break;
        const int px = view.ColumnOf(x);
        // Column labels skip lines closer than 5 px to the left edge or 50 px to the right edge.
        if (px < 5 || px > W - 50)
            continue;
        const QString label = QString::fromStdString(plat::formatFloat(patternX, x));
        const int tw = canvas.textWidth(label);
        canvas.fillRect(px - tw / 2 - 2, H - th - 4, px + tw / 2 + 2, H - 2);
        canvas.textOut(px - tw / 2, H - th - 3, label, clBlack);
    }
    for (int k = 0;; ++k) {
        const double y = y0 + k * sp.y;
        if (!(y <= view.Top))
            break;
        const int py = view.RowOf(y);
        // Row labels skip lines within 15 px of the top or 20 px of the bottom, the strip where
        // the column labels are drawn.
        if (py < 15 || py > H - 20)
            continue;
        const QString label = QString::fromStdString(plat::formatFloat(patternY, y));
        const int tw = canvas.textWidth(label);
        canvas.fillRect(2, py - th / 2 - 1, tw + 6, py + th / 2 + 1);
        canvas.textOut(4, py - th / 2, label, clBlack);
    }
    // Leaves a clear brush so later drawing is not filled white.
    canvas.setBrush(clWhite, bsClear);
}

bool ScaleBarFor(const ViewTransform& view, ScaleBarLayout& out)
{
    if (!(view.ViewWidth() > 0) || !std::isfinite(view.ViewWidth()))
        return false;
    // u is world units per pixel across. g is the nice world length nearest 150 pixels, and n is
    // its length in pixels, truncated. E.g. a window 1000 wide over 500 px gives u = 2, 150u =
    // 300, g = 200 and n = 100.
    const double u = view.ViewWidth() / std::max(1, view.WidthPx);
    const double g = NiceStep(150 * u);
    const double n = std::trunc(g / u);
    out.lengthWorld = g;
    out.lengthPx = static_cast<int>(std::clamp(n, 30.0, 150.0));
    // E.g. g = 2000 is labelled in km with one decimal, 200 in whole m, and 0.5 as 50 cm.
    if (g >= 1000)
        out.label = plat::formatFixed(g / 1000, 1) + " km";
    else if (g >= 1)
        out.label = plat::formatFixed(g, 0) + " m";
    else
        out.label = plat::formatFixed(g * 100, 0) + " cm";
    return true;
}

void DrawScaleBar(CanvasPainter& canvas, const ViewTransform& view)
{
    ScaleBarLayout bar;
    if (!ScaleBarFor(view, bar))
        return;
    const int W = view.WidthPx;
    const int H = view.HeightPx;
    const int n = bar.lengthPx;
    canvas.setPen(clBlack, 1);
    canvas.setSolidBrush(clWhite);
    // The frame runs from n + 25 px left of the right edge to 15 px from it, 33 px tall above a 15
    // px bottom margin. Inside it the bar is n px long, black for its left half and white for the
    // rest, with the label centred beneath.
    canvas.rectangle(W - n - 25, H - 48, W - 15, H - 15);

    const int x0 = W - n - 20;
    canvas.setPenClear();
    canvas.setSolidBrush(clBlack);
    canvas.fillRect(x0, H - 43, x0 + n / 2, H - 35);
    canvas.setSolidBrush(clWhite);
    canvas.fillRect(x0 + n / 2, H - 43, W - 20, H - 35);
    canvas.frameRect(x0, H - 43, W - 20, H - 35, clBlack);

    canvas.setFont(plat::makeFont("Arial", 8));
    canvas.setBrush(clWhite, bsClear);
    const QString label = QString::fromStdString(bar.label);
    canvas.textOut(x0 + (n - canvas.textWidth(label)) / 2, H - 33, label, clBlack);
}
