#pragma once
// Keeping windows whole on the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace plat {

// The nearest place to `at` where a frame of this size lies whole in the room.
QPoint insideRoom(QPoint at, QSize frame, const QRect& room);

// Moves a window the least distance that puts its frame whole on its screen's free
// area (the window's own place when it already lies there).
void keepWholeOnScreen(QWidget& window);

} // namespace plat
