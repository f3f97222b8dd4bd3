#include "canvas/VarnekCanvas.h"

#include "canvas/CanvasPainter.h"
#include "canvas/MapTileLayer.h"
#include "canvas/ProjectFile.h"
#include "canvas/ShapeRenderer.h"
#include "widgets/QtColor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {

// How long a layout switch holds the scale after its latest resize. The resizes of hidden or
// shown bars and of the menu come within the same pass of the event loop; the frame's change
// comes from the window manager a few round trips later (and a maximized window grows once
// more when it loses its frame), within this also on a busy machine. An operator who resizes
// the window by hand after a switch needs longer than this to reach its border.
constexpr int kLayoutSettleMs = 500;

} // namespace

TVarnekCanvas::TVarnekCanvas(QWidget* parent) : QWidget(parent), m_mapTiles(std::make_unique<TMapTileLayer>())
{
    MapTilePainter = [this](QPainter& painter, const ViewTransform& view) { DrawMapTiles(painter, view); };
    resize(400, 300);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_windowSize = size();
    m_scaleHold.setInterval(kLayoutSettleMs);
    m_scaleHold.onTimer = [this] { m_scaleHold.setEnabled(false); };
}

TVarnekCanvas::~TVarnekCanvas() = default;

void TVarnekCanvas::DrawingChanged(Repaint how)
{
    if (how != Repaint::Invalidate)
        BufferDirty = true;
    if (how == Repaint::DirtyNow) {
        repaint();
    } else if (!m_paintScheduled) {
        update();
        // A hidden control gets its paint when it is shown; until then nothing is scheduled.
        m_paintScheduled = isVisible() && updatesEnabled();
    }
}

// ---- view

ViewTransform TVarnekCanvas::View() const
{
    ViewTransform v;
    v.Left = WorldLeft;
    v.Right = WorldRight;
    v.Top = WorldTop;
    v.Bottom = WorldBottom;
    v.WidthPx = width();
    v.HeightPx = height();
    return v;
}

void TVarnekCanvas::SetView(const ViewTransform& v)
{
    WorldLeft = v.Left;
    WorldRight = v.Right;
    WorldTop = v.Top;
    WorldBottom = v.Bottom;
    m_windowSize = size();
    Changed(Repaint::Dirty);
}

void TVarnekCanvas::WorldToScreen(double x, double y, int& px, int& py) const { View().WorldToScreen(x, y, px, py); }

void TVarnekCanvas::ScreenToWorld(double px, double py, double& x, double& y) const
{
    View().ScreenToWorld(px, py, x, y);
}

int TVarnekCanvas::WorldXToScreen(double x) const { return View().ColumnOf(x); }

int TVarnekCanvas::WorldYToScreen(double y) const { return View().RowOf(y); }

void TVarnekCanvas::ZoomExtents()
{
    ViewTransform v = View();
    if (Shapes().empty()) {
        v.FitBox(nullptr);
        SetView(v);
        return;
    }
    bool any = false;
    TWorldBox box;
    for (const auto& s : Shapes()) {
        if (!s->Visible)
            continue;
        if (s->MinX < -1e15 || s->MaxX > 1e15 || s->MinY < -1e15 || s->MaxY > 1e15 || s->MinY > s->MaxY ||
            s->MinX > s->MaxX)
            continue;
        if (!any) {
            box = {s->MinX, s->MinY, s->MaxX, s->MaxY};
            any = true;
        } else {
            box.MinX = std::min(box.MinX, s->MinX);
            box.MinY = std::min(box.MinY, s->MinY);
            box.MaxX = std::max(box.MaxX, s->MaxX);
            box.MaxY = std::max(box.MaxY, s->MaxY);
        }
    }
    v.FitBox(any ? &box : nullptr);
    SetView(v);
}

void TVarnekCanvas::ZoomAt(double factor, double x, double y)
{
    ViewTransform v = View();
    v.ZoomAt(factor, x, y);
    SetView(v);
}

void TVarnekCanvas::Pan(double dx, double dy)
{
    ViewTransform v = View();
    v.Pan(dx, dy);
    SetView(v);
}

void TVarnekCanvas::CenterOn(double x, double y)
{
    ViewTransform v = View();
    v.CenterOn(x, y);
    SetView(v);
}

void TVarnekCanvas::SetWorldWindow(double left, double top, double right, double bottom)
{
    ViewTransform v = View();
    v.Left = left;
    v.Top = top;
    v.Right = right;
    v.Bottom = bottom;
    // One scale for both axes: the box is widened about its centre to the client's aspect.
    v.AdaptToClient();
    SetView(v);
}

void TVarnekCanvas::Redraw() { Changed(Repaint::Dirty); }

void TVarnekCanvas::Update() { Changed(Repaint::Dirty); }

void TVarnekCanvas::SetMapEnabled(bool enabled)
{
    if (MapEnabled == enabled)
        return;
    MapEnabled = enabled;
    Changed(Repaint::Dirty);
}

void TVarnekCanvas::Resize()
{
    ViewTransform v = View();
    if (ScaleHeld()) {
        HoldScaleWhileLayoutSettles(); // the layout may not have settled yet
        v.WidthPx = m_windowSize.width();
        v.HeightPx = m_windowSize.height();
        v.ResizeKeepingScale(width(), height());
    } else {
        v.AdaptToClient();
    }
    SetView(v);
}

void TVarnekCanvas::HoldScaleWhileLayoutSettles()
{
    m_scaleHold.setEnabled(false); // off and on again: a fresh period
    m_scaleHold.setEnabled(true);
}

void TVarnekCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Resize();
}

int TVarnekCanvas::ShapeAt(double x, double y) const
{
    const double u = (WorldRight - WorldLeft) / std::max(1, width());
    return ShapeAtScale(x, y, u);
}

// ---- project file

bool TVarnekCanvas::SaveProject(const QString& fileName)
{
    return canvas::SaveProject(*this, fileName);
}

bool TVarnekCanvas::LoadProject(const QString& fileName, int mode)
{
    return canvas::LoadProject(*this, fileName, mode);
}

// ---- painting

GridSettings TVarnekCanvas::Grid() const
{
    return {GridVisible, GridAutoScale, GridSpacingX, GridSpacingY, GridColor};
}

const QImage& TVarnekCanvas::BackBuffer()
{
    const int W = width();
    const int H = height();
    if (!BufferDirty && m_buffer.width() == W && m_buffer.height() == H)
        return m_buffer;
    if (m_buffer.width() != W || m_buffer.height() != H)
        m_buffer = QImage(std::max(1, W), std::max(1, H), QImage::Format_RGB32);
    m_buffer.fill(plat::toQColor(ViewBackgroundColor));
    const ViewTransform view = View();
    {
        QPainter p(&m_buffer);
        if (MapTilePainter)
            MapTilePainter(p, view);
        CanvasPainter canvas(p, &m_buffer);
        DrawGrid(canvas, Grid(), view);
        RenderShapes(canvas, *this, view);
    }
    BufferDirty = false;
    return m_buffer;
}

void TVarnekCanvas::Paint(QPainter& painter)
{
    painter.drawImage(0, 0, BackBuffer());
    const ViewTransform view = View();
    DrawRubberBand(painter, RubberBand, view);
    {
        painter.save();
        CanvasPainter canvas(painter);
        PaintNavigationOverlays(canvas, view);
        painter.restore();
    }
    for (const auto& overlay : m_overlays) {
        painter.save();
        overlay->Paint(*this, painter, view);
        painter.restore();
    }
    CanvasPainter canvas(painter);
    DrawScaleBar(canvas, view);
}

void TVarnekCanvas::paintEvent(QPaintEvent*)
{
    m_paintScheduled = false;
    QPainter painter(this);
    Paint(painter);
}

void TVarnekCanvas::AddOverlay(std::unique_ptr<CanvasOverlay> overlay)
{
    m_overlays.push_back(std::move(overlay));
    update();
}
