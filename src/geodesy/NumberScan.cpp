#include "geodesy/NumberScan.h"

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

// Reads one number at p (white space already skipped). Returns the position after it, or
// nullptr when no number starts there or the number is too large for a double.
const char* readNumber(const char* p, const char* end, double& value)
{
    const char* start = p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* digits = p;
    // Decimal magnitude of the first significant digit, to tell overflow from underflow.
    long magnitude = 0;
    bool significant = false;
    long intDigits = 0;
    while (p < end && isDigit(*p)) {
        if (significant || *p != '0') {
            significant = true;
            ++intDigits;
        }
        ++p;
    }
    bool anyDigit = p > digits;
    magnitude = intDigits - 1;
    if (p < end && *p == '.') {
        ++p;
        long leadingZeros = 0;
        const char* fraction = p;
        while (p < end && isDigit(*p)) {
            if (!significant) {
                if (*p == '0')
                    ++leadingZeros;
                else {
                    significant = true;
                    magnitude = -leadingZeros - 1;
                }
            }
            ++p;
        }
        anyDigit = anyDigit || p > fraction;
    }
    if (!anyDigit)
        return nullptr;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '+' || *q == '-')) {
            negativeExponent = *q == '-';
            ++q;
        }
        if (q < end && isDigit(*q)) {
            long exponent = 0;
            while (q < end && isDigit(*q)) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            magnitude += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    const char* first = negative ? start : digits;
    const auto result = std::from_chars(first, p, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude >= 0)
            return nullptr;
        value = negative ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != p) {
        return nullptr;
    }
    return p;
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

double roundToGeneralFormat(double x)
{
    if (!std::isfinite(x))
        return x;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    double value = x;
    std::from_chars(buffer, written.ptr, value, std::chars_format::scientific);
    return value;
}

} // namespace geodesy
