#include "devices/NmeaFields.h"

#include <gtest/gtest.h>
#include <string>

using namespace devices;

using Fields = std::vector<std::string_view>;

TEST(NmeaFields, SplitKeepsEveryFieldIncludingEmptyOnes)
{
    EXPECT_EQ(SplitFields("$GPGGA,1,,3", ','), (Fields{"$GPGGA", "1", "", "3"}));
    EXPECT_EQ(SplitFields(",", ','), (Fields{"", ""}));
    EXPECT_EQ(SplitFields("", ','), (Fields{""}));
    EXPECT_EQ(SplitFields("a,b,", ','), (Fields{"a", "b", ""}));
}

TEST(NmeaFields, DegreesFromNmeaAngles)
{
    struct Case {
        const char* value;
        const char* hemisphere;
        double degrees;
    };
    const Case cases[] = {
        {"4807.038", "N", 48 + 7.038 / 60},
        {"4807.038", "S", -(48 + 7.038 / 60)},
        {"01131.000", "E", 11 + 31.0 / 60},
        {"01131.000", "W", -(11 + 31.0 / 60)},
        {"3723.46587704", "N", 37 + 23.46587704 / 60},
        {"12202.26957864", "W", -(122 + 2.26957864 / 60)},
        // Three degree digits only for exactly "E" or "W": a longitude with an
        // empty or lower-case hemisphere is read with two.
        {"12202.5", "", 12 + 202.5 / 60},
        {"12202.5", "w", 12 + 202.5 / 60},
        {"0000.000", "N", 0},
        // No usable point: no angle.
        {"", "N", 0},
        {"4807", "N", 0},
        {".5", "N", 0},
        {"4.5", "N", 0},
        {"48x7.0", "N", 48},            // minutes not a number: 0
        {"x807.0", "N", 7.0 / 60},      // degrees not a number: 0
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NmeaToDegrees(c.value, c.hemisphere), c.degrees) << c.value << " " << c.hemisphere;
}

TEST(NmeaFields, NumbersThatAreNotNumbersReadAsZero)
{
    EXPECT_DOUBLE_EQ(NmeaFloat("545.4"), 545.4);
    EXPECT_DOUBLE_EQ(NmeaFloat("-4"), -4);
    EXPECT_DOUBLE_EQ(NmeaFloat(""), 0);
    EXPECT_DOUBLE_EQ(NmeaFloat("1,5"), 0);
    EXPECT_DOUBLE_EQ(NmeaFloat("12.5M"), 0);
    EXPECT_EQ(NmeaInt("08"), 8);
    EXPECT_EQ(NmeaInt("4.0"), 0);
    EXPECT_EQ(NmeaInt("x"), 0);
}
