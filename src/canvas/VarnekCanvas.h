#pragma once
// The map control: a widget over the drawing (layers, shapes, selection) that shows it in a
// world window. Painting goes through a back buffer holding map tiles, grid and shapes; it
// is rebuilt only when something marked it dirty. Overlays are drawn over the copied buffer
// at every paint, in the order they were added, and the scale bar last.
#include "canvas/CanvasTypes.h"
#include "canvas/DrawingState.h"
#include "canvas/DxfImport.h"
#include "canvas/Drawing.h"
#include "canvas/NavigationOverlays.h"
#include "canvas/RubberBand.h"
#include "canvas/ViewDecorations.h"
#include "canvas/ViewTransform.h"
#include "platform/Timer.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class CanvasPainter;
class QPainter;
class TMapTileLayer;
class TVarnekCanvas;
struct TMapProjection;

// Something drawn over the copied back buffer at every paint (readouts, markers …).
class CanvasOverlay {
public:
    virtual ~CanvasOverlay() = default;
    virtual void Paint(TVarnekCanvas& canvas, QPainter& painter, const ViewTransform& view) = 0;
};

// Mouse button codes: 1 left, 2 right, 4 middle; shift codes: 1 Shift, 2 Ctrl, 4 Alt.
using TVShapeSelectedEvent = std::function<void(TVarnekCanvas* sender, int16_t shapeType, int32_t shapeNumber)>;
using TVWorldMouseMoveEvent =
    std::function<void(TVarnekCanvas* sender, int16_t shift, double x, double y, double magnitude, double angle)>;
using TVWorldMouseDownEvent =
    std::function<void(TVarnekCanvas* sender, int16_t button, int16_t shift, int16_t action, double x, double y)>;
using TVDrawBeginEvent = std::function<void(TVarnekCanvas* sender, int16_t shapeType, double x, double y)>;

class TVarnekCanvas : public QWidget, public TVDrawing, public TNavigationOverlays {
    Q_OBJECT
public:
    explicit TVarnekCanvas(QWidget* parent = nullptr);
    ~TVarnekCanvas() override;

    // Fields the host reads and writes directly.
    int32_t ToolMode = dtNone;
    bool KeepToolMode = false;
    bool FollowVessel = true;
    bool GridVisible = false;
    bool GridAutoScale = true;
    double GridSpacingX = 100;
    double GridSpacingY = 100;
    TColor GridColor = clSilver;
    bool MapEnabled = false;
    bool DeleteKeyEnabled = false;
    // The control's own measure line: a right press begins it, moving updates it and the
    // release ends it. A host that measures with the right button itself (from one click
    // to the next) switches it off, so that the two never draw over each other.
    bool OwnMeasure = true;
    bool BufferDirty = true;

    TVShapeSelectedEvent OnShapeNumberSelected;
    TVWorldMouseMoveEvent OnWorldMouseMove;
    TVWorldMouseDownEvent OnWorldMouseDown;
    TVDrawBeginEvent OnDrawBegin;
    TVDrawBeginEvent OnDrawEnd;

    // The inherited events, raised before the control's own handling (client pixels).
    std::function<void(TVarnekCanvas* sender, int button, int shift, int x, int y)> OnMouseDown;
    std::function<void(TVarnekCanvas* sender, int shift, int x, int y)> OnMouseMove;
    std::function<void(TVarnekCanvas* sender, int button, int shift, int x, int y)> OnMouseUp;
    // The handler may change the key (0 swallows it).
    std::function<void(TVarnekCanvas* sender, int& key, int shift)> OnKeyDown;
    std::function<void(TVarnekCanvas* sender)> OnDblClick;

    // ---- mouse and keys: the tools, pan, zoom, selection by click and the measure line
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    // A wheel step at a client pixel: forward (delta > 0) zooms in by a tenth about it.
    void MouseWheel(int delta, int x, int y);
    // Del (46) deletes the selection when DeleteKeyEnabled; Esc (27) drops a drawing.
    void KeyDown(int& key, int shift);
    void DblClick();
    // Drops the drawing in progress without an event or a repaint.
    void CancelDrawing();
    const TDrawingState& DrawState() const { return m_state; }

    // ---- view
    void WorldToScreen(double x, double y, int& px, int& py) const;
    void ScreenToWorld(double px, double py, double& x, double& y) const;
    int WorldXToScreen(double x) const;
    int WorldYToScreen(double y) const;
    double ViewWidth() const { return WorldRight - WorldLeft; }
    double ViewHeight() const { return WorldTop - WorldBottom; }
    void ZoomExtents();
    void ZoomAt(double factor, double x, double y);
    void Pan(double dx, double dy);
    void CenterOn(double x, double y);
    // The box, widened about its centre to the client's aspect so that it shows whole.
    void SetWorldWindow(double left, double top, double right, double bottom);
    void Redraw();
    void Update();
    // The satellite-map tiles under the drawing (MapEnabled); switching repaints.
    void SetMapEnabled(bool enabled);
    bool GetMapEnabled() const { return MapEnabled; }
    // Adapts the world window to the client's size: to its aspect (ViewTransform::
    // AdaptToClient), or at the scale it had while a layout switch holds the scale.
    void Resize();
    // The host is switching its layout: the resizes this causes keep the scale (units per
    // pixel in each direction, about the centre) instead of following the new aspect, so
    // that switching back gives the map as it was. The hold ends once half a second
    // has passed without a resize since the call; every other resize follows the aspect.
    void HoldScaleWhileLayoutSettles();
    bool ScaleHeld() const { return m_scaleHold.enabled(); }
    // The world window and client size as a value.
    ViewTransform View() const;

    // Topmost visible shape within max(3, its width) pixels of the world point, -1 for none.
    int ShapeAt(double x, double y) const;

    // ---- route and outline selection (the selections invalidate without a rebuild)
    std::vector<TWorldPoint> GetRoutePoints() const;
    bool PointInPolygon(double x, double y, const std::vector<TPolyVertex>& polygon) const;
    void SelectShapesInPolygon(const std::vector<TPolyVertex>& polygon);
    void SelectLayerShapesInPolygon(const std::vector<TPolyVertex>& polygon, const std::vector<int>& layerIds);

    // ---- project file
    bool SaveProject(const QString& fileName);
    bool LoadProject(const QString& fileName, int mode);

    // ---- drawings of other programs
    // Imports a DXF drawing onto a layer of its own and zooms to the extents.
    bool LoadDXF(const QString& fileName);
    // Writes the visible shapes as a DXF release 12 drawing.
    bool SaveDXF(const QString& fileName) const;
    // Imports an XYZ grid onto the layer, coloured over zmin..zmax, and zooms to the extents.
    bool LoadXYZGrid(const QString& fileName, int layerId, double zmin, double zmax);
    // Id of the layer of the latest DXF import; -1 before the first.
    int GetDxfLayer() const { return DxfImports.DxfLayer; }
    // The layer and blocks of every DXF import, kept for the control's life.
    TDxfImports DxfImports;

    // ---- painting
    // Rebuilds the back buffer when it is dirty or of another size; returns it.
    const QImage& BackBuffer();
    // Paints the whole control (buffer, rubber band, overlays, scale bar) with the painter.
    void Paint(QPainter& painter);

    // The shape being drawn with the mouse; drawn while Active.
    TRubberBand RubberBand;
    // Overlays drawn in the order added, after the rubber band and before the scale bar.
    void AddOverlay(std::unique_ptr<CanvasOverlay> overlay);
    // Draws the map tiles into the back buffer after the background and before the grid;
    // the control's own tile layer (DrawMapTiles) unless the host replaces it.
    std::function<void(QPainter& painter, const ViewTransform& view)> MapTilePainter;

    // ---- satellite map (VarnekCanvasMap.cpp)
    // Empties the memory cache of tiles and repaints; the disk cache stays.
    void ClearTileCache();
    // The disk cache folder; empty (the default) is the per-user map cache.
    void SetMapCacheFolder(const QString& folder);
    // The texts that take the drawing's grid coordinates to WGS84; repaints.
    void SetMapProjection(const TMapProjection& projection);
    // The tile from memory, disk or the tile service; a null image when it cannot be had.
    QImage GetTile(int zoom, int x, int y);
    // The tiles under the view, placed about the vessel's first fix (program-wide values);
    // nothing while MapEnabled is false.
    void DrawMapTiles(QPainter& painter, const ViewTransform& view);
    TMapTileLayer& MapTiles() { return *m_mapTiles; }

protected:
    void DrawingChanged(Repaint how) override;
    void OverlaysChanged() override { update(); }
    QSize OverlayClientSize() const override { return size(); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // An update() of a drawing change waits for its paint: the changes after it ask for no
    // other (a file of many shapes would otherwise pay Qt's bookkeeping for every shape).
    bool m_paintScheduled = false;
    // The client size the world window was last set for.
    QSize m_windowSize;
    plat::Timer m_scaleHold;
    void SetView(const ViewTransform& view);
    GridSettings Grid() const;

    // Tools (VarnekCanvasTools.cpp).
    void EndDrawingByRightPress(const TWorldPoint& w);
    void LeftPress(int shift, const TWorldPoint& w, int x, int y);
    void ToolPress(const TWorldPoint& w, int x, int y);
    void StartDrawing(const TWorldPoint& w);
    void ResetFirstPoint();
    void PolylinePress(const TWorldPoint& w);
    void ArcPress(const TWorldPoint& w);
    void ZoomWindowPress(const TWorldPoint& w);
    void SyncRubberBand();

    TDrawingState m_state;
    QImage m_buffer;
    std::vector<std::unique_ptr<CanvasOverlay>> m_overlays;
    std::unique_ptr<TMapTileLayer> m_mapTiles;
};
