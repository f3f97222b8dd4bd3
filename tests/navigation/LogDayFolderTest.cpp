#include "navigation/LogDayFolder.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* logFileName;
    const char* logFolder;
    const char* expected;
};

} // namespace

TEST(LogDayFolder, IsTheParentOfTheFolderInUse)
{
    const Case cases[] = {
        // No NMEA log name: the day folder of the log folder.
        {"", "/data/BVN/2024-05-07/LOG/", "/data/BVN/2024-05-07/"},
        // A log name with a folder: that folder's parent, whatever the log folder.
        {"/media/usb/survey/GPS/2024-05-07 COM1.txt", "/data/BVN/2024-05-07/LOG/", "/media/usb/survey/"},
        // A bare file name has no folder part: back to the log folder.
        {"COM1.txt", "/data/BVN/2024-05-07/LOG/", "/data/BVN/2024-05-07/"},
        // A folder without a parent is opened itself.
        {"", "LOG/", "LOG/"},
        // A folder at the root has the root as its parent.
        {"/LOG/com1.txt", "/x/LOG/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nav::LogDayFolder(c.logFileName, c.logFolder), c.expected)
            << "log file '" << c.logFileName << "', log folder '" << c.logFolder << "'";
}
