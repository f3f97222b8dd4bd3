#pragma once
// Field helpers of the NMEA 0183 decoder: cutting a sentence into its fields
// and reading latitudes and longitudes in the receivers' "ddmm.mmmm" form.
// Numbers use "." as the decimal separator; a field that is not a number reads
// as 0, never as an error.
#include <string_view>
#include <vector>

namespace devices {

// Splits text at every separator: n separators give n + 1 fields, empty fields
// are kept. Field 0 of a sentence is its address ("$GPGGA"), so the indexes
// are the NMEA field numbers. The views point into text.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// The number in a field, 0 when it is not one.
double NmeaFloat(std::string_view field);
// The whole number in a field, 0 when it is not one.
int NmeaInt(std::string_view field);

} // namespace devices

// Degrees from an NMEA angle ("4807.038") and its hemisphere ("N", "S", "E",
// "W"). The angle has three degree digits when the hemisphere is exactly "E"
// or "W", else two; south and west are negative. An empty angle, or one whose
// first "." is missing or among its first two characters, gives 0.
double NmeaToDegrees(std::string_view value, std::string_view hemisphere);
