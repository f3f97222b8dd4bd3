// One navigation tick of the main window on a map holding 10,000 track shapes,
// with 20 vessel sensors and the Transverse Mercator datum pipeline; the position
// changes at every tick, so every tick projects. Reports the median and the
// worst tick in milliseconds, and the worst tick's time on the processor.
// /shown:0 the window is hidden, so the tick paints nothing; /shown:1 the window is
// shown at 1280 x 800 and the time is the tick with the paints it leads to (the map
// following the vessel at every tick).
#include "canvas/VarnekCanvas.h"
#include "values/Shared.h"
#include "windows/unavigation.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

nav::GeodesyEdits tmEdits()
{
    nav::GeodesyEdits e;
    e.SemiMajorAxis = "6378388.0";
    e.Flattening = "0.003367003367003";
    e.ScalePpm = "-1.5";
    e.RotationX = "0.2";
    e.RotationY = "-0.1";
    e.RotationZ = "0.3";
    e.ShiftX = "-84.1";
    e.ShiftY = "-101.8";
    e.ShiftZ = "-129.7";
    e.TmCentralMeridian = "27";
    e.TmReferenceLatitude = "0";
    e.TmScaleFactor = "1";
    e.TmFalseEasting = "500000";
    e.TmFalseNorthing = "0";
    return e;
}

void NavigationTick(benchmark::State& state)
{
    InitSharedValues(); // the application object is main's (SurveyHandlersBench.cpp)
    const bool shown = state.range(0) != 0;
    TFNav window;
    window.EnsureNavLayers();
    if (shown) {
        window.resize(1280, 800);
        window.show();
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 10000; ++i)
        window.fcad->AddPoint(500000 + i * 0.5, 4540000 + (i % 100), FixTrackLayer);
    for (int i = 0; i < 20; ++i)
        VesselSensors.push_back({"Sensor" + std::to_string(i), double(i % 5) - 2, double(i) - 10, clBlue, true, 6});
    ActiveTrackingSensor = 3;
    HighDepth = 15;
    nav::CycleSettings settings;
    settings.DrawTrackAsLine = true;
    window.BuildNavigationParameters(tmEdits());

    std::vector<double> ms, cpu;
    int k = 0;
    for (auto _ : state) {
        // Back and forth over the track, which stays in view.
        GnssLatitude = 40.9995 + (++k % 20) * 0.0001;
        GnssLongitude = 27.0;
        GnssAltitude = 35;
        timespec cpuStart{}, cpuEnd{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
        const auto start = std::chrono::steady_clock::now();
        window.NavigationTick(settings);
        if (shown)
            QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
        cpu.push_back((cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6);
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
        // The thread's own time: on a busy machine the worst wall-clock tick is mostly
        // time the thread was not running.
        state.counters["worst_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
    }
    VesselSensors.clear();
}

} // namespace

BENCHMARK(NavigationTick)->ArgName("shown")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
