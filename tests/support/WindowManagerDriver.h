#pragma once
// Drives the program under a real window manager on the private X server, as the
// operator does: clicks and keys go through the X server (xdotool), so the window
// manager focuses, raises and minimizes windows as it would for a person; the
// window manager's own records of the windows are read back with xprop. While a
// tool runs, this process goes on handling its events.
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// Handles this process's events for the time: what the window manager does with
// the program's windows comes back as events.
void handleEventsFor(int ms);

// Runs xdotool with the arguments and handles this process's events until it
// ends and for settleMs after; true when it ran.
bool xdotool(const QStringList& arguments, int settleMs = 300);

// The widget's point on the screen: where the X server has the widget's window
// once it stands still (steadyPlace), not where Qt's record of the window's place
// has it. That record lags behind on a busy machine when the window manager's last
// word on the place did not differ from an earlier one.
QPoint screenPoint(const QWidget* widget, QPoint local);

// A left click at the screen point, through the X server.
bool clickAt(QPoint global);
// A left click in the widget at its point, once its window stands still, and at the
// point of the window where the X server has it at the click: a window manager
// that moves the window after it was read still takes the click with it.
// clickedAt, when given, gets the screen point clicked.
bool clickOn(const QWidget* widget, QPoint local, QPoint* clickedAt = nullptr);
// The same with a double click.
bool doubleClickOn(const QWidget* widget, QPoint local);
// Keys pressed and released one by one (X key names: "period", "B", "0").
bool pressKeys(const QStringList& keyNames);

// The X window of the widget's window as it is now: the window system may make a
// new one for a window (QWidget::winId() may still give the old one).
unsigned long windowId(const QWidget* widget);

// Where the window stands as the X server has it now. Qt's own records may lag
// behind: QWidget::frameGeometry() keeps the frame Qt read at the window's latest
// move or resize, which on a busy machine may be from before the window manager
// framed the window, or from its half-built frame.
struct ScreenPlace {
    bool viewable = false; // mapped, and so is every window that holds it
    QRect window;          // the client area, in screen coordinates
    QRect frame;           // the outermost window below the root that holds it (the window itself when none does)
};
ScreenPlace screenPlace(const QWidget* window);
// Where the window stands once it stands still: read until two readings a while
// apart agree and the window stands where the program's record has it (within a
// guard of ten seconds). A window manager may move a window long after it showed
// it: GNOME's first puts the main window where it likes, and on a loaded machine
// carries out the program's move to the window's own place only well after, so a
// place read at once may be gone by the time a click arrives there.
ScreenPlace steadyPlace(const QWidget* window);

// What xprop prints for the window's (or, with window 0, the root window's) property.
QByteArray xprop(unsigned long window, const char* property);

// The program's and other clients' windows, bottom first, as the window manager
// stacks them.
QList<unsigned long> stackingOrder();
// Whether the window stands above the other in the stacking order (both must be in it).
bool stackedAbove(const QList<unsigned long>& order, const QWidget* upper, const QWidget* lower);
// The window manager's record of the window: iconic (minimized) or not.
bool isIconic(const QWidget* window);
// The window's _NET_WM_STATE atoms as the window manager keeps them.
QByteArray netWmState(const QWidget* window);
// The window the window manager holds active.
unsigned long activeWindow();
// The window's own area on the screen as the X server has it (without the window
// manager's frame); empty when the window is not on the screen.
QRect areaOnScreen(const QWidget* window);
// The window's frame on the screen: its own area with the frame extents the window
// manager gives it (_NET_FRAME_EXTENTS; none for a window it does not frame).
QRect frameOnScreen(const QWidget* window);
// Whether the window stands over the other on the screen, as the X server stacks
// the windows the window manager has framed them in (the window manager's own
// record of its stacking order may differ).
bool shownAbove(const QWidget* upper, const QWidget* lower);

} // namespace testsupport
