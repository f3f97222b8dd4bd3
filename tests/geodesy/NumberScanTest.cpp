#include "geodesy/NumberScan.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using geodesy::roundToFixedFormat;
using geodesy::roundToGeneralFormat;
using geodesy::scanNumbers;
using geodesy::skipWords;

namespace {

std::vector<double> scanAll(const std::string& text)
{
    double v[8];
    const int n = scanNumbers(text, v, 8);
    return std::vector<double>(v, v + n);
}

} // namespace

TEST(NumberScan, ReadsNumbersLikeAFormattedScanOfDoubles)
{
    struct Case {
        const char* text;
        std::vector<double> numbers;
    };
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}},
        {"  -1.5\t+2e3\n7", {-1.5, 2000, 7}},
        {".5 5. -.25", {0.5, 5, -0.25}},
        {"6378137.0 0.0033528106647474", {6378137.0, 0.0033528106647474}},
        {"1.5.3", {1.5, 0.3}},         // a number ends where it cannot go on; the next starts there
        {"12abc 4", {12}},             // a word that is not a number ends the scan
        {"1,5 2", {1}},                // "," is no decimal separator
        {"1e 2", {1}},                 // an exponent needs digits; "e" then stops the scan
        {"2E-3x", {0.002}},
        {"abc 1", {}},
        {"", {}},
        {"   ", {}},
        {"- 1", {}},
        {"+.e5", {}},
        {"inf 1", {}},
        {"nan", {}},
        {"0x10 5", {0}},               // no hexadecimal form: "x10" stops the scan
        {"1e400 2", {}},               // too large for a double
        {"1e-400 2", {0, 2}},          // too small reads as zero
        {"-0.0000001e-399", {-0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scanAll(c.text), c.numbers);
    }
}

TEST(NumberScan, StopsAtTheRequestedCountAndGivesTheRest)
{
    double v[2];
    std::string_view rest;
    EXPECT_EQ(scanNumbers("1 2 3 4", v, 2, &rest), 2);
    EXPECT_EQ(rest, " 3 4");
    EXPECT_EQ(scanNumbers("1 x", v, 2, &rest), 1);
    EXPECT_EQ(rest, " x");
}

TEST(NumberScan, SkipsWordsWhateverTheirLength)
{
    const std::string longWord(200, 'w');
    EXPECT_EQ(skipWords(longWord + "\t" + longWord + "  6378137 0.003", 2), "  6378137 0.003");
    EXPECT_EQ(skipWords("  a b", 2), "");
    EXPECT_EQ(skipWords("a", 2), "");
}

TEST(NumberScan, RoundsAsTheGeneralFormatWritesFifteenDigits)
{
    // Reference: the C library's "%.15g" written and read back.
    auto viaText = [](double x) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", x);
        return std::strtod(buffer, nullptr);
    };
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> coordinate(-7e6, 7e6);
    std::uniform_real_distribution<double> exponent(-12, 12);
    for (int i = 0; i < 2000; ++i) {
        const double x = coordinate(random);
        const double y = std::pow(10.0, exponent(random)) * (i % 2 ? 1 : -1);
        EXPECT_EQ(roundToGeneralFormat(x), viaText(x)) << x;
        EXPECT_EQ(roundToGeneralFormat(y), viaText(y)) << y;
    }
    // Exact halves at the 16th digit go to the even digit as the text does; the ends of the
    // range where no exact scale exists; powers of ten and their neighbours.
    const double edges[] = {100000000000000.5, 100000000000001.5, 999999999999999.5, 1e15, 1e15 + 2, 1e17 / 3,
                            1e-7, 1e-7 / 3, 2.5e-300, 5e-324, 1.2345678901234567e300, 0.1, 1e14, 99999999999999.99};
    for (double x : edges) {
        for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY), -x}) {
            EXPECT_EQ(roundToGeneralFormat(y), viaText(y)) << y;
        }
    }
    EXPECT_EQ(roundToGeneralFormat(0.1 + 0.2), 0.3);
    EXPECT_TRUE(std::signbit(roundToGeneralFormat(-0.0)));
}

TEST(NumberScan, RoundsAsTheFixedNotationWritesItsDecimals)
{
    // Reference: the program's fixed notation written and read back.
    auto viaText = [](double x, int decimals) { return std::strtod(plat::formatFixed(x, decimals).c_str(), nullptr); };
    auto same = [&](double x, int decimals) {
        const double rounded = roundToFixedFormat(x, decimals);
        const double reference = viaText(x, decimals);
        EXPECT_TRUE(rounded == reference && std::signbit(rounded) == std::signbit(reference))
            << plat::formatFixed(x, 18, 18) << " to " << decimals << ": " << plat::formatFixed(rounded, 18, 18)
            << " instead of " << plat::formatFixed(reference, 18, 18);
    };
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> degrees(-180, 180);
    std::uniform_real_distribution<double> metres(-1e7, 1e7);
    std::uniform_real_distribution<double> exponent(-8, 16);
    for (int i = 0; i < 3000; ++i) {
        for (int decimals : {10, 8})
            same(degrees(random), decimals);
        for (int decimals : {4, 2})
            same(metres(random), decimals);
        same(std::pow(10.0, exponent(random)) * (i % 2 ? 1 : -1), i % 19);
    }
    // Halves at the last decimal and their neighbours; binary values a hair below a half
    // whose 15-digit texts are halves (2.675, 1.005, 0.125 with 2 decimals; 40.123456789049999
    // with 10); zero and negative values that round to zero; beyond 15 digits; not numbers.
    for (int decimals : {2, 4, 8, 10}) {
        std::uniform_int_distribution<long long> integer(1, 9'000'000'000LL);
        for (int i = 0; i < 300; ++i) {
            const double half = (double(integer(random)) + 0.5) / std::pow(10.0, decimals);
            for (double x : {half, std::nextafter(half, 0.0), std::nextafter(half, INFINITY), -half})
                same(x, decimals);
        }
    }
    const std::pair<double, int> edges[] = {
        {2.675, 2},      {1.005, 2},       {0.125, 2},  {-2.675, 2}, {40.123456789049999, 10}, {0.0, 4},
        {-0.0, 4},       {-0.00004, 4},    {0.00005, 4}, {1e15, 4},  {123456789012345.67, 2},  {1e300, 8},
        {5e-324, 10},    {999999.99995, 4}, {9.5, 0},    {-9.5, 0},  {0.1, 18},                {1e-5, 18},
    };
    for (const auto& [x, decimals] : edges)
        same(x, decimals);
    EXPECT_TRUE(std::isnan(roundToFixedFormat(NAN, 4)));
    EXPECT_EQ(roundToFixedFormat(-INFINITY, 4), -INFINITY);
}
