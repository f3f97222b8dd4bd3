// The scan behind the RTCM report and the names of the message numbers.
#include "devices/RtcmReport.h"

namespace rtcm3 {

namespace {

// Inclusive at both ends: in(1004, 1001, 1004) is true.
bool in(int n, int first, int last)
{
    return n >= first && n <= last;
}

// "<system> MSM1" to "MSM7" of a block of seven numbers; MSM7 of the systems
// with a full name carries it.
std::string msmName(int number, int first, const char* system, bool fullSeven)
{
    // Position in the block plus one, e.g. 1077 in the block from 1071 gives "GPS MSM7 (Full GPS)"
    // and 1105 gives "SBAS MSM5".
    const int msm = number - first + 1;
    std::string name = std::string(system) + " MSM" + std::to_string(msm);
    if (msm == 7 && fullSeven)
        name += std::string(" (Full ") + system + ")";
    return name;
}

// Each reference-point message overwrites the station fields, so the last one wins; a height
// survives a later 1005, and a rejected position leaves the earlier base in place.
void takeStation(RtcmScan& s, const StationPosition& p)
{
    s.stationSeen = true;
    s.stationId = p.stationId;
    s.itrfRealization = p.itrfRealization;
    s.gps = p.gps;
    s.glonass = p.glonass;
    s.galileo = p.galileo;
    s.referenceStation = p.referenceStation;
    if (p.antennaHeight)
        s.antennaHeight = *p.antennaHeight;
    if (plausibleEcef(p.x, p.y, p.z)) {
        s.base = p;
        s.baseGeodetic = ecefToWgs84(p.x, p.y, p.z);
    } else {
        ++s.implausiblePositions;
    }
}

void takeText(std::string& into, const std::string& text)
{
    // Empty means absent, so a message without a text keeps the one an earlier message gave.
    if (!text.empty())
        into = text;
}

void takeDescriptors(RtcmScan& s, const Descriptors& d)
{
    // Overwrites the id a station message set, so the id follows whichever station or descriptor
    // message came last.
    s.stationId = d.stationId;
    takeText(s.antennaType, d.antennaType);
    takeText(s.antennaSerial, d.antennaSerial);
    takeText(s.receiverType, d.receiverType);
    takeText(s.receiverFirmware, d.receiverFirmware);
    takeText(s.receiverSerial, d.receiverSerial);
    if (d.setupId)
        s.setupId = *d.setupId;
}

// Flags are only ever set, never cleared; ranges overlap, so 1003 sets GPS, L1 and L2, and any
// GLONASS MSM sets G1 and G2.
void takeSignals(RtcmScan& s, int n)
{
    if (in(n, 1001, 1004))
        s.sigGps = s.sigL1 = true;
    if (in(n, 1003, 1004))
        s.sigL2 = true;
    if (in(n, 1071, 1077))
        s.sigGps = s.sigL1 = s.sigL2 = s.sigL5 = true;
    if (in(n, 1009, 1012) || in(n, 1081, 1087))
        s.sigGlonass = s.sigG1 = true;
    if (in(n, 1011, 1012) || in(n, 1081, 1087))
        s.sigG2 = true;
    if (in(n, 1091, 1097))
        s.sigGalileo = s.sigE1 = s.sigE5 = true;
    if (in(n, 1121, 1127))
        s.sigBeidou = s.sigB1 = s.sigB2 = true;
    if (in(n, 1111, 1117))
        s.sigQzss = true;
    if (in(n, 1101, 1107))
        s.sigSbas = true;
    if (in(n, 1131, 1137))
        s.sigNavic = true;
}

} // namespace

std::string RTCMMessageName(int number)
{
    static const std::map<int, const char*> names = {
        {1001, "GPS L1 Observations"}, {1002, "GPS L1 Extended Observations"},
        {1003, "GPS L1/L2 Observations"}, {1004, "GPS L1/L2 Extended Observations"},
        {1005, "Station ARP (Antenna Reference Point)"}, {1006, "Station ARP with Height"},
        {1007, "Antenna Descriptor"}, {1008, "Antenna Descriptor & Serial"},
        {1009, "GLONASS L1 Observations"}, {1010, "GLONASS L1 Extended Observations"},
        {1011, "GLONASS L1/L2 Observations"}, {1012, "GLONASS L1/L2 Extended Observations"},
        {1013, "System Parameters"}, {1019, "GPS Ephemeris"}, {1020, "GLONASS Ephemeris"},
        {1029, "Text String (Unicode)"}, {1030, "GPS Network RTK Residual"},
        {1031, "GLONASS Network RTK Residual"}, {1032, "Physical Reference Station Position"},
        {1033, "Receiver & Antenna Descriptors"}, {1230, "GLONASS Code-Phase Biases"},
        {4072, "u-blox Proprietary"}, {4073, "u-blox Proprietary"},
    };
    // Named numbers are looked up first, then the MSM blocks of seven numbers each; e.g. 1090
    // matches neither and is Unknown.
    if (const auto it = names.find(number); it != names.end())
        return it->second;
    struct Block {
        int first;
        const char* system;
        bool fullSeven;
    };
    static const Block blocks[] = {{1071, "GPS", true},   {1081, "GLONASS", true}, {1091, "Galileo", true},
                                   {1101, "SBAS", false}, {1111, "QZSS", false},   {1121, "BeiDou", true},
                                   {1131, "NavIC", false}};
    for (const Block& b : blocks)
        if (in(number, b.first, b.first + 6))
            return msmName(number, b.first, b.system, b.fullSeven);
    return "Unknown";
}

RtcmScan scanRtcm(std::string_view bytes)
{
    RtcmScan s;
    std::size_t pos = 0;
    // Stops once fewer bytes remain than the smallest frame, six.
    while (pos + kMinFrameBytes <= bytes.size()) {
        const auto frame = frameAt(bytes, pos);
        if (!frame) {
            // No preamble here or the frame runs past the end; a cut-off frame is thus passed over
            // one byte at a time.
            ++pos;
            continue;
        }
        if (const auto station = readStationPosition(*frame))
            takeStation(s, *station);
        if (const auto descriptors = readDescriptors(*frame))
            takeDescriptors(s, *descriptors);
        takeSignals(s, frame->number);
        // Payloads under two bytes are counted under number 0.
        ++s.counts[frame->number];
        ++s.total;
        // Skips the whole frame, so a 0xD3 inside its payload or check bytes is never taken for
        // another start.
        pos += frame->size();
    }
    return s;
}

} // namespace rtcm3
