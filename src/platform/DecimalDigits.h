#pragma once
// The decimal digits of a double and their rounding, halves away from zero. The
// number texts of Format.h are built on it; the C library's printf is not used
// because it rounds exact binary halves to even.
#include <string>

namespace plat {

struct DecimalDigits {
    bool negative = false;
    std::string digits; // significant digits without leading or trailing zeros; empty for 0
    int exponent = 0;   // the value is 0.d1d2d3... x 10^exponent

    // The first `significant` digits of the exact binary value of x (x finite).
    static DecimalDigits of(double x, int significant);

    bool isZero() const { return digits.empty(); }
    // Keeps the first `count` digits, rounding halves away from zero.
    void roundTo(int count);
    // Keeps `decimals` digits after the decimal point, halves away from zero.
    void roundToDecimals(int decimals) { roundTo(exponent + decimals); }
    // The digit at a position counted from the decimal point: 1 the first after
    // it, 0 the units, -1 the tens ...
    char digitAt(int position) const;
    // "INF", "-INF" or "NAN" when x is not finite, else an empty text.
    static std::string nonFiniteText(double x);
};

} // namespace plat
