#pragma once
// Window tests that need a real X server (its fonts, its screen) run again in a
// child process of the same test program on a private Xvfb.
#include <QByteArray>
#include <QString>

class QPixmap;

namespace testsupport {

struct XvfbChildRun {
    bool xvfbMissing = false; // no Xvfb (or no window manager asked for) on this machine: the caller skips
    bool serverStarted = false; // Xvfb started and told its display number
    bool managerStarted = true; // the window manager asked for took the screen
    bool ended = false;       // the child ended within two minutes
    int exitCode = -1;        // -1 when the child crashed or did not end
    QByteArray output;        // everything the child printed (what the window manager printed when it did not start)
};

// True in the child process that runOnXvfb() started.
bool onPrivateXServer();

// With or without a window manager on the private X server. Focus, stacking and
// minimized windows are the window manager's: tests of them run under openbox, and
// those of where windows are placed also under metacity, which places windows by
// the same rules as GNOME's window manager, and without a window manager. GNOME's
// window manager itself (mutter, on a session bus of its own) and icewm, with its
// task bar along the screen's bottom, stand for the desktops where they differ.
enum class WindowManager { None, Openbox, Metacity, Mutter, Icewm };

// The window manager this process runs under when runOnXvfb() started it (None
// outside such a child).
WindowManager windowManagerOfThisRun();
// "none", "openbox", "metacity", "mutter" or "icewm".
const char* windowManagerName(WindowManager manager);

// Starts a private Xvfb with the screen ("WxHxD"), and the window manager when
// asked, and runs this test program on it with the GoogleTest filter, then stops
// the server.
XvfbChildRun runOnXvfb(const QString& gtestFilter, const QString& screen = "1024x768x24",
                       WindowManager manager = WindowManager::None);

// Runs the filter's tests (testCount of them) on a private Xvfb and expects every
// one to pass. The calling test is skipped in the child itself and where Xvfb (or
// the window manager asked for) is not installed.
void expectPassOnXvfb(const QString& gtestFilter, int testCount, const QString& screen = "1024x768x24",
                      WindowManager manager = WindowManager::None);

// Saves the picture as <name>.png in the folder OVX_SCREENSHOT_DIR names, for a
// person to look at; nothing when the variable is not set.
void keepPicture(const QPixmap& picture, const char* name);

} // namespace testsupport
