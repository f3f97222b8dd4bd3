/*
 * Turns the cycle's values into the texts it shows: the fix name, the info-box line built from
 * fix, speed, satellites, antenna height, tide, depths and tracked sensor, the
 * degree-minute-second and grid texts, and the latency and running-mean helpers. The functions
 * keep no state; InfoBoxText relies on FixText and ShortName, and DmsText rounds before splitting
 * so each part stays in range.
 */
#include "navigation/NavigationTexts.h"

#include "navigation/VesselDrawing.h"
#include "platform/Format.h"

#include <cmath>
#include <cstdio>

namespace nav {

namespace {

// Both numbers are always passed; a format with one conversion ignores the second, and output past
// 127 characters is cut off by the buffer.
std::string printed(const char* format, double a, double b = 0)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

} // namespace

std::string FixText(int q)
{
    switch (q) {
    case 0:
        return "No Fix";
    case 1:
        return "GPS";
    case 2:
        return "DGPS";
    case 4:
        return "RTK Fix";
    case 5:
        return "RTK Float";
    default:
        // Qualities without a name, 3 among them, show their number, e.g. 3 gives "Fix:3".
        return "Fix:" + std::to_string(q);
    }
}

std::string InfoBoxText(const InfoBoxValues& v)
{
    // An empty position replaces the whole line, so no other value is read.
    if (v.NoValidPosition)
        return "*** EMPTY GGA - NO POSITION ***";
    std::string text = FixText(v.FixQuality) + " | Spd: " + plat::formatFixed(v.SpeedKnots, 1)
        + " kn | SV: " + std::to_string(v.Satellites) + " | Ant: " + plat::formatFixed(v.AntennaHeight, 2)
        + " m | Tide: " + v.TideText + " m";
    // A depth of 0 or less is left out; the two-depth form needs the "Varnek XDR H/L" format and a
    // positive low depth as well, else only the high depth shows.
    if (v.SounderEnabled && v.HighDepth > 0) {
        if (v.SounderFormat == "Varnek XDR H/L" && v.LowDepth > 0)
            text += printed(" | HDepth: %.2f m | LDepth: %.2f m", v.HighDepth, v.LowDepth);
        else
            text += printed(" | Depth: %.2f m", v.HighDepth);
    }
    if (v.SensorCount > 0) {
        text += " | Trk: ";
        // -1 stands for the antenna; an index outside 0..SensorCount-1 leaves "Trk: " with nothing
        // after it.
        if (v.TrackedSensor == -1)
            text += "GPS";
        else if (v.TrackedSensor >= 0 && v.TrackedSensor < v.SensorCount)
            text += ShortName(v.TrackedSensorName);
    }
    return text;
}

QString DmsText(double degrees, bool latitude)
{
    const char hemisphere = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    // Whole thousandths of a second first, so the seconds never show 60.000.
    const long long ms = std::llround(std::fabs(degrees) * 3600.0 * 1000.0);
    // Example: 41.0232 degrees is 147683520 ms, so d = 41, m = 1 and s = 23.520.
    const long long d = ms / 3600000;
    const long long m = ms / 60000 % 60;
    const double s = double(ms % 60000) / 1000.0;
    return QString::number(d) + QChar(0xB0) + QString::number(m) + "'" + QString::fromStdString(plat::formatFixed(s, 3))
        + "\"" + QChar(hemisphere);
}

std::string GridText(double easting, double northing)
{
    return "E" + plat::formatFixed(easting, 2) + ", N" + plat::formatFixed(northing, 2);
}

int ElapsedMs(const QTime& start, const QTime& end)
{
    const int day = 24 * 60 * 60 * 1000;
    // Adding a day before the second modulo keeps the result in 0..day-1 when end is earlier in
    // the day: 23:59:59.500 to 00:00:00.250 gives 750.
    return ((end.msecsSinceStartOfDay() - start.msecsSinceStartOfDay()) % day + day) % day;
}

double RunningMean(double previousMean, int value, int count)
{
    // Turns the previous mean back into the sum of count-1 values and adds the new one; count must
    // be at least 1, and count 1 returns the value.
    return (value + (count - 1) * previousMean) / count;
}

} // namespace nav
