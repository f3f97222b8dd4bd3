#pragma once
// Builds RTCM 3 frames for tests, independently of the program's own reading:
// payloads are written bit by bit into a vector of bits, and the check bytes
// come from a bit-serial polynomial division, so a fault in the program's
// bit reader or CRC cannot hide itself in the frames the tests feed it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class RtcmPayload {
public:
    // Appends the low `width` bits of value, most significant first.
    RtcmPayload& bits(std::uint64_t value, unsigned width)
    {
        for (unsigned i = width; i-- > 0;)
            m_bits.push_back(static_cast<bool>((value >> i) & 1u));
        return *this;
    }
    RtcmPayload& sbits(std::int64_t value, unsigned width) { return bits(static_cast<std::uint64_t>(value), width); }
    RtcmPayload& byte(unsigned value) { return bits(value, 8); }
    RtcmPayload& text(const std::string& t)
    {
        for (unsigned char c : t)
            byte(c);
        return *this;
    }
    RtcmPayload& counted(const std::string& t) { return byte(static_cast<unsigned>(t.size())).text(t); }

    // The bytes, the last one padded with zero bits.
    std::string bytes() const
    {
        std::string out((m_bits.size() + 7) / 8, '\0');
        for (std::size_t i = 0; i < m_bits.size(); ++i)
            if (m_bits[i])
                out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
        return out;
    }

private:
    std::vector<bool> m_bits;
};

// The remainder of the message bits times x^24 divided by the CRC-24Q polynomial.
inline std::uint32_t referenceCrc24q(const std::string& bytes)
{
    const std::uint64_t poly = 0x1864CFB; // x^24 + ... + 1, 25 bits
    std::uint64_t reg = 0;
    auto feed = [&](bool bit) {
        reg = (reg << 1) | static_cast<std::uint64_t>(bit);
        if (reg & (std::uint64_t{1} << 24))
            reg ^= poly;
    };
    for (unsigned char c : bytes)
        for (int i = 7; i >= 0; --i)
            feed((c >> i) & 1);
    for (int i = 0; i < 24; ++i)
        feed(false);
    return static_cast<std::uint32_t>(reg);
}

// A whole frame around a payload, with correct check bytes.
inline std::string rtcmFrame(const std::string& payload)
{
    std::string f;
    f += static_cast<char>(0xD3);
    f += static_cast<char>((payload.size() >> 8) & 0x03);
    f += static_cast<char>(payload.size() & 0xFF);
    f += payload;
    const std::uint32_t crc = referenceCrc24q(f);
    f += static_cast<char>(crc >> 16);
    f += static_cast<char>(crc >> 8);
    f += static_cast<char>(crc);
    return f;
}

// A 1005 (or, with a height, 1006) payload for an ECEF position in metres.
inline std::string stationPayload(int number, int station, double x, double y, double z, double height = -1,
                                  int itrf = 0, bool gps = true, bool glonass = false, bool galileo = false,
                                  int referenceStation = 0)
{
    RtcmPayload p;
    p.bits(number, 12).bits(station, 12).bits(itrf, 6);
    p.bits(gps, 1).bits(glonass, 1).bits(galileo, 1).bits(referenceStation, 1);
    p.sbits(std::llround(x * 10000), 38).bits(0, 1).bits(0, 1);
    p.sbits(std::llround(y * 10000), 38).bits(0, 2);
    p.sbits(std::llround(z * 10000), 38);
    if (height >= 0)
        p.bits(static_cast<std::uint64_t>(std::llround(height * 10000)), 16);
    return p.bytes();
}

// WGS84 ECEF of a geodetic position (closed form), for positions the tests choose.
struct Ecef {
    double x, y, z;
};
inline Ecef ecefOf(double latDeg, double lonDeg, double h)
{
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double lat = latDeg * M_PI / 180, lon = lonDeg * M_PI / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
            (n * (1 - e2) + h) * std::sin(lat)};
}

// A frame of any message number with a payload of `size` bytes.
inline std::string messageFrame(int number, std::size_t size = 8)
{
    RtcmPayload p;
    p.bits(number, 12);
    std::string payload = p.bytes();
    payload.resize(std::max<std::size_t>(size, payload.size()), '\0');
    return rtcmFrame(payload);
}

} // namespace testsupport
