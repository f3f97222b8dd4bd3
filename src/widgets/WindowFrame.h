#pragma once
// The frame a window manager puts around a top-level window, and where the window
// stands, as they are on the screen. Qt's own view of a widget's frame (QWidget::pos,
// frameGeometry) is taken when the window moves or changes size; a window manager
// that sets the frame's extents only after it has shown the window again (as
// GNOME's does at every showing), or one that puts a window where it asked to be
// without saying so, leaves that view wrong until the next move, and a place saved
// from it lies a title bar off the window. On X11 these read what the window
// manager says of the frame (its extents, while the window is on the screen, else
// the ones it gave last) and where the X server has the window; elsewhere they take
// Qt's view.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace plat {

// The frame's width on each side of the client area; none for a window that no
// window manager has framed yet (or without a window manager).
QMargins frameMargins(const QWidget& window);

// The window's frame on the screen: its client area grown by the frame. A window
// being hidden that the window manager has let go of already stands where Qt had
// it at the hiding: on the way, a window manager may put it anywhere.
QRect frameGeometry(const QWidget& window);

// The top-left corner of the window's frame.
QPoint framePosition(const QWidget& window);

// From now on reads where the window stands each time it comes on the screen and
// moves there, so that once hidden and let go by the window manager it is taken to
// stand where it was last seen on the screen: Qt's record of the place may be off
// by a title bar (icewm leaves it so after some showings). Only on X11.
void followPlace(QWidget& window);

// Puts the window's frame with its top-left corner at the point, whatever Qt takes
// the frame to be. A window that has never been framed is taken to get the assumed
// frame until the window manager has framed it at its showing. The window has a
// place of the program's then, which a dialog's showing keeps.
void moveFrameTo(QWidget& window, QPoint topLeft, const QMargins& assumedFrame = {});

// Runs the action once, when the window being shown is on the screen with the
// frame the window manager gave it (where no window manager frames windows, once
// it is on the screen); a hiding before drops it. Only on X11, where the frame
// comes after the showing.
void whenFramed(QWidget& window, std::function<void()> action);

} // namespace plat
