#pragma once
// A control's text in a colour of its own, kept readable: the text shows that colour
// where it reads on the control's background (4.5:1; on a push button, on each shade of
// the face the style paints), else the nearest shade of it that reads there
// (readableShadeOn), and the choice is made again whenever the
// control's palette changes, as when a visual style is applied.
#include "platform/Color.h"

class QWidget;

namespace plat {

void setOwnTextColor(QWidget* control, TColor own);
// The colour last given to setOwnTextColor; clNone before the first.
TColor ownTextColor(const QWidget* control);

} // namespace plat
