#pragma once
// What the program asks of an X11 window manager beyond what Qt asks for it. On
// other window systems (and on Qt's offscreen platform) there is no such window
// manager: nothing is asked.
#include <memory>

class QWindow;

namespace plat::x11 {

// The root window of the X server, as a window of the program's own: a dialog
// transient for the root window is one of the program's whole window group. None
// on other window systems.
std::unique_ptr<QWindow> rootWindow();

// Asks the window manager to keep the window, which it has on the screen, above
// the others.
void askToStayAbove(const QWindow& window);

} // namespace plat::x11
