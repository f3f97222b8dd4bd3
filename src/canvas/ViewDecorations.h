#pragma once
// The grid with its labels (drawn into the back buffer) and the scale bar (drawn last over
// the control), both derived from the world window alone.
#include "canvas/ViewTransform.h"
#include "platform/Color.h"

#include <string>

class CanvasPainter;

// 1, 2, 5 or 10 times the power of ten below the value (value > 0).
double NiceStep(double value);

struct GridSettings {
    bool Visible = false;
    bool AutoScale = true;
    double SpacingX = 100;
    double SpacingY = 100;
    TColor Color = clSilver;
};

// Grid line limit per axis; a fixed spacing that would exceed it is replaced by the
// automatic one for that paint. The automatic spacing is NiceStep(width / 4) on both axes,
// except that the rows of a window that would get more lines than this take
// NiceStep(height / 4).
inline constexpr int kMaxGridLines = 1000;

struct GridSpacing {
    double x, y;
};
// The spacing a paint uses; only meaningful for a window of positive size.
GridSpacing EffectiveGridSpacing(const GridSettings& grid, const ViewTransform& view);

void DrawGrid(CanvasPainter& canvas, const GridSettings& grid, const ViewTransform& view);

struct ScaleBarLayout {
    double lengthWorld; // g, the length the label states
    int lengthPx;       // n, 30..150
    std::string label;
};
// Nothing to draw (false) when the window has no positive width.
bool ScaleBarFor(const ViewTransform& view, ScaleBarLayout& out);

void DrawScaleBar(CanvasPainter& canvas, const ViewTransform& view);
