// Scan formats: a format an operator typed and the line it reads.
//
// Input: one byte choosing int or double for each of up to eight targets, the format
// up to the first line end, then the text scanned.
//
// Checked: a refused format stores nothing; no scan stores more values than the format
// converts; scanValues gives the values scan stores, in the same order; a value stored
// into an int equals the %d value or the %lf value truncated and clamped.
#include "FuzzSupport.h"
#include "platform/ScanFormat.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kTargets = 8;
constexpr int kUntouchedInt = -123456789;
constexpr double kUntouchedDouble = -9.87654321e-99;

int truncatedAndClamped(double d)
{
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t kinds = in.byte();
    const std::string format(in.line());
    const std::string text(in.rest());

    const plat::ScanFormat f(format);
    const int conversions = f.conversions();
    FUZZ_CHECK(conversions >= 0, format);
    FUZZ_CHECK(f.valid() || conversions == 0, format);

    int ints[kTargets];
    double doubles[kTargets];
    std::vector<plat::ScanTarget> targets;
    for (int i = 0; i < kTargets; ++i) {
        ints[i] = kUntouchedInt;
        doubles[i] = kUntouchedDouble;
        if (kinds & (1 << i))
            targets.emplace_back(&ints[i]);
        else
            targets.emplace_back(&doubles[i]);
    }

    const int stored = f.scan(text, targets);
    FUZZ_CHECK(stored >= 0 && stored <= conversions, format + " | " + text);
    if (!f.valid() || conversions > kTargets)
        FUZZ_CHECK(stored == 0, format);

    const std::vector<double> values = f.scanValues(text);
    FUZZ_CHECK(int(values.size()) <= conversions, format);
    if (f.valid() && conversions <= kTargets) {
        FUZZ_CHECK(int(values.size()) == stored, format + " | " + text);
        for (int i = 0; i < kTargets; ++i) {
            const bool isInt = kinds & (1 << i);
            if (i >= stored) {
                // Targets past the last value stored keep their values.
                FUZZ_CHECK(isInt ? ints[i] == kUntouchedInt : doubles[i] == kUntouchedDouble, format);
                continue;
            }
            const double v = values[size_t(i)];
            FUZZ_CHECK(!std::isnan(v), format + " | " + text);
            if (isInt)
                FUZZ_CHECK(ints[i] == truncatedAndClamped(v), format + " | " + text);
            else
                FUZZ_CHECK(doubles[i] == v, format + " | " + text);
        }
    }

    // The one-call form agrees with the object.
    if (f.valid() && conversions <= 2) {
        double a = 0, b = 0;
        FUZZ_CHECK(plat::scanFormat(text, format, {&a, &b}) == stored, format);
    }
    return 0;
}
