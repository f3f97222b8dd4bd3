#pragma once
// What the main window keeps from the GNSS receiver's sentences: the GGA time,
// fix quality and heights, the RTK antenna height, the speed of RMC and VTG and
// the gyro heading of HDT. Pure functions of one received line.
#include <optional>
#include <string>
#include <string_view>

namespace nav {

// The GGA fields the session uses, read in order with a scan that stops at the
// first field that is empty or not a number: UTC time (field 1), fix quality
// (6), altitude (9), geoid separation (11). `count` is the number of values read.
struct GgaReading {
    int count = 0;
    double time = 0;
    int quality = 0;
    double altitude = 0;
    double separation = 0;
};
GgaReading ReadGga(std::string_view line);

// "hh:mm:ss" of an NMEA time hhmmss.ss; empty when the time is not above 0 or is
// no time of day (hours past 23, minutes past 59, seconds past 60).
std::string GgaTimeText(double time);

// The GGA held no position: fewer than two values or a zero time.
bool GgaHasNoPosition(const GgaReading& gga);

// The RTK antenna height of a fixed RTK solution (quality 4): altitude plus geoid
// separation, the altitude alone when the separation is missing; nothing for any
// other sentence (the previous height stays).
std::optional<double> RtkAntennaHeightOf(const GgaReading& gga);

// The speed in knots of an RMC (field 7) or VTG (field 5) sentence, read from its
// own comma-separated field, so empty fields before it do not matter. An empty or
// unreadable field gives 0; a negative speed gives nothing (the speed stays).
std::optional<double> RmcSpeedKnots(std::string_view line);
std::optional<double> VtgSpeedKnots(std::string_view line);

// The heading of an HDT sentence ("$GPHDT,123.4,T"); nothing when none is read.
std::optional<double> HdtHeading(std::string_view line);

} // namespace nav
