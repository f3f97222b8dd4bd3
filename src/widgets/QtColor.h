#pragma once
// Colours of the program (platform/Color.h) as Qt colours.
#include "platform/Color.h"

#include <QColor>

namespace plat {

// The QColor of a colour; a system colour takes the application palette's matching role,
// clNone is fully transparent.
QColor toQColor(TColor c);
// The colour of a QColor (its alpha is dropped).
TColor toTColor(const QColor& c);
// Black or white, whichever reads on the background: a control that sets its own
// background sets its text with it, so that no visual style leaves light on light.
QColor textColorOn(const QColor& background);

} // namespace plat
