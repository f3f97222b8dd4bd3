/*
 * Converts the program's colours to and from QColor and picks text colours that reach a WCAG
 * contrast of 4.5. Contrast comes from relative luminance. readableShadeOn and mutedTextOn both
 * walk 64 blend steps, found with blend, checking each step against every background given.
 */
#include "widgets/QtColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The contrast text needs to read well (WCAG 2, level AA).
constexpr double kReadableContrast = 4.5;

// QGuiApplication::palette needs a GUI application; without one the default palette is used.
QPalette currentPalette()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette();
    return QPalette();
}

// Relative luminance: the sRGB channels made linear, weighted by their primaries.
double relativeLuminance(const QColor& color)
{
    const QColor c = color.toRgb();
    auto linear = [](double channel) {
        // A channel of 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214, so mid grey has a luminance
        // near 0.216.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor systemColor(TColor c)
{
    const QPalette pal = currentPalette();
    // Only the low byte picks the palette role; any index not listed falls back to Window.
    switch (c & 0xFF) {
    case 1: // desktop background
    case 4: // menu
    case 12: // application work space
        return pal.color(QPalette::Window);
    case 2: // active caption
    case 13: return pal.color(QPalette::Highlight);
    case 3: // inactive caption
    case 16: return pal.color(QPalette::Mid);
    case 5: return pal.color(QPalette::Base);
    case 6: // window frame
    case 21: return pal.color(QPalette::Shadow);
    case 7: return pal.color(QPalette::WindowText);
    case 8: return pal.color(QPalette::Text);
    case 9: // caption text
    case 14: return pal.color(QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
    case 0: // scroll bar
    case 15: return pal.color(QPalette::Button);
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return pal.color(QPalette::Light);
    case 22: return pal.color(QPalette::Midlight);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(TColor c)
{
    if (isSystemColor(c))
        return systemColor(c);
    if (c == clNone)
        return QColor(0, 0, 0, 0);
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QColor textColorOn(const QColor& background)
{
    const QColor black(Qt::black), white(Qt::white);
    // A tie goes to black. For grey (128,128,128), black gives about 5.3 and white about 4.0, so
    // black is chosen.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 added to both luminances caps the ratio: white on black gives 1.05 / 0.05 = 21, and
    // the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& text, const QColor& background)
{
    // A ratio of exactly 4.5 keeps the text's own colour.
    if (contrastRatio(text, background) >= kReadableContrast)
        return text;
    return textColorOn(background);
}

QColor readableShadeOn(const QColor& text, const QColor& background)
{
    return readableShadeOn(text, std::vector<QColor>{background});
}

QColor readableShadeOn(const QColor& text, const std::vector<QColor>& backgrounds)
{
    auto weakest = [&](const QColor& c) {
        // 21 is the largest possible ratio, so the minimum over the backgrounds is never lower
        // than the true weakest contrast.
        double ratio = 21;
        for (const QColor& b : backgrounds)
            ratio = std::min(ratio, contrastRatio(c, b));
        return ratio;
    };
    if (backgrounds.empty() || weakest(text) >= kReadableContrast)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    // The pole with the better worst case is taken, black on a tie.
    const QColor toward = weakest(black) >= weakest(white) ? black : white;
    const int steps = 64;
    // Shares rise 1/64 at a time, so the first blend that reads is the one nearest the text's own
    // colour.
    for (int i = 1; i < steps; ++i) {
        const QColor shade = blend(text, toward, double(i) / steps);
        if (weakest(shade) >= kReadableContrast)
            return shade;
    }
    // When no blend up to 63/64 reads, the pole itself is returned, even if it does not reach 4.5
    // on every background.
    return toward;
}

QColor mutedTextOn(const QColor& text, const std::vector<QColor>& backgrounds)
{
    if (backgrounds.empty())
        return text;
    // The background the text contrasts least with, the one it reads worst on.
    const QColor toward = *std::min_element(backgrounds.begin(), backgrounds.end(),
                                            [&](const QColor& a, const QColor& b) {
                                                return contrastRatio(text, a) < contrastRatio(text, b);
                                            });
    auto reads = [&](const QColor& c) {
        return std::all_of(backgrounds.begin(), backgrounds.end(),
                           [&](const QColor& b) { return contrastRatio(c, b) >= kReadableContrast; });
    };
    // Each step takes the text a little further toward the background, so its contrast
    // falls step by step: the last step that still reads is kept.
    const int steps = 64;
    QColor muted = text;
    // The loop stops at the first blend that fails on any background and keeps the one before it;
    // if the first step already fails, the text comes back unchanged.
    for (int i = 1; i < steps; ++i) {
        const QColor next = blend(text, toward, double(i) / steps);
        if (!reads(next))
            break;
        muted = next;
    }
    return muted;
}

QColor blend(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    // std::lround rounds halves away from zero: 0 toward 255 at share 0.5 gives 127.5, which
    // becomes 128.
    auto channel = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    // Alpha is not blended; the result is always opaque.
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

TColor toTColor(const QColor& c)
{
    // toRgb converts HSV or other specs before the channels are read.
    const QColor rgbColor = c.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

} // namespace plat
