/*
 * Checks how each sounder kind reads a depth sentence. The kind name decides which lines are
 * taken, and a scanf-style format pulls the values out. The result says whether the line was taken
 * and whether it was corrupt, and carries the raw high and low depths and an optional battery
 * value. Later tests cover the sound-velocity and draft correction, the caption text, the
 * shallow-water alarm and which kinds report a low depth.
 */
#include "navigation/DepthSentences.h"

#include <gtest/gtest.h>

using namespace nav;

namespace {

// One row: kind, format, input line and the reading expected from them.
struct DepthCase {
    const char* kind;
    const char* format;
    const char* line;
    bool taken;
    bool corrupt;
    double high;
    double low;
    std::optional<double> battery;
};

class DepthKinds : public testing::TestWithParam<DepthCase> {};

} // namespace

TEST_P(DepthKinds, TakesAndReads)
{
    const DepthCase& c = GetParam();
    const DepthReading r = ReadDepthSentence(c.kind, c.format, c.line);
    EXPECT_EQ(r.taken, c.taken);
    EXPECT_EQ(r.corrupt, c.corrupt);
    EXPECT_DOUBLE_EQ(r.rawHigh, c.high);
    EXPECT_DOUBLE_EQ(r.rawLow, c.low);
    EXPECT_EQ(r.battery, c.battery);
}

// A kind takes only its own sentences; a DBT line offered to the DPT kind is not taken, and it is
// not marked corrupt either. The OTHER kind takes any line and marks it corrupt when the format
// fails, while the lower-case "nmea dpt" takes nothing. A TQM line with an unreadable battery
// keeps the depth but drops the battery.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DepthKinds,
    testing::Values(
        DepthCase{"NMEA DPT", "%*6s,%lf", "$SDDPT,10.2,0.4,*79", true, false, 10.2, 0, {}},
        DepthCase{"NMEA DPT", "%*6s,%lf", "$SDDBT,17.4,f,5.3,M,2.9,F*3A", false, false, 0, 0, {}},
        DepthCase{"NMEA DBT", "%*6s,%*lf,%*1s,%lf", "$SDDBT,17.4,f,5.3,M,2.9,F*3A", true, false, 5.3, 0, {}},
        DepthCase{"NMEA DBT", "%*6s,%*lf,%*1s,%lf", "$SDDPT,5.3,0.4,*79", false, false, 0, 0, {}},
        DepthCase{"Varnek TQM", "%*8s,%lf,%lf", "$SBTQM01,12.34,12.60", true, false, 12.34, 0, 12.60},
        // Corrupt TQM: only the depth is readable.
        DepthCase{"Varnek TQM", "%*8s,%lf,%lf", "$SBTQM01,12.34,xx", true, true, 12.34, 0, {}},
        DepthCase{"Varnek TQM", "%*8s,%lf,%lf", "$SBTQM01,,", true, true, 0, 0, {}},
        DepthCase{"Varnek TQM", "%*8s,%lf,%lf", "$SDDPT,5.3,0.4", false, false, 0, 0, {}},
        DepthCase{"Varnek XDR HI", "%*8s,%lf", "$SDXDHI1,7.5", true, false, 7.5, 0, {}},
        DepthCase{"Varnek XDR LO", "%*8s,%*lf,%*8s,%lf", "$SDXDHI1,7.5,$SDXDLO1,7.9", true, false, 0, 7.9, {}},
        DepthCase{"Varnek XDR LO", "%*8s,%*lf,%*8s,%lf", "$SDXDHI1,7.5", false, false, 0, 0, {}},
        DepthCase{"Varnek XDR H/L", "%*8s,%lf,%*8s,%lf", "$SDXDHI1,7.5,$SDXDLO1,7.9", true, false, 7.5, 7.9, {}},
        DepthCase{"Varnek XDR H/L", "%*8s,%lf,%*8s,%lf", "$SDXDHI1,7.5,$SDXDLO1,", true, true, 7.5, 0, {}},
        DepthCase{"ODC HI", "%*42s,%lf", "$PODC,0123456789012345678901234567890123,B,4.25", true, false, 4.25, 0, {}},
        DepthCase{"ODC HI", "%*6s,%lf", "$PODCX,4.25,B,", true, false, 4.25, 0, {}},
        DepthCase{"ODC HI", "%*6s,%lf", "$PODCX,4.25,A,", false, false, 0, 0, {}},
        DepthCase{"OTHER", "D=%lf", "D=3.5", true, false, 3.5, 0, {}},
        DepthCase{"OTHER", "D=%lf", "X=3.5", true, true, 0, 0, {}},
        DepthCase{"nmea dpt", "%*6s,%lf", "$SDDPT,10.2,0.4", false, false, 0, 0, {}},
        // A format the safe scanner refuses reads nothing.
        DepthCase{"NMEA DPT", "%*6s,%s", "$SDDPT,10.2,0.4", true, true, 0, 0, {}}));

TEST(DepthCorrection, VelocityAndDraft)
{
    struct Case {
        double raw, velocity, draft;
    } cases[] = {{10.2, 1500, 0.5}, {10.2, 1480, 0.5}, {0.5, 1520, 0}, {123.45, 1490.5, 1.25}};
    for (const Case& c : cases)
        EXPECT_NEAR(CorrectedDepth(c.raw, c.velocity, c.draft), c.raw * c.velocity / 1500 + c.draft, 1e-12);
    // Raw depths of 0.0001 and below give 0 rather than the draft alone.
    EXPECT_EQ(CorrectedDepth(0.0001, 1500, 0.5), 0);
    EXPECT_EQ(CorrectedDepth(0.00005, 1500, 0.5), 0);
    EXPECT_EQ(CorrectedDepth(0, 1500, 0.5), 0);
    EXPECT_EQ(DepthCaption(10.2, CorrectedDepth(10.2, 1480, 0.5)), "10.56");
    EXPECT_EQ(DepthCaption(10.2, CorrectedDepth(10.2, 1500, 0.5)), "10.70");
    // A corrected depth of 0 is captioned with dashes.
    EXPECT_EQ(DepthCaption(0.00005, 0), "--.--");
}

TEST(ShallowWater, AlarmAtOrBelowTheThreshold)
{
    // The alarm sounds at or under the threshold, but a depth of 0 does not set it off.
    EXPECT_TRUE(ShallowWater(0.4, 0.5));
    EXPECT_TRUE(ShallowWater(0.5, 0.5));
    EXPECT_FALSE(ShallowWater(3.0, 0.5));
    EXPECT_FALSE(ShallowWater(0, 0.5));
    // Only the kinds that read a low depth report one.
    EXPECT_TRUE(KindHasLowDepth("Varnek XDR LO"));
    EXPECT_TRUE(KindHasLowDepth("Varnek XDR H/L"));
    EXPECT_FALSE(KindHasLowDepth("Varnek XDR HI"));
}
