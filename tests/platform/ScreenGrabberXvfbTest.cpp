/*
 * The test binary runs twice. The first run starts Xvfb, reads its display number from standard
 * output, and starts this same binary again, filtered to this test, with kChildMark set and
 * DISPLAY pointing at the server. The child sees the mark and does the grab: it shows a frameless
 * window of one colour, waits until the window is exposed, and checks that plat::ScreenGrabber
 * copies that colour back, both fully inside the window and across its right edge. The child's
 * exit code brings its gtest result back to the parent.
 */
#include "platform/ScreenGrabber.h"

#include "EventLoopWait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const char* const kChildMark = "OVX_GRAB_UNDER_XVFB";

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
    // The window covers x 100 to 219 and y 80 to 139 on the screen.
    window.setGeometry(100, 80, 120, 60);
    window.show();
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        return window.windowHandle() && window.windowHandle()->isExposed();
    }));

    // x 110 to 159 and y 90 to 119, wholly inside the window.
    const QRect inside(110, 90, 50, 30);
    QImage image;
    // The first grabs may happen before the server has drawn the window, so grabbing repeats until
    // both corners show the colour; a timeout is not asserted here, because the checks below
    // report it.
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
    ASSERT_EQ(edge.size(), QSize(40, 10));
    EXPECT_EQ(edge.pixelColor(5, 5), colour);
    EXPECT_NE(edge.pixelColor(35, 5), colour);
}

} // namespace

TEST(ScreenGrabber, UnderAnXServerTheCopyShowsWhatIsOnTheScreen)
{
    if (qEnvironmentVariableIsSet(kChildMark)) {
        grabAWindowFromTheScreen();
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";

    QProcess server;
    // "-displayfd 1" makes Xvfb pick a free display and write its number to standard output;
    // "-nolisten tcp" keeps it local.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray display;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
        return display.contains('\n');
    })) << "Xvfb gave no display number";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMark, "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Trimming drops the line end, e.g. "1\n" becomes ":1".
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ScreenGrabber.UnderAnXServerTheCopyShowsWhatIsOnTheScreen"});
    const bool ended = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    // The server is stopped before the asserts so that a failing child does not leave it running.
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(ended) << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}
