// One navigation tick of the main window on a map holding 10,000 track shapes,
// with 20 vessel sensors and the Transverse Mercator datum pipeline; the position
// changes at every tick, so every tick projects. Reports the median and the
// worst tick in milliseconds, and the worst tick's time on the processor.
// /shown:0 the window is hidden, so the tick paints nothing; /shown:1 the window is
// shown at 1280 x 800 and the time is the tick with the paints it leads to (the map
// following the vessel at every tick).
// /soundings:0 the map holds no soundings at the start (the ticks add the few of their
// own path); /soundings:10000 it holds the day's soundings at the cap the map keeps,
// all in view: taken by the navigation cycle itself, one tick at each point of a
// survey of 100 lines 25 m apart, a sounding every 11 m, with the track it drew.
// The vessel then runs along one of those lines, so the count stays at the cap.
// The counter "soundings" is the count on the map after the last tick.
#include "../support/WindowBench.h"
#include "canvas/VarnekCanvas.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"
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

// The timed ticks' positions: back and forth over 20 points 0.0001 degrees apart
// northwards along 27 E.
double tickLatitude(int k) { return 40.9995 + (k % 20) * 0.0001; }
constexpr double kTickLongitude = 27.0;

// The day's survey: lines along the meridians, 0.0003 degrees (25 m) apart, the middle
// one on the timed ticks' meridian, run alternately north and south; a tick every
// 0.0001 degrees (11 m, more than the 10 m the map keeps between soundings) over the
// timed ticks' points and beyond. Depths of 8 to 20 m in 5 cm steps.
void surveyTheDay(TFNav& window, const nav::CycleSettings& settings, int soundings)
{
    constexpr int kPerLine = 100;
    for (int n = 0; n < soundings; ++n) {
        const int line = n / kPerLine, along = n % kPerLine;
        const int step = line % 2 == 0 ? along : kPerLine - 1 - along;
        GnssLatitude = tickLatitude(0) + (step - 40) * 0.0001;
        GnssLongitude = kTickLongitude + (line - 50) * 0.0003;
        GnssAltitude = 35;
        HighDepth = 8 + (line * 7 + step) % 240 * 0.05;
        window.NavigationTick(settings);
    }
}

// The world box of the soundings, widened by a margin.
void showAllSoundings(TVarnekCanvas& map, double margin)
{
    const auto& points = map.SoundingPoints();
    if (points.empty())
        return;
    double left = points[0].X, right = left, bottom = points[0].Y, top = bottom;
    for (const auto& p : points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        bottom = std::min(bottom, p.Y);
        top = std::max(top, p.Y);
    }
    map.SetWorldWindow(left - margin, top + margin, right + margin, bottom - margin);
}

bool allSoundingsInView(const TVarnekCanvas& map)
{
    for (const auto& p : map.SoundingPoints()) {
        int x = 0, y = 0;
        map.WorldToScreen(p.X, p.Y, x, y);
        if (x < 0 || y < 0 || x >= map.width() || y >= map.height())
            return false;
    }
    return true;
}

void NavigationTick(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    const int soundings = int(state.range(1));
    benchsupport::FreshWindows windows;
    TFNav& window = *windows.nav;
    window.EnsureNavLayers();
    if (shown) {
        window.resize(1280, 800);
        window.show();
        QCoreApplication::processEvents();
        // The pictures of the screens the showing window takes every minute (a quarter
        // of a second each here) are no work of the tick: the interval is set to none,
        // so the worst tick does not hang on whether a minute ends during the run.
        FGPS->eScreenshotInterval->setText("0");
        if (window.tScreenshot->enabled()) {
            state.SkipWithError("the screenshot timer runs");
            return;
        }
    }
    for (int i = 0; i < 10000; ++i)
        window.fcad->AddPoint(500000 + i * 0.5, 4540000 + (i % 100), FixTrackLayer);
    for (int i = 0; i < 20; ++i)
        VesselSensors.push_back({"Sensor" + std::to_string(i), double(i % 5) - 2, double(i) - 10, clBlue, true, 6});
    ActiveTrackingSensor = 3;
    nav::CycleSettings settings;
    settings.DrawTrackAsLine = true;
    window.BuildNavigationParameters(tmEdits());
    if (soundings > 0) {
        surveyTheDay(window, settings, soundings);
        if (window.fcad->SoundingPoints().size() != std::size_t(soundings)) {
            state.SkipWithError("the survey did not leave its soundings on the map");
            return;
        }
        // The survey and the 210 m the view follows the vessel over.
        showAllSoundings(*window.fcad, 300);
        for (int k = 0; k < 20; ++k) {
            GnssLatitude = tickLatitude(k);
            GnssLongitude = kTickLongitude;
            window.NavigationTick(settings);
            if (!allSoundingsInView(*window.fcad)) {
                state.SkipWithError("soundings out of view");
                return;
            }
        }
        if (shown)
            QCoreApplication::processEvents();
    }
    HighDepth = 15;

    std::vector<double> ms, cpu;
    int k = 0;
    for (auto _ : state) {
        GnssLatitude = tickLatitude(++k);
        GnssLongitude = kTickLongitude;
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
    const std::size_t left = window.fcad->SoundingPoints().size();
    state.counters["soundings"] = double(left);
    if (soundings > 0 && (left != std::size_t(soundings) || !allSoundingsInView(*window.fcad)))
        state.SkipWithError("the soundings did not stay on the map and in view");
}

} // namespace

BENCHMARK(NavigationTick)
    ->ArgNames({"shown", "soundings"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
