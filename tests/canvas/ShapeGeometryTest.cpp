/*
 * Checks TV shapes as data without painting: the defaults a constructor sets, the MinX..MaxY
 * bounds each kind derives from its geometry, HitTest with its tolerance per kind, and Move, Scale
 * and Rotate with the bounds that follow them. Polylines are built through AddVertex, which keeps
 * their bounds current as vertices arrive. expectBox compares all four bound fields at once.
 */
#include "canvas/Shapes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct Box {
    double minX, minY, maxX, maxY;
};

// Compares the four bound fields to within 1e-9, loose enough for the rounding of a trigonometric
// rotation.
void expectBox(const TVShape& s, Box b, const char* what)
{
    EXPECT_NEAR(s.MinX, b.minX, 1e-9) << what;
    EXPECT_NEAR(s.MinY, b.minY, 1e-9) << what;
    EXPECT_NEAR(s.MaxX, b.maxX, 1e-9) << what;
    EXPECT_NEAR(s.MaxY, b.maxY, 1e-9) << what;
}

std::unique_ptr<TVPolyline> polyline(std::initializer_list<TPolyVertex> pts)
{
    auto p = std::make_unique<TVPolyline>();
    for (const TPolyVertex& v : pts)
        p->AddVertex(v.X, v.Y);
    return p;
}

} // namespace

TEST(ShapeGeometry, NewShapesStartWithTheirDefaults)
{
    // The third argument is the layer; width 1, black on white, clear brush, visible, unselected
    // and Extent 3 are what a new point starts with.
    TVPoint p(1, 2, 3);
    EXPECT_EQ(p.ShapeType, skPoint);
    EXPECT_EQ(p.Layer, 3);
    EXPECT_EQ(p.Width, 1);
    EXPECT_EQ(p.Color, clBlack);
    EXPECT_EQ(p.FillColor, clWhite);
    EXPECT_EQ(p.BrushStyle, bsClear);
    EXPECT_TRUE(p.Visible);
    EXPECT_FALSE(p.Selected);
    EXPECT_EQ(p.Extent, 3);
    // The sixth argument 1 makes a rounded rectangle with radius 10, and the last argument sets Z.
    TVRectangle rounded(0, 0, 1, 1, 0, 1, 7.5);
    EXPECT_EQ(rounded.ShapeType, skRoundRect);
    EXPECT_EQ(rounded.Radius, 10.0);
    EXPECT_EQ(rounded.Z, 7.5);
    TVText t(0, 0, "abc", 2, 0);
    EXPECT_EQ(t.Label, "abc");
    EXPECT_EQ(t.FontName, "Arial");
    EXPECT_EQ(t.Size, 10.0);
    TVArc a(0, 0, 1, 1, 2, 0, 0);
    EXPECT_EQ(a.ShapeType, skArc3P);
}

TEST(ShapeGeometry, BoundsFollowTheGeometry)
{
    TVPoint p(10, 20, 0);
    // A point's box reaches its Extent of 3 on every side.
    expectBox(p, {7, 17, 13, 23}, "point");
    TVLine l(5, 9, -1, 2, 0);
    expectBox(l, {-1, 2, 5, 9}, "line");
    TVCircle c(1, 1, 4, 0);
    expectBox(c, {-3, -3, 5, 5}, "circle");
    TVEllipse e(4, 0, 0, 2, 0);
    expectBox(e, {0, 0, 4, 2}, "ellipse");
    TVText t(100, 200, "abcd", 0, 0);
    // Text bounds reach Size above and below the anchor, and horizontally from X - Size to X + 0.6
    // x Size per character + Size: here 100 + 24 + 10 = 134 for four letters.
    expectBox(t, {90, 190, 100 + 0.6 * 10 * 4 + 10, 210}, "text");
    TVArc a(0, 5, 3, -2, 6, 1, 0);
    expectBox(a, {0, -2, 6, 5}, "arc");
    // An empty polyline has no vertices to measure, so UpdateBounds leaves the old bounds as they
    // were.
    TVPolyline empty;
    empty.MinX = 42;
    empty.UpdateBounds();
    EXPECT_EQ(empty.MinX, 42);
    auto pl = polyline({{1, 1}, {-2, 5}, {3, 0}});
    expectBox(*pl, {-2, 0, 3, 5}, "polyline");
}

TEST(ShapeGeometry, HitTestsByKind)
{
    TVPoint point(0, 0, 0);
    TVLine line(0, 0, 10, 0, 0);
    TVLine zeroLine(5, 5, 5, 5, 0);
    TVCircle circle(0, 0, 10, 0);
    TVCircle tinyCircle(0, 0, 0.5, 0);
    TVRectangle rect(0, 0, 10, 5, 0, 0, 0);
    TVEllipse ellipse(-10, -5, 10, 5, 0);
    TVEllipse flatEllipse(3, 0, 3, 8, 0);
    TVText text(0, 0, "abcde", 0, 0);
    TVArc arc(0, 0, 5, 10, 10, 0, 0);
    auto poly = polyline({{0, 0}, {0, 0}, {10, 0}, {10, 10}});
    auto closed = polyline({{0, 0}, {10, 0}, {10, 10}});
    closed->Closed = true;
    auto single = polyline({{0, 0}});

    // Tolerance t is inclusive: the point hits at distance exactly 1 and misses at about 1.006.
    // Lines measure to the nearest point of the segment, so beyond an end the distance is taken to
    // that end. Circles and ellipses hit only near their rim; rectangles hit anywhere inside their
    // box grown by t, and arcs inside their three points' box grown by t. A zero-width ellipse
    // never hits, polylines test only their listed segments and not the closing edge through (5,
    // 5), and one vertex never hits.
    const struct {
        const TVShape* shape;
        double x, y, t;
        bool hit;
        const char* what;
    } cases[] = {
        {&point, 0.6, 0.8, 1.0, true, "point at distance 1"},
        {&point, 0.61, 0.8, 1.0, false, "point just beyond"},
        {&line, 5, 0.9, 1, true, "line middle"},
        {&line, 11.5, 0, 1, false, "beyond the end: foot clamped"},
        {&line, 10.6, 0.8, 1, true, "near the end"},
        {&zeroLine, 5.6, 5.8, 1, true, "zero line measures to its end"},
        {&circle, 10.5, 0, 1, true, "circle rim"},
        {&circle, 0, 0, 1, false, "circle centre"},
        {&tinyCircle, 0, 0, 1, true, "centre within tolerance of the rim"},
        {&rect, 5, 2, 0.1, true, "rectangle inside"},
        {&rect, 10.5, 5.5, 0.5, true, "rectangle grown by t"},
        {&rect, 10.6, 2, 0.5, false, "rectangle outside"},
        {&ellipse, 10, 0, 0.1, true, "ellipse rim"},
        {&ellipse, 0, 0, 0.1, false, "ellipse centre"},
        {&flatEllipse, 3, 4, 100, false, "flat ellipse never hits"},
        {&text, 0, 0, 1, true, "text anchor"},
        {&text, 0.8 * 5 + 2, -3, 1, true, "text far corner"},
        {&text, 6.1, 0, 1, false, "text right of its extent"},
        {&text, 1, 1.1, 1, false, "text above its extent"},
        {&arc, 11, 11, 1, true, "arc box grown"},
        {&arc, 5, 5, 0.1, true, "arc inside the box"},
        {&arc, 12, 5, 1, false, "arc outside"},
        {poly.get(), 10.5, 5, 1, true, "polyline second segment"},
        {poly.get(), 5, 5, 1, false, "polyline between segments"},
        {closed.get(), 5, 5, 0.5, false, "closing edge not tested"},
        {single.get(), 0, 0, 10, false, "one vertex never hits"},
    };
    // The text cases bound its hit box: x 6 hits and 6.1 misses at tolerance 1, and y 1.1 above
    // the anchor misses, while y -3 below it still hits.
    for (const auto& k : cases)
        EXPECT_EQ(k.shape->HitTest(k.x, k.y, k.t), k.hit) << k.what;
}

TEST(ShapeGeometry, MoveScaleRotate)
{
    TVLine line(1, 0, 2, 0, 0);
    // Rotate turns counter-clockwise, in degrees, about the given centre: at 90 degrees (1, 0)
    // goes to (0, 1).
    line.Rotate(90, 0, 0);
    EXPECT_NEAR(line.X1, 0, 1e-12);
    EXPECT_NEAR(line.Y1, 1, 1e-12);
    EXPECT_NEAR(line.X2, 0, 1e-12);
    EXPECT_NEAR(line.Y2, 2, 1e-12);
    expectBox(line, {0, 1, 0, 2}, "rotated line");
    line.Move(10, -1);
    expectBox(line, {10, 0, 10, 1}, "moved line");

    TVCircle circle(10, 10, 2, 0);
    // Scale moves the centre by each factor but grows the radius by their mean, (2 + 4) / 2 = 3,
    // so 2 becomes 6.
    circle.Scale(2, 4, 0, 0);
    EXPECT_EQ(circle.CX, 20);
    EXPECT_EQ(circle.CY, 40);
    EXPECT_EQ(circle.Radius, 6);
    // Half a turn about (10, 20) takes (20, 40) to (0, 0).
    circle.Rotate(180, 10, 20);
    EXPECT_NEAR(circle.CX, 0, 1e-12);
    EXPECT_NEAR(circle.CY, 0, 1e-12);

    TVRectangle rect(0, 0, 10, 5, 0, 0, 0);
    // Rotating a rectangle leaves its corners where they were; mirroring with -1 still yields
    // ordered bounds, -10 to 0.
    rect.Rotate(90, 3, 3);
    EXPECT_EQ(rect.X1, 0);
    EXPECT_EQ(rect.Y2, 5);
    rect.Scale(-1, 1, 0, 0);
    expectBox(rect, {-10, 0, 0, 5}, "mirrored rectangle");

    TVText text(5, 5, "ab", 0, 0);
    text.Size = 12;
    // Text keeps its anchor under Rotate and adds up the angles, 30 + 15 = 45; Scale moves the
    // anchor but keeps the point size.
    text.Rotate(30, 0, 0);
    text.Rotate(15, 0, 0);
    EXPECT_EQ(text.X, 5);
    EXPECT_EQ(text.Angle, 45);
    text.Scale(2, 2, 0, 0);
    EXPECT_EQ(text.X, 10);
    EXPECT_EQ(text.Size, 12);

    TVPoint point(2, 0, 0);
    // Scaling a point moves it but leaves Extent at 3.
    point.Scale(3, 3, 0, 0);
    EXPECT_EQ(point.X, 6);
    EXPECT_EQ(point.Extent, 3);

    TVArc arc(0, 0, 1, 1, 2, 0, 0);
    // A quarter turn clockwise takes (2, 0) to (0, -2), and the bounds follow.
    arc.Rotate(-90, 0, 0);
    EXPECT_NEAR(arc.X3, 0, 1e-12);
    EXPECT_NEAR(arc.Y3, -2, 1e-12);
    expectBox(arc, {0, -2, 1, 0}, "rotated arc");
}

TEST(ShapeGeometry, PolylineVerticesKeepFullPrecision)
{
    // Coordinates in the millions keep their hundredths exactly, which these exact equalities
    // need.
    auto p = polyline({{500123.45, 4512345.67}, {500124.01, 4512346.03}});
    EXPECT_EQ(p->VertexY(0), 4512345.67);
    EXPECT_EQ(p->VertexX(1), 500124.01);
    p->Move(0.01, -0.01);
    EXPECT_NEAR(p->VertexY(0), 4512345.66, 1e-8);
    // Out-of-range indices read as 0.
    for (int bad : {-1, 2, 100}) {
        EXPECT_EQ(p->VertexX(bad), 0);
        EXPECT_EQ(p->VertexY(bad), 0);
    }
    // SetVertex ignores an index outside the list and never appends; an in-range change refreshes
    // the bounds.
    p->SetVertex(5, 1, 1);
    p->SetVertex(-1, 1, 1);
    EXPECT_EQ(p->Vertices.size(), 2u);
    p->SetVertex(1, 600000, 4600000.125);
    EXPECT_EQ(p->MaxY, 4600000.125);
    EXPECT_EQ(p->MaxX, 600000);
}
