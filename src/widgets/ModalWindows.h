#pragma once
// Modal boxes and dialogs above the tool windows. Several of the program's windows
// stay on top of the others (offsets, navigation settings, the message window);
// a modal box that does not stay on top as well comes up behind them, where the
// operator cannot reach it while it holds every other window.
class QDialog;
class QWidget;

namespace plat {

// Lets a box or dialog about to be shown modally stay above those windows. Each
// time it shows modally it is put whole on its screen, and for that run it belongs
// to the whole program: under an X11 window manager it is a dialog of the program's
// window group, which the window manager keeps above every window of the program
// whichever of them the operator clicks; elsewhere it is a dialog of the window in
// use. Once hidden again it belongs to its owner.
void keepAboveToolWindows(QWidget& box);

// Runs a dialog modally above the tool windows, as keepAboveToolWindows says, and
// returns its result. One that does not stay on top by itself no longer does once
// it is closed, for its showings that are not modal.
int execAboveToolWindows(QDialog& dialog);

} // namespace plat
