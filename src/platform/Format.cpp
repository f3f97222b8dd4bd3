#include "platform/Format.h"

#include "platform/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace plat {

namespace {

constexpr int kGeneralPrecision = 15;
constexpr int kMaxPrecision = 18;
constexpr int kMaxDecimals = 18;

// Whether the digits name a value a double can hold (one the program reads back).
bool withinDoubleRange(const DecimalDigits& d)
{
    if (d.isZero() || d.exponent < std::numeric_limits<double>::max_exponent10)
        return true;
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc();
}

// Digits rounded to `precision` significant digits, halves away from zero. The
// expansion taken first carries at least 17 digits, enough to tell every double
// apart. Near the largest double, where rounding up would give a text beyond any
// double, the digits are cut instead, so that every text written reads back.
DecimalDigits roundedDigits(double x, int precision)
{
    DecimalDigits d = DecimalDigits::of(x, std::max(precision, 17));
    DecimalDigits rounded = d;
    rounded.roundTo(precision);
    if (withinDoubleRange(rounded))
        return rounded;
    if (int(d.digits.size()) > precision)
        d.digits.resize(size_t(precision));
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

std::string sign(const DecimalDigits& d)
{
    return d.negative && !d.isZero() ? "-" : "";
}

// "1.5E-7", "1E20", "-1.23456789012346E20".
std::string exponentText(const DecimalDigits& d)
{
    std::string s = sign(d);
    s += d.digits[0];
    if (d.digits.size() > 1) {
        s += kDecimalSeparator;
        s.append(d.digits, 1);
    }
    s += 'E';
    s += std::to_string(d.exponent - 1);
    return s;
}

// The integer digits, at least `minDigits` of them ("0" for zero when minDigits is 1).
std::string integerDigits(const DecimalDigits& d, int minDigits)
{
    std::string s;
    for (int p = std::max(d.exponent, minDigits) - 1; p >= 0; --p)
        s += d.digitAt(-p);
    return s;
}

std::string groupThousands(const std::string& digits)
{
    std::string s;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            s += kThousandSeparator;
        s += digits[size_t(i)];
    }
    return s;
}

} // namespace

std::string floatToStr(double x)
{
    if (std::string t = DecimalDigits::nonFiniteText(x); !t.empty())
        return t;
    const DecimalDigits d = roundedDigits(x, kGeneralPrecision);
    if (d.isZero())
        return "0";
    // 0.00001 is 0.1E-4: from there up to 15 integer digits the plain form.
    if (d.exponent > kGeneralPrecision || d.exponent < -4)
        return exponentText(d);
    std::string s = sign(d) + integerDigits(d, 1);
    const int decimals = int(d.digits.size()) - d.exponent;
    if (decimals > 0) {
        s += kDecimalSeparator;
        for (int p = 1; p <= decimals; ++p)
            s += d.digitAt(p);
    }
    return s;
}

std::string formatFixed(double x, int decimals, int precision)
{
    if (std::string t = DecimalDigits::nonFiniteText(x); !t.empty())
        return t;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    precision = std::clamp(precision, 1, kMaxPrecision);
    DecimalDigits d = roundedDigits(x, precision);
    d.roundToDecimals(decimals);
    if (d.exponent > precision)
        return exponentText(d);
    std::string s = sign(d) + integerDigits(d, 1);
    if (decimals > 0) {
        s += kDecimalSeparator;
        for (int p = 1; p <= decimals; ++p)
            s += d.digitAt(p);
    }
    return s;
}

void appendFixed(std::string& out, double x, int decimals)
{
    // formatFixed's steps on digits kept on the stack: the 17 digits of the exact value,
    // rounded to 15, then to the decimals, halves away from zero.
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (!std::isfinite(x) || x == 0 || std::fabs(x) >= 1e300) {
        out += formatFixed(x, decimals);
        return;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 16);
    char digits[18];
    int count = 0;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    exponent += 1; // the value is 0.d1d2d3... x 10^exponent
    // Keeps the first `keep` digits, halves away from zero; false when none is left.
    auto roundTo = [&](int keep) {
        if (keep >= count)
            return true;
        if (keep < 0 || (keep == 0 && digits[0] < '5')) {
            count = 0;
            return false;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::copy_backward(digits, digits + count, digits + count + 1);
                digits[0] = '1';
                ++count;
                ++exponent;
            }
        }
        while (count > 0 && digits[count - 1] == '0')
            --count;
        return count > 0;
    };
    const bool nonZero = roundTo(kGeneralPrecision) && roundTo(exponent + decimals);
    if (!nonZero)
        exponent = 0;
    if (exponent > kGeneralPrecision) {
        out += formatFixed(x, decimals);
        return;
    }
    auto digitAt = [&](int position) {
        const int index = exponent + position - 1;
        return index >= 0 && index < count ? digits[index] : '0';
    };
    if (x < 0 && nonZero)
        out += '-';
    for (int q = std::max(exponent, 1) - 1; q >= 0; --q)
        out += digitAt(-q);
    if (decimals > 0) {
        out += kDecimalSeparator;
        for (int q = 1; q <= decimals; ++q)
            out += digitAt(q);
    }
}

namespace {

// A picture pattern taken apart: its literal text around the placeholders.
struct Picture {
    std::string prefix, suffix;
    int minInteger = 0;  // integer placeholders from the first "0" on
    int minFraction = 0; // fraction placeholders up to the last "0"
    int maxFraction = 0; // all fraction placeholders
    bool grouping = false;
};

Picture parsePicture(std::string_view pattern)
{
    Picture pic;
    bool seenPlaceholder = false, afterPoint = false, seenZero = false;
    std::string literal; // literal text since the last placeholder
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const size_t end = pattern.find(c, i + 1);
            literal.append(pattern.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
            i = end == std::string_view::npos ? pattern.size() : end;
        } else if (c == '0' || c == '#') {
            if (!seenPlaceholder)
                pic.prefix = literal;
            literal.clear();
            seenPlaceholder = true;
            if (afterPoint) {
                ++pic.maxFraction;
                if (c == '0')
                    pic.minFraction = pic.maxFraction;
            } else if (c == '0' || seenZero) {
                seenZero = true;
                ++pic.minInteger;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            pic.grouping = true;
        } else {
            literal += c;
        }
    }
    if (seenPlaceholder)
        pic.suffix = literal;
    else
        pic.prefix = literal;
    return pic;
}

} // namespace

std::string formatFloat(std::string_view pattern, double x)
{
    if (std::string t = DecimalDigits::nonFiniteText(x); !t.empty())
        return t;
    const Picture pic = parsePicture(pattern);
    DecimalDigits d = roundedDigits(x, kGeneralPrecision);
    d.roundToDecimals(pic.maxFraction);
    if (d.exponent > 18)
        return pic.prefix + floatToStr(x) + pic.suffix;

    std::string integer = integerDigits(d, pic.minInteger);
    if (pic.grouping)
        integer = groupThousands(integer);
    std::string fraction;
    for (int p = 1; p <= pic.maxFraction; ++p)
        fraction += d.digitAt(p);
    while (int(fraction.size()) > pic.minFraction && fraction.back() == '0')
        fraction.pop_back();

    std::string s = pic.prefix + sign(d) + integer;
    if (!fraction.empty())
        s += kDecimalSeparator + fraction;
    return s + pic.suffix;
}

} // namespace plat
