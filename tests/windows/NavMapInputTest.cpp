// The main window's map interaction: zoom, the measure line, the clicked point,
// the drawing tools, clearing tracks and shapes, following, polygon selection
// and deletion, drawing, the keys and the double click on the info box.
#include "NavTestSupport.h"

#include "devices/VarnekSerialGPS.h"
#include "platform/Format.h"
#include "platform/Timer.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"

#include <QAction>
#include <functional>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

using namespace navtest;

namespace {

// Fixture over the started main window. `map` is only set in SetUp, so every helper below needs
// SetUp to have run first.
struct NavMap : NavWindow {
    TVarnekCanvas* map = nullptr;

    // Starts the window and hides the offsets and joystick windows so they do not cover the map.
    // It then fixes the window at 1000 by 700 and asks for a world window of 0 to 1000 across and
    // 1000 down to 0 up.
    void SetUp() override
    {
        NavWindow::SetUp();
        start();
        Offsets->hide();
        fJoystick->hide();
        nav->resize(1000, 700);
        nav->activateWindow();
        // Lets the resize and the activation take effect before the canvas is read and given the
        // focus.
        QApplication::processEvents();
        map = nav->fcad;
        map->setFocus();
        map->SetWorldWindow(0, 1000, 1000, 0);
    }

    // Converts a world point to canvas pixels with the canvas's own transform, so the tests follow
    // whatever world window is current at the time of the call.
    QPoint pixel(double x, double y) const
    {
        int px = 0, py = 0;
        map->WorldToScreen(x, y, px, py);
        return {px, py};
    }
    // The buttons held are the pressed button, except on a release, when no button is held any
    // more. The event goes straight to the canvas and is handled before sendEvent returns, so each
    // assert after it sees the result.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint p)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(p), QPointF(map->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(map, &e);
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, b, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, b, p); }
    // A press and a release at the same pixel, with no move between them.
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        press(p, b);
        release(p, b);
    }
    // A move with no button held, as when the mouse hovers over the canvas.
    void move(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(map->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(map, &e);
    }
    // A key as the window system delivers it: menu shortcuts first, then the
    // control with the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // When no widget has the focus, the key goes to the main window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : nav.get();
        QTest::keyClick(target, k, mods);
    }
    // A polygon through the world points, closed by the right button.
    void drawPolygon(const std::vector<TWorldPoint>& corners)
    {
        for (const TWorldPoint& c : corners)
            click(pixel(c.X, c.Y));
        click(pixel(corners.back().X, corners.back().Y), Qt::RightButton);
    }
    // Counts the shapes on the layer with this name.
    int count(const char* layer) const { return shapesOn(map, layer); }

    // World units per pixel across and up, and the centre of the world window.
    struct MapView {
        double acrossPerPixel, upPerPixel, centreX, centreY;
    };
    // Units per pixel are the world extent divided by the canvas size in pixels. For example, a
    // view 1000 units wide on an 800 pixel canvas gives 1.25 units per pixel.
    MapView view() const
    {
        return {map->ViewWidth() / map->width(), map->ViewHeight() / map->height(),
                (map->WorldLeft + map->WorldRight) / 2, (map->WorldBottom + map->WorldTop) / 2};
    }
    // The events of a layout switch handled, and the map back to its everyday resizes.
    bool settled()
    {
        QApplication::processEvents();
        return QTest::qWaitFor([this] { return !map->ScaleHeld(); });
    }
};

} // namespace

// ---- zoom

TEST_F(NavMap, ZoomInAndOutAboutTheCentreOfTheWorldWindow)
{
    // A zoom command and the left and right edges the world window must have after it.
    struct Case {
        std::function<void()> command;
        double left, right;
    };
    // From the width 1000 about centre 500, zooming in leaves 800 units (100 to 900) and zooming
    // out 1200 units (-100 to 1100). Both the buttons and the menu items take the same step.
    const Case cases[] = {
        {[&] { nav->Zoomin->Click(); }, 100, 900},
        {[&] { nav->In1->trigger(); }, 100, 900},
        {[&] { nav->Zoomout->Click(); }, -100, 1100},
        {[&] { nav->Out1->trigger(); }, -100, 1100},
    };
    for (const Case& c : cases) {
        // A window one unit tall is wider than the canvas's aspect, so the height is widened about
        // the vertical centre while the 0 to 1000 width is kept, as the two asserts check.
        map->SetWorldWindow(0, 1, 1000, 0); // wider than the map: the width is kept
        ASSERT_DOUBLE_EQ(map->WorldLeft, 0);
        ASSERT_DOUBLE_EQ(map->WorldRight, 1000);
        // The vertical centre before the zoom, which the zoom must keep.
        const double cy = (map->WorldTop + map->WorldBottom) / 2;
        c.command();
        EXPECT_NEAR(map->WorldLeft, c.left, 1e-9);
        EXPECT_NEAR(map->WorldRight, c.right, 1e-9);
        EXPECT_NEAR((map->WorldTop + map->WorldBottom) / 2, cy, 1e-9);
    }
}

// ---- measure line and clicked point

TEST_F(NavMap, AMeasureTowardsEastSouthAndWest)
{
    struct Case {
        const char* towards;
        QPoint step;
        double bearing;
    };
    // Steps of 120 pixels in each screen direction. Screen y grows downward, so +y is south, and
    // the bearings count clockwise from north.
    const Case cases[] = {{"east", {120, 0}, 90}, {"south", {0, 120}, 180}, {"west", {-120, 0}, 270},
                          {"north", {0, -120}, 0}};
    for (const Case& c : cases) {
        const QPoint start = pixel(500, 500);
        // The right click starts the measure. The global start and the canvas's start must agree.
        click(start, Qt::RightButton);
        ASSERT_TRUE(MeasureActive) << c.towards;
        ASSERT_TRUE(map->MeasureOn) << c.towards;
        EXPECT_EQ(MeasureStartX, map->MeasureStart.X);
        // A plain move updates the end, the bearing and the distance.
        move(start + c.step);
        EXPECT_DOUBLE_EQ(map->MeasureBearing, c.bearing) << c.towards;
        const double dx = map->MeasureEnd.X - MeasureStartX, dy = map->MeasureEnd.Y - MeasureStartY;
        EXPECT_GT(map->MeasureDistance, 0) << c.towards;
        // The distance is the straight world distance from the start to the end of the line.
        EXPECT_DOUBLE_EQ(map->MeasureDistance, std::sqrt(dx * dx + dy * dy)) << c.towards;
        // The second right click ends the measure and sets the global start back to zero.
        click(start + c.step, Qt::RightButton);
        EXPECT_FALSE(MeasureActive) << c.towards;
        EXPECT_FALSE(map->MeasureOn) << c.towards;
        EXPECT_EQ(MeasureStartX, 0);
        EXPECT_EQ(MeasureStartY, 0);
    }
}

// These calls go to the world mouse handlers directly with world coordinates, using the same
// button code that starts and ends a measure in the other tests.
TEST_F(NavMap, AMeasureStartedAtAZeroCoordinateNeverUpdates)
{
    // Starts with X zero, Y zero, or both. For each one the move below leaves the end at the start
    // and the distance at 0.
    const TWorldPoint starts[] = {{0, 500}, {500, 0}, {0, 0}};
    for (const TWorldPoint& s : starts) {
        nav->fcadWorldMouseDown(map, 2, 0, 0, s.X, s.Y);
        ASSERT_TRUE(MeasureActive);
        EXPECT_TRUE(map->MeasureOn) << "the line is begun";
        nav->fcadWorldMouseMove(map, 0, 700, 700, 0, 0);
        EXPECT_EQ(map->MeasureEnd.X, s.X);
        EXPECT_EQ(map->MeasureEnd.Y, s.Y);
        EXPECT_EQ(map->MeasureDistance, 0);
        // The second down ends the measure, so the next start begins a new one.
        nav->fcadWorldMouseDown(map, 2, 0, 0, 700, 700);
        EXPECT_FALSE(MeasureActive);
    }
    // A start away from both axes updates.
    nav->fcadWorldMouseDown(map, 2, 0, 0, 100, 100);
    nav->fcadWorldMouseMove(map, 0, 100, 300, 0, 0);
    EXPECT_DOUBLE_EQ(map->MeasureDistance, 200);
}

// Press, move, release, move, click again: one line, with one bearing, from the
// first right click to the second.
TEST_F(NavMap, TheMeasureLineLastsFromOneRightClickToTheNext)
{
    const QPoint a = pixel(400, 400);
    press(a, Qt::RightButton);
    EXPECT_TRUE(map->MeasureOn);
    move(a + QPoint(100, 0));
    EXPECT_DOUBLE_EQ(map->MeasureBearing, 90);
    release(a + QPoint(100, 0), Qt::RightButton);
    EXPECT_TRUE(MeasureActive);
    EXPECT_TRUE(map->MeasureOn) << "the release does not end the line";
    move(a + QPoint(0, 100));
    EXPECT_TRUE(map->MeasureOn);
    EXPECT_DOUBLE_EQ(map->MeasureBearing, 180) << "the host's line follows the mouse after the release";
    // Kept so the move after the line has ended can be shown to leave the end unchanged.
    const TWorldPoint end = map->MeasureEnd;
    press(a + QPoint(0, 100), Qt::RightButton);
    EXPECT_FALSE(MeasureActive);
    EXPECT_FALSE(map->MeasureOn) << "the second click ends the line and begins none";
    release(a + QPoint(0, 100), Qt::RightButton);
    move(a + QPoint(-100, 0));
    EXPECT_FALSE(map->MeasureOn);
    EXPECT_EQ(map->MeasureEnd.X, end.X);
    EXPECT_EQ(map->MeasureEnd.Y, end.Y);
}

TEST_F(NavMap, ALeftClickShowsTheClickedPointInPanelTwo)
{
    // The easting 512345.678 shows as E512345.68 and the northing 4500000.004 as N4500000.00: two
    // decimals each. Panel two is sized to the text's width plus 20 pixels.
    nav->fcadWorldMouseDown(map, 1, 0, 0, 512345.678, 4500000.004);
    EXPECT_EQ(panelText(2), "Clicked: E512345.68, N4500000.00");
    EXPECT_EQ(panel(2), nav->sStatusBar->textWidth(panelText(2)) + 20);
    nav->fcadWorldMouseDown(map, 4, 0, 0, -1.005, 2);
    EXPECT_EQ(panelText(2), "Clicked: E-1.01, N2.00") << "the middle button too";
    EXPECT_FALSE(MeasureActive);

    // A real click goes through the pixel grid. The expected text is therefore built from
    // ScreenToWorld of the same pixel rather than from 250 and 750.
    click(pixel(250, 750));
    double x = 0, y = 0;
    const QPoint p = pixel(250, 750);
    map->ScreenToWorld(p.x(), p.y(), x, y);
    EXPECT_EQ(panelText(2), QString::fromStdString("Clicked: E" + plat::formatFixed(x, 2) + ", N" +
                                                   plat::formatFixed(y, 2)));
}

// ---- drawing tools and drawing

TEST_F(NavMap, EachDrawingToolButtonSetsItsTool)
{
    // Each drawing button with the tool mode number it must set. Every one of them also moves the
    // current layer from the vessel's to the user shape layer.
    const std::pair<plat::ToolButton*, int> buttons[] = {
        {nav->ToolButton7, 17}, {nav->ToolButton12, 3}, {nav->ToolButton21, 1},
        {nav->ToolButton23, 5}, {nav->ToolButton27, 4}, {nav->ToolButton28, 6},
        {nav->ToolButton29, 8}, {nav->ToolButton30, 10}, {nav->ToolButton31, 19},
    };
    for (const auto& [button, tool] : buttons) {
        // Reset before each button, so the asserts show that this button set both values.
        map->ToolMode = dtNone;
        map->CurrentLayer = VesselLayer;
        button->Click();
        EXPECT_EQ(map->ToolMode, tool) << button->objectName().toStdString();
        EXPECT_EQ(map->CurrentLayer, UserShapeLayer) << button->objectName().toStdString();
    }
    // The window zoom and the dynamic zoom set negative tool modes, and their layer is not
    // checked.
    nav->Zoomwindow->Click();
    EXPECT_EQ(map->ToolMode, -3);
    nav->Zoomdynamic->Click();
    EXPECT_EQ(map->ToolMode, -4);
}

// The first shape after the start lands on the operator's layer, not on the layer
// made last (the vessel's, emptied by every navigation tick and save).
TEST_F(NavMap, TheFirstShapeDrawnIsTheOperators)
{
    EXPECT_EQ(map->CurrentLayer, VesselLayer) << "the state this test is about";
    nav->ToolButton12->Click();
    click(pixel(100, 100));
    click(pixel(300, 100));
    // The right click ends the line. The shape must be on the user shape layer and none on the
    // vessel layer.
    click(pixel(300, 100), Qt::RightButton);
    EXPECT_EQ(count("varnek_usershape"), 1);
    EXPECT_EQ(count("~~Varnek Vessel"), 0);
}

TEST_F(NavMap, APolylineDrawnWhileTheRunlineGeneratorIsHidden)
{
    ASSERT_FALSE(fRunline1->isVisible());
    // The navigation timer is on and KeepToolMode is set, so the test can see the drawing turn the
    // first off and the finish clear the second.
    nav->tMap->setEnabled(true);
    map->KeepToolMode = true;
    nav->ToolButton23->Click();
    click(pixel(100, 100));
    EXPECT_FALSE(nav->tMap->enabled()) << "no navigation tick while a shape is drawn";
    EXPECT_EQ(map->CurrentLayer, UserShapeLayer);
    click(pixel(200, 150));
    click(pixel(300, 100));
    click(pixel(300, 100), Qt::RightButton);
    // Finishing the polyline turns the navigation timer back on.
    EXPECT_TRUE(nav->tMap->enabled());
    EXPECT_FALSE(map->KeepToolMode);
    EXPECT_EQ(count("varnek_usershape"), 1);
    EXPECT_FALSE(fRunline1->isVisible()) << "the generator is not touched";
    EXPECT_TRUE(fRunline1->Route().empty());
    EXPECT_EQ(panelText(0), "") << "no selection text";
}

TEST_F(NavMap, ARouteDrawnWhileTheRunlineGeneratorIsShownBecomesItsRoute)
{
    fRunline1->show();
    nav->ToolButton23->Click();
    click(pixel(100, 100));
    click(pixel(200, 150));
    click(pixel(300, 100));
    click(pixel(300, 100), Qt::RightButton);
    // The three clicked vertices, left to right (the generator then draws its lines).
    const std::vector<TWorldPoint>& route = fRunline1->Route();
    ASSERT_EQ(route.size(), 3u);
    EXPECT_LT(route[0].X, route[1].X);
    EXPECT_LT(route[1].X, route[2].X);
    // The first and last clicks are both at world y 100, so they map to the same row and give
    // equal Y.
    EXPECT_DOUBLE_EQ(route[0].Y, route[2].Y) << "first and last clicked on one row";
    EXPECT_NE(route[1].Y, route[0].Y);

    // A point is no route.
    fRunline1->SetRoute({});
    nav->ToolButton7->Click();
    click(pixel(150, 150));
    EXPECT_TRUE(fRunline1->Route().empty());
}

TEST_F(NavMap, DrawingOutsideASessionLeavesTheViewWhereItIs)
{
    // Following the vessel is on, which is the state in which a tick could move the view.
    ASSERT_TRUE(FollowVesselEnabled);
    // The device settings of a survey: WGS 84, Transverse Mercator at 3 degrees east.
    const std::pair<plat::Edit*, const char*> geodesy[] = {
        {FGPS->edSMA, "6378137.0"}, {FGPS->edIF, "0.0033528106647474"}, {FGPS->edPPM, "0"}, {FGPS->edRX, "0"},
        {FGPS->edRY, "0"},          {FGPS->edRZ, "0"},                  {FGPS->edSX, "0"},  {FGPS->edSY, "0"},
        {FGPS->edSZ, "0"},          {FGPS->edCM, "3"},                  {FGPS->edRL, "0"},  {FGPS->edSF, "0.9996"},
        {FGPS->edFE, "500000"},     {FGPS->edFN, "0"}};
    // Fills the device's geodesy edits so a navigation tick has a projection to work with.
    for (const auto& [edit, text] : geodesy)
        edit->setText(text);
    struct Case {
        const char* drawing;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a line",
         [&] {
             nav->ToolButton12->Click();
             click(pixel(100, 100));
             click(pixel(300, 100));
             click(pixel(300, 100), Qt::RightButton);
         }},
        {"a selection polygon",
         [&] {
             nav->bSelectTracks->Click();
             drawPolygon({{100, 100}, {500, 100}, {500, 500}});
         }},
        {"a runline route",
         [&] {
             fRunline1->show();
             nav->ToolButton23->Click();
             click(pixel(100, 100));
             click(pixel(200, 150));
             click(pixel(300, 100), Qt::RightButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawing);
        // Each case asks for the same window, 200 to 800 across and 800 down to 400 up.
        map->SetWorldWindow(200, 800, 800, 400);
        // The window as the canvas actually set it, which the tick must then leave as it is.
        const double left = map->WorldLeft, top = map->WorldTop, right = map->WorldRight, bottom = map->WorldBottom;
        c.draw();
        ASSERT_TRUE(nav->tMap->enabled()) << "the end of a drawing starts the navigation cycle";
        // One navigation tick, run directly.
        nav->tMapTimer();
        EXPECT_EQ(map->WorldLeft, left);
        EXPECT_EQ(map->WorldTop, top);
        EXPECT_EQ(map->WorldRight, right);
        EXPECT_EQ(map->WorldBottom, bottom);
        // Extents and zooms stay too.
        nav->Zoomextents->Click();
        const double extentLeft = map->WorldLeft, extentTop = map->WorldTop;
        nav->tMapTimer();
        EXPECT_EQ(map->WorldLeft, extentLeft);
        EXPECT_EQ(map->WorldTop, extentTop);
        // Hidden again so that the generator is shown only in the case that shows it.
        fRunline1->hide();
    }
}

// ---- track layers, user shapes, follow

namespace {
// Fills the map with two fix points, one float point, one no-fix point and one user line, so the
// layers hold 2, 1, 1 and 1 shapes.
void fillTracks(TVarnekCanvas* map)
{
    map->AddPoint(10, 10, FixTrackLayer);
    map->AddPoint(11, 11, FixTrackLayer);
    map->AddPoint(20, 20, FloatTrackLayer);
    map->AddPoint(30, 30, NoFixTrackLayer);
    map->AddLine(0, 0, 5, 5, UserShapeLayer);
}
} // namespace

TEST_F(NavMap, EachTrackButtonConfirmsAndClearsTheLayerItNames)
{
    // A clear command, the layer it must empty, the question it must ask and the line it must log.
    struct Case {
        std::function<void()> command;
        const char* layer;
        const char* question;
        const char* logLine;
    };
    const Case cases[] = {
        {[&] { nav->tbFixed->Click(); }, "track_fix", "Fixed tracking points to be cleared. Continue?",
         "Cleared Fixed tracklines"},
        {[&] { nav->Cleartracksfixed1->trigger(); }, "track_fix", "Fixed tracking points to be cleared. Continue?",
         "Cleared Fixed tracklines"},
        {[&] { nav->tbFloat->Click(); }, "track_float", "Float/DGPS tracking points to be cleared. Continue?",
         "Cleared Float/DGPS tracklines"},
        {[&] { nav->Cleartracksunfixed1->trigger(); }, "track_float",
         "Float/DGPS tracking points to be cleared. Continue?", "Cleared Float/DGPS tracklines"},
        {[&] { nav->tbAuto->Click(); }, "track_nofix", "Autonomous/NoFix tracking points to be cleared. Continue?",
         "Cleared Autonomous/NoFix tracklines"},
    };
    for (const Case& c : cases) {
        // Resets the map and its navigation layers before each case, so the counts below come only
        // from fillTracks.
        map->DeleteLayerShapes(-1);
        nav->EnsureNavLayers();
        fillTracks(map);
        const int all = int(map->GetShapeNumbers().size());
        // Records each box shown and answers it from the `answers` list.
        plat::TestDialogs dialogs;
        // Answering No first must clear nothing and log nothing.
        dialogs.answers = {plat::Answer::No};
        c.command();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, plat::TestDialogs::Kind::WarnYesNo);
        EXPECT_EQ(dialogs.shown[0].text, c.question);
        EXPECT_EQ(int(map->GetShapeNumbers().size()), all) << "refused: nothing cleared";
        EXPECT_FALSE(eventsLog().contains(c.logLine));

        const int onLayer = count(c.layer);
        ASSERT_GT(onLayer, 0);
        // Answering Yes removes only that layer's shapes. For the fix layer, for example, 5 shapes
        // drop to 3.
        dialogs.answers = {plat::Answer::Yes};
        c.command();
        EXPECT_EQ(count(c.layer), 0) << c.layer;
        EXPECT_EQ(int(map->GetShapeNumbers().size()), all - onLayer) << "only " << c.layer;
        EXPECT_TRUE(eventsLog().contains(c.logLine)) << c.logLine;
        // Deleting the day's events log lets the next case's log check start empty.
        QFile::remove(plat::fromAnsi(DayEventsLogFile()));
    }
}

TEST_F(NavMap, ClearingUserShapesAsksAndLeavesTheTracks)
{
    fillTracks(map);
    // A second user shape, so the user shape layer holds 2.
    map->AddCircle(50, 50, 5, UserShapeLayer);
    plat::TestDialogs dialogs;
    // With no answer queued the box is answered No, so both user shapes stay.
    nav->ToolButton11->Click(); // no answer: No
    EXPECT_EQ(count("varnek_usershape"), 2);
    EXPECT_EQ(dialogs.texts(), std::vector<QString>({"User added shapes to be deleted! Continue?"}));
    dialogs.answers = {plat::Answer::Yes};
    nav->Clearshapesuseradded1->trigger();
    EXPECT_EQ(count("varnek_usershape"), 0);
    EXPECT_EQ(count("track_fix"), 2);
    EXPECT_EQ(count("track_nofix"), 1);
    // Unlike the track clears, clearing user shapes writes no log line.
    EXPECT_FALSE(eventsLog().contains("Cleared")) << "no log line";
}

TEST_F(NavMap, FollowAndDoNotFollow)
{
    // The commands in order, each with the following state it must leave: off, on, off, on.
    const std::pair<std::function<void()>, bool> steps[] = {
        {[&] { nav->ToolButton13->Click(); }, false},        {[&] { nav->bFollowVessel->Click(); }, true},
        {[&] { nav->Donotfollowvessel1->trigger(); }, false}, {[&] { nav->Followvessel1->trigger(); }, true},
    };
    for (const auto& [command, following] : steps) {
        command();
        EXPECT_EQ(FollowVesselEnabled, following);
    }
}

// ---- polygon selection and deletion

TEST_F(NavMap, DelAfterSelectTrackRemovesTheTracksInsideThePolygon)
{
    // Two tracks inside the polygon, one track outside it, and a user line inside it.
    map->AddLine(200, 200, 300, 300, FixTrackLayer);
    map->AddLine(250, 200, 350, 300, FloatTrackLayer);
    map->AddLine(800, 800, 900, 900, NoFixTrackLayer); // outside
    map->AddLine(220, 220, 240, 240, UserShapeLayer);   // inside, not a track
    nav->bSelectTracks->Click();
    EXPECT_TRUE(SelectTracksMode);
    EXPECT_EQ(panelText(0), "Draw polygon to select tracks (right-click to finish)");
    // Track selection draws a polygon on its own layer. In this mode the delete menu item takes
    // the Delete key.
    EXPECT_EQ(map->CurrentLayer, map->LayerByName("Varnek_SelectPoly"));
    EXPECT_EQ(map->ToolMode, dtPolygon);
    EXPECT_EQ(nav->Deletetracksselected1->shortcut(), QKeySequence(Qt::Key_Delete));

    // A square from 100 to 500.
    drawPolygon({{100, 100}, {500, 100}, {500, 500}, {100, 500}});
    EXPECT_FALSE(SelectTracksMode);
    // Only the two tracks inside count. The user line inside is not a track.
    EXPECT_EQ(map->SelectedCount(), 2);
    EXPECT_EQ(panelText(0), "2 track(s) selected. Press Delete to remove.");
    EXPECT_EQ(count("Varnek_SelectPoly"), 0) << "the polygon goes";
    EXPECT_EQ(map->ToolMode, dtNone);
    EXPECT_FALSE(map->DrawState().Drawing);

    // Delete reaches the menu's shortcut and removes only the selected tracks.
    key(Qt::Key_Delete);
    EXPECT_EQ(count("track_fix"), 0);
    EXPECT_EQ(count("track_float"), 0);
    EXPECT_EQ(count("track_nofix"), 1);
    EXPECT_EQ(count("varnek_usershape"), 1);
}

TEST_F(NavMap, SelectShapesTakesEveryLayerAndDelRemovesThem)
{
    map->AddLine(200, 200, 300, 300, UserShapeLayer);
    map->AddCircle(250, 250, 10, TempShapeLayer);
    map->AddPoint(260, 260, FixTrackLayer);
    map->AddPoint(900, 900, FixTrackLayer);
    // Set first so the test can see shape selection turn track selection off.
    SelectTracksMode = true;
    nav->bMouseSelect->Click();
    EXPECT_FALSE(SelectTracksMode);
    EXPECT_TRUE(SelectShapesMode);
    EXPECT_EQ(panelText(0), "Draw polygon to select shapes (right-click to finish)");
    // The line, the circle and the point at 260 lie inside the square. The point at 900 lies
    // outside.
    drawPolygon({{100, 100}, {500, 100}, {500, 500}, {100, 500}});
    EXPECT_FALSE(SelectShapesMode);
    EXPECT_EQ(panelText(0), "3 shape(s) selected. Press Delete to remove.");
    // In shape mode the menu item has no Delete shortcut.
    EXPECT_TRUE(nav->Deletetracksselected1->shortcut().isEmpty());
    // Here the key takes the delete button's path, which also sets DeleteSelectedBlocked.
    key(Qt::Key_Delete); // without the menu's shortcut: the delete button
    EXPECT_EQ(int(map->GetShapeNumbers().size()), 1);
    EXPECT_TRUE(DeleteSelectedBlocked);
}

TEST_F(NavMap, APolygonOfTwoVerticesSelectsNothing)
{
    map->AddPoint(260, 260, FixTrackLayer);
    nav->bSelectTracks->Click();
    // Two vertices make no polygon, so nothing is selected, yet the tool is still reset.
    drawPolygon({{100, 100}, {500, 500}});
    EXPECT_EQ(map->SelectedCount(), 0);
    EXPECT_EQ(panelText(0), "Draw polygon to select tracks (right-click to finish)") << "the prompt stays";
    EXPECT_EQ(map->ToolMode, dtNone);
}

TEST_F(NavMap, APolygonAroundNoTrackEmptiesThePanel)
{
    // The only track lies outside the triangle drawn below.
    map->AddPoint(900, 900, FixTrackLayer);
    nav->bSelectTracks->Click();
    drawPolygon({{100, 100}, {500, 100}, {500, 500}});
    EXPECT_EQ(map->SelectedCount(), 0);
    EXPECT_EQ(panelText(0), "");
}

TEST_F(NavMap, TheMenuCommandDoesNothingAfterTheDeleteButtonUntilSelectTrack)
{
    const int a = map->AddPoint(1, 1, FixTrackLayer);
    const int b = map->AddPoint(2, 2, FixTrackLayer);
    // At the start the menu command deletes the selected point.
    map->SelectShape(a, false);
    nav->Deletetracksselected1->trigger();
    EXPECT_EQ(count("track_fix"), 1) << "not blocked at the start";
    // With nothing selected the button blocks the menu command. The selected point b is then not
    // deleted.
    nav->bDelSelected->Click(); // nothing selected; blocks the menu command
    EXPECT_TRUE(DeleteSelectedBlocked);
    map->SelectShape(b, false);
    nav->Deletetracksselected1->trigger();
    EXPECT_EQ(count("track_fix"), 1);
    // Choosing track selection lifts the block. Point b is selected again before the menu command
    // is triggered.
    nav->bSelectTracks->Click();
    EXPECT_FALSE(DeleteSelectedBlocked);
    map->SelectShape(b, false);
    nav->Deletetracksselected1->trigger();
    EXPECT_EQ(count("track_fix"), 0);
}

// ---- keys

TEST_F(NavMap, EscEndsTheSelectionModesAndTheFullMapLayout)
{
    // One selected point, so Esc clearing the selection can be seen.
    map->SelectShape(map->AddPoint(1, 1, FixTrackLayer), false);
    nav->bSelectTracks->Click();
    SelectShapesMode = true;
    // btHide switches to the full map, shown by image index 1.
    fRealtime->btHide->Click();
    ASSERT_EQ(fRealtime->btHideImageIndex(), 1);
    // Esc ends both selection modes, clears the selection and the panel, and restores the layout
    // and its toolbar.
    key(Qt::Key_Escape);
    EXPECT_FALSE(SelectTracksMode);
    EXPECT_FALSE(SelectShapesMode);
    EXPECT_EQ(map->SelectedCount(), 0);
    EXPECT_EQ(panelText(0), "");
    EXPECT_EQ(fRealtime->btHideImageIndex(), 0);
    EXPECT_TRUE(nav->tRealtime->isVisible());
}

// Whichever command ends the full map, the tool windows come back where they were,
// not at the map's corner as it lay while the bars were hidden; the echogram's
// next depth shows the waterfall during the full map too.
TEST_F(NavMap, TheToolWindowsComeBackWhereTheyWereAfterTheFullMap)
{
    // A connected sounder, its timer on and a depth of 12.5 m, so one echogram tick shows the
    // waterfall window.
    nav->ZSENSOR->Connected = true;
    nav->tEchogram->setEnabled(true);
    SounderDataSeen = true;
    HighDepth = 12.5;
    nav->tEchogramTimer();
    fRealtime->show();
    QApplication::processEvents();
    ASSERT_TRUE(fWaterfal->isVisible());
    // The window positions in the normal layout, which both ways back must restore.
    const QPoint waterfall = fWaterfal->pos();
    const QPoint realtime = fRealtime->pos();
    // The global area the menu and toolbars cover, from the menu's top left to tShape's right
    // edge, plus tDraw's height. The waterfall must not come back inside it.
    const QRect bars(nav->MainMenu1->mapToGlobal(QPoint(0, 0)),
                     nav->tShape->mapToGlobal(QPoint(nav->tShape->width(), 0)) + QPoint(0, nav->tDraw->height()));

    const struct {
        const char* command;
        std::function<void()> end;
    } ends[] = {{"Esc", [&] { key(Qt::Key_Escape); }},
                {"double click on the info box", [&] {
                     // With this text and corner 0 the info box sits at the top left. fcadDblClick
                     // reads the cursor position, so the cursor is placed in the box first.
                     GgaOverlayText = "RTK FIX  E 512000.00  N 4545000.00";
                     map->GGAOverlayPosition = 0;
                     QCursor::setPos(map->mapToGlobal(QPoint(10, 10)));
                     nav->fcadDblClick(map);
                 }}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.command);
        fRealtime->btHide->Click();
        QApplication::processEvents();
        // A tick during the full map, which must show the waterfall there too.
        nav->tEchogramTimer();
        ASSERT_TRUE(fWaterfal->isVisible()) << "shown again by the next depth";
        end.end();
        QApplication::processEvents();
        ASSERT_EQ(fRealtime->btHideImageIndex(), 0);
        EXPECT_EQ(fWaterfal->pos(), waterfall);
        EXPECT_FALSE(bars.contains(fWaterfal->pos()));
        // The realtime window's position is only compared when it is visible after the return.
        if (fRealtime->isVisible()) {
            EXPECT_EQ(fRealtime->pos(), realtime);
        }
    }
    nav->ZSENSOR->Connected = false;
}

// Going to the full map and back, by any way back and as often as the operator likes,
// leaves the map at the scale and about the centre it had; the operator's own resizes
// afterwards follow the client's aspect again.
TEST_F(NavMap, TheFullMapAndBackKeepTheScaleAndTheCentre)
{
    fRealtime->show();
    GgaOverlayText = "RTK FIX  E 512000.00  N 4545000.00";
    map->GGAOverlayPosition = 0;
    // Settled before the first view is taken.
    ASSERT_TRUE(settled());
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {{"btHide", [&] { fRealtime->btHide->Click(); }},
                {"Esc", [&] { key(Qt::Key_Escape); }},
                {"double click on the info box", [&] {
                     // A real double-click event followed by its release. The cursor is also
                     // placed, since the handler reads the cursor position.
                     const QPoint inBox(10, 10);
                     QCursor::setPos(map->mapToGlobal(inBox));
                     mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, inBox);
                     release(inBox);
                 }}};
    for (const auto& way : ways) {
        // Four round trips for each way back, so a drift that builds up from trip to trip would
        // show.
        for (int trip = 1; trip <= 4; ++trip) {
            SCOPED_TRACE(std::string(way.way) + ", round trip " + std::to_string(trip));
            const MapView before = view();
            const int normalHeight = map->height();
            fRealtime->btHide->Click();
            ASSERT_TRUE(settled());
            ASSERT_EQ(fRealtime->btHideImageIndex(), 1);
            ASSERT_GT(map->height(), normalHeight) << "the map fills the window";
            way.back();
            ASSERT_TRUE(settled());
            ASSERT_EQ(fRealtime->btHideImageIndex(), 0);
            const MapView after = view();
            // The scale must come back within a ratio of 1e-9. The centre must come back within
            // one pixel's worth of world units.
            EXPECT_NEAR(after.acrossPerPixel / before.acrossPerPixel, 1, 1e-9);
            EXPECT_NEAR(after.upPerPixel / before.upPerPixel, 1, 1e-9);
            EXPECT_NEAR(after.centreX, before.centreX, before.acrossPerPixel);
            EXPECT_NEAR(after.centreY, before.centreY, before.upPerPixel);
        }
    }

    const struct {
        const char* how;
        QSize window;
        bool heightKept;
    } resizes[] = {{"wider", {1400, 600}, true}, {"taller", {700, 900}, false}};
    // A wider window keeps the view height and takes its width from the aspect. A taller one keeps
    // the width: with width W and aspect a, the height is W / a.
    for (const auto& r : resizes) {
        SCOPED_TRACE(r.how);
        const double width = map->ViewWidth(), height = map->ViewHeight();
        nav->resize(r.window);
        QApplication::processEvents();
        const double aspect = double(map->width()) / map->height();
        if (r.heightKept) {
            EXPECT_NEAR(map->ViewHeight(), height, 1e-9 * height);
            EXPECT_NEAR(map->ViewWidth(), height * aspect, 1e-9 * height * aspect);
        } else {
            EXPECT_NEAR(map->ViewWidth(), width, 1e-9 * width);
            EXPECT_NEAR(map->ViewHeight(), width / aspect, 1e-9 * width / aspect);
        }
    }
}

TEST_F(NavMap, F2AndF3CycleTheOverlayCorners)
{
    // Starting from mode 0, F2 steps the depth and speed corner through 1, 2, 3 and back to 0.
    for (int i = 1; i <= 4; ++i) {
        key(Qt::Key_F2);
        EXPECT_EQ(map->DepthSpeedDisplayMode, i % 4);
    }
    // F3 twice moves the position box from corner 0 to corner 2, and leaves F2's mode at 0.
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    EXPECT_EQ(map->GGAOverlayPosition, 2);
    EXPECT_EQ(map->DepthSpeedDisplayMode, 0);
}

TEST_F(NavMap, F4CyclesThreeSensorsAndTheAntenna)
{
    // Three sensors. Index -1 stands for the antenna, which is shown as GPS.
    VesselSensors = {{.Name = "Bow"}, {.Name = "Stern"}, {.Name = "Mast"}};
    ActiveTrackingSensor = -1;
    // F4 steps through the sensors, then to the antenna, then wraps back to the first sensor.
    const std::pair<int, const char*> expected[] = {
        {0, "Tracking: Bow"}, {1, "Tracking: Stern"}, {2, "Tracking: Mast"}, {-1, "Tracking: GPS"},
        {0, "Tracking: Bow"},
    };
    for (const auto& [index, text] : expected) {
        key(Qt::Key_F4);
        EXPECT_EQ(ActiveTrackingSensor, index);
        EXPECT_EQ(panelText(0), text);
    }
    const QString log = eventsLog();
    // Each switch is logged, so Bow appears twice and GPS once.
    EXPECT_EQ(log.count("Tracking: Bow"), 2);
    EXPECT_EQ(log.count("Tracking: GPS"), 1);
    // The sensors are not written to the ini file.
    EXPECT_FALSE(plat::IniFile(GetIniFileName()).sectionExists("VESSEL_SENSORS")) << "not stored";
}

TEST_F(NavMap, F4WithoutSensorsDoesNothing)
{
    VesselSensors.clear();
    ActiveTrackingSensor = -1;
    // Panel zero's text must survive an F4 press when there are no sensors.
    nav->sStatusBar->setPanelText(0, "fix");
    key(Qt::Key_F4);
    EXPECT_EQ(ActiveTrackingSensor, -1);
    EXPECT_EQ(panelText(0), "fix");
}

TEST_F(NavMap, F5SwitchesTheSatelliteMap)
{
    // From the start state F5 turns the satellite map on, and panel six reports it.
    key(Qt::Key_F5);
    EXPECT_TRUE(map->GetMapEnabled());
    EXPECT_EQ(panelText(6), "MAP: ON");
}

TEST_F(NavMap, CtrlOOpensAProjectNeverTheOffsetsOrEchogramWindow)
{
    // Records each file request and answers Cancel.
    plat::TestFileDialogs files; // answers Cancel
    // Ctrl+O must ask for an open file, titled "Dialog Open", and show neither window.
    key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_FALSE(files.requests[0].save);
    EXPECT_EQ(files.requests[0].options.title, "Dialog Open");
    EXPECT_FALSE(Offsets->isVisible());
    EXPECT_FALSE(fWaterfal->isVisible());
}

// ---- the double click on the position info box

TEST_F(NavMap, DoubleClickOnTheInfoBoxSwitchesTheLayout)
{
    GgaOverlayText = "RTK FIX  E 512000.00  N 4545000.00";
    map->GGAOverlayPosition = 0;
    // The bottom right corner lies outside the info box.
    QCursor::setPos(map->mapToGlobal(QPoint(map->width() - 5, map->height() - 5)));
    nav->fcadDblClick(map);
    EXPECT_EQ(fRealtime->btHideImageIndex(), 0) << "outside the box nothing happens";

    QCursor::setPos(map->mapToGlobal(QPoint(10, 10)));
    // The top left point (10, 10) lies inside the box at corner 0.
    ASSERT_TRUE(map->IsInInfoBox(10, 10));
    nav->fcadDblClick(map);
    EXPECT_EQ(fRealtime->btHideImageIndex(), 1);
    EXPECT_FALSE(nav->tRealtime->isVisible());

    QApplication::processEvents();
    // After the switch the map moved, so the cursor is set again to the same point on the map.
    QCursor::setPos(map->mapToGlobal(QPoint(10, 10))); // the map has moved into the bars' room
    nav->fcadDblClick(map);
    EXPECT_EQ(fRealtime->btHideImageIndex(), 0);
    // Each bar, the menu and Navset come back with the normal layout.
    for (QWidget* w : std::initializer_list<QWidget*>{nav->tRealtime, nav->tDraw, nav->tShape, nav->pRealtime,
                                                      nav->MainMenu1, Navset})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // This test never shows the realtime window, and the way back does not show it.
    EXPECT_FALSE(fRealtime->isVisible()) << "the realtime window stays hidden";
    EXPECT_FALSE(nav->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(fWaterfal->isVisible()) << "no sounder seen";
}

TEST_F(NavMap, StatusTextsAndConfirmationsFollowTheLanguage)
{
    // Installs the Turkish texts and switches the window to them.
    installTurkish();
    nav->Turkish1Click();
    nav->bSelectTracks->Click();
    const QString prompt = panelText(0);
    EXPECT_FALSE(prompt.isEmpty());
    EXPECT_NE(prompt, "Draw polygon to select tracks (right-click to finish)");
    // The prompt must be the translation of the English text.
    EXPECT_EQ(prompt.toStdString(), TranslationManager->Translate("Draw polygon to select tracks (right-click to finish)"));
    VesselSensors = {{.Name = "Bow"}};
    ActiveTrackingSensor = 0;
    // With one sensor, F4 from sensor 0 goes to the antenna. The panel is translated, while the
    // log keeps the English text.
    key(Qt::Key_F4);
    EXPECT_NE(panelText(0), "Tracking: GPS");
    EXPECT_TRUE(eventsLog().contains("Tracking: GPS")) << "the log stays English";
    plat::TestDialogs dialogs;
    // The four confirmation buttons. No answer is queued, so none of them clears anything.
    for (plat::ToolButton* b : {nav->tbFixed, nav->tbFloat, nav->tbAuto, nav->ToolButton11})
        b->Click();
    ASSERT_EQ(dialogs.shown.size(), 4u);
    // The file missing.log in the languages folder must name none of the box texts and neither of
    // the prompts.
    const QString missing =
        QString::fromUtf8(bytesOf(QString::fromStdString(TranslationManager->LanguagesFolder) + "missing.log"));
    for (const auto& box : dialogs.shown)
        EXPECT_FALSE(missing.contains(box.text)) << box.text.toStdString();
    EXPECT_FALSE(missing.contains("Tracking")) << missing.toStdString();
    EXPECT_FALSE(missing.contains("Draw polygon")) << missing.toStdString();
}
