/*
 * Exercises canvas painting with GoogleTest along two paths. render() gives RenderShapes its own
 * white image and a view where one world unit is one pixel, then returns the image together with
 * the RenderStats counts. painted() has a sized TVarnekCanvas paint itself, including map tiles,
 * grid, overlays and scale bar, into an image the size of the control. The tests cover culling,
 * thinning and the shape cap, contrast colours, back-buffer rebuilds, how update requests merge
 * into paint events, paint order, grid spacing and labels, the scale bar and XOR rubber bands.
 * Most checks read single pixels, so each expected coordinate follows from how the window maps
 * onto the image.
 */
#include "canvas/CanvasPainter.h"
#include "canvas/ShapeRenderer.h"
#include "canvas/VarnekCanvas.h"
#include "widgets/Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Opaque white as QImage::pixel reads it from an RGB32 image, with the alpha byte set, so it
// compares equal to qRgb(255, 255, 255).
constexpr QRgb kWhite = 0xFFFFFFFF;

// Scans every pixel and counts exact matches only. For example, 2500 white pixels in a 50 by 50
// image means nothing was drawn on it.
int countColor(const QImage& img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

// The canvas's image as painted on screen.
QImage painted(TVarnekCanvas& c)
{
    QImage img(c.size(), QImage::Format_RGB32);
    QPainter p(&img);
    c.Paint(p);
    return img;
}

// A drawing rendered into a fresh image with the world window in pixels (1 unit = 1 pixel).
struct Rendered {
    QImage image;
    RenderStats stats;
};

// World x 0..w and y 0..h map one to one onto pixels, with Bottom 0 and Top h, so world y grows
// upward while pixel rows grow downward. World (10, 10) lands at pixel (10, 90). maxDrawn is the
// cap passed on to RenderShapes.
Rendered render(const TVDrawing& d, int w, int h, int maxDrawn = kMaxDrawnShapes)
{
    Rendered r{QImage(w, h, QImage::Format_RGB32), {}};
    // A white start lets tests treat any pixel that is not kWhite as drawn.
    r.image.fill(Qt::white);
    ViewTransform v;
    v.Left = 0;
    v.Right = w;
    v.Bottom = 0;
    v.Top = h;
    v.WidthPx = w;
    v.HeightPx = h;
    QPainter p(&r.image);
    CanvasPainter canvas(p, &r.image);
    r.stats = RenderShapes(canvas, d, v, maxDrawn);
    return r;
}

// Each overlay logs its id when painted and fills the top-left 10 by 10 pixels, red for id 1 and
// green otherwise. The log then shows the call order, and pixel (5, 5) shows which overlay painted
// last.
class OrderOverlay : public CanvasOverlay {
public:
    OrderOverlay(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
    void Paint(TVarnekCanvas&, QPainter& p, const ViewTransform&) override
    {
        m_log.push_back(m_id);
        p.fillRect(0, 0, 10, 10, m_id == 1 ? Qt::red : Qt::green);
    }

private:
    // Held by reference, so the vector passed in must outlive the overlay.
    std::vector<int>& m_log;
    int m_id;
};

} // namespace

// Of the seven shapes, only the zero-length line and the radius-5 circle count as drawn. The
// 0.2-radius circle is under half a pixel, the far line lies outside the 100 by 100 window, and
// the shapes on the hidden layer, on the never-created layer 7 and with Visible false are all
// culled.
TEST(CanvasPaint, CullingBySizeBoxAndLayer)
{
    TVDrawing d;
    const int hidden = d.AddLayer("Hidden");
    d.SetLayerVisible(hidden, false);
    d.AddLine(10, 10, 10, 10, 0);              // zero length, but lines are always drawn
    d.AddCircle(20, 20, 0.2, 0);               // under half a pixel: skipped
    d.AddCircle(30, 30, 5, 0);                 // drawn
    d.AddLine(500, 500, 600, 600, 0);          // outside the window
    d.AddLine(0, 0, 50, 50, hidden);           // hidden layer
    const int orphan = d.AddLine(0, 50, 50, 0, 0);
    d.SetShapeLayer(orphan, 7);                // a layer id never given
    const int invisible = d.AddLine(0, 25, 50, 25, 0);
    d.FindShape(invisible)->Visible = false;
    const Rendered r = render(d, 100, 100);
    EXPECT_EQ(r.stats.drawn, 2);
    // World (10, 10) is pixel row 100 - 10 = 90 because y is flipped.
    EXPECT_NE(r.image.pixel(10, 90), kWhite);
    // Pixel (25, 75) is world (25, 25), which lies on the line that was made invisible, so it must
    // stay white.
    EXPECT_EQ(r.image.pixel(25, 75), kWhite);
}

TEST(CanvasPaint, PointsAreThinnedToOnePerNeighbourhood)
{
    TVDrawing d;
    // Offsets reach at most 2 x 0.9 = 1.8 in x and 4 x 0.4 = 1.6 in y, so all 1000 points fall in
    // one neighbourhood and count as a single drawn point.
    for (int i = 0; i < 1000; ++i)
        d.AddPoint(50 + (i % 3) * 0.9, 50 + (i % 5) * 0.4, 0);
    d.AddPoint(53.5, 50, 0); // three pixels away: drawn
    d.AddPoint(53.6, 50, 0); // next to the last drawn: thinned
    const Rendered r = render(d, 100, 100);
    EXPECT_EQ(r.stats.drawn, 2);
}

// Fifty texts at x 10..16 share one cell and count once. "far" at x 130 is counted in another
// cell, and the empty string still takes a cell of its own, giving 3.
TEST(CanvasPaint, OneTextPerCell)
{
    TVDrawing d;
    for (int i = 0; i < 50; ++i)
        d.AddText(0, QString("T%1").arg(i), 10 + i % 7, 80, 0);
    d.AddText(0, "far", 130, 80, 0); // another cell
    d.AddText(0, "", 10, 20, 0);     // takes its own cell, draws nothing
    const Rendered r = render(d, 200, 100);
    EXPECT_EQ(r.stats.texts, 3);
}

// Once kMaxDrawnShapes lines are drawn, rendering stops. The text added after them is never
// reached, so texts stays 0.
TEST(CanvasPaint, StopsAfterTheDrawnShapeCap)
{
    TVDrawing d;
    for (int i = 0; i < kMaxDrawnShapes + 10; ++i)
        d.AddLine(1, 1, 2, 2, 0);
    d.AddText(0, "late", 50, 50, 0);
    const Rendered r = render(d, 100, 100);
    EXPECT_EQ(r.stats.drawn, kMaxDrawnShapes);
    EXPECT_EQ(r.stats.texts, 0);
}

// A new line reads back as clBlack, and on a black background it is drawn white. Pixel (20, 20)
// shows the background is still black. The stored colour is unchanged, so the substitution applies
// only while drawing.
TEST(CanvasPaint, ColoursContrastWithTheBackground)
{
    TVarnekCanvas c;
    c.resize(100, 100);
    c.SetWorldWindow(0, 100, 100, 0);
    c.SetBackgroundColor(clBlack);
    const int line = c.AddLine(0, 50, 100, 50, 0); // black line on black
    const QImage& buf = c.BackBuffer();
    EXPECT_EQ(buf.pixel(20, 50), kWhite);
    EXPECT_EQ(buf.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(c.GetShapeColor(line), clBlack); // restored after drawing
}

// BackBuffer() rebuilds the image and clears BufferDirty. Selecting only asks for a repaint, so
// the cached buffer still shows the point black and unselected. Redraw() marks the buffer dirty,
// and the next BackBuffer() shows the point red because it is now selected.
TEST(CanvasPaint, BackBufferIsRebuiltOnlyWhenDirty)
{
    TVarnekCanvas c;
    c.resize(100, 100);
    c.SetWorldWindow(0, 100, 100, 0);
    const int p = c.AddPoint(50, 50, 0);
    c.BackBuffer();
    EXPECT_FALSE(c.BufferDirty);
    c.SelectShapesOfLayers({0}); // only invalidates
    EXPECT_FALSE(c.BufferDirty);
    EXPECT_EQ(c.BackBuffer().pixel(50, 50), qRgb(0, 0, 0));
    c.Redraw();
    EXPECT_TRUE(c.BufferDirty);
    EXPECT_EQ(c.BackBuffer().pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(c.GetShapeSelected(p));
}

TEST(CanvasPaint, EveryChangeIsPaintedOnceItsControlIsShown)
{
    // Shapes added one after another ask for one paint; a change after that paint, or made
    // while the control was hidden, is painted too.
    struct PaintCounter : QObject {
        int paints = 0;
        // Returns false so every event still reaches the canvas; only QEvent::Paint adds to the
        // count.
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    TVarnekCanvas c;
    c.resize(100, 100);
    c.SetWorldWindow(0, 100, 100, 0);
    c.installEventFilter(&counter);
    c.show();
    QCoreApplication::processEvents();
    const int atShow = counter.paints;
    // A thousand additions before the event loop runs must merge into exactly one paint event.
    for (int i = 0; i < 1000; ++i)
        c.AddPoint(i % 100, i / 10, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, atShow + 1);
    c.AddPoint(50, 50, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, atShow + 2);
    // A point added while hidden must still be painted after show(). Showing can itself cause
    // paints, so only "more than before" is checked there.
    c.hide();
    c.AddPoint(60, 60, 0);
    c.show();
    QCoreApplication::processEvents();
    const int afterShowing = counter.paints;
    EXPECT_GT(afterShowing, atShow + 2);
    c.AddPoint(70, 70, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, afterShowing + 1);
}

// Expected layering from bottom to top: map tiles in blue, grid lines in lime at a fixed spacing
// of 100, overlay 1 then overlay 2, and the scale bar last.
TEST(CanvasPaint, PaintOrderTilesGridShapesOverlaysScaleBar)
{
    TVarnekCanvas c;
    c.resize(300, 200);
    c.SetWorldWindow(0, 200, 300, 0);
    std::vector<int> order;
    c.MapTilePainter = [&](QPainter& p, const ViewTransform& v) {
        order.push_back(0);
        // The tile painter receives the control's width in pixels through the view.
        EXPECT_EQ(v.WidthPx, 300);
        p.fillRect(0, 0, 300, 200, Qt::blue);
    };
    c.GridVisible = true;
    c.GridAutoScale = false;
    c.GridSpacingX = c.GridSpacingY = 100;
    c.GridColor = clLime;
    c.AddOverlay(std::make_unique<OrderOverlay>(order, 1));
    c.AddOverlay(std::make_unique<OrderOverlay>(order, 2));
    const QImage img = painted(c);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Green at (5, 5) shows overlay 2 painted over overlay 1's red.
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 255, 0));   // the later overlay on top
    EXPECT_EQ(img.pixel(150, 30), qRgb(0, 0, 255)); // tiles
    EXPECT_GT(countColor(img, qRgb(0, 255, 0)), 100); // grid lines over the tiles
    // The scale bar's frame is last, at (W - n - 25, H - 48).
    EXPECT_EQ(img.pixel(300 - 30, 200 - 40), kWhite);
    EXPECT_EQ(img.pixel(300 - 20 - 1, 200 - 40), qRgb(0, 0, 0));
}

TEST(CanvasPaint, GridSpacingChoices)
{
    ViewTransform v;
    v.Left = 0;
    v.Right = 1000;
    v.Bottom = 0;
    v.Top = 500;
    GridSettings g;
    g.Visible = true;
    // With auto scale on a 1000 by 500 window, the base value 250 is 2.5 x 100. As the steps table
    // below shows, 2.5 lies in [1.5, 3.5) and rounds to 2, giving 200.
    GridSpacing s = EffectiveGridSpacing(g, v);
    EXPECT_EQ(s.x, 200); // 250 -> 2.5 x 100 -> 200
    g.AutoScale = false;
    g.SpacingX = 0.25;
    g.SpacingY = 50;
    // A fixed spacing of 0.25 across 1000 units would draw 4001 lines. It is too many, so this
    // paint uses the automatic 200 on both axes, while g itself keeps its values.
    s = EffectiveGridSpacing(g, v); // 4001 lines across: automatic for that paint
    EXPECT_EQ(s.x, 200);
    EXPECT_EQ(s.y, 200);
    g.SpacingX = 2; // 501 lines
    s = EffectiveGridSpacing(g, v);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, 50);
    // A zero fixed spacing on one axis falls back to the automatic value for that axis only.
    g.SpacingY = 0;
    EXPECT_EQ(EffectiveGridSpacing(g, v).y, 200);

    // A window that is no finite area draws no grid and no scale bar.
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // A NaN edge, an infinite right edge and an infinite left edge each make the window's area not
    // finite. In every case DrawGrid must leave all 2500 pixels white, and ScaleBarFor must report
    // no bar.
    for (const auto& [l, r] : {std::pair{nan, 10.0}, std::pair{0.0, inf}, std::pair{-inf, 0.0}}) {
        ViewTransform bad = v;
        bad.Left = l;
        bad.Right = r;
        QImage img(50, 50, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            CanvasPainter canvas(p, &img);
            DrawGrid(canvas, g, bad);
        }
        EXPECT_EQ(countColor(img, kWhite), 2500);
        ScaleBarLayout bar;
        EXPECT_FALSE(ScaleBarFor(bad, bar));
    }

    // NiceStep keeps the power of ten and rounds the leading value to 1, 2, 5 or 10 at the bounds
    // 1.5, 3.5 and 7.5. For example, 0.025 gives 0.02 and 25000 gives 20000.
    const struct {
        double value, step;
    } steps[] = {{1.4, 1}, {1.5, 2}, {3.49, 2}, {3.5, 5}, {7.49, 5}, {7.5, 10}, {0.025, 0.02}, {25000, 20000}};
    for (const auto& k : steps)
        EXPECT_NEAR(NiceStep(k.value), k.step, 1e-12) << k.value;
}

TEST(CanvasPaint, GridRowsOfAVeryTallWindowStayFew)
{
    // 1000 wide, about 1e300 tall: square cells of 200 would give some 5e297 rows.
    ViewTransform v;
    v.Left = 0;
    v.Right = 1000;
    v.Bottom = -1e300;
    v.Top = 1000;
    v.WidthPx = 50;
    v.HeightPx = 50;
    GridSettings g;
    g.Visible = true;
    const GridSpacing s = EffectiveGridSpacing(g, v);
    EXPECT_EQ(s.x, 200);
    // The rows drawn are the multiples of s.y between Bottom and Top. Counting them as floor(Top /
    // s.y) - floor(Bottom / s.y) + 1 must stay within kMaxGridLines.
    ASSERT_LE(std::floor(v.Top / s.y) - std::floor(v.Bottom / s.y) + 1, kMaxGridLines);
    g.AutoScale = false; // a fixed spacing too fine for the window falls back to the same
    g.SpacingX = g.SpacingY = 0.001;
    ASSERT_EQ(EffectiveGridSpacing(g, v).y, s.y);

    QImage img(50, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        CanvasPainter canvas(p, &img);
        DrawGrid(canvas, g, v);
    }
    // The grid must still put some lines on the image, not give up on the huge window.
    EXPECT_LT(countColor(img, kWhite), 2500);
}

TEST(CanvasPaint, GridLabelsSitInWhiteBoxesAwayFromTheEdges)
{
    const int W = 600, H = 400;
    const QFontMetrics fm(plat::makeFont("Tahoma", 8));
    const struct {
        double spacing;
        const char* firstLabel; // label of the line at x = spacing
    } cases[] = {{0.25, "0.25"}, {500, "500"}};
    for (const auto& k : cases) {
        QImage img(W, H, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ViewTransform v;
        v.Left = -k.spacing * 0.5;
        v.Right = v.Left + k.spacing * 5;
        v.Bottom = 0;
        // Top is set so the world aspect matches 600 by 400, which keeps pixels square.
        v.Top = v.ViewWidth() * H / W;
        v.WidthPx = W;
        v.HeightPx = H;
        GridSettings g{true, false, k.spacing, k.spacing, clGray};
        {
            QPainter p(&img);
            CanvasPainter canvas(p, &img);
            DrawGrid(canvas, g, v);
        }
        for (int i = 0; i <= 4; ++i) {
            int px = 0, py = 0;
            v.WorldToScreen(i * k.spacing, 0, px, py);
            const bool labelled = px >= 5 && px <= W - 50;
            EXPECT_EQ(img.pixel(px, H - 3) == kWhite, labelled) << k.spacing << " line " << i << " at " << px;
        }
        // The box around the first label is its text width plus 2 pixels each side.
        int px = 0, py = 0;
        v.WorldToScreen(k.spacing, 0, px, py);
        int left = px, right = px;
        // Walks along row H - 3 from the line until the blue background, finding the left and
        // right columns of the white label box.
        while (img.pixel(left - 1, H - 3) != qRgb(0, 0, 255))
            --left;
        while (img.pixel(right + 1, H - 3) != qRgb(0, 0, 255))
            ++right;
        const int tw = fm.horizontalAdvance(k.firstLabel);
        // Integer halves of the text width tw. For tw = 20, the box runs from px - 12 to px + 11,
        // which is 24 pixels, the text plus 2 on each side.
        EXPECT_EQ(left, px - tw / 2 - 2) << k.firstLabel;
        EXPECT_EQ(right, px + tw / 2 + 1) << k.firstLabel;
    }
}

TEST(CanvasPaint, ScaleBarLengthAndLabel)
{
    const struct {
        double viewWidth;
        int widthPx;
        const char* label;
        int lengthPx;
    } cases[] = {
        {1, 600, "20 cm", 120},      {100000, 600, "20.0 km", 120}, {32, 600, "10 m", 150},
        {4000, 600, "1.0 km", 150},  {1200, 600, "200 m", 100},
    };
    // Worked cases: 1200 units over 600 pixels is 2 units per pixel, so a 100-pixel bar spans 200
    // and reads "200 m". One unit across the view gives a 120-pixel bar of 0.2 that reads "20 cm".
    // Kilometre labels keep one decimal.
    for (const auto& k : cases) {
        ViewTransform v;
        v.Left = 0;
        v.Right = k.viewWidth;
        v.WidthPx = k.widthPx;
        v.HeightPx = 300;
        ScaleBarLayout bar;
        ASSERT_TRUE(ScaleBarFor(v, bar));
        EXPECT_EQ(bar.label, k.label) << k.viewWidth;
        EXPECT_EQ(bar.lengthPx, k.lengthPx) << k.viewWidth;
    }
    ViewTransform flat;
    // A window with zero width has no scale, so ScaleBarFor returns false.
    flat.Right = flat.Left;
    ScaleBarLayout bar;
    EXPECT_FALSE(ScaleBarFor(flat, bar));

    // Drawn: left half black, right half white, black frames.
    const int W = 600, H = 300, n = 120;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ViewTransform v;
    v.Left = 0;
    v.Right = 1;
    v.WidthPx = W;
    v.HeightPx = H;
    {
        QPainter p(&img);
        CanvasPainter canvas(p, &img);
        DrawScaleBar(canvas, v);
    }
    // x0 is the bar's left end. The black frame spans from (W - n - 25, H - 48) to (W - 16, H -
    // 16), so (W - 15, H - 15) stays blue. Row H - 40 is black on the left half of the bar and
    // white on the right half.
    const int x0 = W - n - 20;
    EXPECT_EQ(img.pixel(W - n - 25, H - 48), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(W - 16, H - 16), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(W - 15, H - 15), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(x0 + 10, H - 40), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(x0 + n / 2 + 10, H - 40), kWhite);
    EXPECT_EQ(img.pixel(W - 21, H - 43), qRgb(0, 0, 0)); // frame
    // The label's ink lies in the box below the bar.
    bool ink = false;
    // Looks for any dark pixel, with grey below 80, in the label area under the bar between x0 and
    // W - 21.
    for (int x = x0; x < W - 20; ++x)
        for (int y = H - 33; y < H - 16; ++y)
            ink = ink || qGray(img.pixel(x, y)) < 80;
    EXPECT_TRUE(ink);
}

// Pixel rows are world y flipped, so world (10, 90) is pixel (10, 10). Each sample point sits on
// the band. The diagonal and the box edges cover the line, rectangle and zoom window. For the
// polygon, (40, 40) lies on its closing edge from (70, 70) back to (10, 10). For the circle, the
// centre is pixel (10, 90) with a 40-pixel radius.
TEST(CanvasPaint, RubberBandIsDrawnByXor)
{
    const int W = 100, H = 100;
    ViewTransform v;
    v.Left = 0;
    v.Right = W;
    v.Bottom = 0;
    v.Top = H;
    v.WidthPx = W;
    v.HeightPx = H;
    const struct {
        int tool;
        QPoint onBand;
    } cases[] = {{dtLine, {50, 50}},       {dtRectangle, {10, 50}}, {dtZoomWindow, {50, 10}},
                 {dtPolygon, {40, 40}},    {dtPolyline, {40, 10}},  {dtCircle, {49, 90}}};
    for (const auto& k : cases) {
        QImage img(W, H, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        const QImage before = img;
        TRubberBand band;
        band.Active = true;
        band.Tool = k.tool;
        if (k.tool == dtCircle) {
            band.Points = {{10, 10}};
            band.Mouse = {10, 50};
        } else if (k.tool == dtPolygon || k.tool == dtPolyline) {
            band.Points = {{10, 90}, {70, 90}};
            band.Mouse = {70, 30};
        } else {
            band.Points = {{10, 90}};
            band.Mouse = {90, 10};
        }
        QPainter p(&img);
        DrawRubberBand(p, band, v);
        // The band pixel is the fill colour 0x0AC81E, which is (10, 200, 30), XORed with white.
        // Drawing the band a second time must restore the image exactly.
        EXPECT_EQ(img.pixel(k.onBand) & 0xFFFFFF, 0xFFFFFFu ^ 0x0AC81Eu) << k.tool;
        DrawRubberBand(p, band, v);
        // The painter is ended before the image is compared with its copy.
        p.end();
        EXPECT_EQ(img, before) << k.tool;
    }
}

// Setting the same map state leaves the buffer clean. A real change in either direction marks it
// dirty, and the MapEnabled field follows GetMapEnabled.
TEST(CanvasPaint, SwitchingTheMapRebuildsTheBuffer)
{
    TVarnekCanvas c;
    c.resize(50, 50);
    EXPECT_FALSE(c.GetMapEnabled());
    c.BackBuffer();
    ASSERT_FALSE(c.BufferDirty);
    c.SetMapEnabled(false); // unchanged: nothing to rebuild
    EXPECT_FALSE(c.BufferDirty);
    c.SetMapEnabled(true);
    EXPECT_TRUE(c.GetMapEnabled());
    EXPECT_TRUE(c.MapEnabled);
    EXPECT_TRUE(c.BufferDirty);
    c.BackBuffer();
    c.SetMapEnabled(false);
    EXPECT_FALSE(c.MapEnabled);
    EXPECT_TRUE(c.BufferDirty);
}
