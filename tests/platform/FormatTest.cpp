/*
 * Checks the platform layer's conversions between numbers and text against fixed tables and seeded
 * random samples. floatToStr keeps at most 15 significant digits and switches to exponent form for
 * very large or very small magnitudes. formatFixed rounds halves away from zero at the lesser of a
 * decimal count and a significant-digit cap, and appendFixed must add exactly the same text.
 * formatFloat applies picture patterns. The strict parsers accept or reject a whole string, in a
 * try form, a default form and a throwing form. The random tests use fixed seeds, so each run
 * draws the same values.
 */
#include "platform/Exceptions.h"
#include "platform/Format.h"

#include <QString>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace plat;

TEST(Format, GeneralFormat)
{
    // For 999999999999999.9, rounding to 15 significant digits carries into a sixteenth integer
    // digit, so the result takes exponent form as "1E15". Fixed notation reaches down to 0.00001,
    // but 0.000009 is already written as "9E-6".
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {100, "100"},
        {-1.5, "-1.5"},
        {12.34, "12.34"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1500.25, "1500.25"},
        {4201234.5678, "4201234.5678"},
        {123456789012345, "123456789012345"},
        {999999999999999.9, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {1e20, "1E20"},
        {-2.5e100, "-2.5E100"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000009, "9E-6"},
        {1.5e-7, "1.5E-7"},
        {-2.5e-10, "-2.5E-10"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    // Streaming c.text after the check names the failing row in the message.
    for (const auto& c : cases)
        EXPECT_EQ(floatToStr(c.x), c.text) << c.text;
}

TEST(Format, TextsOfTheLargestNumbersReadBack)
{
    const double top = std::numeric_limits<double>::max();
    // Rounding the largest doubles up at the fifteenth digit could give a text above the largest
    // double, and the strict parser rejects such values, as it does "1e999". Each of these texts
    // must still read back.
    for (const double x : {top, -top, std::nextafter(top, 0.0), top - 4e292, top - 6e292, 1.7976931348623e308}) {
        for (const std::string& text : {floatToStr(x), formatFixed(x, 2), formatFloat("0.#", x)}) {
            const auto back = tryStrToFloat(text);
            ASSERT_TRUE(back.has_value()) << text;
            // Every text is cut to 15 digits, so only the ratio to the input is checked, and only
            // to 1e-14.
            EXPECT_NEAR(*back / x, 1.0, 1e-14) << text;
        }
    }
}

TEST(Format, FixedRoundsHalvesAwayFromZero)
{
    const struct {
        double x;
        int decimals, precision;
        const char* text;
    } cases[] = {
        {0.125, 2, 15, "0.13"},
        {-0.125, 2, 15, "-0.13"},
        {2.675, 2, 15, "2.68"},
        {1.005, 2, 15, "1.01"},
        {0.5, 0, 15, "1"},
        {-0.5, 0, 15, "-1"},
        {1.5, 0, 15, "2"},
        {2.5, 0, 15, "3"},
        {99.995, 2, 15, "100.00"},
        {-0.001, 2, 15, "0.00"}, // no minus sign on a zero
        {-0.0, 1, 15, "0.0"},
        {0, 6, 15, "0.000000"},
        {5e-7, 6, 15, "0.000001"},
        {-5e-7, 6, 15, "-0.000001"},
        {4e-7, 6, 15, "0.000000"},
        {3.14159, 4, 15, "3.1416"},
        {123.456, 0, 15, "123"},
        {-1234567.25, 6, 15, "-1234567.250000"},
        // the significant-digit cap: rounded there first, zeros after it
        {12.3456, 2, 5, "12.35"},
        {12.3449, 2, 5, "12.35"},
        {123456789.123456789, 8, 12, "123456789.12300000"},
        {41.123456789012, 8, 12, "41.12345679"},
        {0.1, 18, 15, "0.100000000000000000"},
        {1234.5, 2, 4, "1235.00"},
        // more integer digits than the cap: exponent form
        {12345.6, 2, 4, "1.235E4"},
        {1e20, 2, 15, "1E20"},
        {std::numeric_limits<double>::quiet_NaN(), 2, 15, "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.x, c.decimals, c.precision), c.text)
            << c.x << " " << c.decimals << " " << c.precision;
}

// Away from halves, the fixed text equals the C library's correctly rounded one.
TEST(Format, FixedMatchesCorrectRoundingAwayFromHalves)
{
    // The seeded generator makes every run draw the same 20000 cases.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> scale(-6, 9), places(0, 8);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        // The magnitudes run from the order of 1e-6 up to below 1e9, and both signs occur.
        const double x = mantissa(rng) * std::pow(10.0, scale(rng));
        const int decimals = places(rng);
        char exact[64], expected[64];
        // "%.16e" prints 17 significant digits of |x|, a mantissa with one digit before the point
        // followed by the 'e' part.
        std::snprintf(exact, sizeof exact, "%.16e", std::fabs(x));
        // This counts the digits before the point: 523.7 gives floor(2.72) + 1 = 3, and any |x|
        // below 1 gives 0.
        const int integerDigits = std::max(0, int(std::floor(std::log10(std::fabs(x)))) + 1);
        if (integerDigits + decimals > 14)
            continue; // the 15-digit cap would cut in
        // Skip the near-halves, where the 15-digit text decides.
        std::string digits;
        // This collects the 17 mantissa digits without the point.
        for (const char* p = exact; *p != 'e'; ++p)
            if (*p != '.')
                digits += *p;
        // kept is the number of significant digits that survive rounding to decimals. For 0.0123
        // with 2 decimals it is -2 + 1 + 2 = 1. It can be zero or negative for tiny x, and then no
        // near-half check is made.
        const int kept = int(std::floor(std::log10(std::fabs(x)))) + 1 + decimals;
        if (kept >= 0 && kept < 15) {
            // tail runs from the first dropped digit up to the fifteenth significant digit. For
            // kept = 3 it covers positions 3 to 14.
            const std::string tail = digits.substr(size_t(kept), 15 - size_t(kept));
            // A 4 followed only by 9s becomes an exact half once cut to 15 digits. formatFixed
            // rounds such a half up, while the C library still sees a value below the half.
            if (tail.find_first_not_of('9', 1) == std::string::npos && tail[0] == '4')
                continue;
            // A 5 followed only by 0s is a half at 15 digits, but the binary value may lie on
            // either side of it.
            if (tail.find_first_not_of('0', 1) == std::string::npos && tail[0] == '5')
                continue;
        }
        std::snprintf(expected, sizeof expected, "%.*f", decimals, x);
        std::string want = expected;
        // The C library keeps the sign on a value that rounds to zero, so -0.001 with 2 decimals
        // gives "-0.00". formatFixed drops that sign, so the expected text drops it too.
        if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-')
            want.erase(0, 1);
        EXPECT_EQ(formatFixed(x, decimals), want) << exact << " " << decimals;
        ++compared;
    }
    // The skips must leave more than half of the draws compared.
    EXPECT_GT(compared, 10000);
}

// The appending form writes exactly formatFixed's text (15 significant digits) after what is there.
TEST(Format, AppendedFixedTextIsFormatFixedText)
{
    // The list holds halves, values that roll over to a new digit such as 9.9999995, extremes near
    // both ends of the double range, NaN and infinity.
    std::vector<double> values = {0.125,  -0.125, 2.675,  1.005,    0.5,     -0.5,   99.995, -0.001, -0.0,
                                  0.0,    5e-7,   -5e-7,  4e-7,     9.9999995, 999999.9999995, 0.9999999999999999,
                                  1e15,   1e16,   -1e20,  1.5e-300, 1e300,   -1.7976931348623157e308,
                                  500000.123456789, 4512000.4565, 123456789.1234565,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    // Scales up to 1e17 exceed 15 significant digits, so exponent-form results are compared as
    // well.
    std::uniform_int_distribution<int> scale(-8, 17);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(rng) * std::pow(10.0, scale(rng)));
    // Halves at the sixth decimal and at the fifteenth digit.
    for (int i = 0; i < 2000; ++i)
        values.push_back(500000 + i * 0.0000005);
    for (double x : values)
        for (int decimals : {0, 1, 2, 6, 9, 18}) {
            // The "x " prefix must survive, which shows that appendFixed adds to the string and
            // does not replace it.
            std::string out = "x ";
            appendFixed(out, x, decimals);
            // ASSERT_EQ ends the test at the first mismatch among the roughly 132000 comparisons.
            ASSERT_EQ(out, "x " + formatFixed(x, decimals)) << x << " " << decimals;
        }
}

// In these patterns '0' forces a digit and '#' prints one only when needed, so "#.##" gives ".5".
// A ',' groups thousands, and text in single or double quotes is copied as it stands. The rows
// show no minus sign on a result that rounds to zero.
TEST(Format, PicturePatterns)
{
    const struct {
        const char* pattern;
        double x;
        const char* text;
    } cases[] = {
        {"0.#", 2.0, "2"},
        {"0.#", 2.25, "2.3"},
        {"0.#", 0.05, "0.1"},
        {"0.#", -0.04, "0"},
        {"0.#", -12.5, "-12.5"},
        {"0.###", 0.0125, "0.013"},
        {"0.###", 1500, "1500"},
        {"0.###", 0.1 + 0.2, "0.3"},
        {"0.00000000", 41.1234567891, "41.12345679"},
        {"0.00000000", -0.5, "-0.50000000"},
        {"0.00", 1.005, "1.01"},
        {"0.00", -0.001, "0.00"},
        {"###,###,###,##0", 0, "0"},
        {"###,###,###,##0", 999, "999"},
        {"###,###,###,##0", 1000, "1,000"},
        {"###,###,###,##0", 1234567, "1,234,567"},
        {"###,###,###,##0", 123456789012.0, "123,456,789,012"},
        {"###,###,###,##0", 2.5, "3"},
        {"#,##0.00", -1234.567, "-1,234.57"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"0.0 'm'", 1.25, "1.3 m"},
        {"\"x=\"0.0", 1.25, "x=1.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.pattern, c.x), c.text) << c.pattern << " " << c.x;
}

// Blanks around the number are allowed but a tab is not, and only '.' is taken as the decimal
// point. An underflow such as "1e-400" reads as 0, while an overflow such as "1e999", inf, nan and
// hex are all rejected.
TEST(Format, StrictFloatConversion)
{
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"1.5", 1.5}, {" -2.25 ", -2.25}, {"+3", 3}, {"1e3", 1000}, {"1E-2", 0.01},
        {".5", 0.5},  {"5.", 5},          {"007", 7}, {"-0", 0},    {"1e-400", 0},
        {"4201234.5678", 4201234.5678},
    };
    for (const auto& c : good)
        EXPECT_EQ(strToFloat(c.text), c.value) << c.text;

    const char* bad[] = {"",   " ",    "abc", "1,5", "1.2.3", "1e",  "1e+", "--1", "0x10",
                         "1 2", "inf", "nan", "1e999", "\t1", ".",   "-",   "1.5x", "e5"};
    for (const char* text : bad) {
        EXPECT_FALSE(tryStrToFloat(text).has_value()) << text;
        EXPECT_EQ(strToFloatDef(text, 40), 40) << text;
    }
    try {
        strToFloat("abc");
        FAIL();
    } catch (const ConvertError& e) {
        // The throwing form quotes the rejected input in its message.
        EXPECT_EQ(e.message(), "'abc' is not a valid floating point value");
    }
    EXPECT_EQ(strToFloat(QString("2.5")), 2.5);
    EXPECT_THROW(strToFloat(QString::fromUtf8("2,5")), ConvertError);
}

// Leading blanks are accepted but trailing ones are not. Hex takes a '$' or "0x" prefix and is
// read as 32 bits, so "$FFFFFFFF" is -1. Decimal text, however, must fit the int range, and 9 hex
// digits are rejected.
TEST(Format, StrictIntegerConversion)
{
    const struct {
        const char* text;
        int value;
    } good[] = {
        {"12", 12},          {" -7", -7},         {"+5", 5},
        {"$FF", 255},        {"0x1f", 31},        {"0X1F", 31},
        {"-$10", -16},       {"$FFFFFFFF", -1},   {"$7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"0010", 10},
    };
    for (const auto& c : good)
        EXPECT_EQ(strToInt(c.text), c.value) << c.text;

    const char* bad[] = {"", "12 ", "1.5", "$", "0x", "abc", "1e3", "2147483648",
                         "-2147483649", "$1FFFFFFFF", "- 1", "$G"};
    for (const char* text : bad) {
        EXPECT_FALSE(tryStrToInt(text).has_value()) << text;
        EXPECT_EQ(strToIntDef(text, 40), 40) << text;
    }
    try {
        strToInt("abc");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(strToInt(QString("$10")), 16);
}
