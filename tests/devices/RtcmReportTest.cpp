// The RTCM report's text, built from frames the tests write themselves.
#include "devices/RtcmReport.h"
#include "support/Rtcm3Builder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testsupport;
using testing::Contains;
using testing::Not;

namespace {

// A 1005 for station 2003 at x = 6378137 m and y = z = 0, the WGS84 equatorial radius on the prime
// meridian. Its latitude, longitude and altitude therefore all come out as 0.
const std::string kEquatorBase = rtcmFrame(stationPayload(1005, 2003, 6378137.0, 0, 0));

struct Report : testing::Test {
    rtcm3::RtcmReportInput input;
    std::string history;

    // input.history is assigned from the member history, which lives as long as the fixture, not
    // from the argument. now is fixed so the header's time line is the same on every run.
    std::vector<std::string> build(const std::string& bytes)
    {
        history = bytes;
        input.history = history;
        input.now = QDateTime(QDate(2024, 5, 7), QTime(10, 15, 30));
        return rtcm3::buildRtcmReport(input).lines;
    }
    static long count(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::count(lines.begin(), lines.end(), line);
    }
    // Returns lines.size() when the line is absent. The tests guard with ASSERT_LT before indexing
    // with a result that may be missing.
    static std::ptrdiff_t indexOf(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }
};

// Degrees of latitude for a distance along a meridian of the report's sphere.
double degreesFor(double metres)
{
    // For example, 5000 m gives 5000 / 6371000 rad, about 0.044966 degrees.
    return metres / 6371000.0 * 180.0 / M_PI;
}

} // namespace

TEST_F(Report, HeaderNamesTheTimeZoneAndTheBufferSize)
{
    // As the TimeZoneText cases show, a bias of -180 minutes prints as GMT+03:00.
    input.timeZoneBiasMinutes = -180;
    const auto lines = build(kEquatorBase);
    // The expected layout is title, time, buffer size, a 48-character '=' rule and a blank line.
    // At the end come another rule and the total.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Ostrevan - RTCM Message Parser v1.0");
    EXPECT_EQ(lines[1], "2024-05-07 10:15:30 GMT+03:00");
    EXPECT_EQ(lines[2], "Buffer size: " + std::to_string(kEquatorBase.size()) + " bytes");
    EXPECT_EQ(lines[3], std::string(48, '='));
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines.back(), "Total: 1 RTCM messages parsed");
    EXPECT_EQ(lines[lines.size() - 2], std::string(48, '='));
}

// The bias sign is inverted: a positive bias gives GMT-, a negative one GMT+. Partial hours keep
// their minutes, so -330 gives GMT+05:30 and 30 gives GMT-00:30.
TEST(RtcmReportTexts, TimeZoneTextOfTheBias)
{
    const struct {
        int bias;
        const char* text;
    } cases[] = {{0, "GMT+00:00"}, {-180, "GMT+03:00"}, {300, "GMT-05:00"}, {-330, "GMT+05:30"},
                 {210, "GMT-03:30"}, {-765, "GMT+12:45"}, {30, "GMT-00:30"}};
    for (const auto& c : cases)
        EXPECT_EQ(rtcm3::timeZoneText(c.bias), c.text) << c.bias;
}

// Unknown is expected just outside the MSM ranges, at 1070 and 1138, and also for unlisted numbers
// such as 1014 and 1234.
TEST(RtcmReportTexts, MessageNames)
{
    const struct {
        int number;
        const char* name;
    } cases[] = {{1001, "GPS L1 Observations"},
                 {1006, "Station ARP with Height"},
                 {1008, "Antenna Descriptor & Serial"},
                 {1033, "Receiver & Antenna Descriptors"},
                 {1071, "GPS MSM1"},
                 {1076, "GPS MSM6"},
                 {1077, "GPS MSM7 (Full GPS)"},
                 {1087, "GLONASS MSM7 (Full GLONASS)"},
                 {1094, "Galileo MSM4"},
                 {1097, "Galileo MSM7 (Full Galileo)"},
                 {1107, "SBAS MSM7"},
                 {1117, "QZSS MSM7"},
                 {1125, "BeiDou MSM5"},
                 {1127, "BeiDou MSM7 (Full BeiDou)"},
                 {1131, "NavIC MSM1"},
                 {1137, "NavIC MSM7"},
                 {1230, "GLONASS Code-Phase Biases"},
                 {4072, "u-blox Proprietary"},
                 {4073, "u-blox Proprietary"},
                 {1234, "Unknown"},
                 {1070, "Unknown"},
                 {1138, "Unknown"},
                 {1014, "Unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(rtcm3::RTCMMessageName(c.number), c.name) << c.number;
}

// With no vessel set, the distance section is replaced by a note, while the station, coordinate,
// signal and message lines still appear.
TEST_F(Report, OneStationOnTheEquatorAndOneMsm4)
{
    const auto lines = build(kEquatorBase + messageFrame(1074, 30));
    EXPECT_THAT(lines, Contains("Station ID: 2003"));
    EXPECT_THAT(lines, Contains("Station Systems: GPS"));
    EXPECT_THAT(lines, Contains("Reference Station: Physical (not virtual)"));
    EXPECT_THAT(lines, Contains("  X: 6378137.0000 m"));
    EXPECT_THAT(lines, Contains("  Y: 0.0000 m"));
    EXPECT_THAT(lines, Contains("  Latitude:  0.00000000 deg"));
    EXPECT_THAT(lines, Contains("  Longitude: 0.00000000 deg"));
    EXPECT_THAT(lines, Contains("  Altitude:  0.000 m"));
    EXPECT_THAT(lines, Contains("GPS: L1 L2 L5"));
    EXPECT_THAT(lines, Contains("  1005 - Station ARP (Antenna Reference Point) (x1)"));
    EXPECT_THAT(lines, Contains("  1074 - GPS MSM4 (x1)"));
    EXPECT_EQ(lines.back(), "Total: 2 RTCM messages parsed");
    EXPECT_THAT(lines, Contains("(Vessel position not available - cannot calculate distance)"));
    EXPECT_THAT(lines, Not(Contains("DISTANCE TO BASE STATION")));
}

// A frame counts once its last byte lies inside the buffer. A frame whose last check byte is wrong
// still counts, which is why the third case expects 2.
TEST_F(Report, FramesAreCountedOnlyWhenWhole)
{
    const std::string frame = messageFrame(1077, 25);
    const struct {
        const char* name;
        std::string bytes;
        int total;
    } cases[] = {
        {"last check byte is the last byte", "junk" + frame, 1},
        {"cut off by one byte", frame + frame.substr(0, frame.size() - 1), 1},
        {"bad check bytes still count", frame.substr(0, frame.size() - 1) + std::string(1, static_cast<char>(frame.back() ^ 0xFF)) + frame, 2},
        {"no frame", std::string(40, '\x55'), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build(c.bytes).back(), "Total: " + std::to_string(c.total) + " RTCM messages parsed") << c.name;
}

// A second 1005 at (1000, 2000, 3000) m lies far inside the Earth. It yields exactly one warning
// at index 5, and the coordinates shown stay those of the first frame.
TEST_F(Report, AnImplausibleSecondPositionWarnsOnceAndKeepsTheFirst)
{
    const std::string far = rtcmFrame(stationPayload(1005, 2003, 1000.0, 2000.0, 3000.0));
    const auto lines = build(kEquatorBase + far);
    const std::string warning = "  WARNING: ECEF magnitude invalid - parsing may be incorrect!";
    EXPECT_EQ(count(lines, warning), 1);
    EXPECT_EQ(indexOf(lines, warning), 5) << "right after the header lines";
    EXPECT_THAT(lines, Contains("  X: 6378137.0000 m"));
    EXPECT_THAT(lines, Contains("  Latitude:  0.00000000 deg"));
    EXPECT_THAT(lines, Not(Contains("  X: 1000.0000 m")));
}

// When the only position is implausible, the station id is still shown but no coordinates are. The
// result's base is empty, and no vessel section follows.
TEST_F(Report, ImplausibleOnlyGivesNoCoordinatesAndNoVesselSection)
{
    const auto lines = build(rtcmFrame(stationPayload(1005, 9, 0, 0, 5000000.0)));
    EXPECT_THAT(lines, Contains("Station ID: 9"));
    EXPECT_THAT(lines, Not(Contains("ECEF Coordinates:")));
    EXPECT_THAT(lines, Not(Contains("VESSEL POSITION (sent to VRS)")));
    EXPECT_FALSE(rtcm3::buildRtcmReport(input).base);
}

// ITRF field 14 prints as 2014. A reference flag of 1 removes the physical-station line.
TEST_F(Report, StationFieldsOf1006)
{
    const Ecef e = ecefOf(41.5, 29.25, 100);
    const auto lines = build(rtcmFrame(stationPayload(1006, 17, e.x, e.y, e.z, 1.5, 14, true, true, true, 1)));
    EXPECT_THAT(lines, Contains("ITRF Realization: 2014"));
    EXPECT_THAT(lines, Contains("Station Systems: GPS GLONASS Galileo"));
    EXPECT_THAT(lines, Not(Contains("Reference Station: Physical (not virtual)")));
    EXPECT_THAT(lines, Contains("Antenna Height (ARP to marker): 1.5000 m"));
    EXPECT_THAT(lines, Contains("  Latitude:  41.50000000 deg"));
    EXPECT_THAT(lines, Contains("  Longitude: 29.25000000 deg"));
    EXPECT_THAT(lines, Contains("  Altitude:  100.000 m"));
}

// With neither 1005 nor 1006, the ARP heading comes directly after the header at index 5, and no
// station id line is printed.
TEST_F(Report, NoStationMessageClaimsNoReferenceStationKind)
{
    const auto lines = build(messageFrame(1077, 30) + messageFrame(1230, 10));
    EXPECT_THAT(lines, Not(Contains("Reference Station: Physical (not virtual)")));
    EXPECT_THAT(lines, Not(Contains(testing::StartsWith("Station ID"))));
    EXPECT_EQ(indexOf(lines, "ANTENNA REFERENCE POINT (ARP)"), 5);
}

// Setup id 0 and an empty antenna serial both leave out their lines. The section heading is
// underlined with 18 dashes, its own length, and has a blank line before it.
TEST_F(Report, DescriptorsOf1033WithSetupIdZero)
{
    RtcmPayload p;
    p.bits(1033, 12).bits(2003, 12).counted("LEIAR25.R4").byte(0).byte(0).counted("RX-9").counted("4.20").counted(
        "RS-77");
    const auto lines = build(rtcmFrame(p.bytes()));
    EXPECT_THAT(lines, Contains("Antenna Type: LEIAR25.R4"));
    EXPECT_THAT(lines, Not(Contains(testing::StartsWith("Antenna Serial"))));
    EXPECT_THAT(lines, Not(Contains(testing::StartsWith("Setup ID"))));
    EXPECT_THAT(lines, Contains("Receiver Type: RX-9"));
    EXPECT_THAT(lines, Contains("Receiver Firmware: 4.20"));
    EXPECT_THAT(lines, Contains("Receiver Serial: RS-77"));
    const auto head = indexOf(lines, "ANTENNA DESCRIPTOR");
    EXPECT_EQ(lines[head + 1], "------------------");
    EXPECT_EQ(lines[head - 1], "");
}

// Each case expects its lines to start two lines below the SIGNALS AVAILABLE heading. In the last
// case the expected order QZSS, SBAS, NavIC/IRNSS differs from the input order 1115, 1105, 1135.
// 1230 alone gives no signals section.
TEST_F(Report, SignalsOfEachMessageFamily)
{
    const struct {
        std::vector<int> numbers;
        std::vector<std::string> lines;
    } cases[] = {
        {{1001}, {"GPS: L1"}},
        {{1004}, {"GPS: L1 L2"}},
        {{1009}, {"GLONASS: G1"}},
        {{1012}, {"GLONASS: G1 G2"}},
        {{1085}, {"GLONASS: G1 G2"}},
        {{1095}, {"Galileo: E1 E5"}},
        {{1125}, {"BeiDou: B1 B2"}},
        {{1115, 1105, 1135}, {"QZSS", "SBAS", "NavIC/IRNSS"}},
    };
    for (const auto& c : cases) {
        std::string bytes;
        for (int n : c.numbers)
            bytes += messageFrame(n, 12);
        const auto lines = build(bytes);
        const auto head = indexOf(lines, "SIGNALS AVAILABLE");
        ASSERT_LT(head, static_cast<std::ptrdiff_t>(lines.size())) << c.numbers[0];
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[head + 2 + i], c.lines[i]) << c.numbers[0];
    }
    EXPECT_THAT(build(messageFrame(1230, 12)), Not(Contains("SIGNALS AVAILABLE")));
}

// The vessel is due north of the base on the report's sphere, so the bearing is 180 degrees.
// Distances under 1 km print in metres, larger ones in km. Over 20 km adds a note; over 35 km
// shows the warning instead, with no note.
TEST_F(Report, DistanceAndBearingFromTheVesselToTheBase)
{
    const struct {
        const char* name;
        double north; // metres of the vessel north of the base on the equator
        std::string distance;
        std::string note;
    } cases[] = {
        {"800 m", 800, "Distance to Base: 800.0 m", ""},
        {"10 km", 10000, "Distance to Base: 10.00 km", ""},
        {"25 km", 25000, "Distance to Base: 25.00 km", "NOTE: Distance > 20 km - Consider using closer base station"},
        {"40 km", 40000, "Distance to Base: 40.00 km", "WARNING: Distance > 35 km - RTK accuracy may be degraded!"},
    };
    for (const auto& c : cases) {
        input.vessel = {degreesFor(c.north), 0, 12.34, false};
        const auto lines = build(kEquatorBase);
        EXPECT_THAT(lines, Contains(c.distance)) << c.name;
        EXPECT_THAT(lines, Contains("Bearing to Base: 180.0 deg")) << c.name;
        const bool noted = count(lines, "NOTE: Distance > 20 km - Consider using closer base station") > 0;
        const bool warned = count(lines, "WARNING: Distance > 35 km - RTK accuracy may be degraded!") > 0;
        // rfind from position 0 tests whether the note starts with that word, so an empty note
        // expects neither line.
        EXPECT_EQ(noted, c.note.rfind("NOTE", 0) == 0) << c.name;
        EXPECT_EQ(warned, c.note.rfind("WARNING", 0) == 0) << c.name;
        EXPECT_THAT(lines, Contains("  Altitude:  12.3 m")) << c.name;
        EXPECT_THAT(lines, Contains("  Manual Position: No")) << c.name;
    }
}

// Points 5 km south, west and east of the base give bearings of 0, 90 and 270 degrees. A true
// manual flag prints as Yes.
TEST_F(Report, BearingsAroundTheCompass)
{
    const double d = degreesFor(5000);
    const struct {
        double lat, lon;
        const char* bearing;
    } cases[] = {{-d, 0, "Bearing to Base: 0.0 deg"},
                 {0, -d, "Bearing to Base: 90.0 deg"},
                 {0, d, "Bearing to Base: 270.0 deg"}};
    for (const auto& c : cases) {
        input.vessel = {c.lat, c.lon, 0, true};
        const auto lines = build(kEquatorBase);
        EXPECT_THAT(lines, Contains(c.bearing));
        EXPECT_THAT(lines, Contains("Distance to Base: 5.00 km"));
        EXPECT_THAT(lines, Contains("  Manual Position: Yes"));
    }
    EXPECT_NEAR(rtcm3::initialBearing(41, 29, 42, 30), 36.6, 0.5);
}

TEST(RtcmReportTexts, DistanceToTheAntipodeIsHalfTheEarth)
{
    // Positions where rounding carries the haversine term just past 1.
    const struct {
        double lat1, lon1, lat2, lon2;
    } antipodes[] = {{-12, 70.5, 12, -109.5}, {8, -92, -8, 88}, {74.6, 96.5, -74.6, -83.5}, {0, 0, 0, 180}};
    // The expected distance is pi times 6371000 m, about 20015087 m, to within a millimetre. The
    // same point given twice must give exactly 0.
    for (const auto& a : antipodes) {
        const double d = rtcm3::haversineDistance(a.lat1, a.lon1, a.lat2, a.lon2);
        EXPECT_NEAR(d, 6371000.0 * M_PI, 1e-3) << a.lat1 << " " << a.lon1;
    }
    EXPECT_EQ(rtcm3::haversineDistance(41, 29, 41, 29), 0);
}

TEST_F(Report, VesselPositionInDegreesAndInGgaForm)
{
    // -12.5 degrees is 12 degrees 30 minutes, printed as 1230.0000 S. -130.25 degrees is 130
    // degrees 15 minutes, printed as 13015.0000 W.
    input.vessel = {-12.5, -130.25, 5, false};
    const auto lines = build(kEquatorBase);
    EXPECT_THAT(lines, Contains("  Latitude:  -12.50000000 deg"));
    EXPECT_THAT(lines, Contains("  Longitude: -130.25000000 deg"));
    EXPECT_THAT(lines, Contains("  GGA Lat: 1230.0000 S"));
    EXPECT_THAT(lines, Contains("  GGA Lon: 13015.0000 W"));
}

TEST_F(Report, MessagesInAscendingOrderWithTheirCounts)
{
    // Frames arrive as 4073, 1234, 1077, 4073. They are listed sorted by number, with the repeated
    // 4073 shown as x2, and the total counts every frame: 4.
    const auto lines = build(messageFrame(4073) + messageFrame(1234) + messageFrame(1077) + messageFrame(4073));
    const auto head = indexOf(lines, "RTCM MESSAGES RECEIVED");
    ASSERT_LT(head + 4, static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_EQ(lines[head + 2], "  1077 - GPS MSM7 (Full GPS) (x1)");
    EXPECT_EQ(lines[head + 3], "  1234 - Unknown (x1)");
    EXPECT_EQ(lines[head + 4], "  4073 - u-blox Proprietary (x2)");
    EXPECT_EQ(lines.back(), "Total: 4 RTCM messages parsed");
}
