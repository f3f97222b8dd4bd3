// The GNSS receiver's sentences as the navigation cycle reads them: the GGA time, fix
// quality and heights, the RTK antenna height, the speeds of RMC and VTG and the
// heading of HDT, and the GGA sentence computed for a vessel sensor from them.
//
// Input: two bytes for the sensor's name (letters and digits only; others give the
// default address), then the received line.
//
// Checked: a GGA time shows as "hh:mm:ss" of a time of day or not at all; "no
// position" follows the values read; an RTK height comes only from a fixed RTK
// solution with an altitude; speeds are never negative or not a number; the sensor's
// sentence carries its own checksum, reads back with the same time (the first second
// of the day reads as no time) and fix quality,
// and its position with the latitude and longitude it was made from.
#include "FuzzSupport.h"
#include "devices/NmeaFields.h"
#include "navigation/GnssSentences.h"
#include "navigation/SensorGga.h"

#include <cctype>
#include <cmath>
#include <string>

namespace {

bool isDigits(std::string_view s, size_t from, size_t count)
{
    for (size_t i = from; i < from + count; ++i)
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

void checkSpeed(const std::optional<double>& speed, const std::string& line)
{
    if (speed)
        FUZZ_CHECK(*speed >= 0, line);
}

void checkSensorSentence(std::string_view name, const std::string& time, double lat, double lon, int quality)
{
    const std::string sentence = nav::SensorGgaSentence(name, time, lat, lon, quality);
    const size_t star = sentence.rfind('*');
    FUZZ_CHECK(sentence.front() == '$' && star != std::string::npos && star + 3 == sentence.size(), sentence);
    FUZZ_CHECK(nav::NmeaChecksum(std::string_view(sentence).substr(1, star - 1)) == sentence.substr(star + 1),
               sentence);
    FUZZ_CHECK(sentence.find_first_of("\r\n") == std::string::npos, sentence);

    const nav::GgaReading back = nav::ReadGga(sentence);
    FUZZ_CHECK(back.count == 4, sentence);
    // The first second of the day is written as 000000.00, which reads as no time.
    FUZZ_CHECK(time == "00:00:00" ? back.time == 0 : nav::GgaTimeText(back.time) == time, sentence + " | " + time);
    FUZZ_CHECK(back.quality == quality, sentence);
    const auto fields = devices::SplitFields(sentence, ',');
    FUZZ_CHECK(fields.size() == 15, sentence);
    const double readLat = NmeaToDegrees(fields[2], fields[3]);
    const double readLon = NmeaToDegrees(fields[4], fields[5]);
    // Six decimals of minutes: 1e-6 / 60 of a degree, and the sign of a zero is lost.
    FUZZ_CHECK(std::abs(readLat - lat) < 2e-8 && std::abs(readLon - lon) < 2e-8,
               sentence + " from " + std::to_string(lat) + " " + std::to_string(lon));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    std::string name;
    for (int i = 0; i < 2; ++i) {
        const char c = char(in.byte());
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    const std::string line(in.rest());

    const nav::GgaReading gga = nav::ReadGga(line);
    FUZZ_CHECK(gga.count >= 0 && gga.count <= 4, line);
    const std::string time = nav::GgaTimeText(gga.time);
    if (!time.empty()) {
        FUZZ_CHECK(time.size() == 8 && time[2] == ':' && time[5] == ':' && isDigits(time, 0, 2) &&
                       isDigits(time, 3, 2) && isDigits(time, 6, 2),
                   time);
        FUZZ_CHECK(time.compare(0, 2, "24") < 0 && time.compare(3, 2, "60") < 0 && time.compare(6, 2, "60") <= 0,
                   time);
        FUZZ_CHECK(gga.time > 0, line);
    }
    FUZZ_CHECK(nav::GgaHasNoPosition(gga) == (gga.count < 2 || gga.time == 0), line);
    if (const auto height = nav::RtkAntennaHeightOf(gga)) {
        FUZZ_CHECK(gga.quality == 4 && gga.count >= 3, line);
        FUZZ_CHECK(*height == (gga.count >= 4 ? gga.altitude + gga.separation : gga.altitude), line);
    } else {
        FUZZ_CHECK(gga.quality != 4 || gga.count < 3, line);
    }
    checkSpeed(nav::RmcSpeedKnots(line), line);
    checkSpeed(nav::VtgSpeedKnots(line), line);
    (void)nav::HdtHeading(line);

    // The position as the receiver component decodes it, and the sensor's sentence of it.
    const auto fields = devices::SplitFields(line, ',');
    if (fields.size() >= 6 && !time.empty()) {
        const double lat = NmeaToDegrees(fields[2], fields[3]);
        const double lon = NmeaToDegrees(fields[4], fields[5]);
        if (std::abs(lat) <= 90 && std::abs(lon) <= 180)
            checkSensorSentence(name, time, lat, lon, gga.quality);
    }
    return 0;
}
