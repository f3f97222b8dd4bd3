// The text of the RTCM report.
#include "devices/RtcmReport.h"

#include "devices/NTRIPProtocol.h"
#include "platform/DateTimeFormat.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rtcm3 {

namespace {

// Mean earth radius of the spherical model that haversineDistance uses, so distances ignore the
// ellipsoid.
constexpr double kEarthRadius = 6371000.0;
constexpr double kPi = 3.14159265358979323846;
// Metres beyond which distanceLines adds a note (20 km) or, checked first, a warning (35 km), so a
// distance over 35 km gets the warning only.
constexpr double kNoteDistance = 20000.0;
constexpr double kWarningDistance = 35000.0;
const std::string kRule(48, '=');

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Callers pass only the decimals; precision defaults to 15, and the metre, kilometre and bearing
// texts pass 10.
std::string fixed(double x, int decimals, int precision = 15)
{
    return plat::formatFixed(x, decimals, precision);
}

using Lines = std::vector<std::string>;

// Title, local time with its GMT offset, the size of the byte history the scan walked, the rule
// and a blank line.
void header(Lines& out, const RtcmReportInput& in)
{
    out.push_back("Ostrevan - RTCM Message Parser v1.0");
    out.push_back(plat::formatDateTime("yyyy-mm-dd hh:nn:ss", in.now) + " " + timeZoneText(in.timeZoneBiasMinutes));
    out.push_back("Buffer size: " + std::to_string(in.history.size()) + " bytes");
    out.push_back(kRule);
    out.push_back("");
}

void referencePoint(Lines& out, const RtcmScan& s)
{
    out.push_back("ANTENNA REFERENCE POINT (ARP)");
    out.push_back("-----------------------------");
    // Zero is the scan's value before any station or descriptor message, so an id of 0 is left
    // out.
    if (s.stationId >= 1)
        out.push_back("Station ID: " + std::to_string(s.stationId));
    // The 6-bit field is printed as 2000 plus its value, e.g. 14 gives 2014; 0 is left out.
    if (s.itrfRealization >= 1)
        out.push_back("ITRF Realization: " + std::to_string(2000 + s.itrfRealization));
    std::string systems;
    // Names of the set flags joined by single blanks, e.g. GPS and Galileo set gives "GPS
    // Galileo".
    for (const auto& [set, word] : {std::pair{s.gps, "GPS"}, {s.glonass, "GLONASS"}, {s.galileo, "Galileo"}})
        if (set)
            systems += (systems.empty() ? "" : " ") + std::string(word);
    if (!systems.empty())
        out.push_back("Station Systems: " + systems);
    // The indicator means something only when a reference-point message was read.
    if (s.stationSeen && s.referenceStation == 0)
        out.push_back("Reference Station: Physical (not virtual)");
    // takeStation sets baseGeodetic in the same step as base, so it is present whenever base is.
    if (s.base) {
        out.insert(out.end(), {"", "ECEF Coordinates:", "  X: " + fixed(s.base->x, 4) + " m",
                               "  Y: " + fixed(s.base->y, 4) + " m", "  Z: " + fixed(s.base->z, 4) + " m", "",
                               "Geographic Coordinates (WGS84):",
                               "  Latitude:  " + fixed(s.baseGeodetic->latitude, 8) + " deg",
                               "  Longitude: " + fixed(s.baseGeodetic->longitude, 8) + " deg",
                               "  Altitude:  " + fixed(s.baseGeodetic->height, 3) + " m"});
    }
    // Zero stands for no height read, so a 1006 whose height is 0 prints nothing here.
    if (s.antennaHeight > 0)
        out.insert(out.end(), {"", "Antenna Height (ARP to marker): " + fixed(s.antennaHeight, 4, 10) + " m"});
}

void descriptors(Lines& out, const RtcmScan& s)
{
    // Setup ID is printed only inside this section, so a 1033 setup id without antenna type or
    // serial stays hidden.
    if (!s.antennaType.empty() || !s.antennaSerial.empty()) {
        out.insert(out.end(), {"", "ANTENNA DESCRIPTOR", "------------------"});
        if (!s.antennaType.empty())
            out.push_back("Antenna Type: " + s.antennaType);
        if (!s.antennaSerial.empty())
            out.push_back("Antenna Serial: " + s.antennaSerial);
        if (s.setupId >= 1)
            out.push_back("Setup ID: " + std::to_string(s.setupId));
    }
    if (!s.receiverType.empty() || !s.receiverFirmware.empty() || !s.receiverSerial.empty()) {
        out.insert(out.end(), {"", "RECEIVER & ANTENNA DESCRIPTORS", "------------------------------"});
        if (!s.receiverType.empty())
            out.push_back("Receiver Type: " + s.receiverType);
        if (!s.receiverFirmware.empty())
            out.push_back("Receiver Firmware: " + s.receiverFirmware);
        if (!s.receiverSerial.empty())
            out.push_back("Receiver Serial: " + s.receiverSerial);
    }
}

// "<system>: " and the bands that are set, without a trailing blank.
std::string bands(const char* system, std::initializer_list<std::pair<bool, const char*>> list)
{
    // E.g. GPS with L1 and L5 set gives "GPS: L1 L5".
    std::string line = std::string(system) + ":";
    for (const auto& [set, band] : list)
        if (set)
            line += std::string(" ") + band;
    return line;
}

void signalLines(Lines& out, const RtcmScan& s)
{
    // No heading at all when the stream carried no observation message of any listed system.
    if (!(s.sigGps || s.sigGlonass || s.sigGalileo || s.sigBeidou || s.sigQzss || s.sigSbas || s.sigNavic))
        return;
    out.insert(out.end(), {"", "SIGNALS AVAILABLE", "-----------------"});
    if (s.sigGps)
        out.push_back(bands("GPS", {{s.sigL1, "L1"}, {s.sigL2, "L2"}, {s.sigL5, "L5"}}));
    if (s.sigGlonass)
        out.push_back(bands("GLONASS", {{s.sigG1, "G1"}, {s.sigG2, "G2"}}));
    if (s.sigGalileo)
        out.push_back(bands("Galileo", {{s.sigE1, "E1"}, {s.sigE5, "E5"}}));
    if (s.sigBeidou)
        out.push_back(bands("BeiDou", {{s.sigB1, "B1"}, {s.sigB2, "B2"}}));
    if (s.sigQzss)
        out.push_back("QZSS");
    if (s.sigSbas)
        out.push_back("SBAS");
    if (s.sigNavic)
        out.push_back("NavIC/IRNSS");
}

void distanceLines(Lines& out, const VesselPosition& v, const Geodetic& base)
{
    // Latitude and longitude both exactly 0 mean no position, so a vessel truly at 0,0 also gets
    // this line.
    if (v.latitude == 0 && v.longitude == 0) {
        out.insert(out.end(), {"", "(Vessel position not available - cannot calculate distance)"});
        return;
    }
    out.insert(out.end(), {"", "DISTANCE TO BASE STATION", "------------------------", ""});
    const double d = haversineDistance(v.latitude, v.longitude, base.latitude, base.longitude);
    // Under 1 km in metres with one decimal, else kilometres with two, e.g. 850.3 m, or 12.34 km
    // for 12,340 m.
    out.push_back("Distance to Base: " + (d < 1000 ? fixed(d, 1, 10) + " m" : fixed(d / 1000, 2, 10) + " km"));
    const double bearing = initialBearing(v.latitude, v.longitude, base.latitude, base.longitude);
    // A bearing that rounds to the full circle is north.
    const std::string bearingText = fixed(bearing, 1, 10);
    // E.g. a bearing of 359.97 formats as 360.0 and is shown as 0.0.
    out.push_back("Bearing to Base: " + (bearingText == "360.0" ? std::string("0.0") : bearingText) + " deg");
    if (d > kWarningDistance)
        out.insert(out.end(), {"", "WARNING: Distance > 35 km - RTK accuracy may be degraded!"});
    else if (d > kNoteDistance)
        out.insert(out.end(), {"", "NOTE: Distance > 20 km - Consider using closer base station"});
}

// The hemisphere letter follows the sign, 0 counting as N or E; the distance lines are appended
// after the position.
void vesselLines(Lines& out, const VesselPosition& v, const Geodetic& base)
{
    out.insert(out.end(),
               {"", "VESSEL POSITION (sent to VRS)", "-----------------------------",
                "  Latitude:  " + fixed(v.latitude, 8) + " deg", "  Longitude: " + fixed(v.longitude, 8) + " deg",
                "  Altitude:  " + fixed(v.altitude, 1, 10) + " m",
                std::string("  Manual Position: ") + (v.manual ? "Yes" : "No"),
                "  GGA Lat: " + ntrip::degreesMinutes(v.latitude, 2) + (v.latitude >= 0 ? " N" : " S"),
                "  GGA Lon: " + ntrip::degreesMinutes(v.longitude, 3) + (v.longitude >= 0 ? " E" : " W")});
    distanceLines(out, v, base);
}

void messageLines(Lines& out, const RtcmScan& s)
{
    out.insert(out.end(), {"", "RTCM MESSAGES RECEIVED", "----------------------"});
    // std::map keeps the numbers ascending, so the list is ordered by message number, e.g. "  1005
    // - Station ARP (Antenna Reference Point) (x3)".
    for (const auto& [number, count] : s.counts)
        out.push_back("  " + std::to_string(number) + " - " + RTCMMessageName(number) + " (x"
                      + std::to_string(count) + ")");
    out.insert(out.end(), {"", kRule, "Total: " + std::to_string(s.total) + " RTCM messages parsed"});
}

} // namespace

std::string timeZoneText(int biasMinutes)
{
    // The sign is the bias's own, so a bias of less than an hour west of UTC
    // keeps its minus sign.
    const int magnitude = std::abs(biasMinutes);
    char buf[32];
    // A bias of 0 gives GMT+00:00, -30 gives GMT+00:30 and 90 gives GMT-01:30.
    std::snprintf(buf, sizeof buf, "GMT%c%02d:%02d", biasMinutes <= 0 ? '+' : '-', magnitude / 60, magnitude % 60);
    return buf;
}

// Inputs are degrees; the central angle 2·atan2(√a, √(1−a)) times the radius gives metres, e.g.
// one degree of latitude along a meridian is about 111,195 m.
double haversineDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double dLat = radians(lat2 - lat1);
    const double dLon = radians(lon2 - lon1);
    // Rounding may carry the term just past 1 (a vessel at the base's antipode) or below 0.
    const double a = std::clamp(std::sin(dLat / 2) * std::sin(dLat / 2)
                                    + std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::sin(dLon / 2)
                                          * std::sin(dLon / 2),
                                0.0, 1.0);
    return kEarthRadius * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

double initialBearing(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = radians(lat1);
    const double p2 = radians(lat2);
    const double dLon = radians(lon2 - lon1);
    const double y = std::sin(dLon) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dLon);
    const double degrees = std::atan2(y, x) * 180.0 / kPi;
    // atan2 yields -180 to 180 degrees; adding 360 before fmod folds this into 0 to 360, e.g. -90
    // becomes 270 and 45 stays 45.
    return std::fmod(degrees + 360.0, 360.0);
}

RtcmReport buildRtcmReport(const RtcmReportInput& in)
{
    // One scan drives every section, so all of them describe the same bytes.
    const RtcmScan s = scanRtcm(in.history);
    RtcmReport report;
    Lines& out = report.lines;
    header(out, in);
    // One warning line per rejected 1005/1006, printed before the reference point section.
    for (int i = 0; i < s.implausiblePositions; ++i)
        out.push_back("  WARNING: ECEF magnitude invalid - parsing may be incorrect!");
    referencePoint(out, s);
    descriptors(out, s);
    signalLines(out, s);
    // Without a plausible reference point there is nothing to measure from, so the vessel section
    // is left out.
    if (s.base)
        vesselLines(out, in.vessel, *s.baseGeodetic);
    messageLines(out, s);
    // The id is the scan's last stationId, which a later 1007, 1008 or 1033 overwrites, so it may
    // come from a descriptor message rather than the point's own.
    if (s.base)
        report.base = BaseStation{s.stationId, s.baseGeodetic->latitude, s.baseGeodetic->longitude,
                                  s.baseGeodetic->height};
    return report;
}

} // namespace rtcm3
