#pragma once
// The texts the navigation cycle shows: the fix name, the map's info-box text,
// the status bar's position texts, and the cycle's latency.
#include <QString>
#include <QTime>
#include <string>

namespace nav {

// 0 "No Fix", 1 "GPS", 2 "DGPS", 4 "RTK Fix", 5 "RTK Float", else "Fix:" + number.
std::string FixText(int fixQuality);

struct InfoBoxValues {
    int FixQuality = 0;
    double SpeedKnots = 0;
    int Satellites = 0;
    double AntennaHeight = 0;
    std::string TideText;        // as the realtime window shows it ("-" or "1.23")
    bool SounderEnabled = false;
    std::string SounderFormat;   // the sounder message format's name
    double HighDepth = 0, LowDepth = 0;
    int SensorCount = 0;
    int TrackedSensor = -1;
    std::string TrackedSensorName; // the tracked sensor's name when the index is valid
    bool NoValidPosition = false;
};

// The text of the map's position info box.
std::string InfoBoxText(const InfoBoxValues& v);

// A latitude or longitude as degrees, minutes and seconds with three decimals and
// the hemisphere letter: 41°1'23.456"N.
QString DmsText(double degrees, bool latitude);
// "E" + easting + ", N" + northing, two decimals each.
std::string GridText(double easting, double northing);

// Milliseconds from one time of day to a later one, across midnight.
int ElapsedMs(const QTime& start, const QTime& end);

// The running mean after the count-th value.
double RunningMean(double previousMean, int value, int count);

} // namespace nav
