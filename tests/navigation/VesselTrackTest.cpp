// The vessel on the grid and the rules of the track.
#include "navigation/TrackRules.h"
#include "navigation/VesselDrawing.h"

#include <gtest/gtest.h>
#include <cmath>

using nav::GridPoint;

// RotateOffset places a point given in vessel axes, X to starboard and Y to the bow, around the
// antenna point, turning it clockwise by the heading from north.
TEST(VesselOffsets, TurnWithTheHeading)
{
    const GridPoint a{1000, 2000};
    struct Case {
        double heading, x, y;
        GridPoint expected;
    };
    // Bow (Y) points along the heading, starboard (X) 90 degrees clockwise of it.
    const Case cases[] = {
        {0, 0, 10, {a.E, a.N + 10}},   {0, 5, 0, {a.E + 5, a.N}},    {90, 0, 10, {a.E + 10, a.N}},
        {90, 5, 0, {a.E, a.N - 5}},    {180, 0, 10, {a.E, a.N - 10}}, {270, 5, 0, {a.E, a.N + 5}},
        {450, 0, 10, {a.E + 10, a.N}}, {-90, 0, 10, {a.E - 10, a.N}},
    };
    for (const Case& c : cases) {
        // Heading 90 turns the bow 10 m to the east and starboard 5 m to the south; 450 acts like
        // 90 and -90 like 270.
        const GridPoint p = nav::RotateOffset(a, c.heading, c.x, c.y);
        EXPECT_NEAR(p.E, c.expected.E, 1e-9) << c.heading << " " << c.x << " " << c.y;
        EXPECT_NEAR(p.N, c.expected.N, 1e-9) << c.heading << " " << c.x << " " << c.y;
    }
    // The distance from the antenna never changes.
    const GridPoint p = nav::RotateOffset(a, 33.3, 3, 4);
    // An offset of 3 by 4 stays 5 m from the antenna at any heading.
    EXPECT_NEAR(std::hypot(p.E - a.E, p.N - a.N), 5, 1e-9);
}

TEST(VesselSymbol, ArrowAndRingsFromTheSizes)
{
    nav::VesselSizes s;
    s.BowArrowLength = 100;
    s.SideArrowLength = 10;
    s.RingCount = 3;
    s.RingRadius = 10;
    s.RingInterval = 15;
    const GridPoint t{500, 500};
    // The arrow has five lines: three from the centre to the bow tip and the two side points, and
    // two from the bow tip back to the side points.
    const auto lines = nav::VesselArrow(t, 90, s);
    ASSERT_EQ(lines.size(), 5u);
    const GridPoint bow = nav::RotateOffset(t, 90, 0, 100);
    const GridPoint side1 = nav::RotateOffset(t, 90, -10, 0);
    const GridPoint side2 = nav::RotateOffset(t, 90, 10, 0);
    auto near = [](GridPoint p, GridPoint q) { return std::hypot(p.E - q.E, p.N - q.N) < 1e-9; };
    EXPECT_TRUE(near(lines[0].To, bow));
    // The two side lines may come in either order, but they must end at different points.
    EXPECT_TRUE(near(lines[1].To, side1) || near(lines[1].To, side2));
    EXPECT_TRUE(near(lines[2].To, side1) || near(lines[2].To, side2));
    EXPECT_FALSE(near(lines[1].To, lines[2].To));
    EXPECT_TRUE(near(lines[3].From, bow) && near(lines[3].To, lines[1].To));
    EXPECT_TRUE(near(lines[4].From, bow) && near(lines[4].To, lines[2].To));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(lines[i].From, t));

    // Each ring radius is RingRadius plus its index times RingInterval: 10, 25 and 40 here.
    const auto radii = nav::RingRadii(s);
    ASSERT_EQ(radii.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(radii[i], s.RingRadius + i * s.RingInterval);
    // A zero or negative ring count gives no rings.
    for (int count : {0, -1, -50}) {
        s.RingCount = count;
        EXPECT_TRUE(nav::RingRadii(s).empty()) << count;
    }
}

TEST(VesselSymbol, MarkerOfSizeSixMatchesTheAntennaMarker)
{
    const nav::PointMarker m = nav::MarkerAt({100, 200}, 6);
    // For size 6 the circle radius is 3, each cross arm reaches 4.5 either side of the point, and
    // the label sits 6.75 east and north of it.
    EXPECT_EQ(m.Radius, 3);
    EXPECT_EQ(m.Horizontal.From.E, 100 - 4.5);
    EXPECT_EQ(m.Horizontal.To.E, 100 + 4.5);
    EXPECT_EQ(m.Vertical.From.N, 200 - 4.5);
    EXPECT_EQ(m.Vertical.To.N, 200 + 4.5);
    EXPECT_EQ(m.LabelAt, (GridPoint{106.75, 206.75}));
    // ShortName keeps the first three characters; shorter names stay as they are.
    EXPECT_EQ(nav::ShortName("Transducer"), "Tra");
    EXPECT_EQ(nav::ShortName("AB"), "AB");
}

TEST(VesselSizeTexts, EmptyKeepsUnreadableKeepsAndIsNamed)
{
    nav::VesselSizes s;
    s.RingCount = 2;
    s.RingInterval = 10;
    s.RingRadius = 10;
    s.SideArrowLength = 10;
    s.BowArrowLength = 100;
    const nav::VesselSizes before = s;

    // The five texts are, in order, ring count, ring interval, ring radius, side arrow length and
    // bow arrow length; empty texts change nothing and report nothing.
    EXPECT_TRUE(nav::ApplyVesselSizeTexts({"", "", "", "", ""}, s).empty());
    EXPECT_EQ(s.RingCount, before.RingCount);
    EXPECT_EQ(s.BowArrowLength, before.BowArrowLength);

    // "2.5" is not a whole ring count and "ten" is no radius; both values stay, and the fields are
    // reported by these names in field order while the readable texts are applied.
    const auto bad = nav::ApplyVesselSizeTexts({"2.5", "7.5", "ten", "12", "80"}, s);
    EXPECT_EQ(bad, (std::vector<std::string>{"edAmount", "edRadious"}));
    EXPECT_EQ(s.RingCount, before.RingCount);
    EXPECT_EQ(s.RingRadius, before.RingRadius);
    EXPECT_EQ(s.RingInterval, 7.5);
    EXPECT_EQ(s.SideArrowLength, 12);
    EXPECT_EQ(s.BowArrowLength, 80);
}

TEST(VesselSizeTexts, RingCountIsKeptWithinItsRange)
{
    // The ring count is clamped to 0 through kMaxRingCount, so 200000 becomes 100 and -4 becomes
    // 0.
    const std::pair<const char*, int> cases[] = {{"3", 3}, {"100", 100}, {"200000", nav::kMaxRingCount},
                                                 {"0", 0}, {"-4", 0}};
    for (const auto& [text, count] : cases) {
        nav::VesselSizes s;
        EXPECT_TRUE(nav::ApplyVesselSizeTexts({text, "", "", "", ""}, s).empty());
        EXPECT_EQ(s.RingCount, count) << text;
    }
    EXPECT_EQ(nav::kMaxRingCount, 100);
}

namespace {

// d metres east of p.
GridPoint east(GridPoint p, double d) { return {p.E + d, p.N}; }

} // namespace

TEST(TrackRules, TrackDistanceAndTenTimesIt)
{
    const double d0 = 20;
    const GridPoint start{5000, 7000};
    nav::TrackState track;
    // The first step only records the last point and never adds a line.
    EXPECT_FALSE(track.Step(start, -1, d0).AddPoint) << "the first tick only sets the last point";

    struct Move {
        double fromStart;
        bool adds;
        double lastAfter; // east of start
    };
    // With a track distance of 20, a move below 20 draws nothing and leaves the last point where
    // it is. A move from 20 up to below 200 draws a line from the last point and becomes the new
    // last point. A move of 200 or more is treated as an outlier and ignored: from 25, the point
    // at 225 is exactly 200 away and ignored, while 224 is 199 away and drawn.
    const Move moves[] = {
        {19, false, 0},   // below the track distance
        {25, true, 25},   // at least the track distance
        {25 + 250, false, 25}, // ten times or more: an outlier
        {25 + 200, false, 25}, // exactly ten times still draws nothing
        {25 + 199, true, 25 + 199}, // back within reach: a line from the kept point
        {25 + 199 + 20, true, 25 + 199 + 20}, // exactly the track distance
    };
    GridPoint last = start;
    for (const Move& m : moves) {
        const nav::TrackStep step = track.Step(east(start, m.fromStart), -1, d0);
        EXPECT_EQ(step.AddPoint, m.adds) << m.fromStart;
        if (step.AddPoint) {
            // Each line starts at the last point held before this step.
            EXPECT_EQ(step.From, last) << m.fromStart;
        }
        last = track.Last();
        EXPECT_EQ(track.Last(), east(start, m.lastAfter)) << m.fromStart;
    }
}

TEST(TrackRules, NoTrackWithTrackDistanceZero)
{
    nav::TrackState track;
    // A track distance of 0 turns the track off, even for a 1000 m move.
    for (double d : {0.0, 1.0, 50.0, 1000.0})
        EXPECT_FALSE(track.Step({d, 100}, -1, 0).AddPoint) << d;
}

TEST(TrackRules, OriginStartAndSensorChangeMoveTheLastPointWithoutALine)
{
    nav::TrackState track;
    // A first point at the grid origin marks a position not yet known.
    track.Step({0, 0}, -1, 20); // first tick before any position
    EXPECT_EQ(track.Last(), (GridPoint{0, 0}));
    // Leaving the origin moves the last point without drawing, although the jump is far more than
    // ten track distances.
    EXPECT_FALSE(track.Step({400000, 4500000}, -1, 20).AddPoint) << "no line from the origin";
    EXPECT_EQ(track.Last(), (GridPoint{400000, 4500000}));
    EXPECT_TRUE(track.Step({400030, 4500000}, -1, 20).AddPoint);

    // Another tracked sensor 40 m away: the last point jumps to it, no line.
    EXPECT_FALSE(track.Step({400030, 4500040}, 0, 20).AddPoint);
    EXPECT_EQ(track.Last(), (GridPoint{400030, 4500040}));
    EXPECT_TRUE(track.Step({400030, 4500070}, 0, 20).AddPoint);
}

TEST(TrackRules, LayerByFixQuality)
{
    struct Case {
        int q;
        const char* layer;
    };
    // Only quality 4 is "track_fix"; 2, 3 and 5 are "track_float"; every other value tried,
    // negatives and values above 5 included, is "track_nofix".
    const Case cases[] = {{4, "track_fix"},   {5, "track_float"}, {2, "track_float"}, {3, "track_float"},
                          {0, "track_nofix"}, {1, "track_nofix"}, {6, "track_nofix"}, {7, "track_nofix"},
                          {8, "track_nofix"}, {-1, "track_nofix"}};
    for (const Case& c : cases)
        EXPECT_STREQ(nav::TrackLayerName(nav::TrackLayerFor(c.q)), c.layer) << c.q;
}
