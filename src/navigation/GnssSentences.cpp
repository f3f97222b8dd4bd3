/*
 * Parses single NMEA lines from the GNSS receiver and keeps no state between lines. GGA is read
 * with a fixed scan format, and its count of values read drives GgaHasNoPosition and
 * RtkAntennaHeightOf. RMC and VTG speeds are read through fieldOf, which splits on commas so that
 * empty fields before the speed do not stop the read.
 */
#include "navigation/GnssSentences.h"

#include "platform/Format.h"
#include "platform/ScanFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace nav {

namespace {

// Field 0 is the sentence name, and a field ends at the next ',' or at the '*' of the checksum.
// Example: in "$GPVTG,,T,,M,5.2,N", index 5 gives "5.2". A line with too few commas gives an empty
// view.
std::string_view fieldOf(std::string_view line, int index)
{
    int at = 0;
    std::size_t start = 0;
    while (at < index) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
        ++at;
    }
    std::string_view field = line.substr(start);
    const std::size_t end = field.find_first_of(",*");
    return end == std::string_view::npos ? field : field.substr(0, end);
}

std::optional<double> speedField(std::string_view line, int index)
{
    // An empty or unparseable field becomes 0 and is returned as a speed of 0.
    const double v = plat::tryStrToFloat(fieldOf(line, index)).value_or(0);
    if (v >= 0)
        return v;
    return std::nullopt;
}

} // namespace

GgaReading ReadGga(std::string_view line)
{
    // The %* fields are skipped. The four pointers receive time, quality, altitude and separation
    // in that order, so the count shows how far along the line the scan got.
    static const plat::ScanFormat format("%*6s,%lf,%*lf,%*1s,%*lf,%*1s,%d,%*d,%*lf,%lf,%*1s,%lf");
    GgaReading g;
    g.count = format.scan(line, {&g.time, &g.quality, &g.altitude, &g.separation});
    return g;
}

std::string GgaTimeText(double time)
{
    // Below 24:00:00 before any conversion to int: a receiver's time field is outside input.
    if (!(time > 0 && time < 240000))
        return {};
    // Example: 123456.78 gives h = 12, m = trunc(3456.78 / 100) = 34, s = trunc(56.78) = 56, so
    // "12:34:56".
    const int h = int(std::trunc(time / 10000));
    const int m = int(std::trunc((time - h * 10000.0) / 100));
    const int s = int(std::trunc(time - h * 10000.0 - m * 100.0));
    if (m > 59 || s > 60) // 60: a leap second
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

bool GgaHasNoPosition(const GgaReading& gga) { return gga.count < 2 || gga.time == 0; }

std::optional<double> RtkAntennaHeightOf(const GgaReading& gga)
{
    if (gga.quality != 4 || gga.count < 3)
        return std::nullopt;
    // With a count of 3 the separation was not read, so the altitude is used alone.
    return gga.count >= 4 ? gga.altitude + gga.separation : gga.altitude;
}

std::optional<double> RmcSpeedKnots(std::string_view line) { return speedField(line, 7); }

std::optional<double> VtgSpeedKnots(std::string_view line) { return speedField(line, 5); }

std::optional<double> HdtHeading(std::string_view line)
{
    static const plat::ScanFormat format("%*7s %lf");
    double heading = 0;
    if (format.scan(line, {&heading}) < 1)
        return std::nullopt;
    return heading;
}

} // namespace nav
