/*
 * Works out the day folder that holds the folder of the raw NMEA log.
 */
#include "navigation/LogDayFolder.h"

#include "platform/FileUtil.h"

namespace nav {

std::string LogDayFolder(const std::string& nmeaLogFileName, const std::string& logFolder)
{
    std::string folder = plat::extractFilePath(nmeaLogFileName);
    if (folder.empty())
        folder = logFolder;
    std::string withoutSlash = folder;
    // Trailing slashes are dropped so that the folder's own parent is taken; for example,
    // "/logs/day/run/" becomes "/logs/day/run", whose folder part is "/logs/day/".
    while (withoutSlash.size() > 1 && withoutSlash.back() == '/')
        withoutSlash.pop_back();
    const std::string parent = plat::extractFilePath(withoutSlash);
    return parent.empty() ? folder : parent;
}

} // namespace nav
