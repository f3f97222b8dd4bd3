#pragma once
// A window that stays on top and that the program hides and shows again in quick
// succession (a timer may show it again right after a hiding). A window manager
// still busy with the hiding when the showing comes forgets that the window stays
// on top, and the window goes under the others. After each showing, once the
// window manager has put the window on the screen, the window asks it again to
// keep it on top.
class QWidget;

namespace plat {

void keepOnTopAfterEachShowing(QWidget& window);

} // namespace plat
