#pragma once
// What the program asks of an X11 window manager beyond what Qt asks for it. On
// other window systems (and on Qt's offscreen platform) there is no such window
// manager: nothing is asked.
#include <functional>
#include <memory>

class QWidget;
class QWindow;

namespace plat::x11 {

// The root window of the X server, as a window of the program's own: a dialog
// transient for the root window is one of the program's whole window group. None
// on other window systems.
std::unique_ptr<QWindow> rootWindow();

// Asks the window manager to keep the window, which it has on the screen, above
// the others.
void askToStayAbove(const QWindow& window);

// Calls `changed` after each change the window manager makes to the window's frame
// (the window put into another frame window, or other widths of its border,
// _NET_FRAME_EXTENTS), once Qt has taken note of the change; for as long as the
// window lives.
void watchFrame(QWidget& window, std::function<void()> changed);

} // namespace plat::x11
