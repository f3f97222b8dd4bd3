/*
 * Reruns chosen tests of this same test program in a child process on a private Xvfb, and when
 * asked under a window manager, with a session bus of its own for one that needs it. runOnXvfb
 * first checks that every program the run needs is installed. It then starts Xvfb and reads the
 * display number Xvfb writes, starts the bus and the window manager, and waits until the manager
 * names its check window. Last it starts the child with marks in its environment and collects the
 * child's output and exit code. The child knows itself by those marks through onPrivateXServer and
 * windowManagerOfThisRun, and expectPassOnXvfb turns a run into GoogleTest skips, assertions and
 * expectations.
 */
#include "XvfbChild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace testsupport {
namespace {
// Set in the child's environment; onPrivateXServer looks only at whether it is there, never at its
// value.
const char* const kChildMark = "OVX_CHILD_ON_XVFB";
// Names the window manager the child runs under.
const char* const kManagerMark = "OVX_CHILD_WINDOW_MANAGER";

// The managers windowManagerOfThisRun matches a name against; None is left out and is what it
// answers when no name matches.
const WindowManager kManagers[] = {WindowManager::Openbox, WindowManager::Metacity, WindowManager::Mutter,
                                   WindowManager::Icewm};

// The window manager's program and the arguments that start it on a bare X server
// (no session manager), and whether it needs a session bus.
struct ManagerProgram {
    QString program;
    QStringList arguments;
    // Only mutter sets it; runOnXvfb then also needs dbus-daemon on the path.
    bool sessionBus = false;
};

// An empty program means the executable was not found on the path, or the manager is None;
// runOnXvfb treats the first as missing and the second as no manager at all.
ManagerProgram managerProgram(WindowManager manager)
{
    switch (manager) {
    case WindowManager::Openbox: return {QStandardPaths::findExecutable("openbox"), {"--sm-disable"}};
    case WindowManager::Metacity: return {QStandardPaths::findExecutable("metacity"), {"--sm-disable"}};
    case WindowManager::Mutter:
        return {QStandardPaths::findExecutable("mutter"), {"--x11", "--replace", "--sm-disable"}, true};
    case WindowManager::Icewm: return {QStandardPaths::findExecutable("icewm"), {}};
    case WindowManager::None: break;
    }
    return {};
}

// Starts a session bus of the run's own (GNOME's window manager will not run
// without one) and gives its address; empty when it did not start.
QString startSessionBus(QProcess& bus)
{
    // --print-address=1 has the daemon write its address, ended by a newline, on standard output,
    // and --nofork keeps it as this QProcess's own process, so stop() can end it.
    bus.start(QStandardPaths::findExecutable("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!bus.waitForStarted())
        return {};
    QByteArray address;
    QElapsedTimer guard;
    guard.start();
    // Reads until a whole line has come, the daemon has ended, or 30 seconds have passed; an
    // address without its closing newline counts as none.
    while (!address.contains('\n') && !guard.hasExpired(30000) && bus.state() == QProcess::Running) {
        bus.waitForReadyRead(100);
        address += bus.readAllStandardOutput();
    }
    return address.contains('\n') ? QString::fromLatin1(address.trimmed()) : QString();
}

// Asks the process to end and kills it when it has not ended within five seconds; a process that
// never started is left as it is.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// A window manager has taken the screen once it names its check window on the
// root window (a guard of a minute: on a loaded machine one may take long to start).
bool waitForWindowManager(const QString& display)
{
    // DISPLAY is set for each xprop alone, so this process keeps its own display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    QElapsedTimer guard;
    guard.start();
    while (!guard.hasExpired(60000)) {
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        // xprop prints "window id" only once the property is set; a failed or slow xprop counts as
        // not yet and is tried again after 100 ms.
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

const char* windowManagerName(WindowManager manager)
{
    switch (manager) {
    case WindowManager::Openbox: return "openbox";
    case WindowManager::Metacity: return "metacity";
    case WindowManager::Mutter: return "mutter";
    case WindowManager::Icewm: return "icewm";
    case WindowManager::None: break;
    }
    return "none";
}

WindowManager windowManagerOfThisRun()
{
    // An absent or unknown name, as in the parent process, gives None.
    const QByteArray name = qgetenv(kManagerMark);
    for (WindowManager m : kManagers)
        if (name == windowManagerName(m))
            return m;
    return WindowManager::None;
}

XvfbChildRun runOnXvfb(const QString& gtestFilter, const QString& screen, WindowManager manager)
{
    XvfbChildRun run;
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const ManagerProgram wmProgram = managerProgram(manager);
    // A missing program makes the caller skip rather than fail: Xvfb always, the manager's program
    // unless None was asked for, and dbus-daemon when the manager needs a bus.
    if (xvfb.isEmpty() || (manager != WindowManager::None && wmProgram.program.isEmpty())
        || (wmProgram.sessionBus && QStandardPaths::findExecutable("dbus-daemon").isEmpty())) {
        run.xvfbMissing = true;
        return run;
    }

    QProcess server;
    // -displayfd 1 has Xvfb pick a free display itself and write its number on standard output;
    // -nolisten tcp keeps the server to local connections.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!server.waitForStarted())
        return run;
    QByteArray display;
    // Up to 300 waits of 100 ms, about 30 seconds, for the number's closing newline.
    for (int i = 0; i < 300 && !display.contains('\n'); ++i) {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
    }
    run.serverStarted = display.contains('\n');

    // A written "99\n", for example, gives ":99".
    const QString displayName = ":" + QString::fromLatin1(display.trimmed());
    QProcess wm, bus;
    // With no manager asked for, managerStarted keeps its default of true, so the child still
    // runs.
    if (run.serverStarted && manager != WindowManager::None) {
        QProcessEnvironment wmEnv = QProcessEnvironment::systemEnvironment();
        wmEnv.insert("DISPLAY", displayName);
        bool busReady = true;
        if (wmProgram.sessionBus) {
            const QString address = startSessionBus(bus);
            busReady = !address.isEmpty();
            if (!busReady)
                run.output += "the session bus did not start: " + bus.readAllStandardError() + "\n";
            wmEnv.insert("DBUS_SESSION_BUS_ADDRESS", address);
        }
        wm.setProcessEnvironment(wmEnv);
        wm.setProcessChannelMode(QProcess::MergedChannels);
        // Started again once when it has not taken the screen by the guard: on a
        // machine loaded far beyond its cores a start may hang.
        run.managerStarted = false;
        // A bus that did not start skips both attempts and leaves managerStarted false.
        for (int attempt = 1; attempt <= 2 && busReady; ++attempt) {
            wm.start(wmProgram.program, wmProgram.arguments);
            // A started process is not enough: the manager must also have named its check window
            // on the root within the minute.
            run.managerStarted = wm.waitForStarted() && waitForWindowManager(displayName);
            if (run.managerStarted)
                break;
            // Each attempt's merged output is kept, so the failure message shows why the manager
            // did not take the screen.
            run.output += "start " + QByteArray::number(attempt) + ": "
                          + (wm.state() == QProcess::NotRunning ? "it ended, printing: " : "it runs, printing: ")
                          + wm.readAll() + "\n";
            // Killed before a second start, so two managers never contend for the same screen.
            wm.kill();
            wm.waitForFinished(5000);
        }
    }

    if (run.serverStarted && run.managerStarted) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The marks let the child find out that it runs on the private server and under which
        // manager; xcb makes Qt in the child use the X server that DISPLAY names.
        env.insert(kChildMark, "1");
        env.insert(kManagerMark, windowManagerName(manager));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", displayName);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same executable, limited by the filter to the tests meant for the X
        // server.
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + gtestFilter});
        // Two minutes for the whole child run; a child that ran over or crashed is killed and
        // keeps exitCode -1.
        run.ended = child.waitForFinished(120000);
        run.output = child.readAll();
        if (run.ended && child.exitStatus() == QProcess::NormalExit)
            run.exitCode = child.exitCode();
        else
            child.kill();
    }
    // Stopped in the reverse order of their start; stop() leaves alone any that never ran.
    stop(wm);
    stop(bus);
    server.terminate();
    server.waitForFinished(5000);
    return run;
}

void keepPicture(const QPixmap& picture, const char* name)
{
    // Without the variable nothing is saved; a save that fails is an expectation failure naming
    // the picture.
    const QByteArray dir = qgetenv("OVX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(dir) + "/" + name + ".png")) << name;
    }
}

void expectPassOnXvfb(const QString& gtestFilter, int testCount, const QString& screen, WindowManager manager)
{
    // In the child the calling test is itself among those the filter picks, so it steps aside
    // instead of starting a child of its own.
    if (onPrivateXServer())
        GTEST_SKIP() << "already on the X server";
    const XvfbChildRun run = runOnXvfb(gtestFilter, screen, manager);
    if (run.xvfbMissing)
        GTEST_SKIP() << "Xvfb or the window manager is not installed";
    ASSERT_TRUE(run.serverStarted) << "Xvfb gave no display number";
    ASSERT_TRUE(run.managerStarted) << "the window manager did not take the screen; " << run.output.toStdString();
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // GoogleTest's summary line, such as "[  PASSED  ] 3 tests." or "[  PASSED  ] 1 test.";
    // checking the count catches a filter that matched fewer tests, which would still exit 0.
    const QByteArray passed = "[  PASSED  ] " + QByteArray::number(testCount) + (testCount == 1 ? " test." : " tests.");
    EXPECT_TRUE(run.output.contains(passed)) << run.output.toStdString();
}

} // namespace testsupport
