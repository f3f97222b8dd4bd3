/*
 * Tests CreateDataFolders under a test clock. It makes the day's folder with exactly the three
 * subfolders listed and leaves folders that already exist, contents included. Past midnight it
 * adds the new day's folder, while LogFolder, fixed by InitSharedValues, keeps the start day. A
 * creation the file system refuses shows no message, but an exception thrown during the work shows
 * one Info message.
 */
#include "app/DataFolders.h"
#include "values/Shared.h"
#include "platform/Clock.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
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

// kMay7 lies half a second before midnight and kMay8 one second after it, so moving the clock from
// the first to the second crosses the day change.
const QDateTime kMay7(QDate(2024, 5, 7), QTime(23, 59, 59, 500));
const QDateTime kMay8(QDate(2024, 5, 8), QTime(0, 0, 1));

} // namespace

TEST(CreateDataFolders, CreatesTheDayFolderWithProjectLogAndSoundVelocityButNotXyz)
{
    plat::TestClock clock(kMay7);
    // The data root is emptied first so that dataTree lists only what this call creates, not
    // folders left by earlier tests.
    QDir(QString::fromStdString(TestDirs::dataRoot())).removeRecursively();
    CreateDataFolders();
    // The list holds nothing besides these four entries, so no other subfolder is created.
    EXPECT_EQ(dataTree(), QStringList({"2024-05-07", "2024-05-07/BVN", "2024-05-07/LOG",
                                       "2024-05-07/SVP"}));

    // Existing folders are left as they are.
    const QString kept = QString::fromStdString(TestDirs::dataRoot() + "/2024-05-07/LOG/kept.txt");
    // A file placed inside LOG must survive the second call, which finds every folder already
    // there.
    QFile(kept).open(QIODevice::WriteOnly);
    CreateDataFolders();
    EXPECT_TRUE(QFile::exists(kept));
}

TEST(CreateDataFolders, AfterMidnightCreatesTheNewDayWhileTheValuesKeepTheStartDay)
{
    plat::TestClock clock(kMay7);
    // InitSharedValues takes LogFolder from the clock at this moment, the start day, and later
    // clock changes do not move it.
    InitSharedValues();
    CreateDataFolders();
    // The clock jumps about 1.5 seconds forward, into the next day, so the second call works on
    // the new date.
    clock.setNow(kMay8);
    CreateDataFolders();
    EXPECT_EQ(dataTree(), QStringList({"2024-05-07", "2024-05-07/BVN", "2024-05-07/LOG",
                                       "2024-05-07/SVP", "2024-05-08", "2024-05-08/BVN",
                                       "2024-05-08/LOG", "2024-05-08/SVP"}));
    EXPECT_EQ(LogFolder, TestDirs::dataRoot() + "/2024-05-07/LOG/");
    EXPECT_EQ(GetTodayString(), "2024-05-08");
}

TEST(CreateDataFolders, AFailedCreationIsNotReported)
{
    TestDirs::emptyFolders(); // what earlier tests of the process left
    plat::TestClock clock(kMay7);
    plat::TestDialogs dialogs;
    // A file where the day folder should be: nothing below it can be created.
    QFile(QString::fromStdString(TestDirs::dataRoot() + "/2024-05-07")).open(QIODevice::WriteOnly);
    // Creation fails because a plain file holds the day folder's name, yet no dialog is recorded.
    CreateDataFolders();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(isDir(TestDirs::dataRoot() + "/2024-05-07/LOG"));
}

TEST(CreateDataFolders, AnExceptionDuringTheWorkIsShownInAMessageBox)
{
    // Installing itself in the constructor and removing itself in the destructor keeps the
    // throwing clock from outliving this test; now() throws, so CreateDataFolders fails as soon as
    // it reads the time.
    struct FailingClock : plat::Clock {
        FailingClock() { plat::Clock::install(this); }
        ~FailingClock() override { plat::Clock::install(nullptr); }
        QDateTime now() const override { throw plat::Exception("clock failed"); }
        std::uint32_t tickCount() const override { return 0; }
    } clock;
    plat::TestDialogs dialogs;
    CreateDataFolders();
    // Exactly one message must appear, and it must be of the Info kind.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, plat::TestDialogs::Kind::Info);
    EXPECT_EQ(dialogs.shown[0].text, "Cannot create log folder C:\\BVN\\log\\. Check if you are "
                                     "authorized create folder at this address.");
}
