// RTCM 3 frames: the frame search, the CRC-24Q, the bit reader and the station fields
// (1005/1006 reference point, 1007/1008/1033 descriptors), the base-station detection
// of a received block and the text of the RTCM report.
//
// Input: the bytes are used twice. First as received bytes, as they are. Then as a
// script of frames: a byte h (bit 7: spoil the check bytes, bits 0 to 6: the payload
// length n), the n payload bytes, and so on; the frames are written one after the
// other with their header and check bytes, so that station and descriptor messages
// with a right CRC are reached without the fuzzer having to find one.
//
// Checked: the CRC agrees with a table-driven CRC-24Q of our own; a frame found lies
// inside the bytes at the position asked for, with its payload and length as its
// header says and a message number only when the payload holds twelve bits; bit
// fields read the same whole or in two parts and signed fields are the unsigned ones
// sign-extended; station fields stay in their ranges and descriptor texts are pieces
// of the payload; a plausible position converts to a latitude, longitude and height in
// range; the detection reports exactly the plausible 1005/1006 frames whose check
// bytes are right, at any offset, and never one whose check bytes are wrong; the
// scanner walks the script's frames one by one and counts every message; the report
// states the buffer size and the total, lists every message number once with its
// count, warns once per implausible position and gives a base exactly when the scan
// found one.
#include "FuzzSupport.h"
#include "devices/BaseStation.h"
#include "devices/Rtcm3Frames.h"
#include "devices/RtcmReport.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// CRC-24Q from a table of the byte remainders: another way to the same check bytes.
std::uint32_t tableCrc(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t crc = i << 16;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x800000) ? (crc << 1) ^ 0x1864CFB : crc << 1;
            t[i] = crc & 0xFFFFFF;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (const char c : bytes)
        crc = ((crc << 8) & 0xFFFFFF) ^ table[((crc >> 16) ^ static_cast<std::uint8_t>(c)) & 0xFF];
    return crc;
}

// Whether the frame's check bytes hold the CRC of its header and payload, by tableCrc.
bool checkBytesRight(std::string_view bytes, const rtcm3::Frame& f)
{
    const std::string_view covered = bytes.substr(f.offset, rtcm3::kHeaderBytes + f.length);
    const auto at = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[f.offset + covered.size() + i])); };
    return tableCrc(covered) == (at(0) << 16 | at(1) << 8 | at(2));
}

std::string num(std::size_t v) { return std::to_string(v); }

void checkFrame(std::string_view bytes, std::size_t pos, const rtcm3::Frame& f)
{
    FUZZ_CHECK(f.offset == pos, "a frame at another offset than asked for: " + num(f.offset));
    FUZZ_CHECK(f.size() <= bytes.size() - pos, "a frame ends past the bytes: " + num(pos) + " + " + num(f.size()));
    FUZZ_CHECK(f.length <= 1023, "a payload longer than ten bits count");
    const std::size_t declared = (std::uint8_t(bytes[pos + 1]) & 3u) << 8 | std::uint8_t(bytes[pos + 2]);
    FUZZ_CHECK(f.length == declared, "the payload length is not the header's");
    FUZZ_CHECK(f.payload.data() == bytes.data() + pos + rtcm3::kHeaderBytes && f.payload.size() == f.length,
               "the payload is not the bytes after the header");
    const int expected = f.length < 2 ? 0 : (std::uint8_t(f.payload[0]) << 4 | std::uint8_t(f.payload[1]) >> 4);
    FUZZ_CHECK(f.number == expected, "message number " + std::to_string(f.number) + " for a payload of " +
                                         num(f.length) + " bytes, expected " + std::to_string(expected));
    FUZZ_CHECK(rtcm3::crcValid(bytes, f) == checkBytesRight(bytes, f), "the CRC disagrees with the table CRC");

    if (const auto p = rtcm3::readStationPosition(f)) {
        FUZZ_CHECK((p->number == 1005 || p->number == 1006) && p->number == f.number, "a station from another message");
        FUZZ_CHECK(f.length >= rtcm3::kStationPayloadBytes, "a station from a short payload");
        FUZZ_CHECK(p->stationId >= 0 && p->stationId < 4096 && p->itrfRealization >= 0 && p->itrfRealization < 64,
                   "a station field out of its range");
        constexpr double kMaxAxis = 13743895.3472; // 2^37 * 0.0001 m
        FUZZ_CHECK(std::fabs(p->x) <= kMaxAxis && std::fabs(p->y) <= kMaxAxis && std::fabs(p->z) <= kMaxAxis,
                   "an ECEF axis beyond 38 bits");
        FUZZ_CHECK(p->antennaHeight.has_value() ==
                       (f.number == 1006 && f.length >= rtcm3::kStationHeightPayloadBytes),
                   "an antenna height without its field");
        if (p->antennaHeight)
            FUZZ_CHECK(*p->antennaHeight >= 0 && *p->antennaHeight < 6.5536, "an antenna height beyond 16 bits");
        if (rtcm3::plausibleEcef(p->x, p->y, p->z)) {
            const rtcm3::Geodetic g = rtcm3::ecefToWgs84(p->x, p->y, p->z);
            FUZZ_CHECK(std::fabs(g.latitude) <= 90 && std::fabs(g.longitude) <= 180 && std::fabs(g.height) < 1e6,
                       "a plausible position converts out of range");
        }
    } else {
        FUZZ_CHECK((f.number != 1005 && f.number != 1006) || f.length < rtcm3::kStationPayloadBytes,
                   "a whole station message not read");
    }

    if (const auto d = rtcm3::readDescriptors(f)) {
        FUZZ_CHECK(d->number == f.number && (d->number == 1007 || d->number == 1008 || d->number == 1033),
                   "descriptors from another message");
        FUZZ_CHECK(d->setupId.has_value() <= (f.number == 1033), "a setup id outside a 1033");
        for (const std::string* t : {&d->antennaType, &d->antennaSerial, &d->receiverType, &d->receiverFirmware,
                                     &d->receiverSerial})
            FUZZ_CHECK(t->size() <= 31 && f.payload.find(*t) != std::string_view::npos,
                       "a descriptor text that is no counted piece of the payload");
    } else {
        FUZZ_CHECK(f.number != 1007 && f.number != 1008 && f.number != 1033, "descriptors not read");
    }
}

// Bit fields at offsets and widths the bytes choose.
void checkBits(std::string_view bytes)
{
    const rtcm3::BitReader r(bytes);
    for (std::size_t i = 0; i + 2 <= bytes.size() && i < 64; i += 2) {
        const std::size_t bit = std::uint8_t(bytes[i]) % (bytes.size() * 8 + 16);
        const unsigned width = std::uint8_t(bytes[i + 1]) % 65;
        const std::uint64_t v = r.u(bit, width);
        if (width < 64)
            FUZZ_CHECK(v >> width == 0, "a field wider than asked for");
        const unsigned k = std::uint8_t(bytes[i + 1]) % (width + 1);
        const std::uint64_t high = r.u(bit, k), low = r.u(bit + k, width - k);
        FUZZ_CHECK(v == ((width - k == 64 ? 0 : high << (width - k)) | low), "a field differs from its two parts");
        const std::size_t byte = bit / 8;
        const unsigned one = byte < bytes.size() ? (std::uint8_t(bytes[byte]) >> (7 - bit % 8)) & 1u : 0u;
        FUZZ_CHECK(r.u(bit, 1) == one, "a single bit read wrong");
        if (width >= 1 && width < 64) {
            const std::int64_t s = r.s(bit, width);
            const std::int64_t expected = std::int64_t((v >> (width - 1)) ? v - (std::uint64_t(1) << width) : v);
            FUZZ_CHECK(s == expected, "a signed field not sign-extended");
        }
    }
}

// The detection's positions, found again from every offset with the table CRC.
void checkDetection(std::string_view block)
{
    std::vector<rtcm3::BaseStation> expected;
    for (std::size_t p = 0; p < block.size(); ++p) {
        const auto f = rtcm3::frameAt(block, p);
        if (!f)
            continue;
        const auto s = rtcm3::readStationPosition(*f);
        if (s && rtcm3::plausibleEcef(s->x, s->y, s->z) && checkBytesRight(block, *f)) {
            const rtcm3::Geodetic g = rtcm3::ecefToWgs84(s->x, s->y, s->z);
            expected.push_back({s->stationId, g.latitude, g.longitude, g.height});
        }
    }
    const std::vector<rtcm3::BaseStation> found = rtcm3::stationPositionsInBlock(block);
    FUZZ_CHECK(found.size() == expected.size(),
               "stations found: " + num(found.size()) + ", with right check bytes: " + num(expected.size()));
    for (std::size_t i = 0; i < found.size(); ++i) {
        const rtcm3::BaseStation &a = found[i], &b = expected[i];
        FUZZ_CHECK(a.id == b.id && a.latitude == b.latitude && a.longitude == b.longitude && a.height == b.height,
                   rtcm3::baseStationText(a) + " instead of " + rtcm3::baseStationText(b));
        FUZZ_CHECK(!rtcm3::isNewBaseStation(a, a), "a station is new against itself");
        FUZZ_CHECK(rtcm3::reportRefreshesBaseStation(a, a) == (a.latitude == 0 && a.longitude == 0),
                   "the report refreshes an unchanged station");
        const std::string text = rtcm3::baseStationText(a);
        const std::string head = "#" + std::to_string(a.id) + ": ";
        FUZZ_CHECK(text.compare(0, head.size(), head) == 0 && text.back() == 'm' &&
                       text.find_first_of("\r\n") == std::string::npos,
                   text);
        if (i > 0) {
            const rtcm3::BaseStation& prev = found[i - 1];
            FUZZ_CHECK(rtcm3::isNewBaseStation(prev, a) == rtcm3::isNewBaseStation(a, prev),
                       "a station is new one way only");
        }
    }
}

void checkReport(std::string_view bytes, const rtcm3::RtcmScan& s)
{
    rtcm3::RtcmReportInput in;
    in.history = bytes;
    in.now = QDateTime(QDate(2024, 5, 7), QTime(8, 30, 15));
    const auto b = [&](std::size_t i) { return i < bytes.size() ? std::int8_t(bytes[i]) : std::int8_t(0); };
    in.timeZoneBiasMinutes = b(3) * 15;
    in.vessel.latitude = b(4) * (90.0 / 128);
    in.vessel.longitude = b(5) * (180.0 / 128);
    in.vessel.altitude = b(6);
    in.vessel.manual = b(7) & 1;
    const rtcm3::RtcmReport report = rtcm3::buildRtcmReport(in);
    const std::vector<std::string>& lines = report.lines;

    FUZZ_CHECK(lines.size() >= 3 && lines[2] == "Buffer size: " + num(bytes.size()) + " bytes",
               lines.size() >= 3 ? lines[2] : "");
    FUZZ_CHECK(lines.back() == "Total: " + std::to_string(s.total) + " RTCM messages parsed", lines.back());
    int warnings = 0;
    std::size_t heading = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "  WARNING: ECEF magnitude invalid - parsing may be incorrect!")
            ++warnings;
        if (lines[i] == "RTCM MESSAGES RECEIVED")
            heading = i;
        for (const char* label : {"Distance to Base: ", "Bearing to Base: ", "  Latitude:  ", "  Longitude: "})
            if (lines[i].rfind(label, 0) == 0)
                FUZZ_CHECK(lines[i].find("nan") == std::string::npos && lines[i].find("inf") == std::string::npos,
                           lines[i]);
    }
    FUZZ_CHECK(warnings == s.implausiblePositions, "warnings: " + std::to_string(warnings));
    FUZZ_CHECK(heading + 2 + s.counts.size() + 3 == lines.size(), "the message list is not one line per number");
    std::size_t at = heading + 2;
    for (const auto& [number, count] : s.counts) {
        const std::string line = "  " + std::to_string(number) + " - " + rtcm3::RTCMMessageName(number) + " (x" +
                                 std::to_string(count) + ")";
        FUZZ_CHECK(lines[at++] == line, lines[at - 1] + " instead of " + line);
    }
    FUZZ_CHECK(report.base.has_value() == s.base.has_value(), "a base without a plausible reference point");
    if (report.base) {
        FUZZ_CHECK(report.base->id == s.stationId, "the base has another id than the last station message");
        const double d = rtcm3::haversineDistance(in.vessel.latitude, in.vessel.longitude, report.base->latitude,
                                                  report.base->longitude);
        FUZZ_CHECK(d >= 0 && d <= 6371000.0 * 3.14159266, "a distance beyond half the earth: " + std::to_string(d));
        const double bearing = rtcm3::initialBearing(in.vessel.latitude, in.vessel.longitude, report.base->latitude,
                                                     report.base->longitude);
        FUZZ_CHECK(bearing >= 0 && bearing < 360, "a bearing out of 0 to 360: " + std::to_string(bearing));
    }
}

// The scan of received bytes: every frame found is counted once.
rtcm3::RtcmScan checkScan(std::string_view bytes)
{
    const rtcm3::RtcmScan s = rtcm3::scanRtcm(bytes);
    int sum = 0;
    for (const auto& [number, count] : s.counts) {
        FUZZ_CHECK(number >= 0 && number < 4096 && count > 0, "a count of no message");
        sum += count;
    }
    FUZZ_CHECK(sum == s.total, "the counts do not add up to the total");
    FUZZ_CHECK(std::size_t(s.total) * rtcm3::kMinFrameBytes <= bytes.size(), "more frames than the bytes hold");
    FUZZ_CHECK(s.base.has_value() == s.baseGeodetic.has_value(), "a base without its WGS84 position");
    if (s.base)
        FUZZ_CHECK(rtcm3::plausibleEcef(s.base->x, s.base->y, s.base->z), "an implausible base");
    return s;
}

// The script's frames, written with their header and check bytes.
struct Built {
    std::string bytes;
    std::vector<std::size_t> offsets;
    std::vector<bool> spoilt;
};

Built buildFrames(std::string_view script)
{
    Built out;
    std::size_t i = 0;
    while (i < script.size()) {
        const std::uint8_t h = std::uint8_t(script[i++]);
        const std::string_view payload = script.substr(i, h & 0x7Fu);
        i += payload.size();
        std::string frame;
        frame += char(rtcm3::kPreamble);
        frame += char(payload.size() >> 8);
        frame += char(payload.size() & 0xFF);
        frame += payload;
        std::uint32_t crc = tableCrc(frame);
        if (h & 0x80)
            crc ^= 1u << (h % 24);
        frame += char(crc >> 16);
        frame += char(crc >> 8);
        frame += char(crc);
        out.offsets.push_back(out.bytes.size());
        out.spoilt.push_back(h & 0x80);
        out.bytes += frame;
    }
    return out;
}

void checkBuilt(std::string_view script)
{
    const Built b = buildFrames(script);
    std::map<int, int> counts;
    for (std::size_t k = 0; k < b.offsets.size(); ++k) {
        const auto f = rtcm3::frameAt(b.bytes, b.offsets[k]);
        FUZZ_CHECK(f.has_value(), "a written frame not found at " + num(b.offsets[k]));
        checkFrame(b.bytes, b.offsets[k], *f);
        FUZZ_CHECK(rtcm3::crcValid(b.bytes, *f) == !b.spoilt[k], "the CRC of a written frame misjudged");
        ++counts[f->number];
    }
    const rtcm3::RtcmScan s = checkScan(b.bytes);
    FUZZ_CHECK(s.total == int(b.offsets.size()) && s.counts == counts,
               "the scan counted " + std::to_string(s.total) + " of " + num(b.offsets.size()) + " frames");
    checkDetection(b.bytes);
    checkReport(b.bytes, s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepareProcess();
    // The check value of CRC-24Q: both ways agree with it.
    const std::string_view digits = "123456789";
    FUZZ_CHECK(tableCrc(digits) == 0xCDE703, "the table CRC is wrong");
    FUZZ_CHECK(rtcm3::crc24q(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()) == 0xCDE703,
               "the CRC-24Q check value is wrong");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    checkBits(bytes);
    for (std::size_t p = 0; p < bytes.size(); ++p)
        if (const auto f = rtcm3::frameAt(bytes, p))
            checkFrame(bytes, p, *f);
        else
            FUZZ_CHECK(std::uint8_t(bytes[p]) != rtcm3::kPreamble || p + rtcm3::kMinFrameBytes > size ||
                           p + rtcm3::kMinFrameBytes + ((std::uint8_t(bytes[p + 1]) & 3u) << 8 | std::uint8_t(bytes[p + 2])) > size,
                       "a whole frame not found at " + num(p));
    checkDetection(bytes);
    checkReport(bytes, checkScan(bytes));

    checkBuilt(bytes);
    return 0;
}
