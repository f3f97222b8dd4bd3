#pragma once
// Modal boxes and dialogs above the tool windows. Several of the program's windows
// stay on top of the others (offsets, navigation settings, the message window);
// a modal box that does not stay on top as well comes up behind them, where the
// operator cannot reach it while it holds every other window.
class QDialog;
class QWidget;

namespace plat {

// Lets a box or dialog about to be shown modally stay above those windows, and
// puts it whole on its screen whenever it shows modally.
void keepAboveToolWindows(QWidget& box);

// Runs a dialog modally above the tool windows, as a dialog of the window in use,
// and returns its result. Once it is closed the dialog belongs to its owner again,
// and one that does not stay on top by itself no longer does, for its showings
// that are not modal.
int execAboveToolWindows(QDialog& dialog);

} // namespace plat
