#pragma once
// The plain-text report of an RTCM 3 stream: the base station's reference point
// and descriptors, the signals the stream carries, the vessel position sent to
// the caster with distance and bearing to the base, and a count of every message
// number. Built from a copy of the newest received bytes; no window involved.
#include "devices/BaseStation.h"
#include "devices/Rtcm3Frames.h"

#include <QDateTime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtcm3 {

// The display name of a message number; "Unknown" for numbers not listed.
std::string RTCMMessageName(int number);

// "GMT+hh:mm" or "GMT-hh:mm" of a time-zone bias in minutes (UTC = local time +
// bias), e.g. -180 gives "GMT+03:00", 300 gives "GMT-05:00".
std::string timeZoneText(int biasMinutes);

// Great-circle distance in metres on a sphere of radius 6,371,000 m (haversine)
// and the initial bearing in degrees (0 to 360) from the first point to the second.
double haversineDistance(double lat1, double lon1, double lat2, double lon2);
double initialBearing(double lat1, double lon1, double lat2, double lon2);

// What one pass over the bytes collected.
struct RtcmScan {
    bool stationSeen = false; // a 1005/1006 with its whole reference-point layout
    int stationId = 0;
    int itrfRealization = 0;
    bool gps = false, glonass = false, galileo = false;
    int referenceStation = 0;
    double antennaHeight = 0;
    std::optional<StationPosition> base;     // last plausible reference point
    std::optional<Geodetic> baseGeodetic;    // and its WGS84 position
    int implausiblePositions = 0;            // 1005/1006 positions rejected
    std::string antennaType, antennaSerial, receiverType, receiverFirmware, receiverSerial;
    int setupId = 0;
    bool sigGps = false, sigL1 = false, sigL2 = false, sigL5 = false;
    bool sigGlonass = false, sigG1 = false, sigG2 = false;
    bool sigGalileo = false, sigE1 = false, sigE5 = false;
    bool sigBeidou = false, sigB1 = false, sigB2 = false;
    bool sigQzss = false, sigSbas = false, sigNavic = false;
    std::map<int, int> counts; // message number -> frames
    int total = 0;
};

// Walks the bytes from the first: a frame found is handled and skipped whole,
// otherwise the next byte is tried. Check bytes are not verified; a frame cut
// off by the end is not counted.
RtcmScan scanRtcm(std::string_view bytes);

struct VesselPosition {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    bool manual = false;
};

struct RtcmReportInput {
    std::string_view history;    // the received bytes
    QDateTime now;               // local time of the report
    int timeZoneBiasMinutes = 0; // see timeZoneText
    VesselPosition vessel;       // the position sent to the caster
};

struct RtcmReport {
    std::vector<std::string> lines;
    // The last plausible reference point, with the id of the last station message.
    std::optional<BaseStation> base;
};

RtcmReport buildRtcmReport(const RtcmReportInput& input);

} // namespace rtcm3
