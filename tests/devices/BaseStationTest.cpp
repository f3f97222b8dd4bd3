// Base-station detection from the 1005/1006 messages of one received block.
#include "devices/BaseStation.h"
#include "support/Rtcm3Builder.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Turns a latitude, longitude and height into earth-centred coordinates and wraps them in a 1005
// frame.
std::string station1005(int id, double latDeg, double lonDeg, double h = 0)
{
    const Ecef e = ecefOf(latDeg, lonDeg, h);
    return rtcmFrame(stationPayload(1005, id, e.x, e.y, e.z));
}

// The positions a block gives, one after the other, seen by a window that
// starts with no base station and keeps the last one reported.
std::vector<rtcm3::BaseStation> reported(const std::vector<std::string>& blocks)
{
    // A default BaseStation stands for a window that knows no station yet.
    rtcm3::BaseStation known;
    std::vector<rtcm3::BaseStation> out;
    for (const std::string& block : blocks)
        for (const rtcm3::BaseStation& found : rtcm3::stationPositionsInBlock(block))
            if (rtcm3::isNewBaseStation(known, found)) {
                out.push_back(found);
                known = found;
            }
    return out;
}

} // namespace

TEST(BaseStation, StationFiveOnTheXAxisIsAtZeroZeroZero)
{
    // An X of 6378137 m on the X axis lies on the equator at longitude 0 and height 0; the bytes
    // before and after the frame do not hide it.
    const std::string block = "\x01\x02" + rtcmFrame(stationPayload(1005, 5, 6378137.0, 0, 0)) + "tail";
    const auto found = rtcm3::stationPositionsInBlock(block);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 5);
    EXPECT_NEAR(found[0].latitude, 0, 1e-12);
    EXPECT_NEAR(found[0].longitude, 0, 1e-12);
    EXPECT_NEAR(found[0].height, 0, 1e-6);
    EXPECT_EQ(rtcm3::baseStationText(found[0]), "#5: 0.00000000, 0.00000000, 0.00m");
    EXPECT_EQ(reported({block}).size(), 1u);
}

TEST(BaseStation, StationZeroAtTheOriginIsNotNewToAWindowThatKnowsNone)
{
    const std::string block = rtcmFrame(stationPayload(1005, 0, 6378137.0, 0, 0));
    ASSERT_EQ(rtcm3::stationPositionsInBlock(block).size(), 1u);
    // Station 0 at latitude 0, longitude 0 and height 0 is not new to a default BaseStation, yet
    // the report still refreshes when nothing is stored.
    EXPECT_TRUE(reported({block}).empty());
    EXPECT_TRUE(rtcm3::reportRefreshesBaseStation({}, rtcm3::stationPositionsInBlock(block)[0]))
        << "the report stores a base whenever none is positioned";
}

TEST(BaseStation, RepeatsMovesAndNewIds)
{
    const std::string base = station1005(2690, 41.0, 29.0, 50);
    const struct {
        const char* name;
        std::vector<std::string> blocks;
        std::vector<int> reportedIds;
    } cases[] = {
        {"the same position in every block", {base, base, base, base + base}, {2690}},
        {"a move of 0.00002 degrees in latitude", {base, station1005(2690, 41.00002, 29.0, 50)}, {2690, 2690}},
        {"a move of 0.00002 degrees in longitude", {base, station1005(2690, 41.0, 29.00002, 50)}, {2690, 2690}},
        {"a move within the tolerance", {base, station1005(2690, 41.000005, 29.000005, 50)}, {2690}},
        {"a height change alone", {base, station1005(2690, 41.0, 29.0, 80)}, {2690}},
        {"a new station id at the same position", {base, station1005(2691, 41.0, 29.0, 50)}, {2690, 2691}},
        {"two stations in one block", {base + station1005(17, -12.5, 130.25, 10)}, {2690, 17}},
    };
    // A move of 0.00002 degrees is reported while 0.000005 is not; a change of height alone is not
    // reported, and a new id always is.
    for (const auto& c : cases) {
        std::vector<int> ids;
        for (const auto& s : reported(c.blocks))
            ids.push_back(s.id);
        EXPECT_EQ(ids, c.reportedIds) << c.name;
    }
}

TEST(BaseStation, BlocksThatHoldNoUsablePosition)
{
    const std::string good = rtcmFrame(stationPayload(1006, 12, 4027893.8, 307045.6, 4919474.9, 1.5));
    std::string badCrc = good;
    // Flipping the lowest bit of the last check byte is enough to reject the frame.
    badCrc.back() = static_cast<char>(badCrc.back() ^ 0x01);
    std::string badField = good; // a changed X field with the old check bytes
    badField[8] = static_cast<char>(badField[8] ^ 0x10);
    const std::string shortPayload = rtcmFrame(stationPayload(1005, 12, 6378137.0, 0, 0).substr(0, 18));
    const struct {
        const char* name;
        std::string block;
        std::size_t found;
    } cases[] = {
        {"a whole good frame", good, 1},
        {"the first part of a split frame", good.substr(0, 14), 0},
        {"the second part of a split frame", good.substr(14), 0},
        {"a payload of 18 bytes", shortPayload, 0},
        {"a wrong check byte", badCrc, 0},
        {"a changed field under old check bytes", badField, 0},
        {"5,000 km from the centre", rtcmFrame(stationPayload(1005, 12, 5000000.0, 0, 0)), 0},
        {"7,500 km from the centre", rtcmFrame(stationPayload(1005, 12, 0, 0, 7500000.0)), 0},
        {"another message", messageFrame(1077, 40), 0},
        {"fewer than six bytes", std::string("\xD3\x00\x00\x00\x00", 5), 0},
    };
    // Each half of a split frame gives nothing, so a frame is found only when it is whole within
    // one block; positions 5,000 km and 7,500 km from the centre are refused, while 6,378,137 m is
    // accepted in the tests above.
    for (const auto& c : cases)
        EXPECT_EQ(rtcm3::stationPositionsInBlock(c.block).size(), c.found) << c.name;
}

TEST(BaseStation, AFrameInsideAnotherFramesPayloadIsFoundToo)
{
    // Detection looks at every byte: a station frame carried inside the payload
    // of another message is seen on its own.
    const std::string inner = rtcmFrame(stationPayload(1005, 44, 6378137.0, 0, 0));
    // The two leading bytes make this payload begin as some other message, with the station frame
    // following it.
    const std::string outer = rtcmFrame(std::string("\x42\x00", 2) + inner);
    const auto found = rtcm3::stationPositionsInBlock(outer);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 44);
}

TEST(BaseStation, TextRoundsLatitudeLongitudeAndHeight)
{
    const struct {
        rtcm3::BaseStation s;
        const char* text;
    } cases[] = {
        {{2690, 41.123456785, -29.5, 50.125}, "#2690: 41.12345679, -29.50000000, 50.13m"},
        {{1, -0.000000004, 179.999999999, -1.004}, "#1: 0.00000000, 180.00000000, -1.00m"},
    };
    // Degrees have eight decimals and height has two: 41.123456785 becomes 41.12345679,
    // 179.999999999 becomes 180.00000000, and -0.000000004 prints as 0.00000000 with no minus
    // sign.
    for (const auto& c : cases)
        EXPECT_EQ(rtcm3::baseStationText(c.s), c.text);
}
