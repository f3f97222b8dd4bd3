#include "XvfbChild.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace testsupport {
namespace {
const char* const kChildMark = "OVX_CHILD_ON_XVFB";

// A window manager has taken the screen once it names its check window on the
// root window (within 10 s).
bool waitForWindowManager(const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    for (int i = 0; i < 100; ++i) {
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        if (xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(100);
    }
    return false;
}
} // namespace

bool onPrivateXServer()
{
    return qEnvironmentVariableIsSet(kChildMark);
}

XvfbChildRun runOnXvfb(const QString& gtestFilter, const QString& screen, WindowManager manager)
{
    XvfbChildRun run;
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || (manager == WindowManager::Openbox && openbox.isEmpty())) {
        run.xvfbMissing = true;
        return run;
    }

    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!server.waitForStarted())
        return run;
    QByteArray display;
    for (int i = 0; i < 300 && !display.contains('\n'); ++i) {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
    }
    run.serverStarted = display.contains('\n');

    const QString displayName = ":" + QString::fromLatin1(display.trimmed());
    QProcess wm;
    if (run.serverStarted && manager == WindowManager::Openbox) {
        QProcessEnvironment wmEnv = QProcessEnvironment::systemEnvironment();
        wmEnv.insert("DISPLAY", displayName);
        wm.setProcessEnvironment(wmEnv);
        wm.setProcessChannelMode(QProcess::MergedChannels);
        wm.start(openbox, {"--sm-disable"});
        run.managerStarted = wm.waitForStarted() && waitForWindowManager(displayName);
    }

    if (run.serverStarted && run.managerStarted) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildMark, "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", displayName);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + gtestFilter});
        run.ended = child.waitForFinished(120000);
        run.output = child.readAll();
        if (run.ended && child.exitStatus() == QProcess::NormalExit)
            run.exitCode = child.exitCode();
        else
            child.kill();
    }
    if (wm.state() != QProcess::NotRunning) {
        wm.terminate();
        wm.waitForFinished(5000);
    }
    server.terminate();
    server.waitForFinished(5000);
    return run;
}

void keepPicture(const QPixmap& picture, const char* name)
{
    const QByteArray dir = qgetenv("OVX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(dir) + "/" + name + ".png")) << name;
    }
}

void expectPassOnXvfb(const QString& gtestFilter, int testCount, const QString& screen, WindowManager manager)
{
    if (onPrivateXServer())
        GTEST_SKIP() << "already on the X server";
    const XvfbChildRun run = runOnXvfb(gtestFilter, screen, manager);
    if (run.xvfbMissing)
        GTEST_SKIP() << "Xvfb or the window manager is not installed";
    ASSERT_TRUE(run.serverStarted) << "Xvfb gave no display number";
    ASSERT_TRUE(run.managerStarted) << "the window manager did not take the screen";
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QByteArray passed = "[  PASSED  ] " + QByteArray::number(testCount) + (testCount == 1 ? " test." : " tests.");
    EXPECT_TRUE(run.output.contains(passed)) << run.output.toStdString();
}

} // namespace testsupport
