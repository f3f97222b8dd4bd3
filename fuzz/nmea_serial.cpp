// NMEA sentences as the serial component receives them: bytes from the port, cut into
// lines, handed to the line handler and decoded (GGA, RMC, VTG).
//
// Input: one byte choosing how the rest is cut into reads, then the received bytes.
//
// Checked: no line handed on is empty, holds a line feed or a zero byte, or begins or
// ends with a control character or blank; a position or speed event carries the values
// the component then holds; when no line is longer than the receive buffer keeps, the
// same bytes in one read or in many reads give the same lines, events and values.
#include "FuzzSupport.h"
#include "devices/VarnekSerialGPS.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What one component reported and holds at the end.
struct Seen {
    std::vector<std::string> events;
    double lat = 0, lon = 0, alt = 0, speed = 0, course = 0;
    int fix = 0, sats = 0;
};

std::string number(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void watch(TVarnekSerialGPS& gps, Seen& seen)
{
    gps.OnNewCommand = [&seen](TVarnekSerialGPS*, const std::string& line) {
        FUZZ_CHECK(!line.empty(), "an empty line");
        FUZZ_CHECK(line.find('\n') == std::string::npos, line);
        FUZZ_CHECK(line.find('\0') == std::string::npos, line);
        FUZZ_CHECK(static_cast<unsigned char>(line.front()) > ' ', line);
        FUZZ_CHECK(static_cast<unsigned char>(line.back()) > ' ', line);
        seen.events.push_back("line " + line);
    };
    gps.OnPosition3DChange = [&seen](TVarnekSerialGPS* g, double lat, double lon, double alt) {
        FUZZ_CHECK(lat == g->GetLatitude() && lon == g->GetLongitude() &&
                       (alt == g->GetAltitude() || (std::isnan(alt) && std::isnan(g->GetAltitude()))),
                   "the position event differs from the position held");
        seen.events.push_back("position " + number(lat) + " " + number(lon) + " " + number(alt));
    };
    gps.OnSpeedChange = [&seen](TVarnekSerialGPS* g, double speed) {
        FUZZ_CHECK(speed == g->GetSpeedKmh(), "the speed event differs from the speed held");
        seen.events.push_back("speed " + number(speed));
    };
}

void finish(const TVarnekSerialGPS& gps, Seen& seen)
{
    seen.lat = gps.GetLatitude();
    seen.lon = gps.GetLongitude();
    seen.alt = gps.GetAltitude();
    seen.speed = gps.GetSpeedKmh();
    seen.course = gps.GetCourse();
    seen.fix = gps.GetFixQuality();
    seen.sats = gps.GetSatellites();
}

bool sameValue(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || a == b; }

// The longest run of received characters (zero bytes dropped) without a line feed.
size_t longestRun(std::string_view bytes)
{
    size_t longest = 0, run = 0;
    for (char c : bytes) {
        if (c == '\n')
            run = 0;
        else if (c != '\0')
            longest = std::max(longest, ++run);
    }
    return longest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    uint32_t cut = in.byte() | 1u;
    const std::string_view bytes = in.rest();

    Seen whole, pieces;
    {
        TVarnekSerialGPS gps;
        watch(gps, whole);
        gps.DataReceived(bytes);
        finish(gps, whole);
    }
    {
        TVarnekSerialGPS gps;
        watch(gps, pieces);
        for (size_t at = 0; at < bytes.size();) {
            cut = cut * 1103515245u + 12345u;
            const size_t n = std::min<size_t>(bytes.size() - at, 1 + (cut >> 16) % 97);
            gps.DataReceived(bytes.substr(at, n));
            at += n;
        }
        finish(gps, pieces);
    }

    // Only a line longer than the buffer keeps may depend on how it arrived.
    if (longestRun(bytes) <= 2048) {
        FUZZ_CHECK(whole.events == pieces.events, "the lines or events depend on the reads");
        FUZZ_CHECK(sameValue(whole.lat, pieces.lat) && sameValue(whole.lon, pieces.lon) &&
                       sameValue(whole.alt, pieces.alt) && sameValue(whole.speed, pieces.speed) &&
                       sameValue(whole.course, pieces.course) && whole.fix == pieces.fix &&
                       whole.sats == pieces.sats,
                   "the decoded values depend on the reads");
    }
    return 0;
}
