/*
 * Builds what is sent and logged for each vessel sensor: a GGA sentence with a talker taken from
 * the sensor name, fixed-width angles and an XOR checksum, the timestamped log line, the
 * per-sensor log file name, and the routing of forwarded positions to ports. Names arrive as 8-bit
 * code-page text and are decoded with plat::fromAnsi to code points before characters are counted
 * or mapped. SensorGgaSentence calls NmeaAddressOf, NmeaAngle and NmeaChecksum in turn; the other
 * functions stand alone.
 */
#include "navigation/SensorGga.h"

#include "platform/CodePage.h"
#include "platform/Format.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nav {

namespace {

// The first `count` characters (not bytes, not UTF-16 halves) of an 8-bit name.
QString firstCharacters(std::string_view name, int count)
{
    const QList<uint> all = plat::fromAnsi(std::string(name)).toUcs4();
    // toUcs4 gives one value per code point; a count beyond the name's length takes the whole
    // name.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(all.constData()), std::min<qsizetype>(count, all.size()));
}

// A character as an upper-case ASCII character: Turkish letters become their base
// letter; 0 for any other character outside ASCII.
char asciiUpper(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return char(c - 'a' + 'A');
    // Other ASCII passes unchanged, blanks and digits too, so the name "R 2" gives the address "R
    // ".
    if (c > 0 && c < 0x80)
        return char(c);
    switch (c) {
    case U'Ç': case U'ç': return 'C';
    case U'Ğ': case U'ğ': return 'G';
    // Dotted İ and dotless ı both give I.
    case U'İ': case U'ı': return 'I';
    case U'Ö': case U'ö': return 'O';
    case U'Ş': case U'ş': return 'S';
    case U'Ü': case U'ü': return 'U';
    default: return 0;
    }
}

} // namespace

std::string NmeaAddressOf(std::string_view sensorName)
{
    std::string address;
    for (const uint c : plat::fromAnsi(std::string(sensorName)).toUcs4()) {
        // Stops once two characters are found; the rest of the name is not examined.
        if (address.size() == 2)
            break;
        if (const char a = asciiUpper(char32_t(c)))
            address += a;
    }
    // Example: "Ölçer" gives "OL"; a name with one usable character falls back to "GP".
    return address.size() == 2 ? address : "GP";
}

std::string NmeaChecksum(std::string_view body)
{
    // The checksum covers only the text between "$" and "*", which is what SensorGgaSentence
    // passes as body.
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", sum);
    return buf;
}

std::string NmeaAngle(double degrees, int degreeDigits)
{
    // Whole millionths of a minute, so the minutes never round up to 60.
    const long long micro = std::llround(std::fabs(degrees) * 60.0 * 1e6);
    const long long perDegree = 60LL * 1000000;
    const long long whole = micro / perDegree;
    const double minutes = double(micro % perDegree) / 1e6;
    char buf[48];
    // %09.6f keeps two integer digits for the minutes, e.g. 5.25 becomes "05.250000"; the sign is
    // dropped, and the caller adds the hemisphere letter.
    std::snprintf(buf, sizeof buf, "%0*lld%09.6f", degreeDigits, whole, minutes);
    return buf;
}

std::string SensorGgaSentence(std::string_view sensorName, std::string_view ggaTime, double latitude,
                              double longitude, int quality)
{
    const std::string address = NmeaAddressOf(sensorName);
    std::string time;
    // Every colon is removed and nothing else changes, so "12:34:56" becomes "123456" before ".00"
    // is added.
    for (char c : ggaTime)
        if (c != ':')
            time += c;
    // Zero latitude or longitude gives N or E; the satellite count is always "00" and HDOP and
    // both heights "0.0".
    const std::string body = address + "GGA," + time + ".00," + NmeaAngle(latitude, 2) + ","
        + (latitude < 0 ? "S" : "N") + "," + NmeaAngle(longitude, 3) + "," + (longitude < 0 ? "W" : "E") + ","
        + std::to_string(quality) + ",00,0.0,0.0,M,0.0,M,,";
    return "$" + body + "*" + NmeaChecksum(body);
}

std::string SensorLogLine(const QDateTime& moment, std::string_view sentence)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    char buf[48];
    // The time parts are joined by plat::kTimeSeparator, so the line's clock separator follows
    // that constant.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d%c%02d%c%02d.%03d ", d.year(), d.month(), d.day(), t.hour(),
                  plat::kTimeSeparator, t.minute(), plat::kTimeSeparator, t.second(), t.msec());
    std::string line = buf;
    line.append(sentence);
    line += '\n';
    return line;
}

std::string SensorLogFileName(std::string_view logFolder, std::string_view date, std::string_view sensorName)
{
    // The name is cut to three characters and upper-cased as Unicode before going back to the code
    // page; a shorter name gives a shorter tag.
    std::string tag = plat::toAnsi(firstCharacters(sensorName, 3).toUpper());
    for (char& c : tag) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 128 up pass, so code-page letters stay in the tag; "a/b" gives "A_B".
        if (u < 32 || std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos)
            c = '_';
    }
    // logFolder is joined as given, so it needs its own trailing separator.
    return std::string(logFolder) + std::string(date) + "." + tag + ".log";
}

// With select 2 only position 2 is forwarded; with -1 every position is.
bool ForwardsPosition(int select, int position) { return select == -1 || select == position; }

// Example: base port 5000 with "ALL" shows 5000 and position 3 goes to 5003; selecting sensor 3
// shows 5003, which is returned as is.
int ForwardPort(int select, int shownPort, int position) { return select == -1 ? shownPort + position : shownPort; }

} // namespace nav
