#pragma once
// Reading the number texts of the geodesy functions.
//
// A number text is a run of decimal numbers separated by white space (blanks, tabs, line
// ends). Each number is read the way a formatted scan of a double reads it: leading white
// space is skipped, then an optional sign, digits with an optional "." and fraction (at
// least one digit in all), and an optional exponent ("e" or "E", optional sign, digits).
// Reading a number stops at the first character that cannot continue it, and the next
// number starts there; a word that is not a number (also "inf", "nan" or a hexadecimal
// form) ends the scan. A number too large for a double ends the scan as well; one too
// small reads as zero. "." is the only decimal separator: no locale is involved.

#include <cstddef>
#include <string_view>

namespace geodesy {

// Reads up to `count` numbers from the start of `text` into `out`; returns how many were
// read. `rest`, when given, receives the text after the last number read.
int scanNumbers(std::string_view text, double* out, int count, std::string_view* rest = nullptr);

// The text after its first `words` blank-separated words, whatever those words hold.
std::string_view skipWords(std::string_view text, int words);

// The value that the general number format (at most 15 significant digits) writes for x,
// read back as a double: what a number becomes when it passes through a geocentric text.
double roundToGeneralFormat(double x);

// The value that the program's fixed notation with `decimals` decimals (0..18) writes for x,
// read back as a double: what a number becomes when it passes through a point text. Not a
// finite number: x itself.
double roundToFixedFormat(double x, int decimals);

} // namespace geodesy
