// The synthetic survey's heading sentences against the course of its own positions.
#include "Replay.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Fix {
    double lat = 0, lon = 0;
};

// Degrees of an NMEA angle field pair.
double nmeaAngle(const std::string& value, int degreeDigits)
{
    return std::stod(value.substr(0, degreeDigits)) + std::stod(value.substr(degreeDigits)) / 60;
}

std::vector<std::string> commaFields(const std::string& s)
{
    std::vector<std::string> out(1);
    for (char c : s.substr(0, s.find('*'))) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// True when the sentence ends in "*hh", the exclusive or of the characters between "$" and "*".
bool checksumHolds(const std::string& s)
{
    const std::size_t star = s.find('*');
    if (s.empty() || s[0] != '$' || star == std::string::npos || star + 3 != s.size())
        return false;
    unsigned sum = 0;
    for (std::size_t i = 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(s[i]);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return s.substr(star + 1) == hex;
}

// Degrees clockwise from north of the way from one fix to the next, a few metres
// apart, where the earth may be taken as flat.
double courseBetween(const Fix& a, const Fix& b)
{
    const double north = b.lat - a.lat;
    const double east = (b.lon - a.lon) * std::cos(a.lat * M_PI / 180);
    const double degrees = std::atan2(east, north) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

double angleApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

} // namespace

TEST(SyntheticHeading, FollowsTheCourseOfItsPositionsOnEveryLegAndTurn)
{
    replay::SyntheticRun run;
    run.lineLength = 100; // about 49 s a line at 4 knots: four turns between five lines
    run.seconds = 200;
    std::vector<Fix> fixes;
    std::vector<double> headings;
    const replay::Source source = replay::Synthetic(run);
    while (auto s = source()) {
        const auto f = commaFields(s->text);
        if (f[0] == "$GPGGA") {
            fixes.push_back({nmeaAngle(f[2], 2), nmeaAngle(f[4], 3)});
        } else if (f[0] == "$GPHDT") {
            EXPECT_EQ(s->port, replay::Port::Gnss);
            EXPECT_TRUE(checksumHolds(s->text)) << s->text;
            ASSERT_EQ(f.size(), 3u) << s->text;
            EXPECT_EQ(f[2], "T") << s->text;
            headings.push_back(std::stod(f[1]));
        }
    }
    ASSERT_EQ(fixes.size(), std::size_t(run.seconds));
    ASSERT_EQ(headings.size(), fixes.size()) << "one heading a second";

    // A second's heading points to where the boat is a second later.
    int east = 0, west = 0, turning = 0;
    for (std::size_t i = 0; i + 1 < fixes.size(); ++i) {
        const double course = courseBetween(fixes[i], fixes[i + 1]);
        EXPECT_LT(angleApart(headings[i], course), 0.2) << "second " << i << ": heading " << headings[i]
                                                        << ", course " << course;
        if (angleApart(course, 90) < 0.1)
            ++east;
        else if (angleApart(course, 270) < 0.1)
            ++west;
        else
            ++turning;
    }
    EXPECT_GT(east, 90);
    EXPECT_GT(west, 90);
    EXPECT_EQ(turning, 4);
}
