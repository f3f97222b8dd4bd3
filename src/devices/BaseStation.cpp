/*
 * Scans a received RTCM 3 block, byte by byte, for station-position frames and turns each valid
 * one into WGS84 latitude, longitude and height. Frame finding, decoding, the plausibility test
 * and the CRC check come from the frame helpers. Two rules then compare a found station with the
 * known one: the detection rule and the stricter refresh rule for reports. A formatter gives the
 * station's log text.
 */
#include "devices/BaseStation.h"

#include "devices/Rtcm3Frames.h"
#include "platform/Format.h"

#include <cmath>

namespace rtcm3 {

std::vector<BaseStation> stationPositionsInBlock(std::string_view block)
{
    std::vector<BaseStation> found;
    // The CRC over the block is only checked for frames that decode to a plausible position.
    for (std::size_t p = 0; p + kMinFrameBytes <= block.size(); ++p) {
        const auto frame = frameAt(block, p);
        if (!frame)
            continue;
        const auto station = readStationPosition(*frame);
        if (!station || !plausibleEcef(station->x, station->y, station->z) || !crcValid(block, *frame))
            continue;
        const Geodetic g = ecefToWgs84(station->x, station->y, station->z);
        found.push_back({station->stationId, g.latitude, g.longitude, g.height});
    }
    return found;
}

bool isNewBaseStation(const BaseStation& known, const BaseStation& found)
{
    return found.id != known.id || std::fabs(found.latitude - known.latitude) > kBaseStationTolerance
           || std::fabs(found.longitude - known.longitude) > kBaseStationTolerance;
}

bool reportRefreshesBaseStation(const BaseStation& known, const BaseStation& found)
{
    // Exactly 0, 0 is a default BaseStation, so the first report while none is known always
    // refreshes it.
    const bool nonePositioned = known.latitude == 0 && known.longitude == 0;
    return nonePositioned || isNewBaseStation(known, found);
}

std::string baseStationText(const BaseStation& station)
{
    return "#" + std::to_string(station.id) + ": " + plat::formatFixed(station.latitude, 8, 12) + ", "
           + plat::formatFixed(station.longitude, 8, 12) + ", " + plat::formatFixed(station.height, 2, 10) + "m";
}

} // namespace rtcm3
