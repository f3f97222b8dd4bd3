#include "platform/Color.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace plat {

namespace {

QPalette currentPalette()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette();
    return QPalette();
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

TColor toTColor(const QColor& c)
{
    const QColor rgbColor = c.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

const std::vector<NamedColor>& namedColors()
{
    static const std::vector<NamedColor> list = {
        {"clBlack", clBlack},     {"clMaroon", clMaroon},         {"clGreen", clGreen},
        {"clOlive", clOlive},     {"clNavy", clNavy},             {"clPurple", clPurple},
        {"clTeal", clTeal},       {"clGray", clGray},             {"clSilver", clSilver},
        {"clRed", clRed},         {"clLime", clLime},             {"clYellow", clYellow},
        {"clBlue", clBlue},       {"clFuchsia", clFuchsia},       {"clAqua", clAqua},
        {"clWhite", clWhite},     {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue},
        {"clCream", clCream},     {"clMedGray", clMedGray},
    };
    return list;
}

std::string colorToString(TColor c)
{
    for (const NamedColor& n : namedColors())
        if (n.value == c)
            return n.name;
    return std::to_string(c);
}

bool stringToColor(const std::string& text, TColor& out)
{
    for (const NamedColor& n : namedColors()) {
        if (strcasecmp(n.name, text.c_str()) == 0) {
            out = n.value;
            return true;
        }
    }
    if (text.empty())
        return false;
    const char* s = text.c_str();
    int base = 10;
    if (s[0] == '$') {
        s += 1;
        base = 16;
    } else if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s += 2;
        base = 16;
    }
    if (*s == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, base);
    if (*end != '\0' || errno != 0 || v < INT32_MIN || v > UINT32_MAX)
        return false;
    out = static_cast<TColor>(static_cast<uint32_t>(v));
    return true;
}

} // namespace plat
