#include "setup/RunlineGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using setup::RunlinePath;
using setup::RunlinePoint;

namespace {

// A micrometre: grid coordinates of millions of metres carry about 1e-9 of rounding.
constexpr double kTol = 1e-6;

double rad(double degrees) { return degrees * std::numbers::pi / 180; }

// The point at a distance from an origin in a direction given in degrees
// counter-clockwise from east.
RunlinePoint polar(RunlinePoint origin, double headingDeg, double distance)
{
    return {origin.X + distance * std::cos(rad(headingDeg)), origin.Y + distance * std::sin(rad(headingDeg))};
}

void expectNear(RunlinePoint actual, RunlinePoint expected, const char* what, double tol = kTol)
{
    EXPECT_NEAR(actual.X, expected.X, tol) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tol) << what;
}

// A straight route of the given length from a grid origin, in a direction.
struct StraightRoute {
    double heading;
    double length;
    RunlinePoint start{500000, 4500000};
    RunlinePath path() const { return {start, polar(start, heading, length)}; }
};

} // namespace

// ---- reading the spacing and the length

struct DistanceCase {
    const char* text;
    double fallback;
    double expected;
};

class RunlineDistanceText : public testing::TestWithParam<DistanceCase> {};

TEST_P(RunlineDistanceText, ReadsPositiveNumbersAndFallsBackOtherwise)
{
    const DistanceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(setup::RunlineDistance(c.text, c.fallback), c.expected) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Texts, RunlineDistanceText,
                         testing::Values(DistanceCase{"10", 10, 10}, DistanceCase{"15", 10, 15},
                                         DistanceCase{"2.5", 10, 2.5}, DistanceCase{" 35 ", 100, 35},
                                         DistanceCase{"0", 10, 10}, DistanceCase{"abc", 10, 10},
                                         DistanceCase{"", 10, 10}, DistanceCase{"-5", 100, 100},
                                         DistanceCase{"1,5", 10, 10}, DistanceCase{"0.0", 100, 100}));

// ---- perpendicular lines

class PerpendicularOnStraightRoute : public testing::TestWithParam<double> {};

// 25 m, spacing 10, length 100: stations at 0, 10 and 20 m, each line 200 m long and
// centred on the route, the left end first; no station at 25 m.
TEST_P(PerpendicularOnStraightRoute, StationsAtEverySpacingWithLinesCentredAcross)
{
    const StraightRoute route{GetParam(), 25};
    const auto lines = setup::PerpendicularRunlines(route.path(), 10, 100);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const RunlinePoint station = polar(route.start, route.heading, 10.0 * i);
        ASSERT_EQ(lines[i].size(), 2u);
        expectNear(lines[i][0], polar(station, route.heading + 90, 100), "left end");
        expectNear(lines[i][1], polar(station, route.heading - 90, 100), "right end");
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, PerpendicularOnStraightRoute, testing::Values(0.0, 37.0, 90.0, 200.0, 315.0));

struct StationCountCase {
    double routeLength;
    double spacing;
    size_t stations;
};

class PerpendicularStationCount : public testing::TestWithParam<StationCountCase> {};

// The segment's end gets a line only when its length is a whole multiple of the spacing.
TEST_P(PerpendicularStationCount, EndStationOnlyOnWholeMultiples)
{
    const StationCountCase& c = GetParam();
    const StraightRoute route{0, c.routeLength};
    const auto lines = setup::PerpendicularRunlines(route.path(), c.spacing, 5);
    ASSERT_EQ(lines.size(), c.stations);
    expectNear(lines.back()[0], {route.start.X + c.spacing * (c.stations - 1), route.start.Y + 5}, "last station");
}

INSTANTIATE_TEST_SUITE_P(Lengths, PerpendicularStationCount,
                         testing::Values(StationCountCase{25, 10, 3}, StationCountCase{30, 10, 4},
                                         StationCountCase{9.5, 10, 1}, StationCountCase{10, 2.5, 5},
                                         StationCountCase{0.002, 10, 1}));

TEST(PerpendicularRunlines, EverySegmentStartsAgainAtItsOwnStart)
{
    // East 15 m, then north 12 m: stations at 0 and 10 on the first, 0 and 10 on the second.
    const RunlinePoint a{100, 200}, b{115, 200}, c{115, 212};
    const auto lines = setup::PerpendicularRunlines({a, b, c}, 10, 3);
    ASSERT_EQ(lines.size(), 4u);
    expectNear(lines[0][0], {100, 203}, "first segment, station 0");
    expectNear(lines[1][1], {110, 197}, "first segment, station 10");
    expectNear(lines[2][0], {112, 200}, "second segment starts at its vertex");
    expectNear(lines[3][1], {118, 210}, "second segment, station 10");
}

TEST(PerpendicularRunlines, ARepeatedVertexAddsNoLines)
{
    const RunlinePoint a{0, 0}, b{20, 0}, c{20, 20};
    const auto withRepeat = setup::PerpendicularRunlines({a, b, b, c}, 10, 1);
    const auto without = setup::PerpendicularRunlines({a, b, c}, 10, 1);
    ASSERT_EQ(withRepeat.size(), 6u) << "three stations on each real segment";
    ASSERT_EQ(withRepeat.size(), without.size());
    for (size_t i = 0; i < without.size(); ++i) {
        expectNear(withRepeat[i][0], without[i][0], "left end");
        expectNear(withRepeat[i][1], without[i][1], "right end");
    }
    // A segment just under 0.001 long is skipped as well.
    EXPECT_TRUE(setup::PerpendicularRunlines({a, {0.0009, 0}}, 10, 1).empty());
}

TEST(PerpendicularRunlines, FewerThanTwoPointsGiveNothing)
{
    EXPECT_TRUE(setup::PerpendicularRunlines({}, 10, 100).empty());
    EXPECT_TRUE(setup::PerpendicularRunlines({{5, 5}}, 10, 100).empty());
}

// ---- parallel lines

class ParallelOnStraightRoute : public testing::TestWithParam<double> {};

// Spacing 10 and length 35: offsets 10, 20 and 30 m, for each the left copy first.
TEST_P(ParallelOnStraightRoute, CopiesOnBothSidesAtWholeSpacings)
{
    const StraightRoute route{GetParam(), 25};
    const RunlinePath path = route.path();
    const auto lines = setup::ParallelRunlines(path, 10, 35);
    ASSERT_EQ(lines.size(), 6u);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const RunlinePath& left = lines[2 * (k - 1)];
        const RunlinePath& right = lines[2 * (k - 1) + 1];
        ASSERT_EQ(left.size(), 2u);
        ASSERT_EQ(right.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            expectNear(left[i], polar(path[i], route.heading + 90, 10.0 * k), "left");
            expectNear(right[i], polar(path[i], route.heading - 90, 10.0 * k), "right");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, ParallelOnStraightRoute, testing::Values(0.0, 37.0, 90.0, 200.0));

TEST(ParallelRunlines, NoLinesWhenTheLengthIsShorterThanOneSpacing)
{
    const RunlinePath path = StraightRoute{0, 25}.path();
    EXPECT_TRUE(setup::ParallelRunlines(path, 10, 9.99).empty());
    EXPECT_EQ(setup::ParallelRunlines(path, 10, 10).size(), 2u);
    EXPECT_EQ(setup::ParallelRunlines(path, 10, 39.9).size(), 6u);
}

struct TurnCase {
    double firstHeading;
    double secondHeading;
};

class ParallelAtATurn : public testing::TestWithParam<TurnCase> {};

// At an interior vertex the offset runs along the bisector of the two segments'
// normals, the full offset long (no correction for the turn angle).
TEST_P(ParallelAtATurn, InteriorVertexMovesAlongTheBisectingNormal)
{
    const TurnCase& c = GetParam();
    const RunlinePoint a{1000, 2000};
    const RunlinePoint b = polar(a, c.firstHeading, 40);
    const RunlinePoint d = polar(b, c.secondHeading, 30);
    const auto lines = setup::ParallelRunlines({a, b, d}, 5, 5);
    ASSERT_EQ(lines.size(), 2u);
    const double bisector = (c.firstHeading + c.secondHeading) / 2 + 90;
    expectNear(lines[0][0], polar(a, c.firstHeading + 90, 5), "start, left");
    expectNear(lines[0][1], polar(b, bisector, 5), "turn, left");
    expectNear(lines[0][2], polar(d, c.secondHeading + 90, 5), "end, left");
    expectNear(lines[1][1], polar(b, bisector, -5), "turn, right");
}

INSTANTIATE_TEST_SUITE_P(Turns, ParallelAtATurn,
                         testing::Values(TurnCase{0, 90}, TurnCase{0, -90}, TurnCase{30, 75},
                                         TurnCase{120, 10}, TurnCase{45, 45}));

TEST(ParallelRunlines, ARepeatedVertexTakesTheOtherSegmentsNormal)
{
    // East to b, b again, then north: b's first copy takes the east segment's
    // normal (north), its second copy the north segment's normal (west).
    const RunlinePoint a{0, 0}, b{50, 0}, c{50, 50};
    const auto lines = setup::ParallelRunlines({a, b, b, c}, 10, 10);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 4u);
    expectNear(lines[0][1], {50, 10}, "first copy of b, left");
    expectNear(lines[0][2], {40, 0}, "second copy of b, left");
    expectNear(lines[1][1], {50, -10}, "first copy of b, right");
    expectNear(lines[1][2], {60, 0}, "second copy of b, right");
}

TEST(ParallelRunlines, AZeroLengthEndSegmentLeavesItsEndVertexOnTheRoute)
{
    const RunlinePoint a{0, 0}, b{30, 0};
    const auto lines = setup::ParallelRunlines({a, b, b}, 10, 10);
    ASSERT_EQ(lines.size(), 2u);
    expectNear(lines[0][2], b, "end vertex, left");
    expectNear(lines[1][2], b, "end vertex, right");
    expectNear(lines[0][1], {30, 10}, "interior copy of b takes the first segment's normal");
}

TEST(ParallelRunlines, ATurnBackKeepsTheOffsetVertexWithinATinyFractionOfTheOffset)
{
    const double offset = 30;
    // Exactly back on itself: the normals cancel.
    {
        const RunlinePoint a{0, 0}, b{100, 0};
        const auto lines = setup::ParallelRunlines({a, b, a}, offset, offset);
        ASSERT_EQ(lines.size(), 2u);
        expectNear(lines[0][1], b, "exact turn back, left");
        expectNear(lines[1][1], b, "exact turn back, right");
    }
    // Almost back: the mean normal is shorter than 0.001 and is used as it is.
    {
        const RunlinePoint a{0, 0}, b{100, 0}, c = polar(b, 180 - 0.05, 100);
        const auto lines = setup::ParallelRunlines({a, b, c}, offset, offset);
        ASSERT_EQ(lines.size(), 2u);
        const double moved = std::hypot(lines[0][1].X - b.X, lines[0][1].Y - b.Y);
        EXPECT_GT(moved, 0.0);
        EXPECT_LE(moved, offset * 0.001);
        // The mean of the two unit normals is sin(half the deviation) long.
        EXPECT_NEAR(moved, offset * std::sin(rad(0.05) / 2), 1e-9);
    }
}

TEST(VertexNormals, UnitNormalsAtEndsAndNothingForTooFewPoints)
{
    EXPECT_TRUE(setup::VertexNormals({}).empty());
    const auto one = setup::VertexNormals({{3, 4}});
    ASSERT_EQ(one.size(), 1u);
    expectNear(one[0], {0, 0}, "single point");

    const RunlinePoint a{0, 0}, b = polar(a, 60, 7);
    const auto n = setup::VertexNormals({a, b});
    ASSERT_EQ(n.size(), 2u);
    expectNear(n[0], polar({0, 0}, 150, 1), "start");
    expectNear(n[1], polar({0, 0}, 150, 1), "end");
}

// ---- the bound on one generation

TEST(RunlineCount, CountsWhatTheGeneratorsMake)
{
    const struct {
        RunlinePath route;
        double spacing, length;
    } cases[] = {
        {{{0, 0}, {25, 0}}, 10, 5},
        {{{0, 0}, {15, 0}, {15, 12}}, 10, 3},
        {{{0, 0}, {10, 0}}, 2.5, 39.9},
        {{{0, 0}, {1, 0}}, 0.1, 1},
        {{{0, 0}, {0.7, 0}}, 0.1, 0.7},
        {{{0, 0}, {0, 0}, {3, 4}}, 1, 1},
        {{{0, 0}, {100000, 0}}, 10, 10},  // the bound itself: 10,001 stations
        {{{0, 0}, {99990, 0}}, 10, 49995},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route.back().X << " " << c.spacing << " " << c.length);
        const double perpendicular = setup::RunlineCount(c.route, c.spacing, c.length, true);
        const double parallel = setup::RunlineCount(c.route, c.spacing, c.length, false);
        EXPECT_EQ(setup::PerpendicularRunlines(c.route, c.spacing, c.length).size(),
                  perpendicular <= setup::kMaxRunlines ? size_t(perpendicular) : 0u);
        EXPECT_EQ(setup::ParallelRunlines(c.route, c.spacing, c.length).size(),
                  parallel <= setup::kMaxRunlines ? size_t(parallel) : 0u);
    }
    EXPECT_EQ(setup::RunlineCount({{0, 0}, {100000, 0}}, 10, 1, true), 10001);
    EXPECT_EQ(setup::RunlineCount({{0, 0}, {99990, 0}}, 10, 49995, false), 9998);
}

TEST(RunlineCount, TooManyLinesMakeNone)
{
    const RunlinePath route{{0, 0}, {1, 0}};
    const double huge = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        RunlinePath route;
        double spacing, length;
    } cases[] = {
        {route, 1e-300, 1},               // length / spacing beyond any integer type
        {route, 1e-5, 1},                 // 100,001 stations, 200,000 copies
        {route, 4.9e-324, huge},
        {{{0, 0}, {huge, 0}, {-huge, 0}}, 1, 1e300},
        {{{0, 0}, {inf, 0}}, 1, inf},
        {{{0, 0}, {1, 0}}, 0, 1},
        {{{0, 0}, {1, 0}}, nan, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route[1].X << " " << c.spacing << " " << c.length);
        EXPECT_GT(setup::RunlineCount(c.route, c.spacing, c.length, true), setup::kMaxRunlines);
        EXPECT_TRUE(setup::PerpendicularRunlines(c.route, c.spacing, c.length).empty());
        EXPECT_TRUE(setup::ParallelRunlines(c.route, c.spacing, c.length).empty());
    }
    // A segment that is not a number has no direction and no stations.
    EXPECT_TRUE(setup::PerpendicularRunlines({{0, 0}, {nan, 0}}, 1, 1).empty());
    EXPECT_TRUE(setup::PerpendicularRunlines({{0, 0}, {-1, -1}}, -1, 1).empty());
}
