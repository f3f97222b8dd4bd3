/*
 * Tests the GGA sentence made for each sensor, its angle texts and checksum, the per-sensor log
 * line and file name, the turning of sensor offsets by the heading, and the port each forwarded
 * position goes to. split and degreesOf take a sentence apart so its fields can be checked one by
 * one against the inputs.
 */
#include "navigation/SensorGga.h"
#include "navigation/VesselDrawing.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using namespace nav;

namespace {

std::vector<std::string> split(const std::string& s)
{
    // Starting with one empty field means consecutive or trailing commas still yield empty fields,
    // which the last two GGA fields need.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The degrees a "ddmm.mmmmmm" text stands for.
double degreesOf(const std::string& text, int degreeDigits)
{
    // The first degreeDigits characters are whole degrees and the rest are minutes: "4807.038000"
    // with 2 digits is 48 + 7.038 / 60.
    return std::stod(text.substr(0, degreeDigits)) + std::stod(text.substr(degreeDigits)) / 60;
}

} // namespace

TEST(SensorSentence, FieldsAndChecksum)
{
    const std::string s = SensorGgaSentence("Transducer", "12:35:19", 48.1173, 11.5166666667, 4);
    ASSERT_EQ(s.front(), '$');
    const std::size_t star = s.find('*');
    ASSERT_NE(star, std::string::npos);
    const std::string body = s.substr(1, star - 1);
    // XOR of every byte between "$" and "*", printed as two upper-case hex digits.
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    EXPECT_EQ(s.substr(star + 1), hex);
    const auto f = split(body);
    ASSERT_EQ(f.size(), 15u);
    // The address is the first two letters of the name, upper-cased, followed by GGA. The time
    // loses its colons and gains two decimals. Latitude has 2 degree digits and longitude 3, both
    // with six decimals of minutes.
    EXPECT_EQ(f[0], "TRGGA");
    EXPECT_EQ(f[1], "123519.00");
    EXPECT_EQ(f[2].size(), 11u);
    EXPECT_NEAR(degreesOf(f[2], 2), 48.1173, 1e-8);
    EXPECT_EQ(f[3], "N");
    EXPECT_NEAR(degreesOf(f[4], 3), 11.5166666667, 1e-8);
    EXPECT_EQ(f[5], "E");
    // The quality is copied. The rest is fixed: 00 satellites, 0.0 dilution, 0.0 M for altitude
    // and separation, and two empty fields.
    EXPECT_EQ(f[6], "4");
    EXPECT_EQ(f[7], "00");
    EXPECT_EQ(f[8], "0.0");
    EXPECT_EQ(f[9], "0.0");
    EXPECT_EQ(f[10], "M");
    EXPECT_EQ(f[11], "0.0");
    EXPECT_EQ(f[12], "M");
    EXPECT_EQ(f[13], "");
    EXPECT_EQ(f[14], "");
}

TEST(SensorSentence, AddressFromTheName)
{
    // Turkish letters fold to their Latin base (ı to I, ç to C). Characters that don't fold, such
    // as € or 日, are skipped, and fewer than two usable characters fall back to GP.
    struct Case {
        const char* name;
        const char* address;
    } cases[] = {{"Sb", "SBGGA"},    {"x", "GPGGA"},     {"", "GPGGA"},     {"port side", "POGGA"},
                 // Characters, not bytes; Turkish letters as their base letter.
                 {"Kıç", "KIGGA"},   {"çekme", "CEGGA"}, {"İskele", "ISGGA"}, {"Ğö", "GOGGA"},
                 {"şü", "SUGGA"},    {"ı", "GPGGA"},     {"€B1", "B1GGA"},  {"日本", "GPGGA"}};
    for (const Case& c : cases)
        EXPECT_EQ(split(SensorGgaSentence(c.name, "01:02:03", 1, 1, 1).substr(1))[0], c.address) << c.name;
}

TEST(SensorSentence, SouthAndWest)
{
    const auto f = split(SensorGgaSentence("GPS", "00:00:01", -12.5, -0.25, 1).substr(1));
    // The sign goes to S or W and the minutes come from the absolute value: 0.5° is 30' and 0.25°
    // is 15'. Longitude degrees are zero-padded to three digits.
    EXPECT_EQ(f[2], "1230.000000");
    EXPECT_EQ(f[3], "S");
    EXPECT_EQ(f[4], "00015.000000");
    EXPECT_EQ(f[5], "W");
}

TEST(SensorSentence, MinutesRoundBeforeTheDegreesSplit)
{
    struct Case {
        double degrees;
        int digits;
    } cases[] = {{40.99999999999, 2}, {40.9999999, 2}, {28.999999999, 3}, {-7.99999999995, 2}, {0.0000000001, 2}};
    // Each value sits just below a whole degree or just above zero. The minutes must stay below 60
    // and the width must stay at degree digits plus nine, so a value that rounds up to 60.000000
    // minutes has to carry into the degrees.
    for (const Case& c : cases) {
        const std::string text = NmeaAngle(c.degrees, c.digits);
        const double minutes = std::stod(text.substr(c.digits));
        EXPECT_LT(minutes, 60.0) << text;
        EXPECT_EQ(text.size(), std::size_t(c.digits + 9)) << text;
        // Half a unit of the sixth decimal of a minute, in degrees, plus slack for the double.
        EXPECT_NEAR(degreesOf(text, c.digits), std::fabs(c.degrees), 0.5e-6 / 60 + 1e-12) << text;
    }
}

TEST(SensorLog, LineAndFileName)
{
    const QDateTime at(QDate(2025, 3, 5), QTime(7, 8, 9, 45));
    // Date, time with milliseconds, a space, the sentence and a newline.
    EXPECT_EQ(SensorLogLine(at, "$X*00"), "2025-03-05 07:08:09.045 $X*00\n");
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "Transducer"), "/d/LOG/2025-03-05.TRA.log");
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "a/b"), "/d/LOG/2025-03-05.A_B.log");
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "?:*"), "/d/LOG/2025-03-05.___.log");
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "\\x"), "/d/LOG/2025-03-05._X.log");
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "Sb"), "/d/LOG/2025-03-05.SB.log");
    // Cut after three characters, never inside one.
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "Kıç tarafı"), "/d/LOG/2025-03-05.KIÇ.log");
    // Unlike the GGA address, the file name keeps Turkish capitals such as Ç and Ş.
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "Işık"), "/d/LOG/2025-03-05.IŞI.log");
    EXPECT_EQ(SensorLogFileName("/d/LOG/", "2025-03-05", "a😀bc"), "/d/LOG/2025-03-05.A😀B.log");
}

TEST(SensorGrid, OffsetsTurnWithTheHeading)
{
    struct Case {
        double heading, x, y, e, n;
    } cases[] = {
        {90, 2, 0, 500000, 4499998},   // starboard of a vessel heading east is south
        {0, 2, 0, 500002, 4500000},
        {0, 0, 3, 500000, 4500003},
        {180, 0, 3, 500000, 4499997},
        {270, 1, 1, 499999, 4500001},
    };
    for (const Case& c : cases) {
        // x points to starboard and y ahead, both turned by the heading clockwise from north. At
        // 270 the bow points west, so y = 1 moves E by -1 and x = 1 moves N by +1.
        const GridPoint p = RotateOffset({500000, 4500000}, c.heading, c.x, c.y);
        EXPECT_NEAR(p.E, c.e, 1e-9) << c.heading;
        EXPECT_NEAR(p.N, c.n, 1e-9) << c.heading;
    }
}

TEST(ForwardPorts, PositionNReachesBasePlusN)
{
    const int base = 10110;
    // "ALL": the set-up shows the base port.
    for (int position = 0; position <= 3; ++position) {
        // A selection of -1 forwards every position, each to the base plus its position.
        EXPECT_TRUE(ForwardsPosition(-1, position));
        EXPECT_EQ(ForwardPort(-1, base, position), base + position);
    }
    // One position selected: the set-up shows base + n and only n goes out.
    for (int select = 0; select <= 3; ++select) {
        for (int position = 0; position <= 3; ++position)
            EXPECT_EQ(ForwardsPosition(select, position), select == position);
        // With one position selected, the port passed in is already base + n and comes back
        // unchanged.
        EXPECT_EQ(ForwardPort(select, base + select, select), base + select);
    }
}

TEST(Checksum, XorOfTheBody)
{
    // An empty body gives 00; "AB" gives 0x41 XOR 0x42 = 0x03.
    EXPECT_EQ(NmeaChecksum(""), "00");
    EXPECT_EQ(NmeaChecksum("A"), "41");
    EXPECT_EQ(NmeaChecksum("AB"), "03");
    EXPECT_EQ(NmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), "47");
}
