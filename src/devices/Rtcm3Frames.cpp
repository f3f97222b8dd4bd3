#include "devices/Rtcm3Frames.h"

#include <cmath>

namespace rtcm3 {

namespace {

constexpr std::uint32_t kCrcPolynomial = 0x1864CFB;

std::uint8_t byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<std::uint8_t>(bytes[i]);
}

// A count byte at pos followed by that many characters: the text when the count
// is 1 to 31 and the characters fit. pos moves past the count byte, and past the
// text when it was taken.
std::string countedText(std::string_view payload, std::size_t& pos)
{
    if (pos >= payload.size())
        return {};
    const std::size_t count = byteAt(payload, pos);
    ++pos;
    if (count < 1 || count > 31 || pos + count > payload.size())
        return {};
    std::string text(payload.substr(pos, count));
    pos += count;
    return text;
}

// 1007 and 1008: the antenna type after its count at byte 3, the setup id after
// it, and for 1008 the serial number after its own count.
void readAntennaDescriptor(std::string_view payload, Descriptors& d)
{
    if (payload.size() < 4)
        return;
    const std::size_t n = byteAt(payload, 3);
    if (n >= 1 && n <= 31 && 4 + n <= payload.size())
        d.antennaType = std::string(payload.substr(4, n));
    if (d.number != 1008)
        return;
    std::size_t pos = n + 5;
    d.antennaSerial = countedText(payload, pos);
}

// 1033: antenna type, setup id, antenna serial, receiver type, firmware, serial.
void readReceiverDescriptors(std::string_view payload, Descriptors& d)
{
    std::size_t pos = 3;
    d.antennaType = countedText(payload, pos);
    if (pos < payload.size())
        d.setupId = byteAt(payload, pos++);
    d.antennaSerial = countedText(payload, pos);
    d.receiverType = countedText(payload, pos);
    d.receiverFirmware = countedText(payload, pos);
    d.receiverSerial = countedText(payload, pos);
}

} // namespace

std::uint32_t crc24q(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000)
                crc ^= kCrcPolynomial;
        }
    }
    return crc & 0xFFFFFF;
}

std::optional<Frame> frameAt(std::string_view bytes, std::size_t pos)
{
    if (pos + kMinFrameBytes > bytes.size() || byteAt(bytes, pos) != kPreamble)
        return std::nullopt;
    Frame f;
    f.offset = pos;
    f.length = (byteAt(bytes, pos + 1) & 0x03u) << 8 | byteAt(bytes, pos + 2);
    if (pos + f.size() > bytes.size())
        return std::nullopt;
    f.payload = bytes.substr(pos + kHeaderBytes, f.length);
    // A payload of one byte holds no whole message number: its byte is no part of one.
    f.number = f.length < 2 ? 0 : static_cast<int>(BitReader(f.payload).u(0, 12));
    return f;
}

bool crcValid(std::string_view bytes, const Frame& frame)
{
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data()) + frame.offset;
    const std::size_t covered = kHeaderBytes + frame.length;
    const std::uint32_t stored = static_cast<std::uint32_t>(start[covered]) << 16
                                 | static_cast<std::uint32_t>(start[covered + 1]) << 8 | start[covered + 2];
    return crc24q(start, covered) == stored;
}

std::uint64_t BitReader::u(std::size_t bit, unsigned width) const
{
    std::uint64_t v = 0;
    for (unsigned i = 0; i < width; ++i) {
        const std::size_t at = bit + i;
        const std::size_t byte = at / 8;
        const unsigned b = byte < m_bytes.size() ? (byteAt(m_bytes, byte) >> (7 - at % 8)) & 1u : 0u;
        v = v << 1 | b;
    }
    return v;
}

std::int64_t BitReader::s(std::size_t bit, unsigned width) const
{
    const std::uint64_t v = u(bit, width);
    if (width == 0 || width >= 64)
        return static_cast<std::int64_t>(v);
    const std::uint64_t sign = std::uint64_t{1} << (width - 1);
    return static_cast<std::int64_t>(v ^ sign) - static_cast<std::int64_t>(sign);
}

std::optional<StationPosition> readStationPosition(const Frame& frame)
{
    if ((frame.number != 1005 && frame.number != 1006) || frame.length < kStationPayloadBytes)
        return std::nullopt;
    const BitReader r(frame.payload);
    StationPosition p;
    p.number = frame.number;
    p.stationId = static_cast<int>(r.u(12, 12));
    p.itrfRealization = static_cast<int>(r.u(24, 6));
    p.gps = r.u(30, 1) != 0;
    p.glonass = r.u(31, 1) != 0;
    p.galileo = r.u(32, 1) != 0;
    p.referenceStation = static_cast<int>(r.u(33, 1));
    p.x = static_cast<double>(r.s(34, 38)) * 0.0001;
    p.y = static_cast<double>(r.s(74, 38)) * 0.0001;
    p.z = static_cast<double>(r.s(114, 38)) * 0.0001;
    if (frame.number == 1006 && frame.length >= kStationHeightPayloadBytes)
        p.antennaHeight = static_cast<double>(r.u(152, 16)) * 0.0001;
    return p;
}

bool plausibleEcef(double x, double y, double z)
{
    const double r = std::sqrt(x * x + y * y + z * z);
    return r > 6000000.0 && r < 7000000.0;
}

Geodetic ecefToWgs84(double x, double y, double z)
{
    constexpr double a = 6378137.0;
    constexpr double e2 = 0.0066943799901413165;
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    const double p = std::sqrt(x * x + y * y);
    double lat = std::atan2(z, p * (1 - e2));
    for (int i = 0; i < 10; ++i) {
        const double s = std::sin(lat);
        const double n = a / std::sqrt(1 - e2 * s * s);
        lat = std::atan2(z + n * e2 * s, p);
    }
    const double s = std::sin(lat);
    const double n = a / std::sqrt(1 - e2 * s * s);
    Geodetic g;
    g.latitude = lat * toDegrees;
    g.longitude = std::atan2(y, x) * toDegrees;
    // p / cos(lat) - N loses the height towards the poles (on the polar axis it is 0 / cos(90 deg));
    // z / sin(lat) - N (1 - e2) is the same height, well conditioned there.
    g.height = std::fabs(g.latitude) <= 45 ? p / std::cos(lat) - n : z / s - n * (1 - e2);
    return g;
}

std::optional<Descriptors> readDescriptors(const Frame& frame)
{
    if (frame.number != 1007 && frame.number != 1008 && frame.number != 1033)
        return std::nullopt;
    Descriptors d;
    d.number = frame.number;
    d.stationId = static_cast<int>(BitReader(frame.payload).u(12, 12));
    if (frame.number == 1033)
        readReceiverDescriptors(frame.payload, d);
    else
        readAntennaDescriptor(frame.payload, d);
    return d;
}

} // namespace rtcm3
