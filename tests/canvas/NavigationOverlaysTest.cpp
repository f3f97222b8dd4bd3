/*
 * Checks the overlays the canvas paints over its drawing: soundings thinned by spacing and capped
 * in number, the depth and speed readouts, the position info box, event markers and the measure
 * line. Pure helpers such as DepthSpeedTextsFor, DepthSpeedBoxLayout, InfoBoxLayout,
 * InfoBoxColorsFor and MeasureDistanceBearing are tested by the values they return. The canvas is
 * then painted into an image, and exact pixel colours are compared against the boxes those helpers
 * compute, so layout and painting must agree. The info box reads the shared globals
 * GgaOverlayText, GgaFixQuality and NoValidPosition, and tests that paint set or clear them first.
 */
#include "values/Shared.h"
#include "canvas/NavigationOverlays.h"
#include "canvas/VarnekCanvas.h"
#include "widgets/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Paints the whole control into a fresh image of its own size; the pixel checks below read this
// picture.
QImage painted(TVarnekCanvas& c)
{
    QImage img(c.size(), QImage::Format_RGB32);
    QPainter p(&img);
    c.Paint(p);
    return img;
}

// Counts pixels exactly equal to color. An empty area means the whole image, and any area is first
// clipped to the image, so a rectangle reaching past an edge only counts what lies inside. The
// loops use QRect's inclusive right and bottom.
int countColor(const QImage& img, QColor color, QRect area = {})
{
    if (area.isNull())
        area = img.rect();
    area &= img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y) == color;
    return n;
}

// A 400 x 300 canvas showing world 0..400 x 0..300: one unit per pixel, y up.
struct PixelCanvas {
    TVarnekCanvas c;
    PixelCanvas()
    {
        c.resize(400, 300);
        // World y grows upward while pixel y grows down, so world (x, y) lands on pixel (x, 300 -
        // y). For example, world (100, 200) is pixel (100, 100), as the tests below rely on.
        c.SetWorldWindow(0, 300, 400, 0);
    }
};

} // namespace

TEST(NavigationOverlays, SoundingKeptOnlyAtTheSpacingOrFarther)
{
    struct Case {
        double distance;
        size_t kept;
    } cases[] = {{9.99, 1}, {10.0, 2}, {25.0, 2}};
    for (const Case& k : cases) {
        PixelCanvas pc;
        pc.c.AddSounding(100, 100, 5);
        // The offset (0.6 d, 0.8 d) is a 3-4-5 triangle, so the second point lies exactly d from
        // the first. At 9.99 it is dropped and at exactly 10.0 it is kept, so a point at the
        // spacing itself counts as far enough.
        pc.c.AddSounding(100 + k.distance * 0.6, 100 + k.distance * 0.8, 6);
        EXPECT_EQ(pc.c.SoundingPoints().size(), k.kept) << k.distance;
    }
}

TEST(NavigationOverlays, TenThousandAndFirstSoundingDropsTheOldestThousand)
{
    PixelCanvas pc;
    // Points 20 apart are all beyond the spacing of 10, so only the cap decides what is kept.
    for (int i = 0; i < 10000; ++i)
        pc.c.AddSounding(i * 20.0, 0, i);
    ASSERT_EQ(pc.c.SoundingPoints().size(), 10000u);
    // The ten thousand and first point trims the oldest thousand at once. That leaves 10001 - 1000
    // = 9001 points, from depth 1000 (the point i = 1000) to the new depth 10000.
    pc.c.AddSounding(10000 * 20.0, 0, 10000);
    ASSERT_EQ(pc.c.SoundingPoints().size(), 9001u);
    EXPECT_EQ(pc.c.SoundingPoints().front().Depth, 1000);
    EXPECT_EQ(pc.c.SoundingPoints().back().Depth, 10000);
}

TEST(NavigationOverlays, DepthAndSpeedTexts)
{
    struct Case {
        double depth, depth2;
        bool depthValid;
        double speed;
        bool speedValid;
        const char *bigDepth, *smallDepth, *bigSpeed, *smallSpeed;
    } cases[] = {
        {12.34, 15.67, true, 0, false, "12.3", "4m/15.67m", "", ""},
        {0.5, 0, true, 0, false, "0.5", "0m", "", ""},
        {0, 3, true, 4.25, true, "--.-", "m", "4.3", "kn"},
        {-1, 0, true, 0, false, "--.-", "m", "", ""},
        {7.005, 0, false, 12.04, true, "", "", "12.0", "kn"},
    };
    // The big depth is rounded to one decimal, and the small text carries the next digit, then
    // "m", then "/" and the second depth with two decimals when that is non-zero. So 12.34 with
    // 15.67 gives "12.3" and "4m/15.67m", and 0.5 with 0 gives "0.5" and "0m". A depth of zero or
    // below shows "--.-" and a bare "m". An invalid reading leaves its texts empty, and a valid
    // speed is rounded to one decimal with "kn".
    for (const Case& k : cases) {
        const DepthSpeedTexts t = DepthSpeedTextsFor(k.depth, k.depth2, k.depthValid, k.speed, k.speedValid);
        EXPECT_EQ(t.BigDepth, k.bigDepth) << k.depth;
        EXPECT_EQ(t.SmallDepth, k.smallDepth) << k.depth;
        EXPECT_EQ(t.BigSpeed, k.bigSpeed) << k.speed;
        EXPECT_EQ(t.SmallSpeed, k.smallSpeed) << k.speed;
    }
}

TEST(NavigationOverlays, DepthSpeedBoxCornersAndWidth)
{
    const DepthSpeedTexts speedOnly = DepthSpeedTextsFor(0, 0, false, 4.2, true);
    const QFontMetrics big(ReadoutFont(40)), small(ReadoutFont(10));
    // With no valid depth, only the speed part counts. The box is as wide as the big speed text
    // plus its unit in the small font (40 and 10 here), and as high as the big font.
    const int g = big.horizontalAdvance("4.2") + small.horizontalAdvance("kn");
    const int h = big.height();
    struct Case {
        int mode, x, y;
    } cases[] = {{0, 10, 300 - h - 10}, {1, 400 - g - 10, 300 - h - 10}, {2, 400 - g - 10, 10}, {3, 10, 10},
                 {7, 10, 300 - h - 10}};
    // Modes 0 to 3 go bottom-left, bottom-right, top-right and top-left, each 10 pixels from the
    // edges. Mode 7, outside that range, falls back to the bottom-left place of mode 0.
    for (const Case& k : cases) {
        const OverlayBox b = DepthSpeedBoxLayout(speedOnly, 40, k.mode, 400, 300);
        EXPECT_EQ(b.W, g) << k.mode;
        EXPECT_EQ(b.H, h) << k.mode;
        EXPECT_EQ(b.X, k.x) << k.mode;
        EXPECT_EQ(b.Y, k.y) << k.mode;
    }
}

TEST(NavigationOverlays, InfoBoxCornersAndColours)
{
    const QString text = "RTK Fix | Spd: 4.2 kn";
    const QFontMetrics fm(InfoBoxFont());
    const int w = fm.horizontalAdvance(text), h = fm.height();
    struct Corner {
        int position, x, y;
    } corners[] = {{0, 8, 8}, {1, 400 - w - 8, 8}, {2, 400 - w - 8, 300 - h - 10}, {3, 8, 300 - h - 10}, {9, 8, 8}};
    // Positions 0 to 3 go top-left, top-right, bottom-right and bottom-left. The box sits 8 pixels
    // from the sides and the top but 10 from the bottom, and position 9 falls back to top-left.
    // Its size is the text's own advance and height.
    for (const Corner& k : corners) {
        const OverlayBox b = InfoBoxLayout(text, k.position, 400, 300);
        EXPECT_EQ(QPoint(b.X, b.Y), QPoint(k.x, k.y)) << k.position;
        EXPECT_EQ(QSize(b.W, b.H), QSize(w, h));
    }
    struct Colour {
        bool noPosition;
        int quality;
        TColor box, text;
    } colours[] = {{true, 4, clRed, clWhite}, {false, 0, clRed, clWhite}, {false, 1, clRed, clWhite},
                   {false, 2, clAqua, clBlack}, {false, 3, clYellow, clBlack}, {false, 4, clLime, clBlack},
                   {false, 5, clYellow, clBlack}, {false, 6, clYellow, clBlack}, {false, 7, clLime, clBlack},
                   {false, 8, clYellow, clBlack}, {false, 9, clYellow, clBlack}};
    // A missing position gives red with white text whatever the quality. Otherwise qualities 0 and
    // 1 are red with white, 2 is aqua, 4 and 7 are lime, and 3, 5, 6, 8 and 9 are yellow, all with
    // black text.
    for (const Colour& k : colours) {
        const InfoBoxColors c = InfoBoxColorsFor(k.noPosition, k.quality);
        EXPECT_EQ(c.Box, k.box) << k.quality;
        EXPECT_EQ(c.Text, k.text) << k.quality;
    }
    // With no valid position, the warning replaces whatever text was set.
    EXPECT_EQ(InfoBoxText(true, "x"), "NO VALID POSITION RECEIVED");
    EXPECT_EQ(InfoBoxText(false, "x"), "x");
}

TEST(NavigationOverlays, IsInInfoBoxMatchesTheDrawnBox)
{
    PixelCanvas pc;
    // The info box reads these globals, not the canvas, and their values outlive the test, so
    // later tests set or clear them again.
    GgaOverlayText = "RTK Fix | Spd: 4.2 kn | SV: 12";
    GgaFixQuality = 4;
    NoValidPosition = false;
    pc.c.GGAOverlayPosition = 2;
    const OverlayBox b = InfoBoxLayout(QString::fromStdString(GgaOverlayText), 2, 400, 300);
    // The hit area is the drawn box grown by 6 pixels on every side, edge included. Here right and
    // bottom are the last pixels inside, and one more in either direction is outside.
    const int right = b.X + b.W + 6, bottom = b.Y + b.H + 6;
    EXPECT_TRUE(pc.c.IsInInfoBox(right, bottom));
    EXPECT_TRUE(pc.c.IsInInfoBox(b.X - 6, b.Y - 6));
    EXPECT_FALSE(pc.c.IsInInfoBox(right + 1, bottom));
    EXPECT_FALSE(pc.c.IsInInfoBox(right, bottom + 1));
    EXPECT_FALSE(pc.c.IsInInfoBox(10, 10));

    // The painted box is lime at the same place.
    const QImage img = painted(pc.c);
    // Quality 4 fills lime, which equals Qt::green (0, 255, 0). Three pixels left of the text is
    // still fill, while eight pixels left is the white background.
    EXPECT_EQ(img.pixelColor(b.X - 3, b.Y + b.H / 2), QColor(Qt::green));
    EXPECT_EQ(img.pixelColor(b.X - 8, b.Y + b.H / 2), QColor(Qt::white));

    // With no text and a valid position, there is no box to hit.
    GgaOverlayText.clear();
    EXPECT_FALSE(pc.c.IsInInfoBox(right, bottom));
    NoValidPosition = true; // the warning text is shown even without a text
    // The warning box is placed like any text at position 2, bottom-right, so a point just inside
    // that corner hits it.
    EXPECT_TRUE(pc.c.IsInInfoBox(400 - 10, 300 - 12));
    EXPECT_GT(countColor(painted(pc.c), Qt::red), 100);
}

TEST(NavigationOverlays, HeadingPartHighlightedOnlyWhenNotPlain)
{
    PixelCanvas pc;
    GgaOverlayText = "RTK Float | THdg: 123.4";
    GgaFixQuality = 5;
    NoValidPosition = false;
    // The info box starts plain, so no red heading part is painted even though the text has one.
    EXPECT_EQ(countColor(painted(pc.c), Qt::red), 0);
    pc.c.SetInfoBoxPlain(false);
    const QImage img = painted(pc.c);
    // The fresh canvas keeps position 0, top-left, so the layout for position 0 gives the drawn
    // place.
    const OverlayBox b = InfoBoxLayout(QString::fromStdString(GgaOverlayText), 0, 400, 300);
    const QFontMetrics fm(InfoBoxFont());
    // The heading part starts after "RTK Float | ", so its left edge is the advance of that
    // prefix.
    const int w1 = fm.horizontalAdvance("RTK Float | ");
    const int w2 = fm.horizontalAdvance("THdg: 123.4");
    // The red fill starts 2 pixels before the heading part and runs 2 past it.
    EXPECT_EQ(img.pixelColor(b.X + w1 - 2, b.Y - 2), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(b.X + w1 - 3, b.Y - 2), QColor(Qt::yellow));
    // Vertically, the red runs from 2 pixels above the box to 1 below it, with the yellow
    // quality-5 fill on either side.
    EXPECT_EQ(img.pixelColor(b.X + w1 + w2 + 1, b.Y + b.H + 1), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(b.X + w1 + w2 + 2, b.Y + b.H + 1), QColor(Qt::yellow));
}

TEST(NavigationOverlays, OverlayChangesNeverRebuildTheBackBuffer)
{
    PixelCanvas pc;
    // BackBuffer builds the buffer holding the line and clears BufferDirty. None of the overlay
    // calls that follow may set it again.
    pc.c.AddLine(0, 0, 400, 300, 0);
    pc.c.BackBuffer();
    ASSERT_FALSE(pc.c.BufferDirty);
    pc.c.AddSounding(100, 100, 4.5);
    pc.c.AddEventMarker(200, 200, 3);
    pc.c.SetDepthReadout(12.3, 0, true);
    pc.c.SetSpeedReadout(4, true);
    pc.c.BeginMeasure(10, 10);
    pc.c.UpdateMeasure(100, 100, 127.3, 45);
    pc.c.CycleDepthSpeedDisplayMode();
    pc.c.CycleGGAOverlayPosition();
    pc.c.SetSoundingStyle(true, 5, "Arial", 10, clBlue);
    EXPECT_FALSE(pc.c.BufferDirty);
    // Each cycle steps one place: mode 0 goes to 1 and position 0 goes to 1. Three more position
    // steps run 2, 3 and back to 0, so positions wrap after four.
    EXPECT_EQ(pc.c.DepthSpeedDisplayMode, 1);
    EXPECT_EQ(pc.c.GGAOverlayPosition, 1);
    for (int i = 0; i < 3; ++i)
        pc.c.CycleGGAOverlayPosition();
    EXPECT_EQ(pc.c.GGAOverlayPosition, 0);
}

TEST(NavigationOverlays, SoundingsAndMarkersWrittenInTheirColours)
{
    PixelCanvas pc;
    GgaOverlayText.clear();
    NoValidPosition = false;
    // Event labels take their colour and size from globals. Red here keeps them apart from the
    // blue soundings.
    EventLabelColor = clRed;
    EventLabelFontSize = 24;
    // Visible soundings at spacing 10 in 12-point blue; the two points below are 900 apart, so
    // both are kept.
    pc.c.SetSoundingStyle(true, 10, "Arial", 12, clBlue);
    pc.c.AddSounding(100, 200, 12.34);   // pixel (100, 100)
    pc.c.AddSounding(1000, 200, 9.0);    // far outside
    pc.c.AddEventMarker(300, 100, 17);   // pixel (300, 200)
    const QImage img = painted(pc.c);
    // Each check area surrounds one label's pixel point. Blue must be absent right of x 150 and
    // red left of x 250, so neither label spills toward the other.
    EXPECT_GT(countColor(img, Qt::blue, QRect(70, 85, 60, 30)), 10);
    EXPECT_EQ(countColor(img, Qt::blue, QRect(150, 0, 250, 300)), 0);
    EXPECT_GT(countColor(img, Qt::red, QRect(270, 180, 60, 40)), 10);
    EXPECT_EQ(countColor(img, Qt::red, QRect(0, 0, 250, 300)), 0);

    // Hiding the soundings and clearing the markers removes both colours from the picture, yet
    // both sounding points remain stored.
    pc.c.SetSoundingStyle(false, 10, "Arial", 12, clBlue);
    pc.c.ClearEventMarkers();
    const QImage hidden = painted(pc.c);
    EXPECT_EQ(countColor(hidden, Qt::blue), 0);
    EXPECT_EQ(countColor(hidden, Qt::red), 0);
    EXPECT_EQ(pc.c.SoundingPoints().size(), 2u);
}

// The depth labels are drawn once and kept; the picture is still the one of writing each
// label as text: centred on its point, the top-left of its cell half a line above it. One
// control goes through the styles, as when the operator changes them: a kept label is
// never shown in the colour or font of an earlier style.
TEST(NavigationOverlays, KeptLabelsPaintTheSamePictureAsTextWrittenAnew)
{
    GgaOverlayText.clear();
    NoValidPosition = false;
    struct Style {
        const char* font;
        int size;
        TColor color;
    };
    PixelCanvas pc;
    for (const Style style : {Style{"Arial", 12, clBlack}, Style{"Arial", 12, clBlue}, Style{"Tahoma", 17, clMaroon},
                              Style{"Courier New", 9, clGreen}}) {
        SCOPED_TRACE(style.font + std::to_string(style.size));
        pc.c.ClearSoundings();
        // Spacing 0 keeps every sounding, so all sixty labels are drawn. ClearSoundings makes each
        // style start from an empty list on the same control.
        pc.c.SetSoundingStyle(true, 0, style.font, style.size, style.color);
        std::vector<std::pair<QPoint, double>> labels;
        for (int i = 0; i < 60; ++i) {
            // Depths of one to three whole digits, some repeated; points near and past the edges too.
            const QPoint at(-30 + (i % 10) * 47, -10 + (i / 10) * 61);
            // Every seventh point repeats 12.34. The others add 100 when i % 3 is 1 and 200 when
            // it is 2; for example, i = 4 gives 0.02 + 6.8 + 100 = 106.82, written "106.8".
            const double depth = (i % 7 == 0) ? 12.34 : 0.02 + i * 1.7 + (i % 3) * 100;
            // The canvas has world y up, so pixel row at.y() is world y 300 - at.y().
            pc.c.AddSounding(at.x(), 300 - at.y(), depth);
            labels.push_back({at, depth});
        }
        const QImage first = painted(pc.c);
        const QImage again = painted(pc.c);

        // With the labels hidden, the canvas paints everything else. The labels are then written
        // onto that picture with a plain QPainter to make the expected image.
        pc.c.SetSoundingStyle(false, 0, style.font, style.size, style.color);
        QImage expected = painted(pc.c);
        {
            QPainter p(&expected);
            const QFont font = plat::makeFont(style.font, style.size);
            p.setFont(font);
            p.setPen(QColor(plat::redOf(style.color), plat::greenOf(style.color), plat::blueOf(style.color)));
            const QFontMetrics fm(font, &expected);
            for (const auto& [at, depth] : labels) {
                const QString text = QString::number(depth, 'f', 1);
                // Each label is centred horizontally on its point, with the top of its cell half a
                // line height above it. drawText places the baseline, so the ascent is added to
                // that top.
                const QPoint topLeft(at.x() - fm.horizontalAdvance(text) / 2, at.y() - fm.height() / 2);
                p.drawText(topLeft + QPoint(0, fm.ascent()), text);
            }
        }
        // The picture without labels must differ from the first paint; otherwise the comparison
        // below would also pass with no labels drawn.
        EXPECT_NE(first, painted(pc.c)) << "the labels are drawn";
        EXPECT_TRUE(first == expected);
        EXPECT_TRUE(again == expected) << "a second paint from the kept labels";
    }
}

TEST(NavigationOverlays, MeasureLineAndItsLabelBox)
{
    PixelCanvas pc;
    GgaOverlayText.clear();
    NoValidPosition = false;
    // Before BeginMeasure an update changes nothing, so the end keeps its initial 0.
    pc.c.UpdateMeasure(50, 50, 1, 1); // ignored while off
    EXPECT_EQ(pc.c.MeasureEnd.X, 0);

    pc.c.BeginMeasure(100, 200); // pixel (100, 100)
    EXPECT_TRUE(pc.c.MeasureOn);
    EXPECT_EQ(pc.c.MeasureDistance, 0);
    // The caller supplies distance and bearing, and BeginMeasure starts the distance at 0. With
    // the end only one pixel from the start, no line or label is drawn, so there is no yellow.
    pc.c.UpdateMeasure(101, 200, 1, 90); // one pixel: nothing drawn
    EXPECT_EQ(countColor(painted(pc.c), Qt::yellow), 0);

    pc.c.UpdateMeasure(300, 200, 200, 90); // pixel (300, 100)
    const QImage img = painted(pc.c);
    // The red start disc covers 2 pixels above its point, and the blue end cross reaches 8 pixels
    // up and 8 to the right. The red circle is centred on the start with the 200-pixel line as
    // radius, so it reaches the bottom rows near x 100.
    EXPECT_EQ(img.pixelColor(100, 98), QColor(Qt::red));    // the disc at the start
    EXPECT_EQ(img.pixelColor(300, 92), QColor(Qt::blue));   // the cross at the end
    EXPECT_EQ(img.pixelColor(308, 100), QColor(Qt::blue));
    EXPECT_GT(countColor(img, Qt::red, QRect(0, 250, 220, 50)), 0); // the circle through the end
    // The label box sits about the midpoint (200, 100), 32 pixels above it at the top.
    EXPECT_EQ(img.pixelColor(200, 100 - 32), QColor(Qt::black));
    EXPECT_GT(countColor(img, Qt::yellow, QRect(150, 60, 100, 60)), 100);

    // Ending the measure removes the line and its label, so no yellow remains.
    pc.c.EndMeasure();
    EXPECT_EQ(countColor(painted(pc.c), Qt::yellow), 0);
}

TEST(NavigationOverlays, DistanceAndBearingClockwiseFromNorth)
{
    struct Case {
        double dx, dy, distance, bearing;
    } cases[] = {{0, 10, 10, 0}, {10, 0, 10, 90}, {0, -5, 5, 180}, {-3, 0, 3, 270}, {-1, 1, std::sqrt(2.0), 315},
                 {0, 0, 0, 0}};
    for (const Case& k : cases) {
        double d = -1, b = -1;
        // Bearing is clockwise from north, taken as the +y axis: (10, 0) is 90 and (-1, 1) is 315,
        // not -45. A zero vector gives distance 0 and bearing 0. The large base coordinates show
        // that only the difference counts.
        MeasureDistanceBearing(1000, 2000, 1000 + k.dx, 2000 + k.dy, d, b);
        EXPECT_NEAR(d, k.distance, 1e-12) << k.dx << "," << k.dy;
        EXPECT_NEAR(b, k.bearing, 1e-12) << k.dx << "," << k.dy;
    }
}

TEST(NavigationOverlays, DepthBoxPaintedInTheChosenCorner)
{
    PixelCanvas pc;
    GgaOverlayText.clear();
    NoValidPosition = false;
    // The readout font size and depth colour are globals. Navy is (0, 0, 128), the colour the
    // count below looks for.
    OverlayFontSize = 20;
    OverlayDepthColor = clNavy;
    // A silver background means any white pixel can only come from the box fill.
    pc.c.ViewBackgroundColor = clSilver;
    pc.c.Redraw();
    // The mode is set directly on the field; 2 is top-right.
    pc.c.DepthSpeedDisplayMode = 2; // top right
    const OverlayBox b =
        DepthSpeedBoxLayout(DepthSpeedTextsFor(12.34, 0, true, 0, false), 20, 2, 400, 300);
    const QRect box(b.X - 6, b.Y - 6, b.W + 12, b.H + 12);
    // Before SetDepthReadout the canvas has no valid depth, so no box is painted.
    EXPECT_EQ(countColor(painted(pc.c), Qt::white, box), 0); // nothing valid: no box
    pc.c.SetDepthReadout(12.34, 0, true);
    const QImage img = painted(pc.c);
    // The white fill reaches 3 pixels left of the text, and the black frame lies 6 pixels left. No
    // white appears in the lower-left quarter, so the box is drawn only in the chosen corner.
    EXPECT_EQ(img.pixelColor(b.X - 3, b.Y + b.H / 2), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(b.X - 6, b.Y + b.H / 2), QColor(Qt::black)); // the frame
    EXPECT_GT(countColor(img, QColor(0, 0, 128), QRect(b.X, b.Y, b.W, b.H)), 20);
    EXPECT_EQ(countColor(img, Qt::white, QRect(0, 150, 200, 150)), 0);
}
