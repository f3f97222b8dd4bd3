/*
 * Holds a number as a digit string and an exponent. of reads the digits from the scientific text
 * of std::to_chars, roundTo cuts and carries on that string, and digitAt reads a digit by its
 * place, giving '0' outside the stored digits. trimZeros leaves every result without trailing
 * zeros, and gives zero the exponent 0.
 */
#include "platform/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace plat {

namespace {
void trimZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}
} // namespace

DecimalDigits DecimalDigits::of(double x, int significant)
{
    DecimalDigits d;
    d.negative = std::signbit(x);
    if (x == 0)
        return d;
    // Scientific notation "d.ddd...e+XX" with exactly `significant` digits.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                 significant - 1);
    const std::string_view text(buf, size_t(r.ptr - buf));
    const size_t e = text.find('e');
    d.digits.reserve(size_t(significant));
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    // "1.2345e+03" gives digits "12345" and exponent 4, read as 0.12345 × 10^4.
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    trimZeros(d);
    return d;
}

void DecimalDigits::roundTo(int count)
{
    if (count >= int(digits.size()))
        return;
    // Keeping no digit gives zero, unless the first digit is 5 or more; then the carry below
    // leaves a single "1" with the exponent raised by one.
    if (count < 0 || (count == 0 && digits[0] < '5')) {
        digits.clear();
        exponent = 0;
        return;
    }
    const bool up = digits[size_t(count)] >= '5';
    digits.resize(size_t(count));
    // Carry example: "1995" with exponent 4, rounded to 3 digits, becomes "200", which is trimmed
    // to "2", still 2000.
    if (up) {
        int i = count - 1;
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++digits[size_t(i)];
        } else { // every digit was 9 (or none was kept): one more integer digit
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    trimZeros(*this);
}

char DecimalDigits::digitAt(int position) const
{
    const int index = exponent + position - 1;
    return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
}

std::string DecimalDigits::nonFiniteText(double x)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    return {};
}

} // namespace plat
