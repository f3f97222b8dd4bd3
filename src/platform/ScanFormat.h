#pragma once
// Our own reader of scanf-style formats. The program's own formats and formats an
// operator types (sounder formats, sound-velocity search strings) go through it,
// never through the C library's sscanf, so that a stray "%s" or "%n" cannot write
// through a missing pointer.
//
// Supported, with the C library's rules:
//   white space       skips any amount of white space in the input, also none
//   other characters  must match the input exactly
//   %d  %lf           a decimal integer / number, stored; leading white space skipped
//   %*d %*lf          the same, read and not stored
//   %*s  %*Ns         skip a word (at most N characters); leading white space skipped
//   %*c  %*Nc         skip 1 (N) characters of any kind
//   %*[set] %*[^set]  skip characters in (not in) the set, optionally %*N[...];
//                     "]" first in the set and ranges "a-z" as in C
//   %%                a "%" (leading white space skipped)
// Any other conversion ("%s", "%n", "%x", "%f", "%i", a width on %d or %lf, ...)
// refuses the whole format: it reads nothing.
//
// The scan stops at the first directive that does not match or finds the input
// ended; the result is the number of values stored, 0 also for input that ended
// before the first value (where sscanf would give EOF). A number reads as in C:
// "1e" reads 1 and uses up the "e". Unlike the C library, "inf", "nan" and
// hexadecimal numbers are not read by %lf, and a number beyond the range of a
// double does not match; a %d beyond the range of int is clamped to it.
#include <bitset>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

// Where a stored value goes. A %d value stored into a double is converted; a %lf
// value stored into an int is truncated towards zero and clamped to the int range.
using ScanTarget = std::variant<int*, double*>;

class ScanFormat {
public:
    explicit ScanFormat(std::string_view format);

    // False when the format holds a conversion outside the supported set.
    bool valid() const { return m_valid; }
    // The number of values the format stores; 0 for a refused format.
    int conversions() const { return m_valid ? m_conversions : 0; }

    // Reads input and stores the values in order into the targets; targets past
    // the last value stored keep their values. A refused format, or a format
    // storing more values than there are targets, reads nothing and returns 0.
    int scan(std::string_view input, std::span<const ScanTarget> targets) const;
    int scan(std::string_view input, std::initializer_list<ScanTarget> targets) const
    {
        return scan(input, std::span<const ScanTarget>(targets.begin(), targets.size()));
    }
    // The values read, in order, %d values converted to double.
    std::vector<double> scanValues(std::string_view input) const;

private:
    enum class Kind { Space, Literal, Percent, Int, Double, Word, Chars, Set };
    struct Directive {
        explicit Directive(Kind k, bool s = false, char c = 0) : kind(k), store(s), literal(c) {}
        Kind kind;
        bool store;
        char literal;
        int width = 0; // 0: no limit
        std::bitset<256> set;  // Set: the bytes it takes
    };
    struct Value {
        bool isInt;
        int i;
        double d;
    };
    template <class Store>
    int run(std::string_view input, Store&& store) const;
    bool parse(std::string_view format);

    std::vector<Directive> m_directives;
    int m_conversions = 0;
    bool m_valid = false;
};

// One use of a format: ScanFormat(format).scan(input, targets).
int scanFormat(std::string_view input, std::string_view format,
               std::initializer_list<ScanTarget> targets);

} // namespace plat
