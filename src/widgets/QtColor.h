#pragma once
// Colours of the program (platform/Color.h) as Qt colours.
#include "platform/Color.h"

#include <QColor>
#include <vector>

namespace plat {

// The QColor of a colour; a system colour takes the application palette's matching role,
// clNone is fully transparent.
QColor toQColor(TColor c);
// The colour of a QColor (its alpha is dropped).
TColor toTColor(const QColor& c);
// Black or white, whichever stands out more on the background (the larger contrast
// ratio): a control that sets its own background sets its text with it, so that no
// visual style leaves light on light.
QColor textColorOn(const QColor& background);
// The contrast ratio of two colours by their relative luminances (WCAG 2): from 1, the
// same luminance, to 21, black on white.
double contrastRatio(const QColor& a, const QColor& b);
// The colour text of this colour is written in on a background: its own colour while
// that reads there (a contrast of at least 4.5), else black or white, whichever stands
// out more.
QColor readableTextOn(const QColor& text, const QColor& background);
// The text's own colour where it reads on the background, else the shade of it
// nearest to it that reads there (blended toward black or white, whichever stands
// out more): a coloured status stays recognisably its colour in every style.
QColor readableShadeOn(const QColor& text, const QColor& background);
// The same on every background given (a face painted in several shades): the nearest
// shade that reads on each of them.
QColor readableShadeOn(const QColor& text, const std::vector<QColor>& backgrounds);
// The colour of a text that is shown but not in use (a disabled control): as far from
// the text's own colour toward the background it reads worst on as still reads on
// every background given (4.5:1). The text itself when it does not read there.
QColor mutedTextOn(const QColor& text, const std::vector<QColor>& backgrounds);
// The colour a share (0 to 1) of the way from one colour to another.
QColor blend(const QColor& from, const QColor& to, double share);

} // namespace plat
