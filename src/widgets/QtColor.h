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
// The contrast ratio of two colours by their relative luminances (WCAG 2): from 1, the
// same luminance, to 21, black on white.
double contrastRatio(const QColor& a, const QColor& b);
// The colour text of this colour is written in on a background: its own colour while
// that reads there (a contrast of at least 4.5), else black or white, whichever stands
// out more.
QColor readableTextOn(const QColor& text, const QColor& background);

} // namespace plat
