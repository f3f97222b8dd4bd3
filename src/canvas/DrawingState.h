#pragma once
// The map control's state between mouse presses: a shape being drawn, a pan or a dynamic
// zoom in progress, and the points the events report against.
#include "canvas/CanvasTypes.h"
#include "canvas/Shapes.h"

#include <memory>

struct TDrawingState {
    bool Drawing = false;         // a drawing tool has started; the right button ends it
    bool HasFirstPoint = false;   // a first (or previous) point is set; the rubber band shows
    bool SwallowNextLeft = false; // a right press ended a drawing; the next left press only clears it
    TWorldPoint FirstPoint;       // the first click, or for chains the previous one
    TWorldPoint CurrentPoint;     // the mouse while drawing
    std::unique_ptr<TVPolyline> PendingShape; // polyline, polygon, spline or arc being drawn
    bool Panning = false;         // middle-button pan
    bool ZoomDragging = false;    // dynamic zoom drag
    int DragPixelX = 0, DragPixelY = 0;   // client pixel of the last pan or zoom step
    TWorldPoint LastDownPoint;    // world point of the last press
    int LastMousePixelX = 0, LastMousePixelY = 0;
};
