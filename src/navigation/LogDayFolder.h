#pragma once
// The folder the "Open Log Folder" command opens: the day folder that holds the
// log folder in use.
#include <string>

namespace nav {

// The folder part of the raw NMEA log's file name, or logFolder when the name is
// empty or has no folder part; then that folder's parent (the day folder), or the
// folder itself when it has no parent. The result ends with '/'.
std::string LogDayFolder(const std::string& nmeaLogFileName, const std::string& logFolder);

} // namespace nav
