/*
 * Times the platform's number formatting against the C library's snprintf, and the platform's
 * scanning of one GGA sentence against sscanf. Each formatting benchmark cycles through the same
 * 1024 random values. The scanning benchmarks all use one format string and compare three cases: a
 * ScanFormat prepared once, the format parsed anew on every call, and sscanf.
 */
#include "platform/Format.h"
#include "platform/ScanFormat.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> sampleValues()
{
    // The fixed seed gives every run and every benchmark the same 1024 values.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-5e6, 5e6);
    std::vector<double> v(1024);
    for (double& x : v)
        x = u(rng);
    return v;
}

void BM_FormatFixed6(benchmark::State& state)
{
    const auto values = sampleValues();
    size_t i = 0;
    // `i++ & 1023` wraps the index without a bounds check (i = 1025 reads values[1]), so this only
    // works while the vector holds exactly 1024 values.
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::formatFixed(values[i++ & 1023], 6));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixed6);

// The C library's fixed notation, for comparison (rounds halves to even).
void BM_SnprintfFixed6(benchmark::State& state)
{
    const auto values = sampleValues();
    size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.6f", values[i++ & 1023]);
        benchmark::DoNotOptimize(buf);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfFixed6);

void BM_FloatToStr(benchmark::State& state)
{
    const auto values = sampleValues();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::floatToStr(values[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStr);

// The format's four conversions without `*` take 123519.00 into t, 4 into q, 545.4 into alt and
// 46.9 into sep; `%*6s` skips "$GPGGA".
const char* const kGga = "$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*47";
// Held in a string so that the compiler does not check it as a literal format.
const std::string kGgaFormat = "%*6s,%lf,%*lf,%*1s,%*lf,%*1s,%d,%*d,%*lf,%lf,%*1s,%lf";

void BM_ScanFormatGga(benchmark::State& state)
{
    // The format is parsed once, before the loop, so only the scan is timed.
    const plat::ScanFormat f(kGgaFormat);
    double t = 0, alt = 0, sep = 0;
    int q = 0;
    for (auto _ : state) {
        // The pointers follow the order of the assigned conversions: double, int, double, double.
        benchmark::DoNotOptimize(f.scan(kGga, {&t, &q, &alt, &sep}));
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanFormatGga);

// Parsing the format anew for every line, as a caller holding only the text does.
void BM_ScanFormatGgaWithParse(benchmark::State& state)
{
    double t = 0, alt = 0, sep = 0;
    int q = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plat::scanFormat(kGga, kGgaFormat, {&t, &q, &alt, &sep}));
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanFormatGgaWithParse);

void BM_SscanfGga(benchmark::State& state)
{
    double t = 0, alt = 0, sep = 0;
    int q = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(kGga, kGgaFormat.c_str(), &t, &q, &alt, &sep));
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SscanfGga);

} // namespace
