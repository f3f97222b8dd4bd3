#pragma once
// Keeping windows whole on the screen, and centred on another.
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

// Puts the window's frame centred on the other window's frame, at the same place at
// every showing, and whole on the other's screen (nearest the centred place). A
// window that the window manager has not framed yet is taken to get the title bar
// and the side borders the other window has, as the program's windows get alike
// frames.
void centreOn(QWidget& window, const QWidget& other);

} // namespace plat
