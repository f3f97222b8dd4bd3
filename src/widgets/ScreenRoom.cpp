#include "widgets/ScreenRoom.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace plat {
namespace {

// The window manager's frame around the window's client area (none before it is
// framed), as the window system has it now. QWidget::frameGeometry() keeps the
// frame Qt read at the window's latest move or resize: on a busy machine that may
// be the window manager's frame before it was sized (1x1) or no frame yet, and it
// stays so while the window does not move.
QMargins frameMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

QPoint insideRoom(QPoint at, QSize frame, const QRect& room)
{
    return {std::max(room.left(), std::min(at.x(), room.right() + 1 - frame.width())),
            std::max(room.top(), std::min(at.y(), room.bottom() + 1 - frame.height()))};
}

void keepWholeOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window.frameGeometry();
    const QPoint at = insideRoom(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (at != frame.topLeft())
        window.move(at);
}

void centreOn(QWidget& window, const QWidget& other)
{
    QMargins margins = frameMargins(window);
    if (margins.isNull()) {
        // The other's title bar and side borders; its bottom edge may carry a grip
        // for resizing, which a window of a fixed size does not get.
        const QMargins others = frameMargins(other);
        margins = QMargins(others.left(), others.top(), others.right(), others.right());
    }
    QRect frame(QPoint(), window.size().grownBy(margins));
    frame.moveCenter(other.geometry().marginsAdded(frameMargins(other)).center());
    window.move(frame.topLeft());
    // The place is the frame's also for a window shown before, whose frame the
    // window system may have forgotten while it was hidden.
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(frame.topLeft());
}

} // namespace plat
