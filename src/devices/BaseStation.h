#pragma once
// The reference station behind an RTCM 3 stream: its positions found in a block
// of received bytes (messages 1005 and 1006), the rules that tell a new station
// or a moved one from the one already known, and the text of its log line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtcm3 {

struct BaseStation {
    int id = 0;
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
    double height = 0;    // metres above the WGS84 ellipsoid
};

// Positions closer than this in latitude and in longitude are the same station.
constexpr double kBaseStationTolerance = 0.00001;

// Every plausible 1005/1006 position in one received block, in order. The block
// is searched at every byte, also inside frames, so each frame is seen on its
// own and a frame split over two blocks is found in neither. Only frames whose
// check bytes hold their CRC-24Q are used.
std::vector<BaseStation> stationPositionsInBlock(std::string_view block);

// The detection's rule: a different id, or latitude or longitude farther than
// the tolerance from the known station.
bool isNewBaseStation(const BaseStation& known, const BaseStation& found);

// The report's rule: as above, and always while no position is known yet
// (latitude and longitude both 0).
bool reportRefreshesBaseStation(const BaseStation& known, const BaseStation& found);

// "#<id>: <latitude>, <longitude>, <height>m": latitude and longitude with
// 8 decimals, the height with 2.
std::string baseStationText(const BaseStation& station);

} // namespace rtcm3
