// Speed of the navigation overlays, which are painted over the back buffer at every paint:
// 10,000 soundings with depth labels, and the spacing check of adding one.
//   build/bench/bench_canvas --benchmark_filter=Sounding
#include "values/Shared.h"
#include "canvas/VarnekCanvas.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

void ensureOverlayApp()
{
    if (QApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_canvas";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A survey area of 2000 x 1125 m shown on a 1920 x 1080 control, with soundings at least
// the spacing apart spread over it (all within the view).
void fillSoundings(TVarnekCanvas& c, int count)
{
    c.resize(1920, 1080);
    c.SetWorldWindow(500000, 4513125, 502000, 4512000);
    c.SetSoundingStyle(true, 0, "Arial", 12, clBlack);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(500000, 502000), y(4512000, 4513125), depth(0.5, 40);
    for (int i = 0; i < count; ++i)
        c.AddSounding(x(rng), y(rng), depth(rng));
    c.SetSoundingStyle(true, 10, "Arial", 12, clBlack);
}

void BM_PaintSoundingLabels(benchmark::State& state)
{
    ensureOverlayApp();
    TVarnekCanvas c;
    fillSoundings(c, static_cast<int>(state.range(0)));
    QImage screen(c.size(), QImage::Format_RGB32);
    c.BackBuffer();
    for (auto _ : state) {
        QPainter p(&screen);
        c.Paint(p); // buffer copy, overlays and scale bar; the buffer is not rebuilt
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetLabel(std::to_string(c.SoundingPoints().size()) + " soundings in view, 1920x1080");
}
BENCHMARK(BM_PaintSoundingLabels)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AddSoundingToFullList(benchmark::State& state)
{
    ensureOverlayApp();
    TVarnekCanvas c;
    fillSoundings(c, 10000);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(500000, 502000), y(4512000, 4513125);
    for (auto _ : state)
        c.AddSounding(x(rng), y(rng), 12.3);
    state.SetLabel("spacing 10 m against up to 10,000 kept soundings");
}
BENCHMARK(BM_AddSoundingToFullList)->Unit(benchmark::kMicrosecond);

} // namespace
