#pragma once
// What the program asks of an X11 window manager beyond what Qt asks for it. On
// other window systems (and on Qt's offscreen platform) there is no such window
// manager: nothing is asked.
#include <QMargins>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class QWindow;

namespace plat::x11 {

// The root window of the X server, as a window of the program's own: a dialog
// transient for the root window is one of the program's whole window group. None
// on other window systems.
std::unique_ptr<QWindow> rootWindow();

// Whether the program's windows are on an X server.
bool onX11();

// Whether a window manager runs on the X server (one that says so on the root
// window, as every current one does).
bool windowManagerRuns();

// The frame the window manager has put around the window, as it says on the window
// (_NET_FRAME_EXTENTS); none while it says nothing (a window it does not frame, or
// frames no longer) and on other window systems.
std::optional<QMargins> frameExtents(const QWindow& window);

// Where the window's client area stands on the screen as the X server has it; none
// on other window systems. A window manager that frames a window at the place it
// asked for need not tell the program where the client area went.
std::optional<QPoint> clientOrigin(const QWindow& window);

// Asks for the window's client area at the point of the screen, whatever Qt takes
// its place to be (Qt asks for nothing when the place equals its own record).
void moveClientTo(const QWindow& window, QPoint topLeft);

// Whether a window manager holds the window in a frame of its own (the window's
// parent is not the root window); false on other window systems.
bool isReparented(const QWindow& window);

// Asks the window manager to keep the window, which it has on the screen, above
// the others.
void askToStayAbove(const QWindow& window);

// Calls `changed` after each change the window manager makes to the window's frame
// (the window put into another frame window, or other widths of its border,
// _NET_FRAME_EXTENTS), once Qt has taken note of the change; for as long as the
// window lives.
void watchFrame(QWidget& window, std::function<void()> changed);

} // namespace plat::x11
