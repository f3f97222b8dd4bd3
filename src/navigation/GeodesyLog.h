#pragma once
// The geodesy log of the day (LogFolder + date + " Geodesy.txt"): at every
// session start a block with the geodetic parameters last saved in the settings
// file (section GEODETIC_PARAMETERS).
#include <QDateTime>
#include <string>

namespace plat {
class IniFile;
}

namespace nav {

// The 26 lines of a session block, each with its line end, read from the
// settings file at the moment `now`.
std::string GeodesyLogBlock(const plat::IniFile& settings, const QDateTime& now);

// The header of a new log: "GEODETIC PARAMETERS LOG - " + date, forty "=", an empty line.
std::string GeodesyLogHeader(const std::string& date);

// Appends the block to the log, the header first when the file is new or
// empty. What is already in the file is never rewritten. False when the file
// cannot be opened.
bool AppendGeodesyLog(const std::string& fileName, const std::string& date, const std::string& block);

} // namespace nav
