/*
 * Renders in two passes over the drawing's shapes: first every shape that is not text, then the
 * texts, so texts land on top and get only what the first pass left of maxDrawn. Both passes share
 * the layer visibility table and the scale u, in world units per pixel, worked out once at the
 * start. Each drawn shape goes through drawContrasted, which lends it the contrast colour only for
 * the length of its Draw call.
 */
#include "canvas/ShapeRenderer.h"

#include "canvas/CanvasPainter.h"
#include "canvas/Drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws the shape with its colour passed through the background contrast rule.
void drawContrasted(TVShape& s, CanvasPainter& canvas, const TVDrawing& drawing, const ViewTransform& v, int w, int h)
{
    // The shape's own colour is put back after drawing, so the contrast rule never lasts beyond
    // this one Draw call.
    const TColor own = s.Color;
    s.Color = drawing.ContrastColor(own);
    s.Draw(canvas, v.Left, v.Right, v.Top, v.Bottom, w, h);
    s.Color = own;
}

bool outside(const TVShape& s, const ViewTransform& v)
{
    // Y grows upward, so Top is the larger Y. A shape is skipped only when its box lies wholly
    // past one side; a box touching the window edge is still drawn.
    return s.MaxX < v.Left || s.MinX > v.Right || s.MaxY < v.Bottom || s.MinY > v.Top;
}

} // namespace

RenderStats RenderShapes(CanvasPainter& canvas, const TVDrawing& drawing, const ViewTransform& view, int maxDrawn)
{
    RenderStats stats;
    // Clamping to at least one pixel keeps the divisions by w and by u below finite for an empty
    // view.
    const int w = std::max(1, view.WidthPx);
    const int h = std::max(1, view.HeightPx);
    const double vw = view.Right - view.Left;
    // u is world units per pixel, for example a 1000 m wide window on 500 px gives u = 2. A window
    // of zero or negative width falls back to 1 world unit across the whole width.
    const double u = (vw <= 0 ? 1 : vw) / w;

    // Ids with no layer in the list keep 0, so a shape on an unknown or out-of-range layer is
    // never drawn.
    std::vector<char> layerVisible(std::max(0, drawing.NextLayerId()), 0);
    for (const TVLayer& l : drawing.Layers())
        if (l.Id >= 0 && l.Id < static_cast<int>(layerVisible.size()))
            layerVisible[l.Id] = l.Visible ? 1 : 0;
    auto onVisibleLayer = [&](const TVShape& s) {
        return s.Layer >= 0 && s.Layer < static_cast<int>(layerVisible.size()) && layerVisible[s.Layer];
    };

    // The last drawn point's pixel starts far off-screen, so the first point is always kept.
    double lastPx = -9999, lastPy = -9999;
    for (const auto& ptr : drawing.Shapes()) {
        if (stats.drawn >= maxDrawn)
            break;
        TVShape& s = *ptr;
        if (s.ShapeType == skText || !onVisibleLayer(s) || !s.Visible || outside(s, view))
            continue;
        if (s.ShapeType == skPoint) {
            const auto& p = static_cast<const TVPoint&>(s);
            const double px = std::trunc((p.X - view.Left) / u);
            const double py = std::trunc((view.Top - p.Y) / u);
            // A point is compared only with the last point drawn, not with every earlier one.
            // Example: last drawn at pixel (50, 40); a point at (52, 38) is skipped, one at (53,
            // 40) is drawn and becomes the new reference.
            if (std::fabs(px - lastPx) <= 2 && std::fabs(py - lastPy) <= 2)
                continue;
            lastPx = px;
            lastPy = py;
        } else if (s.ShapeType != skRectangle && s.ShapeType != skLine) {
            // A shape is dropped only when its box is under half a pixel in both directions; a
            // long thin shape still passes. Rectangles and lines always pass this test.
            if (s.MaxX - s.MinX < u / 2 && s.MaxY - s.MinY < u / 2)
                continue;
        }
        drawContrasted(s, canvas, drawing, view, w, h);
        ++stats.drawn;
    }

    const int cols = w / kTextCellPx + 2;
    const int rows = h / kTextCellPx + 2;
    // Texts claim cells of kTextCellPx pixels. Two extra columns and rows leave room for anchors
    // past the right and bottom edges. Example: w = 800 gives 800 / 60 + 2 = 15 columns.
    std::vector<char> taken(static_cast<size_t>(cols) * rows, 0);
    for (const auto& ptr : drawing.Shapes()) {
        if (stats.drawn >= maxDrawn)
            break;
        TVShape& s = *ptr;
        if (s.ShapeType != skText || !s.Visible || !onVisibleLayer(s) || outside(s, view))
            continue;
        const auto& t = static_cast<const TVText&>(s);
        // A text's cell comes from its anchor pixel. Example: an anchor at pixel x = 130 falls in
        // column 2.
        double cx = std::trunc(std::trunc((t.X - view.Left) / u) / kTextCellPx);
        double cy = std::trunc(std::trunc((view.Top - t.Y) / u) / kTextCellPx);
        // A NaN from a degenerate view would give an undefined int cast, so it is sent to cell 0.
        if (std::isnan(cx))
            cx = 0;
        if (std::isnan(cy))
            cy = 0;
        // Anchors off the grid, from texts whose box reaches into the view, are clamped into the
        // edge cells and compete there.
        const int col = static_cast<int>(std::clamp(cx, 0.0, static_cast<double>(cols - 1)));
        const int row = static_cast<int>(std::clamp(cy, 0.0, static_cast<double>(rows - 1)));
        char& cell = taken[static_cast<size_t>(row) * cols + col];
        // The first text met in drawing order keeps the cell; any later text anchored in the same
        // cell is not drawn.
        if (cell)
            continue;
        cell = 1;
        drawContrasted(s, canvas, drawing, view, w, h);
        ++stats.drawn;
        ++stats.texts;
    }
    return stats;
}
