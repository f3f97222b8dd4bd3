#include "widgets/WindowBorder.h"

#include "widgets/WindowFrame.h"
#include "widgets/X11Windows.h"

#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace plat {
namespace {

// Set on a window once its frame is watched.
const char* const kFrameWatched = "ovxFrameWatched";
// Set on a window from a change of its border until the window manager has framed
// it anew.
const char* const kBorderChanging = "ovxBorderChanging";
// Set on a window made active across a change of its border, until the window
// manager has framed it anew.
const char* const kActivateWhenFramed = "ovxActivateWhenFramed";
// Where a window in its normal state had its frame, and the size of its client
// area, when its border went away.
const char* const kPlaceWithBorder = "ovxPlaceWithBorder";

bool inNormalState(const QWidget& window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// After the window manager has framed the window anew.
void frameChanged(QWidget& window)
{
    // With its border back, a window in its normal state stands where it stood
    // before it lost it, at the size it had. Without a border the window manager
    // may have put the client area where the frame's corner was (GNOME's did on a
    // busy machine), or given it the whole of the frame's place (GNOME's does), and
    // framing it anew there would move the window up, or grow it, by its title bar.
    const QVariant place = window.property(kPlaceWithBorder);
    if (place.isValid() && !window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        window.setProperty(kPlaceWithBorder, QVariant());
        const QRect was = place.toRect();
        const bool resized = inNormalState(window) && window.size() != was.size();
        // Qt asks for the size at the place it has on record, which may be the
        // frame's corner: the place is asked for again after it.
        if (resized)
            window.resize(was.size());
        if (inNormalState(window) && (resized || framePosition(window) != was.topLeft()))
            moveFrameTo(window, was.topLeft(), frameMargins(window));
    }
    // A window manager may leave a new frame over every other window on the screen,
    // those that stay on top included; raised, the window is stacked again among
    // the windows of its kind.
    if (window.property(kBorderChanging).toBool()) {
        window.setProperty(kBorderChanging, false);
        window.raise();
        if (window.property(kActivateWhenFramed).toBool()) {
            window.setProperty(kActivateWhenFramed, false);
            window.activateWindow();
        }
    }
}

} // namespace

void setBorderless(QWidget& window, bool borderless)
{
    const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::FramelessWindowHint, borderless);
    if (flags == window.windowFlags())
        return;
    QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !handle) {
        window.setWindowFlags(flags);
        return;
    }
    if (!window.property(kFrameWatched).toBool()) {
        window.setProperty(kFrameWatched, true);
        x11::watchFrame(window, [&window] { frameChanged(window); });
    }
    window.setProperty(kBorderChanging, true);
    if (borderless)
        window.setProperty(kPlaceWithBorder,
                           inNormalState(window) ? QVariant(QRect(framePosition(window), window.size())) : QVariant());
    // QWidget::setWindowFlags would hide the window (the window system withdraws
    // it, and the window manager drops what it kept of it) and leave it hidden.
    window.overrideWindowFlags(flags);
    handle->setFlags(flags);
}

void activateAcrossBorderChange(QWidget& window)
{
    window.activateWindow();
    window.setProperty(kActivateWhenFramed, window.property(kBorderChanging).toBool());
}

} // namespace plat
