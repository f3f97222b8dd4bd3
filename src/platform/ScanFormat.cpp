/*
 * Compiles a scanf-style format once into directives, then reads input against them. parse()
 * refuses the whole format at the first unsupported conversion. run() walks the directives over a
 * Cursor and passes each stored value, with its running index, to a callback. scan() writes those
 * values through typed pointers, and scanValues() collects them as doubles.
 */
#include "platform/ScanFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace plat {

namespace {

// Upper bound for a width, so adding up its digits cannot overflow: %*99999999999c is read with a
// width of 1 << 30.
constexpr int kMaxWidth = 1 << 30;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The input still to read.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return text[pos]; }
    void skipSpace()
    {
        while (!atEnd() && isSpace(peek()))
            ++pos;
    }
};

// %d: an optional sign and decimal digits, clamped to the int range.
std::optional<int> readInt(Cursor& in)
{
    bool negative = false;
    // A sign is used up even when no digit follows it; the scan stops there anyway, because no
    // value comes back.
    if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-'))
        negative = in.text[in.pos++] == '-';
    long long value = 0;
    size_t digits = 0;
    for (; !in.atEnd() && isDigit(in.peek()); ++in.pos, ++digits)
        if (value <= INT_MAX + 1LL)
            value = value * 10 + (in.peek() - '0');
    if (digits == 0)
        return std::nullopt;
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// %lf: takes the characters a C scan takes (sign, digits with one ".", then "e",
// a sign right after it and digits), then converts the longest number they begin
// with.
std::optional<double> readDouble(Cursor& in)
{
    const size_t start = in.pos;
    bool digit = false, dot = false, exponent = false;
    if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-'))
        ++in.pos;
    // Takes only characters a number may contain: digits, one '.' before any exponent, one 'e'
    // after a digit, and a sign right after that 'e'.
    while (!in.atEnd()) {
        const char c = in.peek();
        if (isDigit(c))
            digit = true;
        else if (c == '.' && !dot && !exponent)
            dot = true;
        else if ((c == 'e' || c == 'E') && digit && !exponent)
            exponent = true;
        else if ((c == '+' || c == '-') && exponent && (in.text[in.pos - 1] | 0x20) == 'e')
            ; // the exponent's sign
        else
            break;
        ++in.pos;
    }
    std::string_view taken = in.text.substr(start, in.pos - start);
    if (!taken.empty() && taken[0] == '+')
        taken.remove_prefix(1); // from_chars takes no "+"
    double value = 0;
    // from_chars converts the longest valid prefix, so "1e" gives 1 while the cursor is already
    // past the 'e'; a lone "." gives no number.
    const auto r = std::from_chars(taken.data(), taken.data() + taken.size(), value,
                                   std::chars_format::fixed | std::chars_format::scientific);
    if (r.ptr == taken.data())
        return std::nullopt;
    // A '-' after the exponent marks an underflow: "-1e-400" gives -0.0, while "1e400" gives no
    // match.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for a double: zero; too large: no number.
        const std::string_view number(taken.data(), size_t(r.ptr - taken.data()));
        const size_t e = number.find_first_of("eE");
        if (e == std::string_view::npos || number.find('-', e) == std::string_view::npos)
            return std::nullopt;
        return number[0] == '-' ? -0.0 : 0.0;
    }
    return value;
}

// The width digits of a conversion; 0 when there are none.
int readWidth(std::string_view format, size_t& i)
{
    long long width = 0;
    // Clamping at each step keeps the width in range however many digits follow.
    for (; i < format.size() && isDigit(format[i]); ++i)
        width = std::min<long long>(width * 10 + (format[i] - '0'), kMaxWidth);
    return int(width);
}

// The set of "%[...]" from just after "[" up to its "]"; false when unterminated.
bool readSet(std::string_view format, size_t& i, std::bitset<256>& set)
{
    set.reset();
    bool negate = false;
    if (i < format.size() && format[i] == '^') {
        negate = true;
        ++i;
    }
    const size_t first = i;
    for (; i < format.size(); ++i) {
        const auto c = static_cast<unsigned char>(format[i]);
        // A ']' right after '[' or '[^' is a member, not the end, so %*[]x] takes ']' and 'x'.
        if (c == ']' && i != first)
            break;
        // A '-' forms a range only between two characters in ascending order; placed first, placed
        // last before ']', or in "z-a", it is a literal '-'.
        const bool range = c == '-' && i != first && i + 1 < format.size() && format[i + 1] != ']' &&
                           static_cast<unsigned char>(format[i - 1]) <= static_cast<unsigned char>(format[i + 1]);
        if (range) {
            for (int b = static_cast<unsigned char>(format[i - 1]); b <= static_cast<unsigned char>(format[i + 1]); ++b)
                set.set(size_t(b));
            ++i;
        } else {
            set.set(c);
        }
    }
    if (i >= format.size())
        return false;
    ++i; // the "]"
    if (negate)
        set.flip();
    return true;
}

} // namespace

ScanFormat::ScanFormat(std::string_view format)
{
    // A refused format keeps no directives, but m_conversions may still count the ones parsed
    // before the refusal, so conversions() and scan() test m_valid first.
    m_valid = parse(format);
    if (!m_valid)
        m_directives.clear();
}

bool ScanFormat::parse(std::string_view format)
{
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (isSpace(c)) {
            // A run of white space becomes one Space directive, which matches any amount of input
            // white space, none included.
            while (i < format.size() && isSpace(format[i]))
                ++i;
            m_directives.emplace_back(Kind::Space);
            continue;
        }
        if (c != '%') {
            m_directives.emplace_back(Kind::Literal, false, c);
            ++i;
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            m_directives.emplace_back(Kind::Percent);
            ++i;
            continue;
        }
        const bool skip = i < format.size() && format[i] == '*';
        if (skip)
            ++i;
        const bool hasWidth = i < format.size() && isDigit(format[i]);
        Directive d(Kind::Literal, !skip);
        d.width = readWidth(format, i);
        // A width written as zeros, as in %*0s, refuses the format rather than meaning no limit.
        if (hasWidth && d.width == 0)
            return false;
        const bool isLong = i < format.size() && format[i] == 'l';
        if (isLong)
            ++i;
        if (i >= format.size())
            return false;
        const char conversion = format[i++];
        // %d and %lf may be stored but take no width; %s, %c and %[ are accepted only with '*', so
        // no conversion writes text anywhere.
        if (conversion == 'd' && !isLong && !hasWidth)
            d.kind = Kind::Int;
        else if (conversion == 'f' && isLong && !hasWidth)
            d.kind = Kind::Double;
        else if (conversion == 's' && skip && !isLong)
            d.kind = Kind::Word;
        else if (conversion == 'c' && skip && !isLong)
            d.kind = Kind::Chars;
        else if (conversion == '[' && skip && !isLong && readSet(format, i, d.set))
            d.kind = Kind::Set;
        else
            return false;
        if (d.store)
            ++m_conversions;
        m_directives.push_back(std::move(d));
    }
    return true;
}

template <class Store>
int ScanFormat::run(std::string_view input, Store&& store) const
{
    Cursor in{input};
    int stored = 0;
    for (const Directive& d : m_directives) {
        // Width 0 means no limit and becomes SIZE_MAX, so the loops below need only one
        // comparison.
        const size_t width = d.width > 0 ? size_t(d.width) : SIZE_MAX;
        switch (d.kind) {
        case Kind::Space:
            in.skipSpace();
            continue;
        case Kind::Literal:
            if (in.atEnd() || in.peek() != d.literal)
                return stored;
            ++in.pos;
            continue;
        case Kind::Percent:
            in.skipSpace();
            if (in.atEnd() || in.peek() != '%')
                return stored;
            ++in.pos;
            continue;
        case Kind::Int: {
            in.skipSpace();
            const auto v = readInt(in);
            if (!v)
                return stored;
            if (d.store)
                store(stored++, Value{true, *v, double(*v)});
            continue;
        }
        case Kind::Double: {
            in.skipSpace();
            const auto v = readDouble(in);
            if (!v)
                return stored;
            if (d.store)
                store(stored++, Value{false, 0, *v});
            continue;
        }
        case Kind::Word: {
            in.skipSpace();
            if (in.atEnd())
                return stored;
            // The current character is not white space here, so a word always takes at least one
            // character.
            for (size_t n = 0; n < width && !in.atEnd() && !isSpace(in.peek()); ++n)
                ++in.pos;
            continue;
        }
        case Kind::Chars:
            if (in.atEnd())
                return stored;
            // %*c skips no leading white space and takes 1 character, or width characters, or
            // fewer when the input ends sooner.
            in.pos += std::min(d.width > 0 ? width : 1, input.size() - in.pos);
            continue;
        case Kind::Set: {
            size_t n = 0;
            while (n < width && !in.atEnd() && d.set[static_cast<unsigned char>(in.peek())])
                ++in.pos, ++n;
            // A set that takes no character fails the scan.
            if (n == 0)
                return stored;
            continue;
        }
        }
    }
    return stored;
}

int ScanFormat::scan(std::string_view input, std::span<const ScanTarget> targets) const
{
    // Checking the target count first means every index the store callback receives names an
    // existing target.
    if (!m_valid || m_conversions > int(targets.size()))
        return 0;
    return run(input, [&](int index, const Value& v) {
        std::visit(
            [&](auto* target) {
                using T = std::remove_pointer_t<decltype(target)>;
                // A %d value reaches a double exactly, through the Value's double copy; a %lf
                // value stored into an int, such as -3.9, becomes -3, and 1e20 becomes INT_MAX.
                if constexpr (std::is_same_v<T, double>)
                    *target = v.d;
                else if (v.isInt)
                    *target = v.i;
                else // a number stored into an int: truncated and clamped
                    *target = int(std::clamp(std::trunc(v.d), double(INT_MIN), double(INT_MAX)));
            },
            targets[size_t(index)]);
    });
}

std::vector<double> ScanFormat::scanValues(std::string_view input) const
{
    std::vector<double> values;
    if (m_valid)
        run(input, [&](int, const Value& v) { values.push_back(v.d); });
    return values;
}

int scanFormat(std::string_view input, std::string_view format, std::initializer_list<ScanTarget> targets)
{
    return ScanFormat(format).scan(input, targets);
}

} // namespace plat
