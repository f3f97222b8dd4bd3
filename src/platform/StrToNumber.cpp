// Text to number conversions of Format.h.
#include "platform/Exceptions.h"
#include "platform/Format.h"

#include <QString>
#include <charconv>
#include <cstdint>
#include <limits>

namespace plat {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only spaces are trimmed; a tab or line end stays and makes the parse fail.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<double> tryStrToFloat(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // std::from_chars rejects a leading '+', so parsing starts after it, while a '-' stays part of
    // the number.
    const size_t numberStart = i == 1 && s[0] == '+' ? 1 : 0; // from_chars takes no "+"
    size_t digits = 0;
    bool negativeExponent = false;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    // Digits are counted on both sides of the separator, so ".5" and "5." are accepted but "."
    // alone is not.
    if (i < s.size() && s[i] == kDecimalSeparator)
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        // An exponent mark needs at least one digit: "1e" and "1e+" are rejected.
        if (expDigits == 0)
            return std::nullopt;
    }
    // Any character left after the number rejects the whole text.
    if (i != s.size())
        return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(s.data() + numberStart, s.data() + s.size(), value);
    // An exponent that is too small, such as "1e-400", gives a zero with the text's sign instead
    // of failing.
    if (r.ec == std::errc::result_out_of_range && negativeExponent)
        return s[0] == '-' ? -0.0 : 0.0; // too small for a double
    // Out of range with a positive exponent, such as "1e400", means too large and yields no value.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt; // too large for a double
    return value;
}

// Only leading spaces are skipped here; a trailing space is rejected as a non-digit.
std::optional<int> tryStrToInt(std::string_view text)
{
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // A sign comes before the hexadecimal prefix: "-$10" and "-0x10" both give -16.
    if (!s.empty() && s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return std::nullopt;
    // Decimal texts must fit a signed 32-bit value; hexadecimal ones 32 bits.
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    std::int64_t value = 0;
    for (char c : s) {
        const int v = base == 16 ? hexValue(c) : (isDigit(c) ? c - '0' : -1);
        if (v < 0)
            return std::nullopt;
        value = value * base + v;
        // Checking after each digit keeps value below limit * 16 + 16, so the 64-bit sum cannot
        // overflow.
        if (value > limit)
            return std::nullopt;
    }
    // Negation happens in 64 bits and is cut to 32: "-$1" gives the bits FFFFFFFF, that is -1.
    const auto bits = std::uint32_t(negative ? -value : value);
    return int(std::int32_t(bits));
}

double strToFloat(std::string_view text)
{
    if (const auto v = tryStrToFloat(text))
        return *v;
    // The message names the rejected text through its %1 argument.
    throw ConvertError("'%1' is not a valid floating point value", std::string(text));
}

int strToInt(std::string_view text)
{
    if (const auto v = tryStrToInt(text))
        return *v;
    throw ConvertError("'%1' is not a valid integer value", std::string(text));
}

// The Def variants return def for every text the try functions reject, including empty text.
double strToFloatDef(std::string_view text, double def)
{
    return tryStrToFloat(text).value_or(def);
}

int strToIntDef(std::string_view text, int def)
{
    return tryStrToInt(text).value_or(def);
}

double strToFloat(const QString& text)
{
    // The converted std::string is a temporary that lives until the full call has returned, so the
    // view stays valid throughout.
    return strToFloat(std::string_view(text.toStdString()));
}
double strToFloat(const char* text)
{
    return strToFloat(std::string_view(text));
}
int strToInt(const QString& text)
{
    return strToInt(std::string_view(text.toStdString()));
}
int strToInt(const char* text)
{
    return strToInt(std::string_view(text));
}
double strToFloatDef(const QString& text, double def)
{
    return strToFloatDef(std::string_view(text.toStdString()), def);
}
double strToFloatDef(const char* text, double def)
{
    return strToFloatDef(std::string_view(text), def);
}
int strToIntDef(const QString& text, int def)
{
    return strToIntDef(std::string_view(text.toStdString()), def);
}
int strToIntDef(const char* text, int def)
{
    return strToIntDef(std::string_view(text), def);
}

} // namespace plat
