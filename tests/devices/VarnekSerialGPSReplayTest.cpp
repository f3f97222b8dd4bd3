// Captured receiver logs replayed through a pseudo-terminal. What the
// component decodes and the order of its events are compared with a small
// reference reading of the same files written here with the C library's
// number conversions.
#include "GpsRig.h"
#include "support/TestData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

using Events = std::vector<std::string>;
using testsupport::GpsRig;
using testsupport::num;

namespace {

std::string readLog(const std::string& name)
{
    return testsupport::readTestData("nmea/" + name);
}

// Splits a sentence body at commas. std::getline yields no field after a final comma, so one empty
// field is added back: "a,b," gives three fields with the last one empty, and "" gives none.
std::vector<std::string> fieldsOf(const std::string& s)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(s);
    while (std::getline(in, field, ','))
        out.push_back(field);
    if (!s.empty() && s.back() == ',')
        out.emplace_back();
    return out;
}

// Reads the whole field as a double. An empty field, or one with anything after the number, gives
// 0, so "12.5x" reads as 0.
double real(const std::string& f)
{
    if (f.empty())
        return 0;
    char* end = nullptr;
    const double v = std::strtod(f.c_str(), &end);
    return end == f.c_str() + f.size() ? v : 0;
}

// Follows the same rule as real for a base-10 integer: "08" gives 8 and "8a" gives 0.
int whole(const std::string& f)
{
    if (f.empty())
        return 0;
    char* end = nullptr;
    const long v = std::strtol(f.c_str(), &end, 10);
    return end == f.c_str() + f.size() ? int(v) : 0;
}

// Turns a degrees-and-minutes value into signed decimal degrees. E or W values have three degree
// digits and all others have two: "4807.038" with N gives 48 + 7.038/60 = 48.1173, "01131.000"
// with E gives 11 + 31/60 = 11.5167, and S or W negates. A value with no point, or with the point
// before index 2, gives 0.
double angle(const std::string& value, const std::string& hemisphere)
{
    const auto point = value.find('.');
    if (point == std::string::npos || point < 2)
        return 0;
    const std::size_t n = (hemisphere == "E" || hemisphere == "W") ? 3 : 2;
    const double deg = real(value.substr(0, n)) + real(value.substr(n)) / 60;
    return (hemisphere == "S" || hemisphere == "W") ? -deg : deg;
}

struct Reading {
    double lat = 0, lon = 0, alt = 0, speed = 0, course = 0;
    int fix = 0, sats = 0;

    std::string text() const
    {
        return num(lat) + " " + num(lon) + " " + num(alt) + " fix " + std::to_string(fix) + " sats " +
               std::to_string(sats) + " speed " + num(speed) + " course " + num(course);
    }
};

// The reference: the events a line gives and the reading after it.
void expectLine(const std::string& line, Reading& r, Events& events)
{
    // Every line passed in gives a "line" event first, whether or not it is decoded. The caller
    // has already trimmed it and dropped empty lines, so line[0] exists.
    events.push_back("line " + line);
    if (line[0] != '$')
        return;
    // The '*' and the checksum after it are cut off before splitting, so the last field never
    // holds "*48".
    const std::string body = line.substr(0, line.find('*'));
    if (body.size() < 6)
        return;
    // Characters 3 to 5 skip the '$' and the two-letter talker, so $GPGGA and $GNGGA both decode
    // as GGA. f[0] is the tag itself.
    const std::string type = body.substr(3, 3);
    const auto f = fieldsOf(body);
    if (type == "GGA" && f.size() >= 10) {
        // Latitude and longitude are always recomputed. Empty fields give 0, 0, which equals the
        // starting reading, so no-fix sentences raise no position event.
        const double lat = angle(f[2], f[3]), lon = angle(f[4], f[5]);
        // An empty fix, satellite or altitude field keeps the previous value instead of resetting
        // it.
        if (!f[6].empty())
            r.fix = whole(f[6]);
        if (!f[7].empty())
            r.sats = whole(f[7]);
        const double alt = f[9].empty() ? r.alt : real(f[9]);
        // A position event comes only when latitude, longitude or altitude changed, so repeated
        // identical fixes add none. Speed events below follow the same rule.
        if (lat != r.lat || lon != r.lon || alt != r.alt) {
            r.lat = lat, r.lon = lon, r.alt = alt;
            events.push_back("position " + num(lat) + " " + num(lon) + " " + num(alt));
        }
    } else if ((type == "RMC" || type == "VTG") && f.size() >= 8) {
        // VTG has the true course in f[1] and km/h in f[7]. RMC has knots in f[7], scaled by 1.852
        // (5.5 kn gives 10.186), and its course in f[8]. For
        // "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K" the course is 54.7 and the speed is 10.2.
        if (type == "VTG" && !f[1].empty())
            r.course = real(f[1]);
        if (!f[7].empty()) {
            const double speed = real(f[7]) * (type == "RMC" ? 1.852 : 1.0);
            if (speed != r.speed) {
                r.speed = speed;
                events.push_back("speed " + num(speed));
            }
        }
        if (type == "RMC" && f.size() > 8 && !f[8].empty())
            r.course = real(f[8]);
    }
}

struct Replay {
    Events events;
    std::vector<std::string> readingsBeforeLines; // the component's reading seen by each line handler
    std::vector<int> ggaFixQualities;             // after each GGA line
    std::string finalReading;
};

std::string readingOf(const TVarnekSerialGPS& g)
{
    Reading r;
    r.lat = g.GetLatitude(), r.lon = g.GetLongitude(), r.alt = g.GetAltitude();
    r.speed = g.GetSpeedKmh(), r.course = g.GetCourse();
    r.fix = g.GetFixQuality(), r.sats = g.GetSatellites();
    return r.text();
}

Replay replayThroughPort(const std::string& log)
{
    GpsRig rig;
    Replay out;
    // The handler the rig installed is kept and called after the probes, so whatever it records
    // still happens.
    const auto recordLine = rig.gps.OnNewCommand;
    // The fix after a GGA line is read when the next line's handler runs, or after the feed for a
    // final GGA. This relies on the handler seeing the state from before its own line is decoded,
    // the same order the reference uses.
    bool lastWasGga = false;
    rig.gps.OnNewCommand = [&](TVarnekSerialGPS* s, const std::string& line) {
        if (lastWasGga)
            out.ggaFixQualities.push_back(s->GetFixQuality());
        lastWasGga = line.size() >= 6 && line[0] == '$' && line.compare(3, 3, "GGA") == 0;
        out.readingsBeforeLines.push_back(readingOf(*s));
        recordLine(s, line);
    };
    rig.gps.Open();
    // Discards the connect event from Open, because the reference has no counterpart for it.
    rig.take();
    rig.feed(log);
    if (lastWasGga)
        out.ggaFixQualities.push_back(rig.gps.GetFixQuality());
    out.events = rig.take();
    out.finalReading = readingOf(rig.gps);
    return out;
}

Replay reference(const std::string& log)
{
    Replay out;
    Reading r;
    std::size_t start = 0;
    // Splits at '\n' only, so text after the last newline is never a line. Bytes up to 32 are
    // trimmed from both ends (CR, spaces, control bytes), and lines left empty give no event and
    // no reading.
    for (std::size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = log.substr(start, end - start);
        while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32)
            line.pop_back();
        while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32)
            line.erase(0, 1);
        if (line.empty())
            continue;
        out.readingsBeforeLines.push_back(r.text());
        expectLine(line, r, out.events);
        if (line.size() >= 6 && line[0] == '$' && line.compare(3, 3, "GGA") == 0)
            out.ggaFixQualities.push_back(r.fix);
    }
    out.finalReading = r.text();
    return out;
}

void expectSameAsReference(const Replay& got, const Replay& want)
{
    // The sizes are asserted first so the indexed loop stays inside got.events. The first
    // differing event stops the test with its index.
    ASSERT_EQ(got.events.size(), want.events.size());
    for (std::size_t i = 0; i < want.events.size(); ++i)
        ASSERT_EQ(got.events[i], want.events[i]) << "event " << i;
    EXPECT_EQ(got.readingsBeforeLines, want.readingsBeforeLines);
    EXPECT_EQ(got.ggaFixQualities, want.ggaFixQualities);
    EXPECT_EQ(got.finalReading, want.finalReading);
}

std::size_t countOf(const Events& events, const std::string& prefix)
{
    std::size_t n = 0;
    // A length past the event's end makes compare use the whole event, so an event shorter than
    // the prefix never counts.
    for (const auto& e : events)
        n += e.compare(0, prefix.size(), prefix) == 0;
    return n;
}

} // namespace

TEST(VarnekSerialGPSReplay, RtkLogWithBothTalkers)
{
    const std::string log = readLog("nmea-rtk.log");
    ASSERT_FALSE(log.empty());
    const Replay got = replayThroughPort(log);
    expectSameAsReference(got, reference(log));
    // DGPS for the first 104 GGA sentences, then RTK fixed.
    ASSERT_EQ(got.ggaFixQualities.size(), 122u);
    for (std::size_t i = 0; i < got.ggaFixQualities.size(); ++i)
        EXPECT_EQ(got.ggaFixQualities[i], i < 104 ? 2 : 4) << i;
    EXPECT_GT(countOf(got.events, "position "), 10u);
    EXPECT_GT(countOf(got.events, "speed "), 0u);
}

TEST(VarnekSerialGPSReplay, MarineReceiverWithLfLineEnds)
{
    const std::string log = readLog("hemi.log");
    ASSERT_FALSE(log.empty());
    const Replay got = replayThroughPort(log);
    expectSameAsReference(got, reference(log));
    // 194 empty no-fix GGA sentences, then 21 with a fix, west of Greenwich.
    ASSERT_EQ(got.ggaFixQualities.size(), 215u);
    for (std::size_t i = 0; i < got.ggaFixQualities.size(); ++i)
        EXPECT_EQ(got.ggaFixQualities[i], i < 194 ? 0 : 1) << i;
    EXPECT_EQ(countOf(got.events, "position "), 21u);
    EXPECT_EQ(countOf(got.events, "position -"), 0u); // north
    // All 21 positions start with latitude 42. and none with '-'.
    EXPECT_EQ(countOf(got.events, "position 42."), 21u);
}

TEST(VarnekSerialGPSReplay, ChartPlotterWithSounderSentences)
{
    const std::string log = readLog("bundg_zeus_9.log");
    ASSERT_FALSE(log.empty());
    const Replay got = replayThroughPort(log);
    expectSameAsReference(got, reference(log));
    EXPECT_GT(countOf(got.events, "line $SDDBT"), 0u); // passed on, not decoded
    EXPECT_EQ(countOf(got.events, "position 52."), countOf(got.events, "position "));
}

TEST(VarnekSerialGPSReplay, DualAntennaReceiverWithJsonAndComments)
{
    const std::string log = readLog("skytraq-PX1172RH_DS.log");
    ASSERT_FALSE(log.empty());
    const Replay got = replayThroughPort(log);
    expectSameAsReference(got, reference(log));
    for (int fix : got.ggaFixQualities)
        EXPECT_EQ(fix, 5); // RTK float throughout
    // Lines starting with '{' are not sentences, so they give only line events.
    EXPECT_GT(countOf(got.events, "line {"), 0u);
}
