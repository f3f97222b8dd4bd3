// Conversions per second of the geodesy text pipelines, as the navigation cycle and the KML
// import and export call them: a realistic local datum with seven parameters.
#include "geodesy/GeodesyTexts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kWgs84 = "6378137.0 0.0033528106647474";
// The WGS84 set follows its ellipsoid with seven zero parameters.
const std::string kWgs84Set = kWgs84 + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
const std::string kLocal = "6378388 0.003367003367003367";
// The local set follows its ellipsoid with the seven parameters of the local datum.
const std::string kLocalSet = kLocal + " -8.3 0.398 -0.655 0.176 -84.1 -101.8 -129.7";
// The two direction texts join the same two sets in opposite order.
const std::string kWgs84ToLocal = kWgs84Set + " " + kLocalSet;
const std::string kLocalToWgs84 = kLocalSet + " " + kWgs84Set;
const std::string kTm = "27 0 0.9996 500000 0";

// Points as the callers write them: latitude and longitude with 10 decimals.
std::vector<std::string> geographicPoints()
{
    std::vector<std::string> points;
    // 1024 points let each loop wrap its index with i & 1023.
    for (int i = 0; i < 1024; ++i) {
        char text[64];
        // Steps of 0.000137 and 0.000291 degrees spread the points over about 0.14 and 0.30
        // degrees, so each call parses a different text.
        std::snprintf(text, sizeof text, "%.10f %.10f", 40.9 + i * 0.000137, 28.95 + i * 0.000291);
        points.emplace_back(text);
    }
    return points;
}

std::vector<std::string> gridPoints()
{
    std::vector<std::string> points;
    for (int i = 0; i < 1024; ++i) {
        char text[64];
        // Grid points step 23.17 m east and 17.93 m north, spanning about 23.7 by 18.3 km.
        std::snprintf(text, sizeof text, "%.4f %.4f", 662000.0 + i * 23.17, 4531000.0 + i * 17.93);
        points.emplace_back(text);
    }
    return points;
}

void BM_GeographicToGrid(benchmark::State& state)
{
    const auto points = geographicPoints();
    const std::string pair = kWgs84 + " " + kLocal;
    std::size_t i = 0;
    // Each iteration takes the next point, wrapping from 1023 back to 0, so the text is parsed
    // anew each call.
    for (auto _ : state)
        benchmark::DoNotOptimize(GeographicToGrid(points[i++ & 1023], kWgs84ToLocal, kTm, pair));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeographicToGrid);

// The same conversion with its texts read once, as the import converts a file's points.
void BM_GeographicToGridConversion(benchmark::State& state)
{
    std::vector<double> latitudes, longitudes;
    for (int i = 0; i < 1024; ++i) {
        latitudes.push_back(40.9 + i * 0.000137);
        longitudes.push_back(28.95 + i * 0.000291);
    }
    const auto conversion =
        geodesy::GeographicToGridConversion::read(kWgs84ToLocal, kTm, kWgs84 + " " + kLocal);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(conversion->toGrid(latitudes[i & 1023], longitudes[i & 1023], 0));
        // The index advances here since it is read twice in the call above.
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeographicToGridConversion);

void BM_GridToGeographic(benchmark::State& state)
{
    const auto points = gridPoints();
    // The ellipsoid pair is reversed for this direction, matching kLocalToWgs84.
    const std::string pair = kLocal + " " + kWgs84;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(GridToGeographic(points[i++ & 1023], kLocalToWgs84, kTm, pair));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridToGeographic);

void BM_DatumTransform(benchmark::State& state)
{
    auto points = geographicPoints();
    // Appending 35.25 gives each point a third value for the BLH input.
    for (auto& p : points)
        p += " 35.25";
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DatumTransform("BLH", points[i++ & 1023], kWgs84ToLocal));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DatumTransform);

void BM_TransverseMercatorForward(benchmark::State& state)
{
    const auto points = geographicPoints();
    // Only the projection text and ellipsoid pair are passed, the same pair as
    // BM_GeographicToGrid, with no datum set.
    const std::string pair = kWgs84 + " " + kLocal;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TransverseMercatorForward(points[i++ & 1023], kTm, pair));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransverseMercatorForward);

} // namespace

