#pragma once
// Saving and restoring a window's placement in the settings file. Left and Top
// are the window's frame origin, Width and Height its client size; the section
// is named after the window (its objectName).
class QWidget;

// Notes the form's showings; a window whose placement is saved calls this once,
// when it is constructed.
void TrackFormShowing(QWidget* form);

// Whether a form tracked with TrackFormShowing has been shown in this run.
bool ShownInThisRun(const QWidget* form);

// For a window without a placement of its own: its first showing puts it centred
// over its owner and whole on the screen, title bar included; at each showing
// after its first, it comes back where it stood when it was hidden (a window
// manager, or the centring of a dialog over its owner, would put it elsewhere:
// some a title bar lower than it was).
void KeepPlaceOfThisRun(QWidget* form);

// Puts the form over the main window's map (shown), in its top-right corner, whole
// on the screen: clear of the tool windows that open at the map's top-left corner
// and of the keypad and keyboard over its bottom.
void PlaceAtTheMapsTopRight(QWidget* form);

// Writes the form's window state (0 normal, 1 minimized, 2 maximized), Left, Top,
// Width and Height into the settings section named after the form. Only a form
// shown in this run has a placement of its own: for any other form the section
// keeps what it holds (or stays absent).
void SaveFormPlacement(QWidget* form);

// Restores a placement: a stored maximized state maximizes the form and nothing
// else is read; otherwise Left and Top, with withSize also Width and Height
// (default: the current size). Left or Top below 0, or not less than the primary
// screen's width or height, becomes 0. A window with no stored place (and not the
// main window) opens over the main window's map, below its menus and tool bars,
// whole on the screen; tracked and shown before in this run, it comes back where
// it was.
void LoadFormPlacement(QWidget* form, bool withSize);
