#include "canvas/PolygonSelection.h"
#include "canvas/VarnekCanvas.h"

#include <gtest/gtest.h>

namespace {

// The square 0..100 x 0..100.
const std::vector<TPolyVertex> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

std::vector<int> Selection(const TVDrawing& d)
{
    std::vector<int> out;
    for (const QVariant& v : d.GetSelectionArray().toList())
        out.push_back(v.toInt());
    return out;
}

} // namespace

TEST(PolygonSelection, PointInPolygonEvenOdd)
{
    // A U shape: the notch between the arms is outside.
    const std::vector<TPolyVertex> u = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {{5, 5, true}, {15, 5, true}, {15, 15, false}, {25, 15, true}, {35, 5, false}, {-1, 5, false},
                 {15, 25, false}};
    for (const Case& k : cases)
        EXPECT_EQ(PointInPolygon(k.x, k.y, u), k.inside) << k.x << "," << k.y;
    EXPECT_FALSE(PointInPolygon(0, 0, {}));
}

TEST(PolygonSelection, SelectShapesByTheirCharacteristicPoints)
{
    TVarnekCanvas c;
    const int user = c.AddLayer("User");
    const int in1 = c.AddPoint(50, 50, user);
    const int out1 = c.AddPoint(150, 50, user);
    const int line = c.AddLine(-50, 50, 50, 50, user);          // one end inside
    const int lineOut = c.AddLine(-50, -50, -10, 150, user);   // crosses but no end inside
    const int circle = c.AddCircle(90, 90, 500, user);         // centre inside, rim outside
    const int rect = c.AddRectangle(-100, -100, 200, 200, user); // only its centre inside
    const int ellipse = c.AddEllipse(60, 60, 300, 300, user);  // box centre (180, 180) outside
    const int text = c.AddText(user, "T", 10, 10, 0);
    const int arc = c.AddArc(-10, -10, 50, 50, 200, 200, user); // only the middle point inside
    const int poly = c.AddPolyline({{-20, -20}, {-10, -10}, {99, 99}}, user, false);
    const int sel = c.AddLayer("Varnek_SelectPoly");
    c.AddPolyline({{0, 0}, {100, 0}, {100, 100}}, sel, true); // the outline itself is never selected
    c.SelectShape(out1, false);

    c.BackBuffer();
    c.SelectShapesInPolygon(kSquare);
    EXPECT_EQ(Selection(c), (std::vector<int>{in1, line, circle, rect, text, arc, poly}));
    EXPECT_FALSE(c.GetShapeSelected(out1));
    EXPECT_FALSE(c.GetShapeSelected(lineOut));
    EXPECT_FALSE(c.GetShapeSelected(ellipse));
    EXPECT_FALSE(c.BufferDirty);

    // Two vertices: nothing selected, the old selection cleared all the same.
    c.SelectShapesInPolygon({{0, 0}, {100, 100}});
    EXPECT_EQ(c.SelectedCount(), 0);
    EXPECT_EQ(c.SelectionListCount(), 0);
}

TEST(PolygonSelection, SelectLayerShapesTestsBoxCentresOfOtherShapes)
{
    TVarnekCanvas c;
    const int a = c.AddLayer("track_fix");
    const int b = c.AddLayer("track_float");
    const int other = c.AddLayer("User");
    const int p = c.AddPoint(10, 10, a);
    const int circle = c.AddCircle(90, 90, 500, b);      // box centre (90, 90) inside
    const int arc = c.AddArc(-10, -10, 50, 50, 200, 200, a); // box centre (95, 95) inside
    const int ellipse = c.AddEllipse(60, 60, 300, 300, b); // box centre outside
    const int line = c.AddLine(-5, -5, 5, 5, b);
    c.AddPoint(20, 20, other);

    c.SelectLayerShapesInPolygon(kSquare, {a, b});
    EXPECT_EQ(Selection(c), (std::vector<int>{p, circle, arc, line}));
    EXPECT_FALSE(c.GetShapeSelected(ellipse));

    c.SelectLayerShapesInPolygon(kSquare, {});
    EXPECT_EQ(c.SelectionListCount(), 0);
}

TEST(PolygonSelection, RoutePointsPreferTheRouteLayers)
{
    TVarnekCanvas c;
    EXPECT_TRUE(c.GetRoutePoints().empty());
    const int user = c.AddLayer("User");
    c.AddPolyline({{1, 1}, {2, 2}}, user, false);
    c.AddPolyline({{3, 3}, {4, 4}, {5, 5}}, user, false);
    c.AddLine(0, 0, 9, 9, user);
    // Without a route layer the newest polyline anywhere.
    auto pts = c.GetRoutePoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0].X, 3);
    EXPECT_EQ(pts[2].Y, 5);

    const int route = c.AddLayer("Varnek_Route");
    c.AddPolyline({{10, 10}, {20, 25}}, route, false);
    c.AddPolyline({{7, 7}, {8, 8}}, user, false); // newer, on another layer
    pts = c.GetRoutePoints();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1].X, 20);
    EXPECT_EQ(pts[1].Y, 25);

    // A route layer without polylines gives nothing.
    c.DeleteLayerShapes(route);
    EXPECT_TRUE(c.GetRoutePoints().empty());
}
