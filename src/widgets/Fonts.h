#pragma once
// Fonts are sized in points as the program's windows state them and painted at 96 dots per
// inch on every screen, so a back-buffer image and a widget agree whatever the device says.
// The Windows faces the program names are replaced by installed Liberation and DejaVu faces.
#include <QString>

class QFont;

namespace plat {

// Pixel height of a font size in points at 96 dpi, rounded (8 pt -> 11 px, 10 pt -> 13 px).
int pointsToPixels(double points);

// The installed family that stands in for a face name ("Arial" -> "Liberation Sans",
// "Tahoma" -> "DejaVu Sans" …); other names are returned unchanged.
QString fontFamilyFor(const QString& faceName);

// A font of that face and size in points (pixel size set at 96 dpi).
QFont makeFont(const QString& faceName, double points, bool bold = false, bool italic = false);

// Sets the size of a font in points at 96 dpi (as a pixel size).
void setFontPoints(QFont& font, double points);

// Registers the stand-ins with Qt's font substitution table, so widgets whose font names a
// Windows face find its stand-in. Called once at start-up; harmless to call again.
void installFontSubstitutes();

} // namespace plat
