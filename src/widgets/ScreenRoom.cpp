#include "widgets/ScreenRoom.h"

#include "widgets/WindowFrame.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace plat {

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
    const QRect frame = frameGeometry(window);
    const QPoint at = insideRoom(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (at != frame.topLeft())
        moveFrameTo(window, at);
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
    frame.moveCenter(frameGeometry(other).center());
    // Whole on the other's screen, so that its title bar can be reached and dragged.
    const QScreen* screen = other.screen() ? other.screen() : QGuiApplication::primaryScreen();
    moveFrameTo(window,
                screen ? insideRoom(frame.topLeft(), frame.size(), screen->availableGeometry()) : frame.topLeft(),
                margins);
}

} // namespace plat
