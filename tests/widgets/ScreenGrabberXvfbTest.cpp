/*
 * Checks screen grabbing against a real X server. When not already on a private server, the test
 * runs itself again under Xvfb and checks that run's exit code and output, and it skips if Xvfb is
 * absent.
 */
#include "widgets/ScreenGrabber.h"

#include "support/EventLoopWait.h"

#include "support/XvfbChild.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// In the child process, on the X server: a window of one colour at a known
// place, copied back from the screen.
void grabAWindowFromTheScreen()
{
    const QColor colour(0x20, 0xA0, 0x60);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, colour);
    window.setPalette(p);
    window.setAutoFillBackground(true);
    window.setGeometry(100, 80, 120, 60);
    window.show();
    // A grab before the server reports the window exposed would copy an empty screen.
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        return window.windowHandle() && window.windowHandle()->isExposed();
    }));

    // The window covers x 100 to 219 and y 80 to 139, so this area's corners at (110,90) and
    // (159,119) both lie on it.
    const QRect inside(110, 90, 50, 30);
    QImage image;
    // The first grabs can come before the window is painted, so grabbing repeats while events run
    // until both corners show the colour.
    testsupport::runEventsUntil([&] {
        image = plat::ScreenGrabber::get().grab(inside);
        return !image.isNull() && image.pixelColor(0, 0) == colour &&
               image.pixelColor(49, 29) == colour;
    });
    ASSERT_EQ(image.size(), inside.size());
    EXPECT_EQ(image.pixelColor(0, 0), colour);
    EXPECT_EQ(image.pixelColor(49, 29), colour);

    // Half over the window, half beside it.
    const QImage edge = plat::ScreenGrabber::get().grab(QRect(200, 90, 40, 10));
    // The strip spans x 200 to 239 and the window ends at x 219, so column 5 (x 205) is on the
    // window and column 35 (x 235) is beside it.
    ASSERT_EQ(edge.size(), QSize(40, 10));
    EXPECT_EQ(edge.pixelColor(5, 5), colour);
    EXPECT_NE(edge.pixelColor(35, 5), colour);
}

} // namespace

TEST(ScreenGrabber, UnderAnXServerTheCopyShowsWhatIsOnTheScreen)
{
    // On the private server the check runs directly; otherwise the server must be started first.
    if (testsupport::onPrivateXServer()) {
        grabAWindowFromTheScreen();
        return;
    }
    const auto run = testsupport::runOnXvfb("ScreenGrabber.UnderAnXServerTheCopyShowsWhatIsOnTheScreen", "640x480x24");
    if (run.xvfbMissing)
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(run.serverStarted) << "Xvfb gave no display number";
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}
