/*
 * Checks what InitSharedValues puts in the program's shared values: the day folders and file names
 * built from the clock's date under the data root, and the starting state of the main window and
 * of forwarding. It also checks the settings file path GetIniFileName gives and the folders it
 * creates for it. plat::TestClock fixes the date, TestDirs gives the test's own data and user
 * folders, and dataTree shows what was made on disk.
 */
#include "values/Shared.h"
#include "platform/Clock.h"
#include "platform/Locations.h"

#include "support/DataTree.h"
#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::dataTree;
using testsupport::isDir;
using testsupport::TestDirs;

namespace {

// Late in the day, so every name below must still carry 2024-05-07 and not the next day's date.
const QDateTime kMay7(QDate(2024, 5, 7), QTime(23, 59, 59, 500));

} // namespace

TEST(SharedValues, DayFoldersAndFileNamesOfTheStartDate)
{
    // The test clock holds this time while the object lives, and InitSharedValues takes its date
    // from it.
    plat::TestClock clock(kMay7);
    InitSharedValues();
    const std::string root = plat::Locations::get().dataRoot;
    // The data root ends in a slash, and the expected names are joined to it without adding one.
    ASSERT_EQ(root, TestDirs::dataRoot() + "/");
    struct Case {
        const char* name;
        // A reference, so each case reads the shared value as it stands after InitSharedValues and
        // not a copy from before.
        const std::string& value;
        std::string expected;
    };
    const Case cases[] = {
        {"ProjectFolder", ProjectFolder, root + "2024-05-07/BVN/"},
        {"LogFolder", LogFolder, root + "2024-05-07/LOG/"},
        {"XyzFolder", XyzFolder, root + "2024-05-07/XYZ/"},
        {"DayFolder", DayFolder, root + "2024-05-07/"},
        {"SvpFolder", SvpFolder, root + "2024-05-07/SVP/"},
        {"DateStamp", DateStamp, "2024-05-07"},
        {"CoordinatesFile", CoordinatesFile, root + "2024-05-07/LOG/2024-05-07 Coordinates.csv"},
        {"ForwardUdpAddress", ForwardUdpAddress, "127.0.0.1"},
        {"ForwardComPort", ForwardComPort, "COM1"},
        {"EllipsoidPair", EllipsoidPair, ""},
        {"TMParameters", TMParameters, ""},
        {"SurveyCsvHeader", SurveyCsvHeader, ""},
        {"CommandLineProject", CommandLineProject, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_TRUE(VesselSensors.empty());
    EXPECT_TRUE(SensorLogFiles.empty());
    EXPECT_TRUE(LastMessage.isEmpty());
    EXPECT_EQ(TranslationManager, nullptr);
    EXPECT_TRUE(dataTree().isEmpty()) << "computing the names creates nothing";
}

TEST(SharedValues, TodayIsYearMonthDayWithTwoDigitMonthAndDay)
{
    // Each case sets the date itself before calling GetTodayString.
    plat::TestClock clock;
    struct Case {
        QDate date;
        const char* text;
    };
    const Case cases[] = {
        {QDate(2024, 5, 7), "2024-05-07"},
        {QDate(2026, 12, 31), "2026-12-31"},
        {QDate(987, 1, 2), "987-01-02"},
    };
    for (const Case& c : cases) {
        clock.setNow(QDateTime(c.date, QTime(12, 0)));
        EXPECT_EQ(GetTodayString(), c.text);
    }
}

TEST(SharedValues, SettingsFileLivesInVarnekOvxUnderTheUserFolder)
{
    const std::string appData = TestDirs::appData();
    // The settings folders must be absent first, so the check after the call shows that
    // GetIniFileName made them.
    ASSERT_FALSE(isDir(appData + "/Varnek"));
    EXPECT_EQ(GetIniFileName(), appData + "/Varnek/OVX/Ostrevan.ini");
    EXPECT_TRUE(isDir(appData + "/Varnek/OVX"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(GetIniFileName()))) << "only the folders";
}

TEST(SharedValues, SettingsFolderIsCreatedAlsoWhenTheUserFolderIsMissing)
{
    // With the whole user folder gone, the call still makes every folder down to the settings
    // folder.
    QDir(QString::fromStdString(TestDirs::appData())).removeRecursively();
    EXPECT_EQ(GetIniFileName(), TestDirs::appData() + "/Varnek/OVX/Ostrevan.ini");
    EXPECT_TRUE(isDir(TestDirs::appData() + "/Varnek/OVX"));
}

TEST(SharedValues, MainWindowStateStartsAsTheWindowExpects)
{
    // Every value is first set away from its start, so each check below shows that
    // InitSharedValues set it back rather than found it so.
    VesselEasting = 512000;
    UserShapeLayer = 5;
    FollowVesselEnabled = false;
    GgaTime = "12:00:00";
    CurrentProjectFile = "x.bvnx";
    SelectTracksMode = SelectShapesMode = DeleteSelectedBlocked = MeasureActive = true;
    MeasureStartX = MeasureStartY = 7;
    InitSharedValues();
    EXPECT_FALSE(SelectTracksMode);
    EXPECT_FALSE(SelectShapesMode);
    EXPECT_FALSE(DeleteSelectedBlocked);
    EXPECT_FALSE(MeasureActive);
    EXPECT_EQ(MeasureStartX, 0);
    EXPECT_EQ(MeasureStartY, 0);
    EXPECT_EQ(GgaTime, "00:00:00");
    EXPECT_TRUE(FollowVesselEnabled);
    EXPECT_EQ(CurrentProjectFile, "");
    EXPECT_EQ(VesselEasting, 0);
    EXPECT_EQ(VesselLatitude, 0);
    // -1 marks a layer that does not exist yet.
    for (int id : {GridLayer, FixTrackLayer, NoFixTrackLayer, FloatTrackLayer, TempShapeLayer, UserShapeLayer,
                   EventLayer, VesselLayer})
        EXPECT_EQ(id, -1) << "no named layer before the main window makes them";
    EXPECT_FALSE(SessionRunning);
    EXPECT_EQ(LatencyCurrent, 0);
}

TEST(SharedValues, ForwardingStartsOffOverUdpToTheBasePortForAllPositions)
{
    ForwardEnabled = true;
    ForwardUseUdp = false;
    ForwardUdpPort = 20001;
    ForwardUdpBasePort = 20000;
    ForwardSerialBaud = 115200;
    ForwardSensorSelect = 2;
    // An open socket beforehand shows that InitSharedValues closes it.
    ASSERT_TRUE(ForwardSocket.open());
    InitSharedValues();
    EXPECT_FALSE(ForwardEnabled);
    EXPECT_TRUE(ForwardUseUdp);
    EXPECT_EQ(ForwardUdpPort, 10110);
    EXPECT_EQ(ForwardUdpBasePort, 10110);
    EXPECT_EQ(ForwardSerialBaud, 4800);
    EXPECT_EQ(ForwardSensorSelect, -1);
    EXPECT_FALSE(ForwardSocket.isOpen());
    EXPECT_FALSE(ForwardSerialHandle);
}
