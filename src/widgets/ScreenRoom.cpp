#include "widgets/ScreenRoom.h"

#include <QGuiApplication>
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
    const QRect frame = window.frameGeometry();
    const QPoint at = insideRoom(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (at != frame.topLeft())
        window.move(at);
}

} // namespace plat
