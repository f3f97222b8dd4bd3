#include "XvfbChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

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

} // namespace testsupport
