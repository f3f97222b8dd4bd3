/*
 * Turns NMEA sentence text into values. SplitFields cuts a sentence into views without copying,
 * and NmeaFloat and NmeaInt read a field through the platform's defaulting conversions.
 * NmeaToDegrees uses both to turn an angle and its hemisphere into signed degrees.
 */
#include "devices/NmeaFields.h"

#include "platform/Format.h"

#include <algorithm>

namespace devices {

std::vector<std::string_view> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        // Example: "a,,b" gives "a", "" and "b", and an empty text gives one empty field.
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

double NmeaFloat(std::string_view field)
{
    return plat::strToFloatDef(field, 0.0);
}

int NmeaInt(std::string_view field)
{
    return plat::strToIntDef(field, 0);
}

} // namespace devices

double NmeaToDegrees(std::string_view value, std::string_view hemisphere)
{
    if (value.empty())
        return 0;
    const std::size_t point = value.find('.');
    // Example: "4807.038" with "N" reads "48" as the degrees and "07.038" as the minutes, giving
    // 48 + 7.038 / 60 = 48.1173.
    if (point == std::string_view::npos || point < 2)
        return 0;
    const std::size_t degreeDigits = (hemisphere == "E" || hemisphere == "W") ? 3 : 2;
    const double degrees = devices::NmeaFloat(value.substr(0, degreeDigits));
    // Example: "01131.000" with "W" takes three degree digits and gives 11 + 31 / 60 = 11.5167,
    // returned as -11.5167.
    const double minutes = devices::NmeaFloat(value.substr(std::min(degreeDigits, value.size())));
    const double result = degrees + minutes / 60;
    return (hemisphere == "S" || hemisphere == "W") ? -result : result;
}
