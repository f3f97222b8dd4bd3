/*
 * Tests TVarnekCanvas view handling: its defaults, ZoomExtents, resizes that follow or keep the
 * scale, zoom, pan and centring, world-to-screen conversions, and a hit-test tolerance that scales
 * with the view. expectWindow compares all four world edges within 1e-9.
 */
#include "canvas/VarnekCanvas.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void expectWindow(const TVarnekCanvas& c, double l, double r, double b, double t)
{
    EXPECT_NEAR(c.WorldLeft, l, 1e-9);
    EXPECT_NEAR(c.WorldRight, r, 1e-9);
    EXPECT_NEAR(c.WorldBottom, b, 1e-9);
    EXPECT_NEAR(c.WorldTop, t, 1e-9);
}

} // namespace

TEST(CanvasView, StartsWithTheDefaultLayerStyleAndWindow)
{
    TVarnekCanvas c;
    EXPECT_EQ(c.width(), 400);
    EXPECT_EQ(c.height(), 300);
    ASSERT_EQ(c.Layers().size(), 1u);
    EXPECT_EQ(c.Layers()[0].Name, "Default");
    EXPECT_EQ(c.CurrentLayer, 0);
    ASSERT_EQ(c.TextStyles().size(), 1u);
    EXPECT_EQ(c.TextStyles()[0].FontName, "Arial");
    EXPECT_EQ(c.TextStyles()[0].Size, 10);
    expectWindow(c, 0, 1000, 0, 1000);
    EXPECT_EQ(c.ToolMode, dtNone);
    EXPECT_TRUE(c.FollowVessel);
    EXPECT_FALSE(c.GridVisible);
    EXPECT_TRUE(c.GridAutoScale);
    EXPECT_EQ(c.GridColor, 0xC0C0C0);
    EXPECT_EQ(c.ViewBackgroundColor, 0xFFFFFF);
    EXPECT_TRUE(c.BufferDirty);
}

// ZoomExtents falls back to the 0..1000 square when there are no shapes, no visible shapes or
// extents of zero height. Otherwise the line's box (0, 0)-(1000, 100) gets 50 added on each side,
// giving -50..1050. The height is then set to match 800 by 400: 1100 / 2 = 550, centred on 50. The
// point whose MaxX is 2e15 is left out of the box.
TEST(CanvasView, ZoomExtentsFitsTheVisibleShapes)
{
    TVarnekCanvas c;
    c.resize(800, 400);
    c.SetWorldWindow(5, 6, 7, 8);
    c.ZoomExtents();
    expectWindow(c, 0, 1000, 0, 1000); // empty drawing

    const int hidden = c.AddPoint(50, 50, 0);
    c.FindShape(hidden)->Visible = false;
    c.SetWorldWindow(5, 6, 7, 8);
    c.ZoomExtents();
    expectWindow(c, 0, 1000, 0, 1000); // nothing visible

    c.DeleteLayerShapes(-1);
    c.AddLine(0, 0, 100, 0, 0);
    c.ZoomExtents();
    expectWindow(c, 0, 1000, 0, 1000); // zero height

    c.AddLine(0, 0, 1000, 100, 0);
    const int wild = c.AddPoint(0, 0, 0);
    c.FindShape(wild)->MaxX = 2e15; // an unsound box is left out
    c.ZoomExtents();
    expectWindow(c, -50, 1050, 50 - 275, 50 + 275);
    EXPECT_FALSE(c.GetShapeSelected(wild));
}

TEST(CanvasView, ResizeZoomPanAndCenter)
{
    TVarnekCanvas c;
    c.resize(800, 400);
    // On 800 by 400 the height 1000 is kept and the width becomes 2000, centred on 500, giving
    // -500..1500.
    c.Resize();
    expectWindow(c, -500, 1500, 0, 1000);

    // Factor 0.2 shrinks the 2000 by 1000 view by a fifth, to 1600 by 800.
    c.ZoomAt(0.2, 500, 500);
    EXPECT_NEAR(c.ViewWidth(), 1600, 1e-9);
    EXPECT_NEAR(c.ViewHeight(), 800, 1e-9);
    c.Pan(100, -50);
    c.CenterOn(0, 0);
    expectWindow(c, -800, 800, -400, 400);

    int px = 0, py = 0;
    // The origin is the centre of the view, pixel (400, 200). World y -400 is the bottom row, 400.
    c.WorldToScreen(0, 0, px, py);
    EXPECT_EQ(px, 400);
    EXPECT_EQ(py, 200);
    EXPECT_EQ(c.WorldXToScreen(-800), 0);
    EXPECT_EQ(c.WorldYToScreen(-400), 400);
    double x = 0, y = 0;
    c.ScreenToWorld(800, 0, x, y);
    EXPECT_EQ(x, 800);
    EXPECT_EQ(y, 400);
}

// The resizes of a layout switch keep the scale, however many there are; once the layout
// has settled a resize follows the client's aspect again.
TEST(CanvasView, AHeldScaleLastsUntilTheLayoutHasSettled)
{
    TVarnekCanvas c;
    c.resize(800, 400);
    c.Resize();
    expectWindow(c, -500, 1500, 0, 1000); // 2.5 units per pixel
    c.HoldScaleWhileLayoutSettles();
    for (const QSize size : {QSize(800, 460), QSize(1000, 460), QSize(1000, 520), QSize(800, 400)}) {
        c.resize(size);
        c.Resize();
        EXPECT_NEAR(c.ViewWidth() / c.width(), 2.5, 1e-12);
        EXPECT_NEAR(c.ViewHeight() / c.height(), 2.5, 1e-12);
    }
    expectWindow(c, -500, 1500, 0, 1000);

    const QDeadlineTimer deadline(10000);
    while (c.ScaleHeld() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_FALSE(c.ScaleHeld());
    c.resize(400, 400);
    c.Resize();
    expectWindow(c, -500, 1500, -500, 1500);
}

// The tolerance is three pixels in world units. At 2.5 units per pixel that is 7.5, so 107 hits
// and 108 misses. At 0.25 units per pixel it is 0.75, so 100.7 hits and 101 misses.
TEST(CanvasView, ShapeAtUsesThreePixelsOfTheView)
{
    TVarnekCanvas c; // 400 px across 0..1000: 2.5 units per pixel, tolerance 7.5
    const int p = c.AddPoint(100, 100, 0);
    EXPECT_EQ(c.ShapeAt(107, 100), p);
    EXPECT_EQ(c.ShapeAt(108, 100), -1);
    c.SetWorldWindow(0, 100, 100, 0); // 0.25 units per pixel
    EXPECT_EQ(c.ShapeAt(100.7, 100), p);
    EXPECT_EQ(c.ShapeAt(101, 100), -1);
}
