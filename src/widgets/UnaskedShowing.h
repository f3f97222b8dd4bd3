#pragma once
// Windows that the program brings up by itself (a lost link, for example) while
// the operator may be typing into another window.
class QWidget;

namespace plat {

// Shows the window without making it the active one, so the keys go on to the
// window in use; a later showing that the operator asks for activates it as usual.
void showWithoutActivating(QWidget& window);

} // namespace plat
