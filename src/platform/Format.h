#pragma once
// Number texts in the program-wide format: "." decimal separator, "," thousands
// separator, never the C locale's. The rounding rules:
//
//  * A number is first rounded to `precision` significant digits, then to the
//    decimals wanted; both roundings take halves away from zero on the decimal
//    digits, so 0.125 gives "0.13", 2.675 gives "2.68" and 1.005 gives "1.01"
//    (their binary values lie a hair below the half, but their 15-digit texts are
//    exact halves).
//  * A value that rounds to zero is written without a minus sign ("0.00").
//  * Within a rounding step of the largest double the digits are cut instead of
//    rounded up, so that every text written reads back (1.79769313486231E308).
//  * Texts that are not finite numbers: "NAN", "INF", "-INF".
#include <optional>
#include <string>
#include <string_view>

class QString; // Qt-free callers (geodesy) include this header too

namespace plat {

// The program-wide formats set when the main window is created.
inline constexpr char kDecimalSeparator = '.';
inline constexpr char kThousandSeparator = ',';
inline constexpr char kListSeparator = ',';
inline constexpr char kDateSeparator = ':';
inline constexpr char kTimeSeparator = ':';
inline constexpr const char* kShortDateFormat = "YYYY-MM-DD";
inline constexpr const char* kLongTimeFormat = "hhnnsszzz";

// General format: at most 15 significant digits, no trailing zeros; exponent form
// ("1.5E-7", "1E20": mantissa, "E", exponent without "+" or leading zeros) for
// magnitudes below 0.00001 and when more than 15 integer digits would be needed.
std::string floatToStr(double x);

// Fixed notation: optional "-", at least one integer digit, exactly `decimals`
// digits after the point (0..18), no thousands separators. `precision` (1..18)
// caps the significant digits; digits beyond it are written as zeros. When the
// integer digits exceed `precision`, the general exponent form is used instead.
std::string formatFixed(double x, int decimals, int precision = 15);
// The same text appended to `out`, without a text of its own for each number (files of
// millions of coordinates).
void appendFixed(std::string& out, double x, int decimals);

// Picture format with the placeholders "0" (a digit always shown) and "#" (a digit
// shown when significant), "." (decimal point) and "," (thousands grouping when it
// stands among the integer placeholders), e.g. "0.#", "0.###", "0.00000000",
// "###,###,###,##0". Text before the first and after the last placeholder is
// copied (text in single or double quotes without the quotes); other text between
// placeholders is dropped, and one section only (no ";").
// Rounding as formatFixed with 15 significant digits.
std::string formatFloat(std::string_view pattern, double x);

// Strict conversions. A float text is: blanks, an optional sign, digits with an
// optional "." fraction, an optional exponent ("E" or "e", optional sign, digits),
// blanks. An integer text is: leading blanks, an optional sign, then decimal
// digits or hexadecimal digits after "$", "0x" or "0X"; it must fit 32 bits (eight
// hexadecimal digits wrap, "$FFFFFFFF" is -1). Anything else throws ConvertError
// "'<text>' is not a valid floating point value" / "... integer value".
double strToFloat(std::string_view text);
double strToFloat(const QString& text);
double strToFloat(const char* text);
int strToInt(std::string_view text);
int strToInt(const QString& text);
int strToInt(const char* text);

// The same conversions without exceptions.
std::optional<double> tryStrToFloat(std::string_view text);
std::optional<int> tryStrToInt(std::string_view text);

// Lenient conversions: `def` for a text that is not a number.
double strToFloatDef(std::string_view text, double def);
double strToFloatDef(const QString& text, double def);
double strToFloatDef(const char* text, double def);
int strToIntDef(std::string_view text, int def);
int strToIntDef(const QString& text, int def);
int strToIntDef(const char* text, int def);

} // namespace plat
