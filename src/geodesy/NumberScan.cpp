#include "geodesy/NumberScan.h"

#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace geodesy {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal magnitude of the first significant digit of the number text [p, end), to tell a
// number too large for a double from one too small.
long magnitudeOf(const char* p, const char* end)
{
    long magnitude = 0;
    long integerDigits = 0;
    bool significant = false;
    for (; p < end && isDigit(*p); ++p) {
        if (significant || *p != '0') {
            significant = true;
            ++integerDigits;
        }
    }
    magnitude = integerDigits - 1;
    if (p < end && *p == '.') {
        long leadingZeros = 0;
        for (++p; p < end && isDigit(*p); ++p) {
            if (!significant) {
                if (*p == '0') {
                    ++leadingZeros;
                } else {
                    significant = true;
                    magnitude = -leadingZeros - 1;
                }
            }
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        long exponent = 0;
        for (; p < end && isDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// Reads one number at p (white space already skipped). Returns the position after it, or
// nullptr when no number starts there or the number is too large for a double.
const char* readNumber(const char* p, const char* end, double& value)
{
    const char* first = p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Digits or a point must follow: this keeps out "inf", "nan" and a second sign.
    if (p == end || !(isDigit(*p) || *p == '.'))
        return nullptr;
    const char* digits = p;
    if (*first == '+')
        first = digits;
    const auto result = std::from_chars(first, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitudeOf(digits, result.ptr) >= 0)
            return nullptr;
        value = negative ? -0.0 : 0.0;
    } else if (result.ec != std::errc()) {
        return nullptr;
    }
    return result.ptr;
}

} // namespace

int scanNumbers(std::string_view text, double* out, int count, std::string_view* rest)
{
    const char* p = text.data();
    const char* end = p + text.size();
    int read = 0;
    while (read < count) {
        const char* q = p;
        while (q < end && isBlank(*q))
            ++q;
        const char* next = readNumber(q, end, out[read]);
        if (!next)
            break;
        p = next;
        ++read;
    }
    if (rest)
        *rest = std::string_view(p, static_cast<std::size_t>(end - p));
    return read;
}

std::string_view skipWords(std::string_view text, int words)
{
    std::size_t i = 0;
    for (int w = 0; w < words; ++w) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
    }
    return text.substr(i);
}

namespace {

// The value of x rounded to 15 significant digits, through its decimal text.
double roundThroughText(double x)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    double value = x;
    std::from_chars(buffer, written.ptr, value, std::chars_format::scientific);
    return value;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

// For 1e-7 <= |x| < 1e15 the 15 significant digits are found without a text: the scale 10^k
// that brings x to a 15-digit integer is exact (k <= 22), the product's rounding error is
// recovered exactly with a fused multiply-add, the integer is rounded to nearest with ties
// to even as the text would be, and the quotient by the exact scale is the correctly rounded
// value of that decimal, as reading its text gives.
double roundToGeneralFormat(double x)
{
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 1e-7 && magnitude < 1e15))
        return std::isfinite(x) && x != 0 ? roundThroughText(x) : x;
    int exponent;
    std::frexp(magnitude, &exponent);
    int k = 14 - static_cast<int>(std::floor((exponent - 1) * 0.30102999566398120));
    double product = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (k < 0 || k > 22)
            return roundThroughText(x);
        product = magnitude * kPowersOfTen[k];
        if (product >= 1e15)
            --k;
        else if (product < 1e14)
            ++k;
        else
            break;
    }
    const double scale = kPowersOfTen[k];
    const double error = std::fma(magnitude, scale, -product);
    double integer = std::nearbyint(product);
    const double fraction = product - integer;
    if (fraction == 0.5 && error > 0)
        integer += 1;
    else if (fraction == -0.5 && error < 0)
        integer -= 1;
    return std::copysign(integer / scale, x);
}

namespace {

double roundFixedThroughText(double x, int decimals)
{
    double value = x;
    scanNumbers(plat::formatFixed(x, decimals), &value, 1);
    return value;
}

} // namespace

// The fixed notation rounds three times: to the 17 digits of the exact value, halves to
// even; then to 15 significant digits and to the decimals, halves away from zero. Together
// the first two move x by less than 10^-14 of itself, so when x times the exact scale 10^d
// lies further than that from a half, rounding it once to the nearest integer N gives the
// same digits, and N / 10^d (both exact) is the correctly rounded value of the decimal, as
// reading the text gives. Near a half, and outside the range where N and the scale are exact,
// the text itself is written and read.
double roundToFixedFormat(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0)
        return x == 0 ? 0.0 : x;
    decimals = std::clamp(decimals, 0, 18);
    const double magnitude = std::fabs(x);
    const double scale = kPowersOfTen[decimals];
    const double product = magnitude * scale;
    if (!(product >= 1 && product < 1e15))
        return roundFixedThroughText(x, decimals);
    const double error = std::fma(magnitude, scale, -product);
    const double whole = std::floor(product);
    const double pastHalf = (product - whole - 0.5) + error;
    if (std::fabs(pastHalf) <= product * 1e-14)
        return roundFixedThroughText(x, decimals);
    const double integer = pastHalf > 0 ? whole + 1 : whole;
    return std::copysign(integer / scale, x);
}

} // namespace geodesy
