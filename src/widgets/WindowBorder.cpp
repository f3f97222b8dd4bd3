#include "widgets/WindowBorder.h"

#include "widgets/X11Windows.h"

#include <QWidget>
#include <QWindow>

namespace plat {
namespace {

// Set on a window once its frame is watched.
const char* const kFrameWatched = "ovxFrameWatched";
// Set on a window from a change of its border until the window manager has framed
// it anew.
const char* const kBorderChanging = "ovxBorderChanging";

// After the window manager has framed the window anew.
void frameChanged(QWidget& window)
{
    // A window manager may leave a new frame over every other window on the screen,
    // those that stay on top included; raised, the window is stacked again among
    // the windows of its kind.
    if (window.property(kBorderChanging).toBool()) {
        window.setProperty(kBorderChanging, false);
        window.raise();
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
    // QWidget::setWindowFlags would hide the window (the window system withdraws
    // it, and the window manager drops what it kept of it) and leave it hidden.
    window.overrideWindowFlags(flags);
    handle->setFlags(flags);
}

} // namespace plat
