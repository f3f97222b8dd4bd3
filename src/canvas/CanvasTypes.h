#pragma once
// Value types the map control shares with its callers.
#include <cstdint>

// The control's mouse tool.
enum TDrawTool : int32_t {
    dtNone = 0,
    dtSelect = -1,
    dtZoomWindow = -3,
    dtZoomDynamic = -4,
    dtRectangle = 1,
    dtLine = 3,
    dtEllipse = 4,
    dtPolyline = 5,
    dtPolygon = 6,
    dtSpline = 8,
    dtArc3P = 10,
    dtText = 11,
    dtPoint = 17,
    dtCircle = 19,
};

// A shape's type code, held in TVShape::ShapeType.
enum TShapeKind : int32_t {
    skRectangle = 1,
    skRoundRect = 2,
    skLine = 3,
    skPolyline = 5,
    skPolygon = 6,
    skSpline = 8,
    skArc3P = 10,
    skText = 11,
    skPoint = 17,
    skCircle = 19,
    skEllipse = 20,
};

// Brush styles as stored in shapes, layers and project files.
using TBrushStyle = uint8_t;
inline constexpr TBrushStyle bsSolid = 0;
inline constexpr TBrushStyle bsClear = 1;
inline constexpr TBrushStyle bsHorizontal = 2;
inline constexpr TBrushStyle bsVertical = 3;
inline constexpr TBrushStyle bsFDiagonal = 4;
inline constexpr TBrushStyle bsBDiagonal = 5;
inline constexpr TBrushStyle bsCross = 6;
inline constexpr TBrushStyle bsDiagCross = 7;

// A point in world units (grid metres, X east, Y north).
struct TWorldPoint {
    double X = 0;
    double Y = 0;
};

// A polyline vertex. Kept in double precision: single precision would move a grid
// northing of millions of metres by decimetres.
struct TPolyVertex {
    double X = 0;
    double Y = 0;
};

// A sounding on the map: position and depth.
struct TSoundingPoint {
    double X = 0;
    double Y = 0;
    double Depth = 0;
};
