// Speed of the map control: back-buffer rebuilds, hit tests and project files.
//   build/bench/bench_canvas
#include "canvas/ProjectFile.h"
#include "canvas/VarnekCanvas.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

// The static initializer runs once per process, so at most one application object is made here and
// later calls do nothing.
void ensureApp()
{
    static QCoreApplication* app = []() -> QCoreApplication* {
        if (QCoreApplication::instance()) // another benchmark of this program made it
            return QCoreApplication::instance();
        // Overwrite flag 0 keeps a platform already set in the environment; offscreen lets widgets
        // paint without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // argc and argv are static because the application keeps references to them for its whole
        // life.
        static int argc = 1;
        static char name[] = "bench_canvas";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// A survey-like drawing: grid coordinates of millions of metres, half lines and half
// points spread over the view, and a few hundred texts.
void fill(TVDrawing& d, int shapes)
{
    // A fixed seed draws the same shapes on every run, so timings compare across runs.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(500000, 502000), y(4512000, 4513125);
    const int track = d.AddLayer("Track");
    const int soundings = d.AddLayer("Soundings");
    // Integer halving drops one shape from an odd count: 100001 gives 50000 lines and 50000
    // points.
    for (int i = 0; i < shapes / 2; ++i) {
        const double x0 = x(rng), y0 = y(rng);
        d.AddLine(x0, y0, x0 + 3, y0 + 2, track);
    }
    for (int i = 0; i < shapes / 2; ++i)
        d.AddPoint(x(rng), y(rng), soundings);
    for (int i = 0; i < 300; ++i)
        d.AddText(0, QString("%1.%2").arg(i % 30).arg(i % 10), x(rng), y(rng), 0);
}

void BM_BackBufferRebuild(benchmark::State& state)
{
    ensureApp();
    TVarnekCanvas c;
    c.resize(1920, 1080);
    fill(c, static_cast<int>(state.range(0)));
    // The window covers the area fill draws into, so the shapes lie in view of the 1920 by 1080
    // control.
    c.SetWorldWindow(500000, 4513125, 502000, 4512000);
    for (auto _ : state) {
        c.Redraw();
        benchmark::DoNotOptimize(c.BackBuffer().constBits());
    }
    state.SetLabel(std::to_string(state.range(0)) + " lines and points, 1920x1080");
}
BENCHMARK(BM_BackBufferRebuild)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

void BM_ShapeAtMiss(benchmark::State& state)
{
    ensureApp();
    TVarnekCanvas c;
    c.resize(1920, 1080);
    fill(c, static_cast<int>(state.range(0)));
    c.SetWorldWindow(500000, 4513125, 502000, 4512000);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.ShapeAt(400000, 4000000)); // nothing there: every shape is tried
}
BENCHMARK(BM_ShapeAtMiss)->Arg(100000)->Unit(benchmark::kMillisecond);

// One polyline track of n vertices.
void trackDrawing(TVDrawing& d, int vertices)
{
    std::vector<TWorldPoint> pts;
    pts.reserve(vertices);
    for (int i = 0; i < vertices; ++i)
        pts.push_back({500000.123 + i * 0.731, 4512000.456 + (i % 1000) * 0.377});
    d.AddPolyline(pts, 0, false);
}

QString benchFile()
{
    // Save and load share this one path, so the load benchmark reads the file its own setup wrote.
    return QDir::tempPath() + "/bench_canvas_project.bvnx";
}

void BM_ProjectSave(benchmark::State& state)
{
    ensureApp();
    TVDrawing d;
    trackDrawing(d, static_cast<int>(state.range(0)));
    for (auto _ : state)
        canvas::SaveProject(d, benchFile());
    state.SetLabel(std::to_string(state.range(0)) + " vertices");
}
BENCHMARK(BM_ProjectSave)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ProjectLoad(benchmark::State& state)
{
    ensureApp();
    {
        TVDrawing d;
        trackDrawing(d, static_cast<int>(state.range(0)));
        canvas::SaveProject(d, benchFile());
    }
    for (auto _ : state) {
        // A fresh drawing per iteration keeps one load's shapes out of the next.
        TVDrawing d;
        canvas::LoadProject(d, benchFile(), 0);
        benchmark::DoNotOptimize(d.Shapes().size());
    }
    state.SetLabel(std::to_string(state.range(0)) + " vertices");
}
BENCHMARK(BM_ProjectLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
