/*
 * Checks two map-input helpers. The first is the bearing of a measured line: clockwise from grid
 * north in degrees, always in [0, 360), and 0 for a line of no length. The second is the F4 step,
 * which moves tracking through the sensor list and then back to the antenna, shown as -1.
 */
#include "navigation/MapInput.h"

#include <gtest/gtest.h>

namespace {

struct BearingCase {
    double dx;
    double dy;
    double degrees;
};

} // namespace

TEST(MapInput, MeasureBearingIsClockwiseFromGridNorth)
{
    const BearingCase cases[] = {
        {0, 100, 0},       // north
        {100, 100, 45},    // north-east
        {100, 0, 90},      // east: no northing part
        {100, -100, 135},  // south-east
        {0, -100, 180},    // south
        {-100, -100, 225}, // south-west
        {-100, 0, 270},    // west: no northing part
        {-100, 100, 315},  // north-west
        {0, 0, 0},         // no length
    };
    for (const BearingCase& c : cases)
        EXPECT_NEAR(nav::MeasureLineBearing(c.dx, c.dy), c.degrees, 1e-9) << c.dx << ", " << c.dy;
}

TEST(MapInput, MeasureBearingStaysBelowAFullCircle)
{
    for (double dx : {-3.0, -0.5, 0.0, 0.5, 3.0}) {
        for (double dy : {-2.0, -0.25, 0.25, 2.0}) {
            const double b = nav::MeasureLineBearing(dx, dy);
            EXPECT_GE(b, 0) << dx << ", " << dy;
            EXPECT_LT(b, 360) << dx << ", " << dy;
        }
    }
}

TEST(MapInput, F4CyclesTheSensorsThenTheAntenna)
{
    // Starting at -1 (the antenna) with three sensors, five presses give 0, 1, 2, back to -1, then
    // 0 again.
    int current = -1;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        current = nav::NextTrackingSensor(current, 3);
        seen.push_back(current);
    }
    EXPECT_EQ(seen, std::vector<int>({0, 1, 2, -1, 0}));
}

TEST(MapInput, AnIndexOutsideTheListStandsForTheAntenna)
{
    struct Case {
        int current;
        int count;
        int next;
    };
    // Any index outside 0..count-1, above or below, steps to sensor 0 as the antenna does; with
    // one sensor, 0 steps back to -1.
    const Case cases[] = {
        {5, 3, 0}, {3, 3, 0}, {-7, 3, 0}, {0, 1, -1}, {-1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nav::NextTrackingSensor(c.current, c.count), c.next) << c.current << " of " << c.count;
}
