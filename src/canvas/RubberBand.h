#pragma once
// The outline of a shape being drawn with the mouse, drawn by XOR over the copied back
// buffer so that it never touches the buffer itself.
#include "canvas/CanvasTypes.h"
#include "canvas/ViewTransform.h"

#include <vector>

class QPainter;

struct TRubberBand {
    bool Active = false;              // a shape is being drawn and its first point is set
    int Tool = dtNone;                // the tool drawing it
    std::vector<TWorldPoint> Points;  // the clicks so far, the first one first
    TWorldPoint Mouse;                // the current mouse point
};

void DrawRubberBand(QPainter& painter, const TRubberBand& band, const ViewTransform& view);
