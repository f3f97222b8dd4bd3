#include "XvfbChild.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace testsupport {
namespace {
const char* const kChildMark = "OVX_CHILD_ON_XVFB";
}

bool onPrivateXServer()
{
    return qEnvironmentVariableIsSet(kChildMark);
}

XvfbChildRun runOnXvfb(const QString& gtestFilter, const QString& screen)
{
    XvfbChildRun run;
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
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

    if (run.serverStarted) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildMark, "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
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

void expectPassOnXvfb(const QString& gtestFilter, int testCount, const QString& screen)
{
    if (onPrivateXServer())
        GTEST_SKIP() << "already on the X server";
    const XvfbChildRun run = runOnXvfb(gtestFilter, screen);
    if (run.xvfbMissing)
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(run.serverStarted) << "Xvfb gave no display number";
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QByteArray passed = "[  PASSED  ] " + QByteArray::number(testCount) + (testCount == 1 ? " test." : " tests.");
    EXPECT_TRUE(run.output.contains(passed)) << run.output.toStdString();
}

} // namespace testsupport
