// What a left press does with each tool of the map control, and the right press that ends
// a drawing.
#include "canvas/VarnekCanvas.h"

#include "canvas/ScreenCursor.h"

#include <algorithm>
#include <cmath>

namespace {

// Exact equality of both coordinates, so a press repeating the last point adds no zero-length
// segment or duplicate vertex.
bool SamePoint(const TWorldPoint& a, const TWorldPoint& b) { return a.X == b.X && a.Y == b.Y; }

} // namespace

// A pending polyline, polygon, spline or arc with at least two vertices gets its bounds and is
// appended; one with fewer is dropped. Then the drawing flags clear, the next left press is marked
// to be swallowed, OnDrawEnd fires with the tool and the press point, and the tool returns to
// dtNone unless KeepToolMode is set.
void TVarnekCanvas::EndDrawingByRightPress(const TWorldPoint& w)
{
    if (auto& shape = m_state.PendingShape) {
        if (shape->Vertices.size() >= 2) {
            shape->UpdateBounds();
            AppendNumberedShape(std::move(shape));
            Changed(Repaint::Dirty);
        }
        shape.reset();
    }
    m_state.Drawing = false;
    m_state.HasFirstPoint = false;
    // LeftPress discards the next left press once, whatever tool is active, then clears this flag.
    m_state.SwallowNextLeft = true;
    if (OnDrawEnd)
        OnDrawEnd(this, static_cast<int16_t>(ToolMode), w.X, w.Y);
    if (!KeepToolMode)
        ToolMode = dtNone;
    SetScreenCursor(Qt::ArrowCursor);
    update();
}

// With no drawing under way and the none or select tool, the press first picks the shape under the
// point. Shift bits 0 or 1 (shift & 3 nonzero) add to the selection; otherwise the selection is
// cleared first, even when nothing is hit. Unless the press was swallowed, it then goes on to
// ToolPress.
void TVarnekCanvas::LeftPress(int shift, const TWorldPoint& w, int x, int y)
{
    if (m_state.SwallowNextLeft) {
        m_state.SwallowNextLeft = false;
        return;
    }
    if (!m_state.Drawing && !m_state.HasFirstPoint && (ToolMode == dtNone || ToolMode == dtSelect)) {
        const int n = ShapeAt(w.X, w.Y);
        if (!(shift & 3))
            ClearSelection();
        if (TVShape* hit = n >= 0 ? FindShape(n) : nullptr) {
            AddToSelection(*hit);
            if (OnShapeNumberSelected)
                OnShapeNumberSelected(this, static_cast<int16_t>(hit->ShapeType), n);
        }
        Changed(Repaint::Dirty);
    }
    ToolPress(w, x, y);
}

void TVarnekCanvas::ToolPress(const TWorldPoint& w, int x, int y)
{
    // first is true when no first point is held, so the press starts a shape; f is the held first
    // point.
    const bool first = !m_state.HasFirstPoint;
    const TWorldPoint f = m_state.FirstPoint;
    switch (ToolMode) {
    // Two presses give a rectangle. A second press at the same point adds nothing but still
    // resets, and Drawing stays set, so the tool keeps taking rectangles.
    case dtRectangle:
        if (first)
            return StartDrawing(w);
        if (w.X != f.X || w.Y != f.Y)
            AddRectangle(f.X, f.Y, w.X, w.Y, CurrentLayer);
        return ResetFirstPoint();
    case dtEllipse:
        if (first)
            return StartDrawing(w);
        // Unlike the rectangle, both X and Y must differ: first (0,0) then (5,0) adds no ellipse.
        if (w.X != f.X && w.Y != f.Y)
            AddEllipse(f.X, f.Y, w.X, w.Y, CurrentLayer);
        return ResetFirstPoint();
    case dtCircle: {
        if (first)
            return StartDrawing(w);
        // The radius is the distance between the presses: first (0,0) then (3,4) gives r = 5.
        const double r = std::hypot(w.X - f.X, w.Y - f.Y);
        if (r > 0)
            AddCircle(f.X, f.Y, r, CurrentLayer);
        return ResetFirstPoint();
    }
    case dtLine:
        if (first)
            return StartDrawing(w);
        // Each further press adds a segment from the last point and makes the press the new first
        // point, so segments chain until a right press ends the drawing.
        if (!SamePoint(w, f)) {
            AddLine(f.X, f.Y, w.X, w.Y, CurrentLayer);
            m_state.FirstPoint = w;
        }
        return;
    case dtPolyline:
    case dtPolygon:
    case dtSpline:
        return PolylinePress(w);
    case dtArc3P:
        return ArcPress(w);
    // One press adds the point and ends the tool at once; StartDrawing is not called, so
    // OnDrawBegin never fires for a point.
    case dtPoint:
        AddPoint(w.X, w.Y, CurrentLayer);
        if (OnDrawEnd)
            OnDrawEnd(this, static_cast<int16_t>(ToolMode), w.X, w.Y);
        if (!KeepToolMode)
            ToolMode = dtNone;
        update();
        return;
    case dtZoomWindow:
        return ZoomWindowPress(w);
    // Only marks a zoom drag and records the press pixel; no world point or drawing state is set.
    case dtZoomDynamic:
        m_state.ZoomDragging = true;
        m_state.DragPixelX = x;
        m_state.DragPixelY = y;
        return;
    default:
        return;
    }
}

void TVarnekCanvas::StartDrawing(const TWorldPoint& w)
{
    m_state.Drawing = true;
    m_state.HasFirstPoint = true;
    m_state.FirstPoint = m_state.CurrentPoint = w;
    SetScreenCursor(Qt::CrossCursor);
    if (OnDrawBegin)
        OnDrawBegin(this, static_cast<int16_t>(ToolMode), w.X, w.Y);
}

// The tool goes on (Drawing stays set) and waits for a new first point.
void TVarnekCanvas::ResetFirstPoint()
{
    m_state.HasFirstPoint = false;
    m_state.FirstPoint = m_state.CurrentPoint = {};
}

// A later press appends a vertex unless it repeats the last one. The first press builds the
// pending shape: ShapeType is the tool, closed only for dtPolygon, with the next shape number and
// the current layer's colour and width, plus fill for polygons, when that layer is found.
void TVarnekCanvas::PolylinePress(const TWorldPoint& w)
{
    if (m_state.HasFirstPoint && m_state.PendingShape) {
        if (!SamePoint(w, m_state.FirstPoint)) {
            m_state.PendingShape->AddVertex(w.X, w.Y);
            m_state.FirstPoint = w;
            Changed(Repaint::Dirty);
        }
        return;
    }
    auto shape = std::make_unique<TVPolyline>();
    shape->ShapeType = ToolMode;
    shape->Closed = ToolMode == dtPolygon;
    shape->Layer = CurrentLayer;
    shape->ShapeNumber = TakeShapeNumber();
    if (const TVLayer* layer = FindLayer(CurrentLayer)) {
        shape->Color = layer->Color;
        shape->Width = layer->Width;
        if (ToolMode == dtPolygon) {
            shape->FillColor = layer->FillColor;
            shape->BrushStyle = layer->BrushStyle;
        }
    }
    shape->AddVertex(w.X, w.Y);
    m_state.PendingShape = std::move(shape);
    StartDrawing(w);
}

// The first press starts a pending shape through PolylinePress, so its ShapeType is dtArc3P and it
// is open. The second press stores a vertex, and the third appends the arc at once without waiting
// for a right press. Drawing stays set for the next arc. Repeated points are not filtered here.
void TVarnekCanvas::ArcPress(const TWorldPoint& w)
{
    auto& shape = m_state.PendingShape;
    if (!m_state.HasFirstPoint || !shape)
        return PolylinePress(w);
    shape->AddVertex(w.X, w.Y);
    if (shape->Vertices.size() < 3) {
        m_state.FirstPoint = w;
        update();
        return;
    }
    AppendNumberedShape(std::move(shape));
    // The reset leaves the pending slot empty whatever the moved-from pointer holds.
    shape.reset();
    ResetFirstPoint();
    Changed(Repaint::Dirty);
}

// The first press anchors a corner. The second turns the box of both presses into a world window,
// widened in one direction to the control's aspect about the box centre. A box 0.001 or less on
// either side changes no window but still ends the tool.
void TVarnekCanvas::ZoomWindowPress(const TWorldPoint& w)
{
    if (!m_state.HasFirstPoint) {
        m_state.Drawing = true;
        m_state.HasFirstPoint = true;
        m_state.FirstPoint = m_state.CurrentPoint = w;
        SetScreenCursor(Qt::CrossCursor);
        return;
    }
    const TWorldPoint f = m_state.FirstPoint;
    const double left = std::min(f.X, w.X), right = std::max(f.X, w.X);
    const double bottom = std::min(f.Y, w.Y), top = std::max(f.Y, w.Y);
    const double bw = right - left, bh = top - bottom;
    if (bw > 0.001 && bh > 0.001) {
        const double aspect = double(std::max(1, width())) / std::max(1, height());
        const double cx = (left + right) / 2, cy = (bottom + top) / 2;
        double nw = bw, nh = bh;
        // E.g. a box 100 wide and 20 tall in a 400x300 control (aspect 1.333): 5 > 1.333, so the
        // height grows to 100 / 1.333 = 75.
        if (bw / bh > aspect)
            nh = bw / aspect;
        else
            nw = bh * aspect;
        SetWorldWindow(cx - nw / 2, cy + nh / 2, cx + nw / 2, cy - nh / 2);
    }
    m_state.Drawing = false;
    m_state.HasFirstPoint = false;
    SetScreenCursor(Qt::ArrowCursor);
    if (!KeepToolMode)
        ToolMode = dtNone;
    update();
}

// Copies the drawing state into RubberBand for painting. It is active only while a first point is
// held during a drawing, which includes the zoom window. Its points are the pending shape's
// vertices, or the first point alone for two-press tools, and Mouse is the current point.
void TVarnekCanvas::SyncRubberBand()
{
    RubberBand.Active = m_state.Drawing && m_state.HasFirstPoint;
    RubberBand.Tool = ToolMode;
    RubberBand.Points.clear();
    if (m_state.PendingShape) {
        for (const TPolyVertex& v : m_state.PendingShape->Vertices)
            RubberBand.Points.push_back({v.X, v.Y});
    } else if (RubberBand.Active) {
        RubberBand.Points.push_back(m_state.FirstPoint);
    }
    RubberBand.Mouse = m_state.CurrentPoint;
}
