#pragma once
// The drawing behind the map control: layers, shapes in drawing order, the selection, text
// styles and the world window. Free of widgets; the control derives from it and turns its
// change notices into repaints.
#include "canvas/CanvasTypes.h"
#include "canvas/Shapes.h"
#include "platform/Color.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

struct TVLayer {
    int32_t Id = 0;
    QString Name;
    bool Visible = true;
    bool Locked = false;
    int32_t Flags = 0;
    TColor Color = clBlack;
    int32_t Width = 1;
    int32_t PenStyle = 0;
    TColor FillColor = clWhite;
    TColor FillColor2 = clWhite;
    TBrushStyle BrushStyle = bsClear;
    int32_t Tag = 0;
};

struct TVTextStyle {
    QString FontName;
    int32_t Size = 10;
    bool Bold = false;
    bool Italic = false;
    int32_t Index = 0;
};

class TVDrawing {
public:
    // How a change must reach the screen: Invalidate repaints from the kept back buffer,
    // Dirty rebuilds it at the next paint, DirtyNow rebuilds and paints at once.
    enum class Repaint { Invalidate, Dirty, DirtyNow };

    TVDrawing();
    virtual ~TVDrawing();
    TVDrawing(const TVDrawing&) = delete;
    TVDrawing& operator=(const TVDrawing&) = delete;

    // World window and the fields the host writes directly.
    double WorldLeft = 0, WorldRight = 1000, WorldTop = 1000, WorldBottom = 0;
    int32_t CurrentLayer = 0;
    TColor ViewBackgroundColor = clWhite;

    // ---- layers
    int AddLayer(const QString& name);
    int LayerByName(const QString& name) const;
    void SetLayerFlags(int id, int value);
    int GetLayerFlags(int id) const;
    void SetLayerColor(int id, TColor value);
    TColor GetLayerColor(int id) const;
    void SetLayerWidth(int id, int value);
    int GetLayerWidth(int id) const;
    void SetLayerPenStyle(int id, int value);
    int GetLayerPenStyle(int id) const;
    void SetLayerFillColor(int id, TColor value);
    TColor GetLayerFillColor(int id) const;
    void SetLayerFillColor2(int id, TColor value);
    TColor GetLayerFillColor2(int id) const;
    void SetLayerBrushStyle(int id, TBrushStyle value);
    TBrushStyle GetLayerBrushStyle(int id) const;
    void SetLayerTag(int id, int value);
    int GetLayerTag(int id) const;
    void SetLayerVisible(int id, bool value);
    bool GetLayerVisible(int id) const;
    void MoveLayerShapes(int fromId, int toId, int mode);

    // ---- adding shapes (a layer id that no layer has means the layer "Default")
    int AddLine(double x1, double y1, double x2, double y2, int layer);
    int AddCircle(double cx, double cy, double radius, int layer);
    int AddRectangle(double x1, double y1, double x2, double y2, int layer);
    int AddEllipse(double x1, double y1, double x2, double y2, int layer);
    int AddArc(double x1, double y1, double x2, double y2, double x3, double y3, int layer);
    int AddPoint(double x, double y, int layer);
    int AddText(int layer, const QString& text, double x, double y, int styleIndex);
    // -1 with fewer than two points.
    int AddPolyline(const std::vector<TWorldPoint>& points, int layer, bool closed);

    // ---- deleting shapes
    // -1 deletes every shape and restarts the numbering at 1. The control repaints at once,
    // unless the caller draws the layer anew straight after and asks for the next paint
    // (Repaint::Dirty): one frame then shows both.
    void DeleteLayerShapes(int layerId, Repaint how = Repaint::DirtyNow);
    void DeleteLayerShapesByName(const QString& layerName);
    void DeleteShape(int number);
    void DeleteSelectedShapes();

    // ---- shape fields by number
    int GetShapeType(int number) const;
    int GetShapeLayer(int number) const;
    void SetShapeLayer(int number, int layer);
    int GetShapeWidth(int number) const;
    void SetShapeWidth(int number, int width);
    TColor GetShapeColor(int number) const;
    void SetShapeColor(int number, TColor color);
    int GetShapePenStyle(int number) const;
    void SetShapePenStyle(int number, int style);
    TColor GetShapeFillColor(int number) const;
    void SetShapeFillColor(int number, TColor color);
    TBrushStyle GetShapeBrushStyle(int number) const;
    void SetShapeBrushStyle(int number, TBrushStyle style);
    int GetShapeTag(int number) const;
    void SetShapeTag(int number, int tag);
    int GetShapeData(int number) const;
    void SetShapeData(int number, int data);
    QString GetShapeName(int number) const;
    void SetShapeName(int number, const QString& name);
    QString GetShapeLabel(int number) const;
    void SetShapeLabel(int number, const QString& label);
    bool GetShapeSelected(int number) const;
    int GetTextHAlign(int number) const;
    void SetTextHAlign(int number, int align);
    int GetTextVAlign(int number) const;
    void SetTextVAlign(int number, int align);
    int GetPointExtent(int number) const;
    void SetPointExtent(int number, int extent);

    // ---- geometry by number
    bool GetLineEnds(int number, double& x1, double& y1, double& x2, double& y2) const;
    bool GetPointXY(int number, double& x, double& y) const;
    // The text in the system's 8-bit code page.
    bool GetTextData(int number, double& x, double& y, std::string& text) const;
    int GetVertexCount(int number) const;
    double GetVertexX(int number, int index) const;
    double GetVertexY(int number, int index) const;
    void SetShapeVertex(int number, int index, double x, double y);
    void InsertShapeVertex(int number, int index, double x, double y);
    void DeleteShapeVertex(int number, int index);
    void MoveShape(int number, double dx, double dy);
    void ScaleShape(int number, double cx, double cy, double sx, double sy);
    void RotateShape(int number, double angle, double cx, double cy);
    void MirrorShape(int number, int axis, double cx, double cy);
    void MoveSelectedShapes(double dx, double dy);
    void ChangeShapeOrder(int number, int direction);
    std::vector<int> GetShapeNumbers() const;
    std::vector<int> GetLayerShapeNumbers(int layerId) const;
    // Topmost visible shape within max(3, its width) pixels of the world point, -1 for none.
    int ShapeAtScale(double x, double y, double unitsPerPixel) const;

    // ---- selection
    void SelectShape(int number, bool add);
    void UnselectShape(int number);
    void SelectLayerShapes(int layerId, bool add);
    void UnselectLayerShapes(int layerId);
    void SelectShapesOfLayers(const std::vector<int>& layerIds);
    void SelectAll();
    void UnselectAll();
    void ClearSelection();
    // Sets the flag of one of this drawing's shapes and appends its number to the list; no
    // repaint (the caller repaints).
    void AddToSelection(TVShape& shape);
    int SelectedCount() const;
    int SelectionListCount() const;
    // The selection list as a list of ints; an invalid variant when the list is empty.
    QVariant GetSelectionArray() const;

    // ---- text styles and background
    int AddTextStyle(const QString& spec);
    const std::vector<TVTextStyle>& TextStyles() const { return m_textStyles; }
    // Repaints at once unless the caller asks for the next paint (Repaint::Dirty).
    void SetBackgroundColor(TColor color, Repaint how = Repaint::DirtyNow);
    TColor ContrastColor(TColor color) const;

    // ---- access for painting and the file formats
    const std::vector<std::unique_ptr<TVShape>>& Shapes() const { return m_shapes; }
    const std::vector<TVLayer>& Layers() const { return m_layers; }
    TVLayer* FindLayer(int id);
    const TVLayer* FindLayer(int id) const;
    TVShape* FindShape(int number);
    const TVShape* FindShape(int number) const;
    int NextShapeNumber() const { return m_nextShapeNumber; }
    int NextLayerId() const { return m_nextLayerId; }
    // Gives the shape the next number and puts it on top; returns the number.
    int AppendShape(std::unique_ptr<TVShape> shape);
    // Gives out the next shape number for a shape that joins the list later (or never: the
    // number then stays unused).
    int TakeShapeNumber() { return m_nextShapeNumber++; }
    // Puts a shape that already has its number on top.
    void AppendNumberedShape(std::unique_ptr<TVShape> shape) { m_shapes.push_back(std::move(shape)); }
    // Discards every shape and layer, restarts ids and numbers and makes layer 0 "Default".
    void ResetDrawing();
    // Lets the host react to a change; the control repaints.
    void Changed(Repaint how) { DrawingChanged(how); }

protected:
    virtual void DrawingChanged(Repaint) {}

private:
    int LayerOrDefault(int layer);
    template <class Pred> void DeleteShapesIf(Pred pred);
    void ClearSelectionFlags();
    TVPolyline* FindPolyline(int number);
    const TVPolyline* FindPolyline(int number) const;

    std::vector<TVLayer> m_layers;
    std::vector<std::unique_ptr<TVShape>> m_shapes;
    std::vector<int> m_selection;
    std::vector<TVTextStyle> m_textStyles;
    int m_nextLayerId = 0;
    int m_nextShapeNumber = 1;
};
