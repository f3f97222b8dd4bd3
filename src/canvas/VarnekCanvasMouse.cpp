// Mouse and key input of the map control: the inherited events first, then the control's
// own handling (tools, pan, dynamic zoom, wheel zoom, the measure line, Del and Esc).
#include "canvas/VarnekCanvas.h"

#include "canvas/ScreenCursor.h"
#include "platform/MouseCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

namespace {

// Rounds the event's fractional client position to the nearest whole pixel.
QPoint ClientPixel(const QMouseEvent* event) { return event->position().toPoint(); }

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
// Codes as plat::virtualKeyCode gives them, compared after the host's OnKeyDown has had its chance
// to change the key.
constexpr int kKeyDelete = 46, kKeyEscape = 27;

} // namespace

void TVarnekCanvas::MouseDown(int button, int shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
    TWorldPoint w;
    ScreenToWorld(x, y, w.X, w.Y);
    // A right press while a shape is being drawn, or after its first point, only ends that
    // drawing: no OnWorldMouseDown is raised and no measure line begins.
    if (button == kRight && (m_state.Drawing || m_state.HasFirstPoint)) {
        EndDrawingByRightPress(w);
    } else {
        if (OnWorldMouseDown)
            OnWorldMouseDown(this, button, shift, ToolMode, w.X, w.Y);
        if (button == kRight) {
            if (OwnMeasure)
                BeginMeasure(w.X, w.Y);
            // Returns before LastDownPoint is set, so a right press leaves the origin of the
            // magnitude and angle that MouseMove reports where the last other press put it.
            return;
        }
        if (button == kMiddle) {
            m_state.Panning = true;
            // The drag pixel is where panning measures from; MouseMove moves it along after each
            // pan step.
            m_state.DragPixelX = x;
            m_state.DragPixelY = y;
            m_state.CurrentPoint = w;
            SetScreenCursor(Qt::SizeAllCursor);
        } else if (button == kLeft) {
            LeftPress(shift, w, x, y);
        }
    }
    m_state.LastDownPoint = w;
    SyncRubberBand();
}

void TVarnekCanvas::MouseMove(int shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
    TWorldPoint w;
    ScreenToWorld(x, y, w.X, w.Y);
    const double dx = w.X - m_state.LastDownPoint.X;
    const double dy = w.Y - m_state.LastDownPoint.Y;
    // Degrees counter-clockwise from world +X, e.g. dx 0 and dy 5 give 90; a point on
    // LastDownPoint reports angle 0 and magnitude 0.
    const double angle = (dx == 0 && dy == 0) ? 0 : std::atan2(dy, dx) * 180.0 / M_PI;
    if (OnWorldMouseMove)
        OnWorldMouseMove(this, shift, w.X, w.Y, std::sqrt(dx * dx + dy * dy), angle);

    if (m_state.Panning) {
        // Moves of at most 2 pixels on both axes are ignored; otherwise the view pans by the world
        // offset from the drag pixel to the cursor, so the map follows the mouse, and the drag
        // pixel becomes the cursor so the next step pans only the new movement.
        if (std::abs(x - m_state.DragPixelX) > 2 || std::abs(y - m_state.DragPixelY) > 2) {
            TWorldPoint p;
            ScreenToWorld(m_state.DragPixelX, m_state.DragPixelY, p.X, p.Y);
            Pan(p.X - w.X, p.Y - w.Y);
            m_state.DragPixelX = x;
            m_state.DragPixelY = y;
        }
    } else if (m_state.ZoomDragging) {
        // Dragging upwards gives a positive k; e.g. 10 pixels up gives factor 0.1, the same as one
        // forward wheel step, about the view's centre. Moves of 3 pixels or less are ignored.
        const int k = m_state.DragPixelY - y;
        if (std::abs(k) > 3) {
            ZoomAt(k * 0.01, (WorldLeft + WorldRight) / 2, (WorldTop + WorldBottom) / 2);
            m_state.DragPixelX = x;
            m_state.DragPixelY = y;
        }
    } else if (m_state.Drawing) {
        m_state.CurrentPoint = w;
        SyncRubberBand();
        // update() and not Changed: the rubber band is drawn over the copied back buffer, so the
        // buffer is not rebuilt.
        update();
    } else if (MeasureOn && OwnMeasure) {
        double distance = 0, bearing = 0;
        MeasureDistanceBearing(MeasureStart.X, MeasureStart.Y, w.X, w.Y, distance, bearing);
        UpdateMeasure(w.X, w.Y, distance, bearing);
        update();
    }
    // Kept on every move, whichever branch above ran.
    m_state.LastMousePixelX = x;
    m_state.LastMousePixelY = y;
}

void TVarnekCanvas::MouseUp(int button, int shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
    if (button == kRight) {
        if (MeasureOn && OwnMeasure)
            EndMeasure();
    } else if (button == kMiddle) {
        if (m_state.Panning) {
            m_state.Panning = false;
            SetScreenCursor(Qt::ArrowCursor);
        }
    } else if (button == kLeft) {
        // A left-button pan or zoom drag ends on the left release as well; a release with neither
        // running does nothing.
        if (m_state.Panning) {
            m_state.Panning = false;
            SetScreenCursor(Qt::ArrowCursor);
        } else if (m_state.ZoomDragging) {
            m_state.ZoomDragging = false;
        }
    }
}

void TVarnekCanvas::MouseWheel(int delta, int x, int y)
{
    TWorldPoint w;
    ScreenToWorld(x, y, w.X, w.Y);
    // Only the sign of delta counts, so a large wheel step zooms by the same tenth as a small one,
    // about the world point under the cursor.
    ZoomAt(delta > 0 ? 0.1 : -0.1, w.X, w.Y);
}

void TVarnekCanvas::KeyDown(int& key, int shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == kKeyDelete && DeleteKeyEnabled) {
        DeleteSelectedShapes();
    } else if (key == kKeyEscape && (m_state.Drawing || m_state.HasFirstPoint)) {
        // Esc drops the pending shape and first point and repaints, but unlike CancelDrawing
        // leaves SwallowNextLeft as it was.
        m_state.PendingShape.reset();
        m_state.Drawing = false;
        m_state.HasFirstPoint = false;
        SetScreenCursor(Qt::ArrowCursor);
        SyncRubberBand();
        update();
    }
}

void TVarnekCanvas::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TVarnekCanvas::CancelDrawing()
{
    // Also clears SwallowNextLeft; there is no update() here, so the rubber band goes away only at
    // the next paint.
    m_state.SwallowNextLeft = false;
    m_state.Drawing = false;
    m_state.HasFirstPoint = false;
    m_state.PendingShape.reset();
    SetScreenCursor(Qt::ArrowCursor);
    SyncRubberBand();
}

// ---- Qt events

void TVarnekCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = ClientPixel(event);
    MouseDown(plat::mouseButtonCode(event->button()), plat::shiftCode(event->modifiers()), p.x(), p.y());
}

void TVarnekCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = ClientPixel(event);
    MouseMove(plat::shiftCode(event->modifiers()), p.x(), p.y());
}

void TVarnekCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = ClientPixel(event);
    MouseUp(plat::mouseButtonCode(event->button()), plat::shiftCode(event->modifiers()), p.x(), p.y());
}

// The second press of a double click: the double-click event first, then the press (the
// order the handlers of the control rely on).
void TVarnekCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    DblClick();
    mousePressEvent(event);
}

void TVarnekCanvas::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore(); // a sideways wheel is not a zoom
        return;
    }
    const QPoint p = event->position().toPoint();
    MouseWheel(delta, p.x(), p.y());
    event->accept();
}

void TVarnekCanvas::keyPressEvent(QKeyEvent* event)
{
    int key = plat::virtualKeyCode(event->key());
    // Keys that plat::virtualKeyCode maps to 0 get QWidget's default handling and never reach
    // OnKeyDown.
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    KeyDown(key, plat::shiftCode(event->modifiers()));
}
