/*
 * Tests of ViewTransform, which maps a world window (Left, Right, Bottom, Top) onto a client of
 * WidthPx by HeightPx pixels, with north upward so Top falls on pixel row 0. The tests cover exact
 * round trips between pixels and world points and the rounding of half pixels. They also cover the
 * margins FitBox adds, the clamped zoom factor of ZoomAt, and how AdaptToClient and
 * ResizeKeepingScale change the window when the client size changes. Finally they check that far
 * or NaN coordinates are clamped into a band of kPixelGuard pixels, both through the transform and
 * through PixelMap.
 */
#include "canvas/ViewTransform.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Sets the fields directly, with no fitting to the client's aspect.
ViewTransform view(double l, double r, double b, double t, int w, int h)
{
    ViewTransform v;
    v.Left = l;
    v.Right = r;
    v.Bottom = b;
    v.Top = t;
    v.WidthPx = w;
    v.HeightPx = h;
    return v;
}

void expectWindow(const ViewTransform& v, double l, double r, double b, double t)
{
    EXPECT_NEAR(v.Left, l, 1e-9);
    EXPECT_NEAR(v.Right, r, 1e-9);
    EXPECT_NEAR(v.Bottom, b, 1e-9);
    EXPECT_NEAR(v.Top, t, 1e-9);
}

} // namespace

TEST(ViewTransform, WorldAndScreenRoundTrip)
{
    // At 800 px over 800 units and 400 px over 400 units there is one pixel per unit; the
    // fractional edges make the round trip pass through world values that are not whole numbers.
    const ViewTransform v = view(500000.25, 500800.25, 4512000.5, 4512400.5, 800, 400);
    const struct {
        int px, py;
    } pixels[] = {{0, 0}, {799, 399}, {400, 200}, {1, 398}, {-50, 1200}};
    for (const auto& p : pixels) {
        double x = 0, y = 0;
        v.ScreenToWorld(p.px, p.py, x, y);
        int px = 0, py = 0;
        v.WorldToScreen(x, y, px, py);
        EXPECT_EQ(px, p.px);
        EXPECT_EQ(py, p.py);
    }
    // Half a pixel rounds up, just below rounds down (floor of value + 0.5).
    int px = 0, py = 0;
    // x is 10.5 units right of Left, and floor(10.5 + 0.5) gives 11; y is 20.49 below Top, and
    // floor(20.49 + 0.5) gives 20.
    v.WorldToScreen(500000.25 + 10.5, 4512400.5 - 20.49, px, py);
    EXPECT_EQ(px, 11);
    EXPECT_EQ(py, 20);
    // A flat window counts as one unit tall.
    const ViewTransform flat = view(0, 100, 5, 5, 100, 100);
    // A window of 1 unit over 100 px puts y = 4, one unit below Top, at row 100.
    flat.WorldToScreen(50, 4, px, py);
    EXPECT_EQ(px, 50);
    EXPECT_EQ(py, 100);
}

TEST(ViewTransform, FitBoxAddsMarginAndFollowsTheClientAspect)
{
    ViewTransform v = view(3, 4, 5, 6, 800, 400);
    v.FitBox(nullptr);
    expectWindow(v, 0, 1000, 0, 1000);

    const TWorldBox flat{0, 0, 100, 0};
    v.FitBox(&flat);
    expectWindow(v, 0, 1000, 0, 1000);

    // Wider than the client: width kept with 5% margins, height follows the aspect.
    const TWorldBox wide{0, 0, 1000, 100};
    v.FitBox(&wide);
    // The width 1000 grows by 5% on each side to 1100; the 800×400 client makes the height 550,
    // centred on y 50.
    expectWindow(v, -50, 1050, 50 - 275, 50 + 275);

    // Taller than the client: height kept, width follows.
    const TWorldBox tall{0, 0, 100, 1000};
    v.FitBox(&tall);
    // The height grows to 1100 (-50 to 1050); the 2:1 client makes the width 2200, centred on x
    // 50.
    expectWindow(v, 50 - 1100, 50 + 1100, -50, 1050);
}

TEST(ViewTransform, ZoomAtKeepsThePointAndClampsTheFactor)
{
    const struct {
        double factor, widthRatio;
    } cases[] = {{0.2, 0.8}, {-0.2, 1.2}, {1.5, 0.1}, {1.0, 0.1}, {-20, 10}, {-9, 10}, {0.5, 0.5}};
    for (const auto& k : cases) {
        ViewTransform v = view(0, 1000, 0, 500, 800, 400);
        v.ZoomAt(k.factor, 250, 100);
        EXPECT_NEAR(v.ViewWidth(), 1000 * k.widthRatio, 1e-9) << k.factor;
        EXPECT_NEAR(v.ViewHeight(), v.ViewWidth() / 2, 1e-9) << k.factor;
        // The point keeps its relative place.
        EXPECT_NEAR((250 - v.Left) / v.ViewWidth(), 0.25, 1e-12) << k.factor;
        EXPECT_NEAR((100 - v.Bottom) / v.ViewHeight(), 0.2, 1e-12) << k.factor;
    }
}

TEST(ViewTransform, ResizeKeepsTheLimitingSide)
{
    ViewTransform v = view(0, 1000, 0, 1000, 800, 400);
    // A square window in a 2:1 client keeps its height, and its width becomes 2000, centred on
    // 500.
    v.AdaptToClient();
    expectWindow(v, -500, 1500, 0, 1000);

    v = view(0, 1000, 0, 1000, 400, 800);
    v.AdaptToClient();
    expectWindow(v, 0, 1000, -500, 1500);

    v = view(0, 1000, 0, 1000, 0, 800);
    // A client with no width leaves the window as it was.
    v.AdaptToClient();
    expectWindow(v, 0, 1000, 0, 1000);
}

TEST(ViewTransform, ResizeKeepingScaleKeepsTheUnitsPerPixelAboutTheCentre)
{
    const struct {
        const char* what;
        ViewTransform from;
        int w, h;
        double l, r, b, t;
    } cases[] = {
        {"taller and wider", view(0, 1000, 0, 500, 800, 400), 1000, 600, -125, 1125, -125, 625},
        {"smaller", view(0, 1000, 0, 500, 800, 400), 400, 400, 250, 750, 0, 500},
        {"each axis its own scale", view(0, 1000, 0, 1000, 800, 400), 400, 800, 250, 750, -500, 1500},
        {"no client left: the window stays", view(0, 1000, 0, 500, 800, 400), 0, 400, 0, 1000, 0, 500},
        {"no scale to keep: the aspect rule", view(0, 1000, 0, 1000, 0, 300), 800, 400, -500, 1500, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewTransform v = c.from;
        v.ResizeKeepingScale(c.w, c.h);
        expectWindow(v, c.l, c.r, c.b, c.t);
        EXPECT_EQ(v.WidthPx, c.w);
        EXPECT_EQ(v.HeightPx, c.h);
    }

    // Out through several sizes and back again: the window it started with.
    ViewTransform v = view(512000.5, 512800.5, 4545000.25, 4545400.25, 800, 400);
    // Growing and shrinking through these sizes returns to the starting window without drift.
    for (const auto& [w, h] : {std::pair{800, 460}, {1000, 460}, {1000, 500}, {1000, 520}, {800, 400}})
        v.ResizeKeepingScale(w, h);
    EXPECT_NEAR(v.Left, 512000.5, 1e-6);
    EXPECT_NEAR(v.Right, 512800.5, 1e-6);
    EXPECT_NEAR(v.Bottom, 4545000.25, 1e-6);
    EXPECT_NEAR(v.Top, 4545400.25, 1e-6);
}

TEST(ViewTransform, PanAndCenterKeepTheSize)
{
    ViewTransform v = view(0, 200, 0, 100, 800, 400);
    v.Pan(10, -5);
    expectWindow(v, 10, 210, -5, 95);
    // CenterOn keeps the 200×100 size, which is still 0.25 units per pixel.
    v.CenterOn(1000, 2000);
    expectWindow(v, 900, 1100, 1950, 2050);
    EXPECT_DOUBLE_EQ(v.UnitsPerPixel(), 0.25);
}

TEST(ViewTransform, FarAndNonFinitePositionsStayInTheGuardBandOnTheirSide)
{
    // A window a metre tall at UTM northings, and ordinary ones.
    const ViewTransform views[] = {view(500000, 500001.3, 4500000, 4500001, 400, 300),
                                   view(0, 1000, 0, 1000, 400, 300)};
    const int guard = static_cast<int>(kPixelGuard);
    for (const ViewTransform& v : views) {
        const double far[] = {1e20, -1e20, 1e300, -1e300, 0};
        for (const double d : far) {
            const int col = v.ColumnOf(d), row = v.RowOf(d);
            EXPECT_GE(col, -guard) << d;
            EXPECT_LE(col, guard) << d;
            EXPECT_GE(row, -guard) << d;
            EXPECT_LE(row, guard) << d;
            // East of the window is right of the screen, north of it above the screen.
            EXPECT_EQ(col > v.WidthPx, d > v.Right) << d;
            EXPECT_EQ(row < 0, d > v.Top) << d;
            int px = 0, py = 0;
            v.WorldToScreen(d, d, px, py);
            EXPECT_EQ(px, col);
            EXPECT_EQ(py, row);
        }
        // NaN is put at the left edge of the band.
        EXPECT_EQ(v.ColumnOf(std::nan("")), -guard);
        // PixelMap takes Top before Bottom, the reverse of the window's field order.
        const PixelMap m(v.Left, v.Right, v.Top, v.Bottom, v.WidthPx, v.HeightPx);
        EXPECT_EQ(m.Col(1e300), guard);
        EXPECT_EQ(m.Row(-1e300), guard);
        EXPECT_EQ(m.Col(v.Left), 0);
    }
}
