#pragma once
// RTCM 3 frames as plain functions on bytes: where a frame starts and ends, its
// CRC-24Q, its message number, big-endian bit fields of its payload, and the
// fields of the station messages (1005/1006 reference point, 1007/1008 antenna
// descriptor, 1033 receiver and antenna descriptors).
//
// A frame is the preamble 0xD3, six reserved bits and a 10-bit payload length L,
// the L payload bytes, and three check bytes (CRC-24Q over header and payload).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtcm3 {

constexpr std::uint8_t kPreamble = 0xD3;
constexpr std::size_t kHeaderBytes = 3;
constexpr std::size_t kCrcBytes = 3;
// The smallest frame: header and check bytes around an empty payload.
constexpr std::size_t kMinFrameBytes = kHeaderBytes + kCrcBytes;

// CRC-24Q (polynomial 0x1864CFB, initial value 0) of the bytes.
std::uint32_t crc24q(const std::uint8_t* data, std::size_t size);

struct Frame {
    std::size_t offset = 0;  // of the preamble in the bytes scanned
    std::size_t length = 0;  // payload bytes
    int number = 0;          // message number: the first 12 payload bits (0 for L < 2)
    std::string_view payload;
    std::size_t size() const { return kHeaderBytes + length + kCrcBytes; }
};

// The frame whose preamble is at pos, when the whole frame lies inside bytes.
// The check bytes are not looked at.
std::optional<Frame> frameAt(std::string_view bytes, std::size_t pos);

// True when the frame's three check bytes are the CRC-24Q of its header and payload.
bool crcValid(std::string_view bytes, const Frame& frame);

// Reads unsigned and two's-complement fields of up to 64 bits, most significant
// bit first, at a bit offset of a payload. Bits beyond the payload read as 0.
class BitReader {
public:
    explicit BitReader(std::string_view payload) : m_bytes(payload) {}
    std::uint64_t u(std::size_t bit, unsigned width) const;
    std::int64_t s(std::size_t bit, unsigned width) const;

private:
    std::string_view m_bytes;
};

// Message 1005 or 1006: the station's antenna reference point.
struct StationPosition {
    int number = 0;
    int stationId = 0;
    int itrfRealization = 0; // 6-bit field
    bool gps = false, glonass = false, galileo = false;
    int referenceStation = 0; // 0 physical, 1 non-physical (virtual)
    double x = 0, y = 0, z = 0; // ECEF, metres
    std::optional<double> antennaHeight; // 1006 with its height field, metres
};

// Payload bytes a 1005/1006 needs (152 bits) and a 1006 with its height (168 bits).
constexpr std::size_t kStationPayloadBytes = 19;
constexpr std::size_t kStationHeightPayloadBytes = 21;

// The fields of a 1005 or 1006 frame with at least 19 payload bytes; none for
// other messages and shorter payloads.
std::optional<StationPosition> readStationPosition(const Frame& frame);

// A position whose distance from the earth's centre is above 6,000 km and below
// 7,000 km; anything else is taken for a misread message.
bool plausibleEcef(double x, double y, double z);

struct Geodetic {
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
    double height = 0;    // metres above the WGS84 ellipsoid
};

// WGS84 latitude, longitude and ellipsoidal height of an ECEF position, with ten
// fixed-point iterations of the latitude; the height is taken from the distance to
// the axis below 45 degrees of latitude and from z above, so it holds on the axis too.
Geodetic ecefToWgs84(double x, double y, double z);

// Message 1007, 1008 or 1033: the texts are empty when absent.
struct Descriptors {
    int number = 0;
    int stationId = 0;
    std::string antennaType;
    std::optional<int> setupId; // 1033 only
    std::string antennaSerial;
    std::string receiverType;
    std::string receiverFirmware;
    std::string receiverSerial;
};

// The descriptor fields of a 1007, 1008 or 1033 frame; none for other messages.
// A text is taken only when its count is 1 to 31 and it fits in the payload.
std::optional<Descriptors> readDescriptors(const Frame& frame);

} // namespace rtcm3
