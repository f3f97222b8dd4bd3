#pragma once
// The shapes of the map: polymorphic objects owned by the drawing, each able to draw itself
// for a world window, test a hit, keep its bounding box and be moved, scaled and rotated.
// All coordinates are world units (grid metres, X east, Y north).
#include "canvas/CanvasTypes.h"
#include "platform/Color.h"

#include <QString>
#include <vector>

class CanvasPainter;

class TVShape {
public:
    virtual ~TVShape() = default;

    // Draws onto the painter, where the window Left..Right x Bottom..Top fills
    // widthPx x heightPx pixels; nothing when the shape is hidden.
    virtual void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom,
                      int widthPx, int heightPx) = 0;
    // Whether the world point is on or near the shape (tolerance in world units).
    virtual bool HitTest(double x, double y, double tolerance) const = 0;
    virtual void UpdateBounds() = 0;
    virtual void Move(double dx, double dy) = 0;
    virtual void Scale(double sx, double sy, double cx, double cy) = 0;
    // Counter-clockwise by the angle in degrees about (cx, cy).
    virtual void Rotate(double angle, double cx, double cy) = 0;

    int32_t ShapeNumber = 0;
    int32_t Layer = 0;
    int32_t ShapeType = 0;
    TColor Color = clBlack;
    int32_t Width = 1;
    int32_t PenStyle = 0;
    TColor FillColor = clWhite;
    TColor FillColor2 = clWhite;
    TBrushStyle BrushStyle = bsClear;
    int32_t Tag = 0;
    bool Selected = false;
    bool Visible = true;
    int32_t Data = 0;
    QString Name;
    QString Label;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

protected:
    TVShape() = default;
    // Pen colour: red when selected.
    TColor PenColor() const { return Selected ? clRed : Color; }
};

class TVPoint : public TVShape {
public:
    TVPoint(double x, double y, int32_t layer);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    double X, Y, Z = 0;
    int32_t Extent = 3;
};

class TVLine : public TVShape {
public:
    TVLine(double x1, double y1, double x2, double y2, int32_t layer);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    double X1, Y1, X2, Y2, Z = 0;
};

class TVCircle : public TVShape {
public:
    TVCircle(double cx, double cy, double radius, int32_t layer);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    double CX, CY, Radius;
};

class TVRectangle : public TVShape {
public:
    // style 0 plain, 1 rounded corners; ShapeType is style + 1.
    TVRectangle(double x1, double y1, double x2, double y2, int32_t layer, int32_t style, double z);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    double X1, Y1, X2, Y2, Z;
    int32_t Style;
    double Radius = 10.0;
};

class TVEllipse : public TVShape {
public:
    TVEllipse(double x1, double y1, double x2, double y2, int32_t layer);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    double X1, Y1, X2, Y2;
};

class TVText : public TVShape {
public:
    TVText(double x, double y, const QString& text, int32_t styleIndex, int32_t layer);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    // The font size in points a text of this Size is drawn at: 10 for 0 or less, else the
    // whole points clamped to 4..72.
    static int DrawnPointSize(double size);
    // The angle in degrees a text of this Angle is drawn at: reduced modulo 360, then cut to
    // whole tenths (0 for an angle that is not a number).
    static double DrawnAngle(double angle);
    // The colour a text is drawn in: red when selected, black for a near-white colour.
    TColor DrawnColor() const;

    double X, Y;
    QString Text;
    int32_t StyleIndex;
    double Angle = 0;
    int32_t HAlign = 0; // 0 left, 1 centre, 2 right of the anchor
    int32_t VAlign = 0; // 0 top, 1 middle, 2 bottom
    double Size = 10.0;
    QString FontName = QStringLiteral("Arial");
    bool Bold = false;
    bool Italic = false;
};

class TVPolyline : public TVShape {
public:
    TVPolyline();
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    void AddVertex(double x, double y);
    // The coordinate, 0 for an index outside the list.
    double VertexX(int index) const;
    double VertexY(int index) const;
    // Ignored for an index outside the list.
    void SetVertex(int index, double x, double y);

    std::vector<TPolyVertex> Vertices;
    bool Closed = false;
};

class TVArc : public TVShape {
public:
    TVArc(double x1, double y1, double x2, double y2, double x3, double y3, int32_t layer);
    void Draw(CanvasPainter& canvas, double left, double right, double top, double bottom, int widthPx,
              int heightPx) override;
    bool HitTest(double x, double y, double tolerance) const override;
    void UpdateBounds() override;
    void Move(double dx, double dy) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(double angle, double cx, double cy) override;

    double X1, Y1, X2, Y2, X3, Y3;
};

// Distance from (x, y) to the segment (x1, y1)-(x2, y2); the foot is clamped to the
// segment, a segment of zero length measures to its first end.
double DistanceToSegment(double x, double y, double x1, double y1, double x2, double y2);
