#pragma once
// A window's border (frame and title bar) taken away and given back while the
// window stays on the screen.
class QWidget;

namespace plat {

// Takes the window's border away or gives it back. A shown window changes its
// border where it stands: the window manager keeps its state, place and size (a
// maximized window stays maximized, filling the screen without a border), where
// hiding the window and showing it again in its new frame would make the window
// manager forget them. A hidden window shows with the border at its next showing.
void setBorderless(QWidget& window, bool borderless);

// Makes the window the active one, now and, after a change of its border, again
// once the window manager has framed it anew: X takes the keyboard from a window
// that is taken out of its frame or put into another (GNOME's window manager does
// so as the border goes).
void activateAcrossBorderChange(QWidget& window);

} // namespace plat
