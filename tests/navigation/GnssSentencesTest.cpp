/*
 * Tests the NMEA readers. ReadGga pulls time, fix quality, altitude and geoid separation from a
 * GGA line, counting how many it read before the first empty field. Helpers then build a clock
 * text, decide whether a reading has a position and, for fixed RTK solutions, give an antenna
 * height. RMC and VTG speeds and the HDT heading are read by field position, with missing or bad
 * fields giving 0 or no value as the cases show.
 */
#include "navigation/GnssSentences.h"

#include <limits>

#include <gtest/gtest.h>

using namespace nav;

namespace {

// Expected count of fields read and their values; values past the count are not checked.
struct GgaCase {
    const char* line;
    int count;
    double time;
    int quality;
    double altitude;
    double separation;
};

class GgaFields : public testing::TestWithParam<GgaCase> {};

} // namespace

TEST_P(GgaFields, ReadsUpToTheFirstEmptyField)
{
    const GgaCase& c = GetParam();
    const GgaReading g = ReadGga(c.line);
    EXPECT_EQ(g.count, c.count);
    EXPECT_DOUBLE_EQ(g.time, c.time);
    // Only fields within the count are compared, since later ones were not read.
    if (c.count >= 2) {
        EXPECT_EQ(g.quality, c.quality);
    }
    if (c.count >= 3) {
        EXPECT_DOUBLE_EQ(g.altitude, c.altitude);
    }
    if (c.count >= 4) {
        EXPECT_DOUBLE_EQ(g.separation, c.separation);
    }
}

// A missing separation gives count 3, and a missing altitude stops at 2 before the separation is
// reached. An empty time gives 0 even with the rest present, and empty position fields stop the
// count after the time.
INSTANTIATE_TEST_SUITE_P(
    Gga, GgaFields,
    testing::Values(GgaCase{"$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*47", 4, 123519, 4,
                            545.4, 46.9},
                    GgaCase{"$GPGGA,094736,5251.0094,N,00518.8172,E,1,12,0.60,-4,M,46.8,M,,*4B", 4, 94736, 1, -4,
                            46.8},
                    GgaCase{"$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,,M,,*47", 3, 123519, 4, 545.4,
                            0},
                    GgaCase{"$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,,M,46.9,M,,", 2, 123519, 4, 0, 0},
                    GgaCase{"$GPGGA,,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 0, 0, 0, 0, 0},
                    GgaCase{"$GPGGA,123519.00,,,,,0,00,,,M,,M,,", 1, 123519, 0, 0, 0}));

TEST(GgaTime, SplitsHoursMinutesSeconds)
{
    // HHMMSS.ss is split into two-digit hours, minutes and seconds, dropping the fraction. A time
    // of 0 gives no text, and a seconds value of 60 is allowed.
    EXPECT_EQ(GgaTimeText(123519.00), "12:35:19");
    EXPECT_EQ(GgaTimeText(94736), "09:47:36");
    EXPECT_EQ(GgaTimeText(5.75), "00:00:05");
    EXPECT_EQ(GgaTimeText(0), "");
    EXPECT_EQ(GgaTimeText(235960.99), "23:59:60");
}

TEST(GgaTime, NoTimeOfDayReadsAsNoTime)
{
    // Hours of 24 or more, minutes of 60 or more, seconds above 60, negatives, huge values,
    // infinity and NaN all give empty text.
    for (const double time : {3e13, 2.15e13, 1e300, 240000.0, 246000.0, 126000.0, 123461.0, -5.0,
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(GgaTimeText(time), "") << time;
    EXPECT_EQ(GgaTimeText(ReadGga("$GPGGA,3e13,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,").time), "");
}

TEST(GgaTime, NoPositionWithoutTwoFieldsOrTime)
{
    // There is no position when fewer than two fields were read or the time is 0. Missing heights
    // do not matter here.
    EXPECT_TRUE(GgaHasNoPosition(ReadGga("$GPGGA,,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")));
    EXPECT_TRUE(GgaHasNoPosition(ReadGga("$GPGGA,123519.00,,,,,,00,,,M,,M,,")));
    EXPECT_TRUE(GgaHasNoPosition(ReadGga("$GPGGA,000000.00,4807.038,N,01131.000,E,1,08,0.9,1,M,1,M,,")));
    EXPECT_FALSE(GgaHasNoPosition(ReadGga("$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,")));
}

TEST(RtkHeight, OnlyFixedRtkSolutionsGiveAHeight)
{
    // Quality 4 gives altitude plus separation, or the altitude alone when the separation is
    // empty. Quality 1 or 5, or a missing altitude, gives no height.
    const auto both = RtkAntennaHeightOf(ReadGga("$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,"));
    ASSERT_TRUE(both);
    EXPECT_NEAR(*both, 545.4 + 46.9, 1e-9);
    const auto altitudeOnly =
        RtkAntennaHeightOf(ReadGga("$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,,M,,"));
    ASSERT_TRUE(altitudeOnly);
    EXPECT_DOUBLE_EQ(*altitudeOnly, 545.4);
    EXPECT_FALSE(RtkAntennaHeightOf(ReadGga("$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")));
    EXPECT_FALSE(RtkAntennaHeightOf(ReadGga("$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,,M,46.9,M,,")));
    EXPECT_FALSE(RtkAntennaHeightOf(ReadGga("$GPGGA,123519.00,4807.038,N,01131.000,E,5,08,0.9,545.4,M,46.9,M,,")));
}

namespace {

struct SpeedCase {
    const char* line;
    bool rmc;
    std::optional<double> knots;
};

class SpeedFields : public testing::TestWithParam<SpeedCase> {};

} // namespace

TEST_P(SpeedFields, ReadsTheSpeedFieldByItsPosition)
{
    const SpeedCase& c = GetParam();
    // One table serves both readers, and the rmc flag picks which one.
    const auto v = c.rmc ? RmcSpeedKnots(c.line) : VtgSpeedKnots(c.line);
    ASSERT_EQ(v.has_value(), c.knots.has_value());
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *c.knots);
    }
}

// An empty or unreadable speed reads as 0 knots, and so does a VTG line too short to reach the
// speed. A negative speed gives no value.
INSTANTIATE_TEST_SUITE_P(
    Speed, SpeedFields,
    testing::Values(SpeedCase{"$GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A*1F", true, 5.6},
                    SpeedCase{"$GPRMC,094737,V,,,,,,,200818,,,N", true, 0.0},
                    SpeedCase{"$GPRMC,094737,A,5251.0093,N,00518.8170,E,,230.5,200818,,,A", true, 0.0},
                    SpeedCase{"$GPRMC,094737,A,5251.0093,N,00518.8170,E,x1,230.5,200818,,,A", true, 0.0},
                    SpeedCase{"$GPRMC,094737,A,5251.0093,N,00518.8170,E,-1.0,230.5,200818,,,A", true, std::nullopt},
                    SpeedCase{"$GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A*19", false, 5.6},
                    // An empty magnetic course before the speed.
                    SpeedCase{"$GPVTG,230.5,T,,M,3.2,N,5.9,K,A", false, 3.2},
                    SpeedCase{"$GPVTG,,T,,M,,N,,K,N", false, 0.0},
                    SpeedCase{"$GPVTG,230.5,T", false, 0.0}));

TEST(Heading, HdtSkipsTheAddress)
{
    // The heading is the first field after the $GPHDT address; an empty field gives no value.
    ASSERT_TRUE(HdtHeading("$GPHDT,123.4,T*36"));
    EXPECT_DOUBLE_EQ(*HdtHeading("$GPHDT,123.4,T*36"), 123.4);
    EXPECT_FALSE(HdtHeading("$GPHDT,,T"));
}
