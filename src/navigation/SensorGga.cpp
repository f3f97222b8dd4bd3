#include "navigation/SensorGga.h"

#include "platform/Format.h"

#include <cmath>
#include <cstdio>

namespace nav {

std::string NmeaChecksum(std::string_view body)
{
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
    std::snprintf(buf, sizeof buf, "%0*lld%09.6f", degreeDigits, whole, minutes);
    return buf;
}

std::string SensorGgaSentence(std::string_view sensorName, std::string_view ggaTime, double latitude,
                              double longitude, int quality)
{
    std::string address = "GP";
    if (sensorName.size() >= 2) {
        address.assign(sensorName.substr(0, 2));
        for (char& c : address)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
    }
    std::string time;
    for (char c : ggaTime)
        if (c != ':')
            time += c;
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
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d%c%02d%c%02d.%03d ", d.year(), d.month(), d.day(), t.hour(),
                  plat::kTimeSeparator, t.minute(), plat::kTimeSeparator, t.second(), t.msec());
    std::string line = buf;
    line.append(sentence);
    line += '\n';
    return line;
}

std::string SensorLogFileName(std::string_view logFolder, std::string_view date, std::string_view sensorName)
{
    std::string tag(sensorName.substr(0, 3));
    for (char& c : tag) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (u < 32 || std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos)
            c = '_';
    }
    return std::string(logFolder) + std::string(date) + "." + tag + ".log";
}

bool ForwardsPosition(int select, int position) { return select == -1 || select == position; }

int ForwardPort(int select, int shownPort, int position) { return select == -1 ? shownPort + position : shownPort; }

} // namespace nav
