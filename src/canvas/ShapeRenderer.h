#pragma once
// Draws the shapes of a drawing into the back buffer, culled to what the view can show:
// shapes outside the window or under half a pixel are skipped, point shapes are thinned
// to one per 5 x 5 pixels, at most one text is written per 60 x 60 pixel cell, and the
// work stops after a fixed number of drawn shapes.
#include "canvas/ViewTransform.h"

class CanvasPainter;
class TVDrawing;

inline constexpr int kMaxDrawnShapes = 500000;
inline constexpr int kTextCellPx = 60;

struct RenderStats {
    int drawn = 0; // shapes and texts drawn
    int texts = 0; // texts drawn
};

RenderStats RenderShapes(CanvasPainter& canvas, const TVDrawing& drawing, const ViewTransform& view,
                         int maxDrawn = kMaxDrawnShapes);
