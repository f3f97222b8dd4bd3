/*
 * Tests the events log. Each record AppendEventLog writes begins with CR LF and has no line end of
 * its own. Text and path are taken as 8-bit texts of the code page, and a record whose folder is
 * missing is dropped without creating anything. DayEventsLogFile names the day's file after the
 * clock's current date, but inside the LogFolder fixed at start.
 */
#include "app/EventLog.h"
#include "values/Shared.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Locations.h"

#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>

using testsupport::TestDirs;

namespace {

// A file that cannot be opened reads as an empty byte array, so a missing log compares equal to an
// empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A log placed directly in the data root, with no day folder between.
std::string logPath() { return TestDirs::dataRoot() + "/2024-05-07 Events.log"; }

} // namespace

TEST(EventLog, RecordsBeginWithCrLfAndTheLastHasNoLineEnd)
{
    // The stamp is the date, a space and the time with no separators and three-digit milliseconds:
    // 13:45:01.123 gives 134501123.
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(13, 45, 1, 123)));
    AppendEventLog("COM1 opened", logPath());
    EXPECT_EQ(bytesOf(QString::fromStdString(logPath())),
              QByteArray("\r\nAuto Event:\t2024-05-07 134501123\tCOM1 opened"));

    clock.setNow(QDateTime(QDate(2024, 5, 8), QTime(0, 0)));
    // The second record goes after the first with nothing removed; its leading CR LF is the only
    // separator between the two.
    AppendEventLog("Session stopped", logPath());
    EXPECT_EQ(bytesOf(QString::fromStdString(logPath())),
              QByteArray("\r\nAuto Event:\t2024-05-07 134501123\tCOM1 opened"
                         "\r\nAuto Event:\t2024-05-08\tSession stopped"))
        << "exactly at midnight the date-time text is the date alone";
}

TEST(EventLog, TextAndPathAreEightBitTextsOfTheCodePage)
{
    // Setting the code page through the environment and reloading Locations makes toAnsi use it;
    // both are undone at the end so later tests get the default again.
    setenv("OVX_CODEPAGE", "1254", 1);
    plat::Locations::reload();
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(9, 0, 0, 5)));
    const QString folder = QString::fromStdString(TestDirs::dataRoot()) + "/Günlük";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/olay.log";

    // Text and path are both converted to 8-bit before the call, and the expected file holds the
    // record in those same 8-bit bytes, not in UTF-8.
    AppendEventLog(plat::toAnsi(QString("Bağlantı kesildi")), plat::toAnsi(path));
    EXPECT_EQ(bytesOf(path), QByteArray("\r\nAuto Event:\t2024-05-07 090000005\tBa\xF0lant\xFD kesildi"));
    unsetenv("OVX_CODEPAGE");
    plat::Locations::reload();
}

TEST(EventLog, AMissingFolderDropsTheRecordSilently)
{
    TestDirs::emptyFolders(); // what earlier tests of the process left
    plat::TestClock clock;
    const std::string path = TestDirs::dataRoot() + "/2024-05-07/LOG/2024-05-07 Events.log";
    // The day and LOG folders do not exist; the call creates neither and leaves no file behind.
    AppendEventLog("COM1 opened", path);
    EXPECT_FALSE(QDir(QString::fromStdString(TestDirs::dataRoot() + "/2024-05-07")).exists());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(EventLog, TheDaysLogIsNamedWithTodaysDateInTheLogFolder)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(23, 59)));
    // LogFolder is fixed here from the clock at 23:59.
    InitSharedValues();
    EXPECT_EQ(DayEventsLogFile(), LogFolder + "2024-05-07 Events.log");
    // Two minutes of milliseconds carry the clock to 00:01 of the next day.
    clock.advance(2 * 60 * 1000); // past midnight: the folder stays, the name moves on
    EXPECT_EQ(DayEventsLogFile(), LogFolder + "2024-05-08 Events.log");
    // LogFolder still carries the start day's name even though the file name has moved on.
    EXPECT_NE(LogFolder.find("2024-05-07"), std::string::npos);
}
