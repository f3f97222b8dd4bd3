/*
 * Tests plat::ScanFormat, a reader that accepts %d, %lf, suppressed skips and literal text, by
 * running the C library's sscanf and ScanFormat on every pair from a table of formats and inputs.
 * The results are then compared: both readers fill identical Result records preset to sentinel
 * values, so the counts must match and so must every slot, including those neither reader should
 * touch. storedKinds works out from each format which targets are int and which double, and both
 * readers wire their targets from it. The remaining tests cover refused conversions, too few
 * targets, target types, number edge cases and very long inputs.
 */
#include "platform/ScanFormat.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using plat::ScanFormat;
using plat::ScanTarget;

namespace {

// The number of pointers always passed to sscanf, so a table format may store at most eight
// values.
constexpr int kSlots = 8;
// Sentinels that no read in the table produces, so a slot left alone stays visibly unchanged.
constexpr double kUnset = -12345.5;
constexpr int kUnsetInt = -777;

// Which stored conversions of a trusted format are %d (true) and %lf (false).
std::vector<bool> storedKinds(const std::string& format)
{
    std::vector<bool> kinds;
    // Stopping at size - 1 keeps format[i + 1] in range; a lone "%" at the end is never counted.
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // "%%" is a literal percent sign; both characters are stepped over.
        if (format[i + 1] == '%') {
            ++i;
            continue;
        }
        // Suppressed conversions store nothing. A stored one counts as int only when "d" directly
        // follows "%", so "%d,%*d,%lf" gives {true, false}.
        if (format[i + 1] != '*')
            kinds.push_back(format[i + 1] == 'd');
    }
    return kinds;
}

struct Result {
    int count = 0;
    int ints[kSlots];
    double doubles[kSlots];
    Result()
    {
        std::fill(std::begin(ints), std::end(ints), kUnsetInt);
        std::fill(std::begin(doubles), std::end(doubles), kUnset);
    }
};

Result withGlibc(const std::string& input, const std::string& format, const std::vector<bool>& kinds)
{
    Result r;
    void* p[kSlots];
    // Slots beyond the stored conversions point at doubles; sscanf ignores arguments the format
    // does not use.
    for (int k = 0; k < kSlots; ++k)
        p[k] = k < int(kinds.size()) && kinds[size_t(k)] ? static_cast<void*>(&r.ints[k])
                                                         : static_cast<void*>(&r.doubles[k]);
    r.count = std::sscanf(input.c_str(), format.c_str(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    // sscanf returns EOF when the input ends before the first conversion, e.g. "" with "%lf" gives
    // -1, which becomes 0 here to match ScanFormat.
    r.count = std::max(r.count, 0); // EOF before the first value counts as none read
    return r;
}

Result withScanFormat(const std::string& input, const std::string& format, const std::vector<bool>& kinds)
{
    Result r;
    std::vector<ScanTarget> targets;
    // ScanFormat gets exactly one target per stored conversion, of the matching type.
    for (size_t k = 0; k < kinds.size(); ++k)
        targets.push_back(kinds[k] ? ScanTarget(&r.ints[k]) : ScanTarget(&r.doubles[k]));
    r.count = ScanFormat(format).scan(input, targets);
    return r;
}

} // namespace

// The program's own formats and the kind of formats operators type, read like the
// C library reads them, over good, partial, empty and surprising lines.
TEST(ScanFormat, ReadsTrustedFormatsLikeTheCLibrary)
{
    // Every entry here must be accepted: skips with widths, scansets (including "]" first and a
    // leading "-"), literal separators, "%%" and runs of blanks.
    const std::vector<std::string> formats = {
        "%*8s,%lf,%lf",
        "%*8s,%lf",
        "%*6s,%lf",
        "%*6s,%*lf,%*1s,%lf",
        "%*8s,%*lf,%*8s,%lf",
        "%*8s,%lf,%*8s,%lf",
        "%*42s,%lf",
        "%*7s %lf",
        "%*6s,%*lf,%*1s,%*lf,%*1s,%*lf,%*1s,%lf",
        "%*6s,%*lf,%*1s,%*lf,%*1s,%lf",
        "%*6s,%lf,%*lf,%*1s,%*lf,%*1s,%d,%*d,%*lf,%lf,%*1s,%lf",
        "%*23s %lf,%lf",
        "%*[^,],%lf,%lf",
        "%*[^,],%*[^,],%lf,%lf",
        "%*[^;];%lf;%lf",
        "%*[^\t]\t%lf\t%lf",
        "%*[^ ] %lf %lf",
        "%lf;%lf",
        "%lf,%lf",
        "%d,%lf,%d",
        "%d,%lf",
        "%*d,%lf",
        "%lf",
        "%d",
        "%*3c%lf",
        "%*c%d",
        "%*[0-9a-f]x%d",
        "%*[]x]%d",
        "%*[-+]%d",
        "%% %d",
        "  %lf  ,  %lf  ",
        "T=%lf",
    };
    // Empty and blank lines, partial and empty NMEA fields, signed and exponent numbers, malformed
    // numbers such as "1e" and ".", mixed separators, a trailing CR LF, and texts for the scanset
    // and "%%" formats.
    const std::vector<std::string> inputs = {
        "",
        "   ",
        "abc",
        ",",
        "$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*47",
        "$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,*47",
        "$GPGGA,123519.00,4807.038,N,01131.000,E,5,08,0.9,545.4",
        "$GPGGA,,,,,,0,,,,,,,,*66",
        "$GPGGA,",
        "$GPHDT,123.4,T*31",
        "$HEHDT,,T",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
        "$SDDPT,10.2,0.5*6B",
        "$SDDBT,33.5,f,10.2,M,5.5,F*3C",
        "$SDXDR,D,12.34,M,DEPTH_HI,D,15.6,M,DEPTH_LO",
        "VARNEK,12.34,98.5",
        "VARNEKTQ,12.34,98.5",
        "VARNEKTQ,12.34,",
        "VARNEKTQ,-1.5e2,+3.25E-1",
        "VARNEKTQ,1e,5",
        "VARNEKTQ,1e+,5",
        "VARNEKTQ,.5,5.",
        "VARNEKTQ,.,5",
        "VARNEKTQ,-,5",
        "VARNEKTQ, 12.34 , 98.5",
        "2026-12-14 07:08:09.045  1500.25,12.5",
        "2026-12-14 07:08:09.045 1500.25,12.5",
        "12:00:01,1500.25,3.5",
        "12:00:01,1500.25,3.5,extra,text",
        "12:00:01;1500.25;3.5",
        "12:00:01\t1500.25\t3.5",
        "12:00:01 1500.25 3.5",
        "12,1500.25,3",
        "12,1500.25",
        " 12 , 1500.25 , 3 ",
        "-7,1.5,+2",
        "12,abc,3",
        "1.5;2.5",
        "1.5,2.5",
        "1.2.3,4",
        "  42  ",
        "+",
        "-12x",
        "VARNEKTQ,1234567890123456789012345.5,1",
        "abc123x77",
        "ff0x5",
        "]]]x9",
        "+-+7",
        "% 5",
        "%5",
        "T=3.5",
        "T= 3.5",
        "t=3.5",
        "12,1500.25,3\r\n",
    };
    int compared = 0, fullyRead = 0;
    for (const std::string& format : formats) {
        const std::vector<bool> kinds = storedKinds(format);
        ASSERT_TRUE(ScanFormat(format).valid()) << format;
        // conversions() counts only stored values, as storedKinds does.
        ASSERT_EQ(ScanFormat(format).conversions(), int(kinds.size())) << format;
        for (const std::string& input : inputs) {
            const Result want = withGlibc(input, format, kinds);
            const Result got = withScanFormat(input, format, kinds);
            // A count mismatch stops the test at the first failing pair; the values are compared
            // slot by slot for all eight.
            ASSERT_EQ(got.count, want.count) << format << " on \"" << input << "\"";
            for (int k = 0; k < kSlots; ++k) {
                EXPECT_EQ(got.ints[k], want.ints[k]) << format << " on \"" << input << "\" #" << k;
                EXPECT_EQ(got.doubles[k], want.doubles[k]) << format << " on \"" << input << "\" #" << k;
            }
            ++compared;
            // Counts the pairs in which every stored value of the format was read.
            fullyRead += !kinds.empty() && got.count == int(kinds.size());
        }
    }
    EXPECT_EQ(compared, int(formats.size() * inputs.size()));
    // At least as many full reads as there are formats, so the table is not passing only by both
    // readers failing alike.
    EXPECT_GE(fullyRead, int(formats.size())); // the table exercises real reads, not only failures
}

TEST(ScanFormat, RefusesEveryOtherConversion)
{
    // Stored conversions with widths, other length modifiers and letters, %n, positional
    // arguments, incomplete formats, and valid formats followed by a refused part are all
    // rejected.
    const char* refused[] = {
        "%n",     "%lf%n", "%s",     "%99999s", "%5s",   "%x",     "%f",     "%i",    "%u",
        "%ld",    "%lld",  "%hd",    "%Lf",     "%le",   "%lg",    "%5d",    "%8lf",  "%c",
        "%[a-z]", "%1$d",  "%p",     "%",       "abc%",  "%*",     "%*l",    "%*[abc", "%*0s",
        "%*ls",   "%*lc",  "%*l[a]", "%*ld",    "%*5lf", "%lf,%s", "%*8s,%lf,%n",
    };
    for (const char* format : refused) {
        const ScanFormat f(format);
        EXPECT_FALSE(f.valid()) << format;
        EXPECT_EQ(f.conversions(), 0) << format;
        double d[4] = {kUnset, kUnset, kUnset, kUnset};
        int i[4] = {kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt};
        // A refused format reads nothing and writes to none of the mixed double and int targets.
        EXPECT_EQ(f.scan("12 34 abc,56", {&d[0], &i[0], &d[1], &i[1], &d[2], &i[2], &d[3], &i[3]}), 0)
            << format;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d[k], kUnset);
            EXPECT_EQ(i[k], kUnsetInt);
        }
        EXPECT_TRUE(f.scanValues("12 34").empty()) << format;
    }
}

TEST(ScanFormat, MoreConversionsThanTargetsReadsNothing)
{
    const ScanFormat f("%lf,%lf,%lf");
    ASSERT_TRUE(f.valid());
    double a = kUnset, b = kUnset;
    // Even the first two values, which have targets, are left alone when targets run short.
    EXPECT_EQ(f.scan("1,2,3", {&a, &b}), 0);
    EXPECT_EQ(a, kUnset);
    EXPECT_EQ(b, kUnset);
    EXPECT_EQ(f.scan("1,2,3", std::span<const ScanTarget>()), 0);
}

TEST(ScanFormat, ValuesGoToTheTargetsTheCallerGave)
{
    // An operator's "%d" for a depth read into a double, a number into an int.
    double depth = kUnset;
    int count = kUnsetInt, big = kUnsetInt;
    // The target's type decides the store: %d's 12 becomes 12.0 in the double, -3.99 goes into the
    // int as -3, and 1e20 is clamped to the int maximum.
    EXPECT_EQ(plat::scanFormat("D 12,-3.99,1e20", "D %d,%lf,%lf", {&depth, &count, &big}), 3);
    EXPECT_EQ(depth, 12.0);
    EXPECT_EQ(count, -3);
    EXPECT_EQ(big, std::numeric_limits<int>::max());

    // What the scan does not read keeps its value.
    double d = 7, v = 1500;
    int hits = 1;
    // The third %d meets the end of the input, so the count is 2 and hits keeps its 1.
    EXPECT_EQ(plat::scanFormat("12,1498.5", "%d,%lf,%d", {&d, &v, &hits}), 2);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(v, 1498.5);
    EXPECT_EQ(hits, 1);

    // scanValues returns the stored values as doubles in format order, %d ones included; the
    // skipped field adds none.
    EXPECT_EQ(ScanFormat("%*[^,],%lf,%d").scanValues("Time,1500.5,3"),
              (std::vector<double>{1500.5, 3.0}));
    EXPECT_TRUE(ScanFormat("%lf").scanValues("").empty());
}

TEST(ScanFormat, NumbersTheCLibraryWouldTakeButWeDoNot)
{
    // Not-a-number, infinity and hexadecimal texts are not numbers here; an
    // integer beyond the int range is clamped; a number beyond a double's range
    // does not match, one too small for it is 0.
    const struct {
        const char* format;
        const char* input;
        int count;
        double first;
    } cases[] = {
        {"%lf", "nan", 0, 0},
        {"%lf", "inf", 0, 0},
        {"%lf", "-Infinity", 0, 0},
        {"%lf", "0x10", 1, 0},
        {"%lf", "1e999", 0, 0},
        {"%lf", "-1e-999", 1, -0.0},
        {"%d", "99999999999999999999", 1, 2147483647},
        {"%d", "-99999999999", 1, -2147483648.0},
    };
    // For "0x10" only the leading 0 is read, giving one value 0; "-1e-999" reads as negative zero,
    // which compares equal to the expected -0.0.
    for (const auto& c : cases) {
        const std::vector<double> v = ScanFormat(c.format).scanValues(c.input);
        ASSERT_EQ(int(v.size()), c.count) << c.input;
        if (c.count > 0) {
            EXPECT_EQ(v[0], c.first) << c.input;
        }
    }
}

TEST(ScanFormat, HostileInputsEndSafely)
{
    const std::string digits(200000, '7');
    const std::string noComma(500000, 'x');
    const std::string blanks(300000, ' ');
    // 200000 digits with an exponent far beyond a double's range give no match.
    EXPECT_TRUE(ScanFormat("%lf").scanValues(digits + "e99999999999999999999").empty());
    // The same digits read by %d clamp to the int maximum.
    EXPECT_EQ(ScanFormat("%d").scanValues(digits), (std::vector<double>{2147483647.0}));
    EXPECT_TRUE(ScanFormat("%*[^,],%lf").scanValues(noComma).empty());
    // %*s skips the 500000-character word, then the space in the format skips the 300000 blanks
    // before 2.5.
    EXPECT_EQ(ScanFormat("%*s %lf").scanValues(noComma + blanks + "2.5"), (std::vector<double>{2.5}));
    // With widths this large neither format yields a value, and the scan ends.
    EXPECT_EQ(ScanFormat("%*999999999999s,%lf").scanValues("abc,4"), (std::vector<double>{}));
    EXPECT_EQ(ScanFormat("%*999999999999c%lf").scanValues("abc,4"), (std::vector<double>{}));

    std::string manySkips;
    for (int i = 0; i < 20000; ++i)
        manySkips += "%*d,";
    manySkips += "%lf";
    std::string manyFields;
    for (int i = 0; i < 20000; ++i)
        manyFields += std::to_string(i) + ",";
    manyFields += "9.5";
    // 20000 skips make 20000 conversions, yet only the final %lf stores anything, so the single
    // value is 9.5.
    EXPECT_EQ(ScanFormat(manySkips).scanValues(manyFields), (std::vector<double>{9.5}));

    std::string nul("12\0,34", 6);
    // The zero byte ends the text the scan sees, so %lf reads only 12.
    EXPECT_EQ(ScanFormat("%lf").scanValues(nul), (std::vector<double>{12.0}));
}
