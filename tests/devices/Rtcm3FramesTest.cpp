// RTCM 3 frames: finding them, their check bytes, bit fields and the station
// messages' fields, on frames built by the tests' own writer and on captures.
#include "devices/Rtcm3Frames.h"
#include "support/Rtcm3Builder.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Returns the frame at offset 0 and records a non-fatal failure when there is none; value_or then
// hands back a default Frame, so the caller's later expectations fail on its fields instead of the
// test dereferencing an empty optional.
rtcm3::Frame onlyFrame(const std::string& bytes)
{
    const auto f = rtcm3::frameAt(bytes, 0);
    EXPECT_TRUE(f.has_value());
    return f.value_or(rtcm3::Frame{});
}

} // namespace

// Each case gives bytes, a start position and whether frameAt must find a frame there. When one is
// found, its offset must equal the position and its size must reach exactly to the end of the
// bytes, so a found frame neither stops short nor runs past them.
TEST(Rtcm3Frames, AFrameIsFoundOnlyWhenItLiesWhollyInsideTheBytes)
{
    const std::string frame = messageFrame(1074, 20);
    const struct {
        const char* name;
        std::string bytes;
        std::size_t pos;
        bool found;
    } cases[] = {
        {"whole frame", frame, 0, true},
        {"whole frame after other bytes", "xyz" + frame, 3, true},
        {"last check byte missing", frame.substr(0, frame.size() - 1), 0, false},
        {"no preamble", "x" + frame.substr(1), 0, false},
        {"position not at the preamble", "xyz" + frame, 1, false},
        {"fewer than six bytes", std::string("\xD3\x00\x00\x00\x00", 5), 0, false},
        {"empty payload", rtcmFrame(""), 0, true},
    };
    for (const auto& c : cases) {
        const auto f = rtcm3::frameAt(c.bytes, c.pos);
        EXPECT_EQ(f.has_value(), c.found) << c.name;
        // Offset and size are checked only when the result and the case both say a frame exists. A
        // wrong found/not-found answer is then reported once, by the line above.
        if (f && c.found) {
            EXPECT_EQ(f->offset, c.pos) << c.name;
            // For "whole frame after other bytes" this expects bytes.size() - 3, the frame alone
            // without the three leading bytes.
            EXPECT_EQ(f->size(), c.bytes.size() - c.pos) << c.name;
        }
    }
}

TEST(Rtcm3Frames, LengthUsesTheLowTwoBitsOfTheSecondByteOnly)
{
    // The six reserved bits are set: the length is still 0x105.
    std::string frame = rtcmFrame(std::string(0x105, '\x11'));
    // OR-ing 0xFC sets the top six bits of byte 1 and leaves its low two bits alone. Those two
    // bits hold 01 for 0x105, so a length taken from the whole byte would come out far larger than
    // 0x105.
    frame[1] = static_cast<char>(frame[1] | 0xFC);
    const auto f = rtcm3::frameAt(frame, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->length, 0x105u);
}

TEST(Rtcm3Frames, MessageNumberIsTheFirstTwelveBits)
{
    // 0 and 4095 are the smallest and largest values twelve bits can hold, so both edges of the
    // field are checked next to ordinary numbers.
    for (int number : {0, 1, 1005, 1033, 1077, 4072, 4095}) {
        const rtcm3::Frame f = onlyFrame(messageFrame(number));
        EXPECT_EQ(f.number, number);
    }
}

TEST(Rtcm3Frames, APayloadTooShortForTwelveBitsHasMessageNumberZero)
{
    // One byte that would begin a 1005 (0x3ED): the missing four bits are no zeros to read.
    EXPECT_EQ(onlyFrame(rtcmFrame("\x3E")).number, 0);
    // An empty payload also yields a frame whose number is 0; it is not treated as a missing
    // frame.
    EXPECT_EQ(onlyFrame(rtcmFrame("")).number, 0);
}

// The check is first shown valid. Then every bit from byte 3 to the end is flipped in turn. The
// three header bytes are left alone so that frameAt still finds each copy, and crcValid must
// reject every one.
TEST(Rtcm3Frames, CheckBytesOfBuiltFramesAreValidAndAnyFlippedBitIsCaught)
{
    const std::string frame = rtcmFrame(stationPayload(1005, 2003, 6378137, 0, 0));
    ASSERT_TRUE(rtcm3::crcValid(frame, onlyFrame(frame)));
    for (std::size_t bit = 3 * 8; bit < frame.size() * 8; ++bit) {
        std::string bad = frame;
        // bit / 8 picks the byte and 0x80 >> (bit % 8) picks the bit within it, counting from the
        // most significant. For example, bit 27 flips 0x10 of byte 3.
        bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (0x80 >> (bit % 8)));
        const auto f = rtcm3::frameAt(bad, 0);
        ASSERT_TRUE(f);
        EXPECT_FALSE(rtcm3::crcValid(bad, *f)) << "bit " << bit;
    }
}

// Every frame of the real captures carries the check bytes its sender computed.
TEST(Rtcm3Frames, EveryFrameOfTheCapturesPassesItsCheck)
{
    for (const char* name : {"pygpsdata-NTRIP.log", "pygpsdata-NTRIP-USCL00CHL0.log", "pygpsdata-RTCM3.log",
                             "pygpsdata-NTRIP-1300-1302.log"}) {
        const std::string bytes = readTestData(std::string("rtcm3/") + name);
        int frames = 0;
        // A position with no frame moves on one byte. A found frame moves pos past its whole size,
        // so bytes between frames are skipped and no frame is read twice.
        for (std::size_t pos = 0; pos < bytes.size();) {
            const auto f = rtcm3::frameAt(bytes, pos);
            if (!f) {
                ++pos;
                continue;
            }
            EXPECT_TRUE(rtcm3::crcValid(bytes, *f)) << name << " frame at " << pos;
            // The remainder is taken over f->size() bytes from pos, so the frame's own check bytes
            // are part of the input.
            EXPECT_EQ(rtcm3::crc24q(reinterpret_cast<const std::uint8_t*>(bytes.data()) + pos, f->size()), 0u)
                << "the remainder over a frame with its check bytes is 0";
            ++frames;
            pos += f->size();
        }
        // Requiring more than ten frames per capture keeps a file that yields few or no frames
        // from passing with little or nothing checked.
        EXPECT_GT(frames, 10) << name;
    }
}

TEST(Rtcm3Frames, BitReaderReadsUnsignedAndTwosComplementFields)
{
    // Each value is read both as unsigned and as two's complement. For example, 5 in 3 bits is
    // 101; its top bit is set, so s() must give 5 - 8 = -3. The 64-bit case has its top bit clear,
    // so both readings are equal.
    const struct {
        std::uint64_t value;
        unsigned width;
        std::int64_t asSigned;
    } cases[] = {
        {0, 1, 0}, {1, 1, -1}, {5, 3, -3}, {0x7FF, 12, 2047}, {0xFFF, 12, -1},
        {(std::uint64_t{1} << 37) - 1, 38, (std::int64_t{1} << 37) - 1},
        {std::uint64_t{1} << 37, 38, -(std::int64_t{1} << 37)},
        {(std::uint64_t{1} << 38) - 63781370000LL, 38, -63781370000LL},
        {0x123456789ABCDEF0ULL, 64, static_cast<std::int64_t>(0x123456789ABCDEF0ULL)},
    };
    // The lead field shifts where the tested field starts, so it begins at different offsets
    // inside a byte. With a lead of 13, a 64-bit field covers bits 13 to 76, which spans nine
    // bytes.
    for (unsigned lead : {0u, 3u, 7u, 13u}) {
        for (const auto& c : cases) {
            RtcmPayload p;
            p.bits(0x2A, lead).bits(c.value, c.width).bits(0x5, 3);
            const std::string bytes = p.bytes(); // the reader keeps a view of it
            const rtcm3::BitReader r(bytes);
            EXPECT_EQ(r.u(lead, c.width), c.value) << c.width << " bits after " << lead;
            EXPECT_EQ(r.s(lead, c.width), c.asSigned) << c.width << " bits after " << lead;
            // The trailing 3-bit field must still read 5, which shows that u() and s() took
            // exactly the given width and no more.
            EXPECT_EQ(r.u(lead + c.width, 3), 5u) << "the field after it";
        }
    }
    // Reading 8 bits from bit 4 of a one-byte payload takes its low nibble 0xF plus four missing
    // bits read as zeros, giving 0xF0.
    EXPECT_EQ(rtcm3::BitReader("\xFF").u(4, 8), 0xF0u) << "bits beyond the payload read as 0";
}

// Each case is written by stationPayload, framed and read back. A height of -1 marks a case that
// expects no antenna height. Station 4095 and ITRF 63 test the top of their fields.
TEST(Rtcm3Frames, StationPositionFieldsOf1005And1006)
{
    const struct {
        int number;
        int station;
        double x, y, z, height;
        int itrf;
        bool gps, glonass, galileo;
        int reference;
    } cases[] = {
        {1005, 2003, 6378137.0, 0, 0, -1, 0, true, false, false, 0},
        {1005, 4095, -2707708.1234, -4353935.4321, 3781457.9876, -1, 8, true, true, true, 1},
        {1006, 5, 4027893.8012, 307045.6003, 4919474.9012, 1.5432, 14, false, true, false, 0},
        {1006, 1, -1, 1, -1, 6.5535, 63, false, false, true, 1},
    };
    for (const auto& c : cases) {
        const std::string frame = rtcmFrame(stationPayload(c.number, c.station, c.x, c.y, c.z, c.height, c.itrf,
                                                           c.gps, c.glonass, c.galileo, c.reference));
        const auto p = rtcm3::readStationPosition(onlyFrame(frame));
        ASSERT_TRUE(p) << c.station;
        EXPECT_EQ(p->number, c.number);
        EXPECT_EQ(p->stationId, c.station);
        EXPECT_EQ(p->itrfRealization, c.itrf);
        EXPECT_EQ(p->gps, c.gps);
        EXPECT_EQ(p->glonass, c.glonass);
        EXPECT_EQ(p->galileo, c.galileo);
        EXPECT_EQ(p->referenceStation, c.reference);
        EXPECT_NEAR(p->x, c.x, 0.00005);
        EXPECT_NEAR(p->y, c.y, 0.00005);
        EXPECT_NEAR(p->z, c.z, 0.00005);
        EXPECT_EQ(p->antennaHeight.has_value(), c.height >= 0);
        if (c.height >= 0) {
            EXPECT_NEAR(*p->antennaHeight, c.height, 0.00005);
        }
    }
}

// The three cuts of the 21-byte 1006 show that a position needs at least 19 payload bytes and the
// height needs all 21. The 18-byte 1005 is rejected just as the 18-byte 1006 is.
TEST(Rtcm3Frames, StationPositionNeedsItsWholeLayout)
{
    const std::string full = stationPayload(1006, 7, 6378137, 0, 0, 1.25);
    const struct {
        const char* name;
        std::string payload;
        bool position;
        bool height;
    } cases[] = {
        {"1006 of 21 bytes", full, true, true},
        {"1006 of 20 bytes", full.substr(0, 20), true, false},
        {"1006 of 19 bytes", full.substr(0, 19), true, false},
        {"1006 of 18 bytes", full.substr(0, 18), false, false},
        {"1005 of 18 bytes", stationPayload(1005, 7, 6378137, 0, 0).substr(0, 18), false, false},
        {"another message", messageFrame(1007, 30).substr(3, 30), false, false},
    };
    for (const auto& c : cases) {
        const auto p = rtcm3::readStationPosition(onlyFrame(rtcmFrame(c.payload)));
        EXPECT_EQ(p.has_value(), c.position) << c.name;
        if (p) {
            EXPECT_EQ(p->antennaHeight.has_value(), c.height) << c.name;
        }
    }
}

// The points cover the equator up to 89.9 degrees, both hemispheres and a longitude near -180.
// They go to ECEF through the tests' own ecefOf and back, and must match to 1e-9 degrees and 1e-4
// m.
TEST(Rtcm3Frames, EcefToWgs84RoundTripsPositionsAndRejectsImplausibleOnes)
{
    const struct {
        double lat, lon, h;
    } cases[] = {{0, 0, 0}, {41.0151, 28.9795, 35.2}, {-33.8568, 151.2153, -20.5}, {64.1466, -21.9426, 120},
                 {-0.5, -179.99, 3000}, {89.9, 45, 10}};
    for (const auto& c : cases) {
        const Ecef e = ecefOf(c.lat, c.lon, c.h);
        EXPECT_TRUE(rtcm3::plausibleEcef(e.x, e.y, e.z));
        const rtcm3::Geodetic g = rtcm3::ecefToWgs84(e.x, e.y, e.z);
        EXPECT_NEAR(g.latitude, c.lat, 1e-9) << c.lat;
        EXPECT_NEAR(g.longitude, c.lon, 1e-9) << c.lon;
        EXPECT_NEAR(g.height, c.h, 1e-4) << c.h;
    }
    // Points on the x axis at 0, 5000, 6000, 7000 and 9000 km are all rejected. Yet 6000000.5 m on
    // the y axis is accepted, which pins the lower edge of the accepted range to within half a
    // metre for these axis points.
    for (double r : {0.0, 5000000.0, 6000000.0, 7000000.0, 9000000.0})
        EXPECT_FALSE(rtcm3::plausibleEcef(r, 0, 0)) << r;
    EXPECT_TRUE(rtcm3::plausibleEcef(0, -6000000.5, 0));
}

// On the polar axis, x and y are both 0. The test requires exactly ±90 degrees there, with the
// height measured from b: a point at b + 100 must give 100 m for either sign.
TEST(Rtcm3Frames, EcefToWgs84HeightOnThePolarAxis)
{
    constexpr double b = 6356752.314245; // the WGS84 polar radius
    for (const double sign : {1.0, -1.0}) {
        const rtcm3::Geodetic g = rtcm3::ecefToWgs84(0, 0, sign * (b + 100));
        EXPECT_DOUBLE_EQ(g.latitude, sign * 90);
        EXPECT_NEAR(g.height, 100, 1e-4) << sign;
    }
}

TEST(Rtcm3Frames, DescriptorsOf1007And1008)
{
    // Frames the payload and reads its descriptors, so each block below only has to build payload
    // bits.
    const auto read = [](const RtcmPayload& p) {
        return rtcm3::readDescriptors(onlyFrame(rtcmFrame(p.bytes())));
    };
    RtcmPayload m1007;
    // The byte 4 after the antenna text is not reported as a setup id, and with no serial count
    // after it the serial comes back empty.
    m1007.bits(1007, 12).bits(321, 12).counted("TRM59800.00 SCIS").byte(4);
    auto d = read(m1007);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->stationId, 321);
    EXPECT_EQ(d->antennaType, "TRM59800.00 SCIS");
    EXPECT_EQ(d->antennaSerial, "");
    EXPECT_FALSE(d->setupId) << "1007 and 1008 give no setup id";

    RtcmPayload m1008;
    m1008.bits(1008, 12).bits(9, 12).counted("ANT-A").byte(0).counted("SN12345");
    d = read(m1008);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->antennaType, "ANT-A");
    EXPECT_EQ(d->antennaSerial, "SN12345");

    RtcmPayload tooLong; // a count of 32 is not a text; the serial is still found after it
    // For the serial to read S1, the reader must still step over the 32 bytes the bad count names,
    // then over the following byte.
    tooLong.bits(1008, 12).bits(9, 12).byte(32).text(std::string(32, 'x')).byte(0).counted("S1");
    d = read(tooLong);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->antennaType, "");
    EXPECT_EQ(d->antennaSerial, "S1");

    RtcmPayload cut; // the serial's count says more than the payload holds
    // The serial's count is 20 but only five text bytes follow, so the serial comes back empty
    // rather than partly filled.
    cut.bits(1008, 12).bits(9, 12).counted("A").byte(0).byte(20).text("short");
    d = read(cut);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->antennaType, "A");
    EXPECT_EQ(d->antennaSerial, "");

    // A 1005 frame gives no descriptors at all. By contrast, a 1007 or 1008 with missing texts
    // still gives a result with empty strings.
    EXPECT_FALSE(rtcm3::readDescriptors(onlyFrame(messageFrame(1005, 19))));
}

TEST(Rtcm3Frames, DescriptorsOf1033TakeEachTextWhenItsCountIsValid)
{
    RtcmPayload all;
    // The order checked here is antenna type, setup id 3, antenna serial, then receiver type,
    // firmware and serial.
    all.bits(1033, 12).bits(77, 12).counted("ANT").byte(3).counted("AS1").counted("RCV").counted("5.10").counted("RS9");
    auto d = rtcm3::readDescriptors(onlyFrame(rtcmFrame(all.bytes())));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->stationId, 77);
    EXPECT_EQ(d->antennaType, "ANT");
    EXPECT_EQ(d->setupId, 3);
    EXPECT_EQ(d->antennaSerial, "AS1");
    EXPECT_EQ(d->receiverType, "RCV");
    EXPECT_EQ(d->receiverFirmware, "5.10");
    EXPECT_EQ(d->receiverSerial, "RS9");

    // An empty antenna serial (count 0) and a count of 40 are passed over as one byte each.
    RtcmPayload gaps;
    // Read in order, the first 0 is the setup id, the second 0 is the empty antenna serial, and 40
    // is the receiver type's count, so the receiver type stays empty.
    gaps.bits(1033, 12).bits(77, 12).counted("ANT").byte(0).byte(0).byte(40).counted("FW").counted("RS");
    d = rtcm3::readDescriptors(onlyFrame(rtcmFrame(gaps.bytes())));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->setupId, 0);
    EXPECT_EQ(d->antennaSerial, "");
    EXPECT_EQ(d->receiverType, "");
    EXPECT_EQ(d->receiverFirmware, "FW");
    EXPECT_EQ(d->receiverSerial, "RS");

    RtcmPayload bare; // nothing after the station id
    bare.bits(1033, 12).bits(77, 12);
    d = rtcm3::readDescriptors(onlyFrame(rtcmFrame(bare.bytes())));
    ASSERT_TRUE(d);
    // With nothing after the station id there are still descriptors, but no setup id and empty
    // texts.
    EXPECT_FALSE(d->setupId);
    EXPECT_EQ(d->antennaType, "");
}
