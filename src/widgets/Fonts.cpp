/*
 * Maps Windows face names to installed Liberation and DejaVu families and sizes fonts in pixels at
 * 96 dpi. fontFamilyFor looks up one face in kSubstitutes, and installFontSubstitutes registers
 * the same table with Qt's global substitutions. makeFont combines the lookup, the pixel size and
 * the weight.
 */
#include "widgets/Fonts.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {

struct Substitute {
    const char* face;
    const char* family;
};

// Liberation Sans and Mono keep the metrics of the faces they replace; the others have no
// metric twin and take the nearest DejaVu face.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Black", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

int pointsToPixels(double points)
{
    // 8 pt is 8 × 96 / 72 = 10.67, giving 11 px; 10 pt is 13.33, giving 13 px.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QString fontFamilyFor(const QString& faceName)
{
    // Matches trimmed and case-insensitive; a name without a match comes back as passed,
    // untrimmed.
    const QString trimmed = faceName.trimmed();
    for (const Substitute& s : kSubstitutes)
        if (trimmed.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    return faceName;
}

void setFontPoints(QFont& font, double points)
{
    // Sizes that round to 0 or below, such as 0 pt, become 1 px, since a pixel size must be
    // positive.
    font.setPixelSize(std::max(1, pointsToPixels(points)));
}

QFont makeFont(const QString& faceName, double points, bool bold, bool italic)
{
    QFont font(fontFamilyFor(faceName));
    setFontPoints(font, points);
    // Arial Black maps to plain Liberation Sans, so its heaviness comes from weight Black, and
    // `bold` is then ignored.
    const bool black = faceName.trimmed().compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0;
    if (black)
        font.setWeight(QFont::Black);
    else
        font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void installFontSubstitutes()
{
    for (const Substitute& s : kSubstitutes)
        QFont::insertSubstitution(QLatin1String(s.face), QLatin1String(s.family));
}

} // namespace plat
