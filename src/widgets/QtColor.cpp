#include "widgets/QtColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {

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
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor systemColor(TColor c)
{
    const QPalette pal = currentPalette();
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
    // Relative luminance of the background, in the weights of the sRGB primaries.
    const QColor c = background.toRgb();
    const double luminance = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    return luminance < 0.45 ? QColor(Qt::white) : QColor(Qt::black);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& text, const QColor& background)
{
    if (contrastRatio(text, background) >= 4.5)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

TColor toTColor(const QColor& c)
{
    const QColor rgbColor = c.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

} // namespace plat
