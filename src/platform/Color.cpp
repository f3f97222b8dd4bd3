/*
 * Converts colours to and from text. A value is written as a name from the fixed list, else as a
 * decimal number. Reading also accepts hexadecimal with a "$" or "0x" prefix.
 */
#include "platform/Color.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace plat {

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
    // When two names share a value, the first one in the list is used.
    for (const NamedColor& n : namedColors())
        if (n.value == c)
            return n.name;
    return std::to_string(c);
}

bool stringToColor(const std::string& text, TColor& out)
{
    for (const NamedColor& n : namedColors()) {
        // Names match regardless of case, so "CLRED" reads as clRed.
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
    // A prefix with no digits after it, such as "$", is rejected.
    if (*s == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, base);
    // The whole text must be consumed and the value must fit 32 bits, so "12px" fails, while "-1"
    // and "$FFFFFFFF" give the same bit pattern.
    if (*end != '\0' || errno != 0 || v < INT32_MIN || v > UINT32_MAX)
        return false;
    out = static_cast<TColor>(static_cast<uint32_t>(v));
    return true;
}

} // namespace plat
