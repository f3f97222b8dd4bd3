/*
 * Tests the clock, shell and screen-grabber services reached through get(). While a test double of
 * one exists, get() returns it, so calls made through get() reach the double and the test reads
 * what it recorded or was told to answer. The real services are checked against the monotonic
 * clock, the file system and the bounds of the screens.
 */
#include "platform/Clock.h"
#include "widgets/ScreenGrabber.h"
#include "widgets/Shell.h"

#include "support/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Seconds and nanoseconds are converted to whole milliseconds, the unit the tick is compared in.
std::uint64_t monotonicMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000;
}

} // namespace

TEST(Clock, TheSystemTickIsTheMonotonicClockInMilliseconds)
{
    const std::uint64_t before = monotonicMs();
    const std::uint32_t tick = plat::Clock::get().tickCount();
    const std::uint64_t after = monotonicMs();
    EXPECT_GE(std::uint32_t(tick - std::uint32_t(before)), 0u);
    // Both differences are taken in 32 bits, so a tick that has wrapped still compares correctly;
    // the tick must fall between the two readings.
    EXPECT_LE(std::uint32_t(tick - std::uint32_t(before)), std::uint32_t(after - before));

    const QDateTime a = QDateTime::currentDateTime();
    const QDateTime now = plat::Clock::get().now();
    const QDateTime b = QDateTime::currentDateTime();
    EXPECT_TRUE(a <= now && now <= b);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
}

TEST(Clock, ATestClockStandsStillUntilMovedAndWrapsLikeTheRealTick)
{
    {
        // The tick starts 0x100 below the 32-bit wrap.
        plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(23, 59, 59)), 0xFFFFFF00u);
        plat::Clock& c = plat::Clock::get();
        EXPECT_EQ(&c, &clock);
        const std::uint32_t start = c.tickCount();
        // From 0xFFFFFF00, adding 0x200 passes 2^32 and leaves 0x100, while the time advances 512
        // ms.
        clock.advance(0x200);
        EXPECT_EQ(c.tickCount(), 0x100u);
        EXPECT_EQ(std::uint32_t(c.tickCount() - start), 0x200u); // the wrap does no harm
        EXPECT_EQ(c.now(), QDateTime(QDate(2024, 5, 7), QTime(23, 59, 59, 512)));
        // 512 plus 488 ms makes a full second and carries the time past midnight into the next
        // day.
        clock.advance(488);
        EXPECT_EQ(c.now(), QDateTime(QDate(2024, 5, 8), QTime(0, 0)));
        clock.setTick(0);
        EXPECT_EQ(c.tickCount(), 0u);
    }
    // Once the test clock is destroyed, get() returns the system clock again.
    EXPECT_NE(dynamic_cast<plat::SystemClock*>(&plat::Clock::get()), nullptr);
}

TEST(Shell, ProgramsGetTheirArgumentsAsTheyAreWithoutAShell)
{
    QTemporaryDir dir;
    // The name holds spaces, a semicolon, a command substitution and quotes; if a shell parsed it,
    // other files would appear, so exactly this one file must exist.
    const QString odd = dir.filePath("a b; touch x $(echo y) 'q'.txt");
    ASSERT_TRUE(plat::Shell::get().startProgram("/usr/bin/touch", {odd}));
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return QFile::exists(odd); }));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(odd).fileName()});

    // A missing program, folder or file each report failure.
    EXPECT_FALSE(plat::Shell::get().startProgram(dir.filePath("VarnekUD"), {}));
    EXPECT_FALSE(plat::Shell::get().openFolder(dir.filePath("absent")));
    EXPECT_FALSE(plat::Shell::get().showFile(dir.filePath("absent.kml")));
}

TEST(Shell, TheTestDoubleRecordsEveryCall)
{
    plat::TestShell shell;
    // The double answers openFolder with this value.
    shell.result = false;
    EXPECT_FALSE(plat::Shell::get().openFolder("/data/BVN/2024-05-07/"));
    plat::Shell::get().showFile("/data/x.kml");
    plat::Shell::get().startProgram("/opt/ovx/ostrevan", {"--restart", "a b"});
    ASSERT_EQ(shell.calls.size(), 3u);
    EXPECT_EQ(shell.calls[0].what, "openFolder");
    EXPECT_EQ(shell.calls[1].target, "/data/x.kml");
    EXPECT_EQ(shell.calls[2].arguments, (QStringList{"--restart", "a b"}));
}

TEST(ScreenGrabber, TheTestDoubleGivesImagesOfTheAskedSize)
{
    plat::TestScreenGrabber grabber;
    grabber.fill = Qt::red;
    const QImage image = plat::ScreenGrabber::get().grab(QRect(100, 50, 64, 32));
    EXPECT_EQ(image.size(), QSize(64, 32));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(grabber.grabbed, std::vector<QRect>{QRect(100, 50, 64, 32)});
}

TEST(ScreenGrabber, ARectangleOnNoScreenGivesNoImage)
{
    EXPECT_TRUE(plat::ScreenGrabber::get().grab(QRect(-50000, -50000, 10, 10)).isNull());
    EXPECT_TRUE(plat::ScreenGrabber::get().grab(QRect(0, 0, 0, 0)).isNull());
}
