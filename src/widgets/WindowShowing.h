#pragma once
// Showing a window: one the operator asks for with a command, or one the program
// brings up by itself (a lost link, for example) while the operator may be typing
// into another window.
class QWidget;

namespace plat {

// Shows the window the operator asked for: back from minimized when it was, in
// front of the others and active, so that the command always shows it.
void showAsked(QWidget& window);

// Shows the window without making it the active one, so the keys go on to the
// window in use; a later showing that the operator asks for activates it as usual.
void showWithoutActivating(QWidget& window);

} // namespace plat
