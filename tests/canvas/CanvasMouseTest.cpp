/*
 * Drives TVarnekCanvas with Qt mouse, wheel and key events sent straight to the widget. It checks
 * drawing tools, zoom, pan, selection and measuring against a log of host callbacks and against
 * world coordinates. The Fixture maps one world unit to one pixel with y flipped, so a click at
 * (x, row) lands on world (x, 300 - row). Many checks read the application-wide override cursor,
 * which is a cross or move cursor while a tool or drag is active and falls back to the arrow
 * afterwards. Each Fixture cancels any drawing when destroyed, so a cursor or pending shape does
 * not carry into the next case.
 */
#include "canvas/PolygonSelection.h"
#include "canvas/VarnekCanvas.h"

#include <QCoreApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 400 x 300 canvas showing world 0..400 x 0..300: one unit per pixel, world y = 300 - row.
struct Fixture {
    TVarnekCanvas c;
    std::vector<std::string> log;

    Fixture()
    {
        c.resize(400, 300);
        // Arguments are left, top, right, bottom, as the WorldTop and WorldRight checks in the
        // zoom test show.
        c.SetWorldWindow(0, 300, 400, 0);
        // The logged button numbers are 1 for the left button and 2 for the right, as the expected
        // logs below show.
        c.OnMouseDown = [this](TVarnekCanvas*, int b, int, int, int) { log.push_back("MouseDown" + std::to_string(b)); };
        c.OnDblClick = [this](TVarnekCanvas*) { log.push_back("DblClick"); };
        c.OnWorldMouseDown = [this](TVarnekCanvas*, int16_t b, int16_t, int16_t, double, double) {
            log.push_back("WorldMouseDown" + std::to_string(b));
        };
        c.OnDrawBegin = [this](TVarnekCanvas*, int16_t t, double, double) { log.push_back("DrawBegin" + std::to_string(t)); };
        c.OnDrawEnd = [this](TVarnekCanvas*, int16_t t, double, double) { log.push_back("DrawEnd" + std::to_string(t)); };
        c.OnShapeNumberSelected = [this](TVarnekCanvas*, int16_t, int32_t n) { log.push_back("Selected" + std::to_string(n)); };
    }
    // CancelDrawing also resets the override cursor, which is shared by every Fixture in the
    // process.
    ~Fixture() { c.CancelDrawing(); }

    void send(QEvent::Type type, Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers mods = {})
    {
        // A release reports no buttons held, as a real one does; a press or double click reports
        // its own button as held.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(p), QPointF(c.mapToGlobal(p)), button, buttons, mods);
        QCoreApplication::sendEvent(&c, &e);
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        send(QEvent::MouseButtonPress, b, p, m);
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonRelease, b, p); }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        press(p, b, m);
        release(p, b);
    }
    void move(QPoint p, Qt::MouseButton held = Qt::NoButton)
    {
        // Moves report only the held buttons, which the middle-button pan and the dynamic zoom
        // read.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(c.mapToGlobal(p)), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&c, &e);
    }
    void key(int qtKey)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &e);
    }
    void wheel(QPoint p, int delta)
    {
        // The delta goes into angleDelta's y; 120 is one wheel notch.
        QWheelEvent e(QPointF(p), QPointF(c.mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&c, &e);
    }
    size_t shapeCount() const { return c.Shapes().size(); }
};

Qt::CursorShape ScreenCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // With no override cursor set, the default arrow is showing.
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

} // namespace

TEST(CanvasMouse, PolylineEndedByTheRightButton)
{
    Fixture f;
    f.c.ToolMode = dtPolyline;
    std::vector<TWorldPoint> routeAtEnd;
    f.c.OnDrawEnd = [&](TVarnekCanvas* sender, int16_t tool, double, double) {
        f.log.push_back("DrawEnd" + std::to_string(tool));
        routeAtEnd = sender->GetRoutePoints(); // the shape has joined the list already
    };
    // The first left click starts the polyline, and the begin event follows the generic press
    // events.
    f.click({100, 200});
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown1", "WorldMouseDown1", "DrawBegin5"}));
    EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
    f.click({200, 200});
    f.click({200, 200}); // the same point adds no vertex
    f.click({200, 100});
    EXPECT_EQ(f.shapeCount(), 0u); // still pending
    EXPECT_TRUE(f.c.RubberBand.Active);

    f.log.clear();
    // The right click ends the polyline without adding its own position. The route keeps the three
    // distinct vertices: pixel (100, 200) becomes world (100, 100), and pixel row 100 becomes
    // world y 200.
    f.click({300, 50}, Qt::RightButton);
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown2", "DrawEnd5"}));
    ASSERT_EQ(routeAtEnd.size(), 3u);
    EXPECT_EQ(routeAtEnd[0].X, 100);
    EXPECT_EQ(routeAtEnd[0].Y, 100);
    EXPECT_EQ(routeAtEnd[2].Y, 200);
    // KeepToolMode is off, so the tool falls back to dtNone and the measure line is not started.
    EXPECT_EQ(f.c.ToolMode, dtNone);
    EXPECT_FALSE(f.c.MeasureOn);
    EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
    EXPECT_FALSE(f.c.RubberBand.Active);
    const int number = f.c.Shapes().back()->ShapeNumber;

    // The next left press on the polyline is swallowed; the one after selects it.
    f.log.clear();
    f.click({150, 200});
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown1", "WorldMouseDown1"}));
    EXPECT_EQ(f.c.SelectedCount(), 0);
    f.click({150, 200});
    EXPECT_EQ(f.log.back(), "Selected" + std::to_string(number));
    EXPECT_TRUE(f.c.GetShapeSelected(number));
}

TEST(CanvasMouse, OneVertexPolylineIsDiscardedAndItsNumberStaysUnused)
{
    Fixture f;
    f.c.ToolMode = dtPolygon;
    f.c.KeepToolMode = true;
    f.click({100, 100});
    // A right click after only one vertex raises the end event but keeps no shape, and
    // KeepToolMode leaves dtPolygon selected.
    f.click({100, 100}, Qt::RightButton);
    EXPECT_EQ(f.shapeCount(), 0u);
    EXPECT_EQ(f.log.back(), "DrawEnd6");
    EXPECT_EQ(f.c.ToolMode, dtPolygon);
    // AddPoint gets number 2, so the discarded polygon still used up number 1.
    EXPECT_EQ(f.c.AddPoint(1, 1, 0), 2);
}

TEST(CanvasMouse, ShapeChainsOfTheTwoPointTools)
{
    struct Case {
        int tool;
        std::vector<QPoint> clicks;
        std::vector<int> types; // shapes made, in order
    } cases[] = {
        {dtRectangle, {{10, 10}, {50, 60}, {70, 70}, {90, 80}}, {skRectangle, skRectangle}},
        {dtRectangle, {{10, 10}, {10, 10}, {20, 20}, {30, 20}}, {skRectangle}}, // same point: waits anew
        {dtRectangle, {{10, 10}, {10, 60}}, {skRectangle}},                      // differs in y only
        {dtEllipse, {{10, 10}, {10, 60}, {20, 20}, {40, 50}}, {skEllipse}},      // needs both x and y
        {dtCircle, {{100, 100}, {100, 100}, {100, 100}, {130, 140}}, {skCircle}},
        {dtLine, {{10, 10}, {20, 20}, {20, 20}, {40, 10}}, {skLine, skLine}},   // a chain of lines
        {dtArc3P, {{10, 10}, {50, 50}, {90, 10}, {100, 100}, {120, 120}, {140, 100}}, {skArc3P, skArc3P}},
    };
    // Clicks pair into shapes (three per shape for dtArc3P). A second click on the first point
    // makes no shape, and so does a second click that shares a coordinate for an ellipse; the tool
    // then waits for a new first point. A rectangle only needs one coordinate to differ. Lines
    // chain, each end starting the next line.
    for (const Case& k : cases) {
        Fixture f;
        f.c.ToolMode = k.tool;
        for (const QPoint& p : k.clicks)
            f.click(p);
        std::vector<int> types;
        for (const auto& s : f.c.Shapes())
            types.push_back(s->ShapeType);
        EXPECT_EQ(types, k.types) << "tool " << k.tool;
        // After each shape the tool stays selected and drawing, without KeepToolMode.
        EXPECT_TRUE(f.c.DrawState().Drawing) << "tool " << k.tool;
        EXPECT_EQ(f.c.ToolMode, k.tool);
    }
    // The circle's radius is the distance of the second click (30, 40 pixels away).
    Fixture f;
    f.c.ToolMode = dtCircle;
    f.click({100, 100});
    f.click({130, 140});
    ASSERT_EQ(f.shapeCount(), 1u);
    // With offsets of 30 and 40 pixels the radius is sqrt(30² + 40²) = 50.
    EXPECT_DOUBLE_EQ(static_cast<const TVCircle&>(*f.c.Shapes()[0]).Radius, 50);
    // Each first point of a chain raises the begin event again.
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "DrawBegin19"), 1);
    // After the circle this click is a new first point.
    f.click({10, 10});
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "DrawBegin19"), 2);
}

TEST(CanvasMouse, PointPlacedInOnePress)
{
    for (bool keep : {false, true}) {
        Fixture f;
        f.c.ToolMode = dtPoint;
        f.c.KeepToolMode = keep;
        // Pixel (40, 260) is world (40, 300 - 260) = (40, 40).
        f.click({40, 260});
        ASSERT_EQ(f.shapeCount(), 1u);
        double x = 0, y = 0;
        EXPECT_TRUE(f.c.GetPointXY(f.c.Shapes()[0]->ShapeNumber, x, y));
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 40);
        EXPECT_EQ(f.log.back(), "DrawEnd17");
        EXPECT_EQ(f.c.ToolMode, keep ? dtPoint : dtNone);
        EXPECT_FALSE(f.c.DrawState().Drawing);
    }
}

TEST(CanvasMouse, ZoomWindow)
{
    Fixture f;
    f.c.ToolMode = dtZoomWindow;
    f.click({100, 100});
    EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown1", "WorldMouseDown1"})); // no begin event
    f.click({200, 150});
    // A box 100 x 50 wider than the client's 4:3 keeps its width about its centre (150, 175).
    EXPECT_DOUBLE_EQ(f.c.WorldLeft, 100);
    EXPECT_DOUBLE_EQ(f.c.WorldRight, 200);
    // The client is 4:3, so a width of 100 needs a height of 75. Rows 100 and 150 are world y 200
    // and 150, whose centre is 175, so the height spans 175 ± 37.5.
    EXPECT_DOUBLE_EQ(f.c.WorldTop, 175 + 37.5);
    EXPECT_DOUBLE_EQ(f.c.WorldBottom, 175 - 37.5);
    EXPECT_EQ(f.c.ToolMode, dtNone);
    EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);

    // A box 0.0005 units high changes nothing, and still leaves the tool.
    f.c.SetWorldWindow(0, 0.15, 0.2, 0); // 0.0005 units per pixel
    f.c.ToolMode = dtZoomWindow;
    f.click({100, 100});
    // A box one pixel high is 0.0005 units tall here.
    f.click({300, 101});
    EXPECT_DOUBLE_EQ(f.c.WorldRight, 0.2);
    EXPECT_DOUBLE_EQ(f.c.WorldTop, 0.15);
    EXPECT_EQ(f.c.ToolMode, dtNone);
    // Leaving the tool also forgets the stored first corner.
    EXPECT_FALSE(f.c.DrawState().HasFirstPoint);
}

TEST(CanvasMouse, WheelZoomsAboutThePointUnderTheMouse)
{
    struct Case {
        int delta;
        double widthFactor;
    } cases[] = {{120, 0.9}, {-120, 1.1}, {15, 0.9}};
    for (const Case& k : cases) {
        Fixture f;
        double bx = 0, by = 0;
        f.c.ScreenToWorld(100, 50, bx, by);
        f.wheel({100, 50}, k.delta);
        double ax = 0, ay = 0;
        f.c.ScreenToWorld(100, 50, ax, ay);
        // The world point under the mouse stays under it.
        EXPECT_NEAR(ax, bx, 1e-9) << k.delta;
        EXPECT_NEAR(ay, by, 1e-9) << k.delta;
        EXPECT_NEAR(f.c.ViewWidth(), 400 * k.widthFactor, 1e-9) << k.delta;
    }
}

TEST(CanvasMouse, MiddleDragPansPastTwoPixels)
{
    struct Case {
        int dx;
        bool pans;
    } cases[] = {{2, false}, {-2, false}, {3, true}, {-3, true}};
    for (const Case& k : cases) {
        Fixture f;
        f.press({200, 150}, Qt::MiddleButton);
        EXPECT_EQ(ScreenCursor(), Qt::SizeAllCursor);
        f.move({200 + k.dx, 150}, Qt::MiddleButton);
        // Panning moves the world with the mouse: the left edge goes the other way.
        EXPECT_DOUBLE_EQ(f.c.WorldLeft, k.pans ? -k.dx : 0) << k.dx;
        f.release({200 + k.dx, 150}, Qt::MiddleButton);
        EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
        EXPECT_FALSE(f.c.DrawState().Panning);
    }
}

TEST(CanvasMouse, DynamicZoomFollowsVerticalDrag)
{
    Fixture f;
    f.c.ToolMode = dtZoomDynamic;
    f.press({200, 150});
    f.move({200, 147}); // 3 pixels: nothing
    EXPECT_DOUBLE_EQ(f.c.ViewWidth(), 400);
    f.move({200, 140}); // 10 pixels up: zoom in by 10%
    EXPECT_NEAR(f.c.ViewWidth(), 360, 1e-9);
    f.release({200, 140});
    EXPECT_FALSE(f.c.DrawState().ZoomDragging);
    // Once the button is released, moves no longer zoom.
    f.move({200, 100});
    EXPECT_NEAR(f.c.ViewWidth(), 360, 1e-9);
}

TEST(CanvasMouse, ClickSelectionWithShift)
{
    Fixture f;
    const int a = f.c.AddLine(50, 250, 150, 250, 0);  // row 50
    const int b = f.c.AddLine(50, 150, 150, 150, 0);  // row 150
    // Line a lies on row 50, so this plain click selects it alone.
    f.click({100, 50});
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown1", "WorldMouseDown1", "Selected" + std::to_string(a)}));
    f.click({100, 150}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(f.c.GetShapeSelected(a));
    EXPECT_TRUE(f.c.GetShapeSelected(b));
    f.click({100, 152}, Qt::LeftButton, Qt::ControlModifier); // ctrl adds as well (b again)
    // The selection list gains one entry per adding click, so b counts twice.
    EXPECT_EQ(f.c.SelectionListCount(), 3);
    // A plain click on empty space clears both the selection and its list.
    f.click({300, 280});
    EXPECT_EQ(f.c.SelectedCount(), 0);
    EXPECT_EQ(f.c.SelectionListCount(), 0);
}

TEST(CanvasMouse, EscapeDropsTheDrawingWithoutAnEvent)
{
    Fixture f;
    f.c.ToolMode = dtPolyline;
    f.click({10, 10});
    f.click({50, 50});
    f.log.clear();
    // Escape drops the pending polyline without raising any callback.
    f.key(Qt::Key_Escape);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.shapeCount(), 0u);
    EXPECT_FALSE(f.c.DrawState().Drawing);
    EXPECT_FALSE(f.c.RubberBand.Active);
    // The tool stays selected, ready for a new shape.
    EXPECT_EQ(f.c.ToolMode, dtPolyline);
    EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
    f.click({70, 70}); // starts a new shape
    EXPECT_EQ(f.log.back(), "DrawBegin5");
}

TEST(CanvasMouse, DeleteKeyOnlyWhenEnabled)
{
    Fixture f;
    const int a = f.c.AddLine(0, 0, 10, 10, 0);
    f.c.SelectShape(a, false);
    // Delete is ignored while DeleteKeyEnabled is false.
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.shapeCount(), 1u);
    f.c.DeleteKeyEnabled = true;
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.shapeCount(), 0u);
    // Deleting also empties the selection list.
    EXPECT_EQ(f.c.SelectionListCount(), 0);
}

TEST(CanvasMouse, RightPressMeasuresWithoutMovingTheLastPress)
{
    Fixture f;
    std::vector<double> magnitudes;
    f.c.OnWorldMouseMove = [&](TVarnekCanvas*, int16_t, double, double, double m, double) { magnitudes.push_back(m); };
    f.click({100, 100});                 // last press at world (100, 200)
    f.press({200, 200}, Qt::RightButton); // world (200, 100)
    // With OwnMeasure on, a right press begins the canvas's own measure at world (200, 100).
    EXPECT_TRUE(f.c.MeasureOn);
    f.move({200, 100});                  // world (200, 200): 100 north of the measure start
    EXPECT_DOUBLE_EQ(f.c.MeasureDistance, 100);
    // Bearing 0 points north; the move to world (300, 100) below is due east, which gives 90.
    EXPECT_DOUBLE_EQ(f.c.MeasureBearing, 0);
    EXPECT_DOUBLE_EQ(magnitudes.back(), 100); // from the left press, not the right one
    f.move({300, 200});
    EXPECT_DOUBLE_EQ(f.c.MeasureBearing, 90);
    f.release({300, 200}, Qt::RightButton);
    EXPECT_FALSE(f.c.MeasureOn);
}

// A host that measures with the right button itself: the control neither begins,
// updates nor ends a measure line of its own, and still raises the world events.
TEST(CanvasMouse, WithoutItsOwnMeasureTheRightButtonLeavesTheLineToTheHost)
{
    Fixture f;
    f.c.OwnMeasure = false;
    int moves = 0;
    f.c.OnWorldMouseMove = [&](TVarnekCanvas*, int16_t, double, double, double, double) { ++moves; };
    f.press({200, 200}, Qt::RightButton);
    EXPECT_FALSE(f.c.MeasureOn);
    // The world press event is still raised for the host.
    EXPECT_EQ(f.log.back(), "WorldMouseDown2");
    // The host's line, begun by the host, is neither moved nor ended by the control.
    f.c.BeginMeasure(200, 100);
    f.move({300, 200});
    // One move raises one world move event.
    EXPECT_EQ(moves, 1);
    // The host's line keeps the end it was begun with.
    EXPECT_EQ(f.c.MeasureEnd.X, 200);
    EXPECT_EQ(f.c.MeasureEnd.Y, 100);
    f.release({300, 200}, Qt::RightButton);
    // The right release leaves the host's line on.
    EXPECT_TRUE(f.c.MeasureOn);
}

TEST(CanvasMouse, DoubleClickRunsTheDoubleClickThenThePress)
{
    Fixture f;
    f.click({10, 10});
    f.log.clear();
    // A double click raises DblClick first and is then handled as a press.
    f.send(QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10});
    EXPECT_EQ(f.log, (std::vector<std::string>{"DblClick", "MouseDown1", "WorldMouseDown1"}));
}

TEST(CanvasMouse, CancelDrawingDropsEverythingQuietly)
{
    Fixture f;
    f.c.ToolMode = dtLine;
    f.click({10, 10});
    f.click({20, 20}, Qt::RightButton); // ends: the next left press would be swallowed
    // Changing the tool alone does not clear the swallowed press; CancelDrawing does.
    f.c.ToolMode = dtSpline;
    f.c.CancelDrawing();
    f.log.clear();
    f.click({30, 30});
    EXPECT_EQ(f.log.back(), "DrawBegin8"); // not swallowed
    f.c.CancelDrawing();
    EXPECT_FALSE(f.c.DrawState().Drawing);
    // No half-built shape is left behind.
    EXPECT_EQ(f.c.DrawState().PendingShape, nullptr);
    EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
}
