/*
 * Renders single shapes into small white images and checks which pixels they ink. Each picture
 * goes through drawn, which paints one shape with a fresh QPainter and CanvasPainter so that world
 * units and pixels match one to one, with Y flipped. inked, inkBox and hasColor then read the
 * painted area back as a pixel set, a bounding box or a colour test. The cases cover point sizes,
 * fill and outline rules, selection drawn in red, geometry reaching far outside the view, text
 * angle, size, colour, alignment and culling, curves, and the rules for filling polygons.
 */
#include "canvas/CanvasPainter.h"
#include "canvas/Shapes.h"
#include "widgets/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {

// Format_RGB32 pixels read back with a full alpha byte, so an untouched pixel equals this exactly
// and any painted or anti-aliased pixel differs.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Draws one shape into a white image whose pixels are world units (0..w x 0..h, Y up).
QImage drawn(TVShape& s, int w = 40, int h = 40)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    CanvasPainter c(p, &img);
    // With w and h passed twice, world units and pixels match one to one, so with the default 40 a
    // world y of 30 lands on pixel row 10.
    s.Draw(c, 0, w, h, 0, w, h);
    return img;
}

// Collects every pixel that is not exactly white, so anti-aliased edges count as ink; the ordered
// set lets a test compare the whole painted area against an expected set in one step.
std::set<std::pair<int, int>> inked(const QImage& img)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kWhite)
                out.insert({x, y});
    return out;
}

// Unions one-pixel rectangles into the tightest box around the ink; with no ink it stays a null
// QRect, which counts as empty.
QRect inkBox(const QImage& img)
{
    QRect r;
    for (const auto& [x, y] : inked(img))
        r |= QRect(x, y, 1, 1);
    return r;
}

// Exact match only; returns at the first pixel of colour c.
bool hasColor(const QImage& img, QRgb c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c)
                return true;
    return false;
}

} // namespace

TEST(ShapeDraw, PointLooksByWidth)
{
    // The point (10, 30) maps to pixel (10, 10).
    const struct {
        int width;
        int x0, y0, x1, y1; // inked square, inclusive
    } cases[] = {{0, 10, 10, 10, 10}, {1, 10, 10, 11, 11}, {2, 9, 9, 11, 11}, {3, 8, 8, 12, 12}};
    for (const auto& k : cases) {
        TVPoint p(10, 30, 0);
        p.Width = k.width;
        p.Color = clBlue;
        const QImage img = drawn(p);
        // A filled square of exactly the expected pixels, so one stray or missing pixel fails the
        // equality.
        std::set<std::pair<int, int>> expected;
        for (int y = k.y0; y <= k.y1; ++y)
            for (int x = k.x0; x <= k.x1; ++x)
                expected.insert({x, y});
        EXPECT_EQ(inked(img), expected) << "width " << k.width;
        EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 255)) << "width " << k.width;
    }
    // A selected point is drawn red; at width 6 it is only held within 7 pixels of the anchor, and
    // the diagonal pixel (3, 3), seven away on both axes, must stay white, so the mark is not a
    // full square.
    TVPoint big(10, 30, 0);
    big.Width = 6;
    big.Selected = true;
    const QImage img = drawn(big);
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 3), kWhite);
    const QRect box = inkBox(img);
    EXPECT_GE(box.left(), 10 - 7);
    EXPECT_LE(box.right(), 10 + 7);
}

TEST(ShapeDraw, RectangleFillAndOutlineRules)
{
    // Corners (2, 38) and (8, 32) map to pixels (2, 2) and (8, 8).
    TVRectangle plain(2, 38, 8, 32, 0, 0, 0);
    plain.Width = 0;
    plain.BrushStyle = bsSolid;
    plain.FillColor = clBlue;
    QImage img = drawn(plain);
    // Width 0 with a solid brush paints only the fill: 6 x 6 = 36 pixels from (2, 2) through (7,
    // 7), leaving the far corner pixel (8, 8) white.
    EXPECT_EQ(inkBox(img), QRect(2, 2, 6, 6));
    EXPECT_EQ(inked(img).size(), 36u);
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(7, 7), qRgb(0, 0, 255));

    // Selection turns the outline red while the interior keeps the fill colour, and the box does
    // not grow.
    plain.Selected = true;
    img = drawn(plain);
    EXPECT_EQ(inkBox(img), QRect(2, 2, 6, 6));
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(7, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(4, 4), qRgb(0, 0, 255));

    // The brush starts clear, so only the green outline is drawn.
    TVRectangle outline(2, 38, 8, 32, 0, 0, 0);
    outline.Color = clGreen;
    img = drawn(outline);
    EXPECT_EQ(inkBox(img), QRect(2, 2, 6, 6));
    EXPECT_EQ(img.pixel(4, 4), kWhite); // bsClear: not filled
    EXPECT_EQ(img.pixel(2, 4), qRgb(0, 128, 0));
}

TEST(ShapeDraw, EllipseAndCircleStayInsideTheirBoxes)
{
    TVEllipse e(4, 36, 20, 28, 0); // pixels (4, 4)-(20, 12)
    // The box runs from pixel 4 up to but not including 20 on x, and from 4 through 11 on y: 16 x
    // 8.
    EXPECT_EQ(inkBox(drawn(e)), QRect(4, 4, 16, 8));
    TVCircle c(20, 20, 5, 0); // pixel (20, 20), radius 5
    // Radius 5 around pixel 20 inks pixels 15 through 24 on each axis.
    const QRect box = inkBox(drawn(c));
    EXPECT_EQ(box, QRect(15, 15, 10, 10));
}

TEST(ShapeDraw, ShapesReachingFarOutsideAreDrawnTowardsTheirSide)
{
    // Radii and vertices of 1e16 to 1e20 world units: far beyond any pixel an int can hold.
    for (const double far : {1e16, 1e18, 1e20}) {
        TVCircle c(20, 20, far, 0); // covers the whole view
        c.BrushStyle = bsSolid;
        c.FillColor = clRed;
        EXPECT_EQ(drawn(c).pixel(20, 20), qRgb(255, 0, 0)) << far;

        TVArc a(20, 20, far, 20, far, far, 0); // first leg runs east along row 20
        const QImage img = drawn(a);
        EXPECT_NE(img.pixel(35, 20), kWhite) << far;
        EXPECT_EQ(img.pixel(5, 20), kWhite) << far;
    }
}

TEST(ShapeDraw, TextAnglesTurnWholeTurnsAwayFirst)
{
    for (const double angle : {30.55, -45.0, 0.0, 359.9}) {
        for (const double turns : {1e6, -1e6, 1e9}) {
            // With 1e9 turns big is about 3.6e11, where doubles are still spaced about 6e-5 apart,
            // so the tenth-degree part of angle survives the addition.
            const double big = turns * 360 + angle;
            // The same direction on the screen, to the tenth the text is turned by.
            const double apart = std::fabs(std::remainder(TVText::DrawnAngle(big) - TVText::DrawnAngle(angle), 360.0));
            EXPECT_LE(apart, 0.1 + 1e-6) << big;
        }
    }
    EXPECT_EQ(TVText::DrawnAngle(30.55), 30.5);
    // A NaN angle is drawn at 0.
    EXPECT_EQ(TVText::DrawnAngle(std::nan("")), 0);
}

TEST(ShapeDraw, TextSizeAndColourRules)
{
    const struct {
        double size;
        int points;
    } sizes[] = {{3.5, 4}, {100, 72}, {0, 10}, {-2, 10}, {12.9, 12}, {5, 5}, {1e20, 72}};
    for (const auto& k : sizes)
        EXPECT_EQ(TVText::DrawnPointSize(k.size), k.points) << k.size;

    TVText t(2, 38, "Wg", 0, 0);
    // White text would vanish on the white page, so it is drawn black; the two colours below pin
    // the switch between a channel sum of 600, which is kept, and 603, which turns black.
    t.Color = clWhite;
    EXPECT_EQ(t.DrawnColor(), clBlack);
    EXPECT_TRUE(hasColor(drawn(t), qRgb(0, 0, 0)));
    t.Color = 0xC8C8C8; // sum 600: kept
    EXPECT_EQ(t.DrawnColor(), 0xC8C8C8);
    t.Color = 0xC9C9C9; // sum 603: black
    EXPECT_EQ(t.DrawnColor(), clBlack);
    // Selection wins over the colour rule: even white text is drawn red.
    t.Color = clWhite;
    t.Selected = true;
    EXPECT_EQ(t.DrawnColor(), clRed);
    EXPECT_TRUE(hasColor(drawn(t), qRgb(255, 0, 0)));

    // An empty label paints nothing.
    TVText empty(2, 38, "", 0, 0);
    EXPECT_TRUE(inked(drawn(empty)).empty());
}

TEST(ShapeDraw, TextIsPlacedByTheTopLeftOfItsCellWithAlignment)
{
    const QFont font = plat::makeFont("Arial", 10);
    const QFontMetrics fm(font);
    const QString text = "Hxg";
    // The cell is measured with the face and size a new TVText starts with, so the expected
    // offsets follow the metrics of whatever font the system supplies.
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();
    // Anchor at pixel (100, 50) of a 200 x 100 image.
    const struct {
        int hAlign, vAlign, dx, dy;
    } cases[] = {{0, 0, 0, 0}, {1, 0, -(w / 2), 0}, {2, 0, -w, 0}, {0, 1, 0, -(h / 2)}, {2, 2, -w, -h}};
    for (const auto& k : cases) {
        TVText t(100, 50, text, 0, 0);
        t.HAlign = k.hAlign;
        t.VAlign = k.vAlign;
        const QImage img = drawn(t, 200, 100);
        const QRect cell(100 + k.dx, 50 + k.dy, w, h);
        const QRect ink = inkBox(img);
        ASSERT_FALSE(ink.isEmpty());
        // One pixel of slack on each side allows glyph ink that overhangs the advance width.
        EXPECT_TRUE(cell.adjusted(-1, 0, 1, 0).contains(ink)) << k.hAlign << "," << k.vAlign;
        // The ink reaches the upper half of the cell (not drawn on a baseline at the anchor).
        EXPECT_LT(ink.top(), cell.top() + h / 2) << k.hAlign << "," << k.vAlign;
    }
}

TEST(ShapeDraw, TurnedTextRunsCounterClockwise)
{
    TVText t(100, 50, "Turned", 0, 0); // anchor at pixel (100, 50)
    // A positive angle turns the text counter-clockwise on screen, so at 90 degrees it rises from
    // the anchor: its ink ends above row 52, is taller than wide and starts no further left than
    // one pixel before the anchor.
    t.Angle = 90;
    const QRect up = inkBox(drawn(t, 200, 100));
    EXPECT_LT(up.bottom(), 52);       // written upwards from the anchor
    EXPECT_GT(up.height(), up.width()); // and standing upright
    EXPECT_GE(up.left(), 99);
}

TEST(ShapeDraw, TextFarOutsideTheViewIsNotDrawn)
{
    // A wide text (72 points) whose cell reaches into the view from the left.
    const struct {
        double anchorX;
        bool drawn;
    } cases[] = {{-499, true}, {-500, true}, {-501, false}};
    // The three anchors pin the culling edge: at -500 the cell still reaches into the 200-pixel
    // view and is drawn, and at -501 it is dropped.
    for (const auto& k : cases) {
        TVText t(k.anchorX, 50, "WWWWWWWWWWWW", 0, 0);
        t.Size = 72;
        EXPECT_EQ(!inked(drawn(t, 200, 100)).empty(), k.drawn) << k.anchorX;
    }
}

TEST(ShapeDraw, CurvesOfPolylines)
{
    // Vertices at pixels (2, 38), (20, 2), (38, 38).
    auto make = [](int type) {
        TVPolyline p;
        p.ShapeType = type;
        p.AddVertex(2, 2);
        p.AddVertex(20, 38);
        p.AddVertex(38, 2);
        return p;
    };
    // A three-point arc polyline bends from end to end without touching the middle vertex's pixel,
    // yet reaches the middle row.
    TVPolyline arc = make(skArc3P);
    QImage img = drawn(arc);
    EXPECT_EQ(img.pixel(20, 2), kWhite); // the curve does not pass through the middle vertex
    EXPECT_NE(img.pixel(20, 20), kWhite); // its peak is half-way
    EXPECT_NE(img.pixel(2, 38), kWhite);

    // TVArc with the same points draws two straight legs instead: it inks the middle vertex and
    // the midpoint (11, 20) of its first leg.
    TVArc twoSegments(2, 2, 20, 38, 38, 2, 0);
    img = drawn(twoSegments);
    EXPECT_NE(img.pixel(20, 2), kWhite);
    EXPECT_NE(img.pixel(11, 20), kWhite);

    TVPolyline spline = make(skSpline);
    img = drawn(spline);
    EXPECT_NE(img.pixel(20, 2), kWhite); // passes through every vertex
    EXPECT_NE(img.pixel(38, 38), kWhite);

    // With two vertices the spline is a straight line exactly one pixel high, from x 2 to 38.
    TVPolyline straight;
    straight.ShapeType = skSpline;
    straight.AddVertex(2, 20);
    straight.AddVertex(38, 20);
    img = drawn(straight);
    for (int x = 2; x <= 38; ++x)
        EXPECT_NE(img.pixel(x, 20), kWhite) << x;
    EXPECT_EQ(inkBox(img).height(), 1);
}

TEST(ShapeDraw, PolygonFillsOnlyWhenClosedWithMoreThanTwoVertices)
{
    TVPolyline tri;
    tri.AddVertex(2, 2);
    tri.AddVertex(38, 2);
    tri.AddVertex(20, 38);
    // Brush and fill alone do not fill an open polyline; only after Closed is set is the inside
    // point (20, 25) blue.
    tri.BrushStyle = bsSolid;
    tri.FillColor = clBlue;
    EXPECT_FALSE(hasColor(drawn(tri), qRgb(0, 0, 255)));
    tri.Closed = true;
    QImage img = drawn(tri);
    EXPECT_EQ(img.pixel(20, 25), qRgb(0, 0, 255));

    // Two vertices cannot enclose an area, so even when closed they draw a single line, 37 pixels
    // wide from 2 through 38 and one high.
    TVPolyline two;
    two.Closed = true;
    two.AddVertex(2, 20);
    two.AddVertex(38, 20);
    img = drawn(two);
    EXPECT_EQ(inkBox(img), QRect(2, 20, 37, 1));

    // A lone vertex draws nothing, and neither does a hidden line.
    TVPolyline one;
    one.AddVertex(5, 5);
    EXPECT_TRUE(inked(drawn(one)).empty());
    TVLine hidden(0, 0, 40, 40, 0);
    hidden.Visible = false;
    EXPECT_TRUE(inked(drawn(hidden)).empty());
}
