// The File menu's commands on a chart-sized drawing, through the main window as the operator
// runs them: 20,000 named points (a point and its name as a text each, as a KML chart of
// soundings imports) and 200 polylines of 50 vertices near the survey, with the device
// settings' local datum and Transverse Mercator parameters. Each run is one command from its
// file dialog's answer to the end of the command (for the KML and KMZ exports: the summary
// shown, the file browser asked to show the file).
//   build/bench/bench_windows --benchmark_filter='ChartExport|ChartProject'
#include "../support/WindowBench.h"
#include "canvas/VarnekCanvas.h"
#include "platform/FileUtil.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/Shell.h"
#include "windows/Forms.h"
#include "windows/unavigation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNamedPoints = 20000;
constexpr int kPolylines = 200;
constexpr int kVertices = 50;

// The chart on a layer of its own: the points on a 200-column grid 5 m apart, each with its
// name beside it, then the polylines.
void drawChart(TVarnekCanvas& map)
{
    const int layer = map.AddLayer(QStringLiteral("chart"));
    const double east = 668000, north = 4530000;
    for (int i = 0; i < kNamedPoints; ++i) {
        const double x = east + (i % 200) * 5.0, y = north + (i / 200) * 5.0;
        map.AddPoint(x, y, layer);
        map.AddText(layer, QStringLiteral("Sounding %1").arg(i), x, y, 0);
    }
    for (int line = 0; line < kPolylines; ++line) {
        std::vector<TWorldPoint> points;
        for (int v = 0; v < kVertices; ++v)
            points.push_back({east + v * 20.0, north + line * 2.5 + (v % 2) * 1.0});
        map.AddPolyline(points, layer, false);
    }
}

// The main window with the chart, its dialogs answered by the benchmark.
struct ChartWindow {
    benchsupport::FreshWindows windows;
    plat::TestFileDialogs files;
    plat::TestDialogs dialogs;
    plat::TestShell shell;
    QTemporaryDir folder;

    explicit ChartWindow(bool withChart = true)
    {
        benchsupport::setDeviceGeodesy();
        windows.nav->EnsureNavLayers();
        if (withChart)
            drawChart(*windows.nav->fcad);
        VesselEasting = 668500;
        VesselNorthing = 4530250;
        QCoreApplication::processEvents();
    }
    TFNav& nav() { return *windows.nav; }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

void runs(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(5)->UseRealTime()->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// File > Export... to the type of the argument: 0 KML, 1 KMZ, 2 DXF.
void ChartExport(benchmark::State& state)
{
    static const char* const names[] = {"chart.kml", "chart.kmz", "chart.dxf"};
    ChartWindow chart;
    const QString path = chart.path(names[state.range(0)]);
    for (auto _ : state) {
        chart.files.results.push_back({true, path, int(state.range(0)) + 1});
        chart.nav().Export1Click();
    }
    if (!plat::fileExists(path))
        state.SkipWithError("nothing was exported");
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(ChartExport)->DenseRange(0, 2)->Apply(runs);

// File > Save (the automatic save), Save As... and Open... (the chart's project file added to
// the chart).
void ChartProject(benchmark::State& state)
{
    static const char* const commands[] = {"Save", "Save As", "Open"};
    ChartWindow chart;
    const QString saved = chart.path("chart.bvnx");
    if (state.range(0) == 2)
        chart.nav().fcad->SaveProject(saved);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: chart.nav().Save1Click(); break;
        case 1:
            chart.files.results.push_back({true, saved, 1});
            chart.nav().SaveAs1Click();
            break;
        case 2:
            chart.files.results.push_back({true, saved, 1});
            chart.nav().Open1Click();
            break;
        }
    }
    state.SetLabel(commands[state.range(0)]);
}
BENCHMARK(ChartProject)->DenseRange(0, 2)->Apply(runs);

// File > Import... of the chart as the export wrote it: 0 its KML, 1 its DXF, 2 its points as a
// point list (easting, northing, depth), each onto a fresh main window.
void ChartImport(benchmark::State& state)
{
    static const char* const names[] = {"chart.kml", "chart.dxf", "chart.xyz"};
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(names[state.range(0)]));
    {
        ChartWindow chart;
        if (state.range(0) == 2) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return state.SkipWithError("cannot write the point list");
            for (int i = 0; i < kNamedPoints; ++i)
                f.write(QStringLiteral("%1,%2,%3\n").arg(668000 + (i % 200) * 5.0).arg(4530000 + (i / 200) * 5.0)
                            .arg(2 + (i % 37) * 0.25).toLatin1());
        } else {
            chart.files.results.push_back({true, path, int(state.range(0)) * 2 + 1});
            chart.nav().Export1Click();
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        ChartWindow empty(false);
        state.ResumeTiming();
        empty.files.results.push_back({true, path, 1});
        empty.nav().Import1Click();
    }
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(ChartImport)->DenseRange(0, 2)->Apply(runs);

} // namespace
