// The import command on a KML file of many placemarks, as the operator runs it:
// the file read, every point put on the grid with the device settings' datum and
// Transverse Mercator parameters, the shapes and names added to the map.
//   build/bench/bench_windows --benchmark_filter=KmlImport
#include "../support/KmlDocument.h"
#include "canvas/VarnekCanvas.h"
#include "values/Shared.h"
#include "widgets/FileDialogs.h"
#include "windows/unavigation.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void KmlImport(benchmark::State& state)
{
    // The application object and the device settings window (zone 35 on WGS 84)
    // are main's (SurveyHandlersBench.cpp).
    QTemporaryDir folder;
    const QString path = folder.filePath("placemarks.kml");
    {
        const std::string text = benchsupport::kmlDocument(int(state.range(0)));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qsizetype(text.size())) != qsizetype(text.size())) {
            state.SkipWithError("cannot write the KML file");
            return;
        }
    }
    TFNav window;
    window.EnsureNavLayers();
    plat::TestFileDialogs files;
    for (auto _ : state) {
        files.results.push_back({true, path, 1});
        window.Import1Click();
    }
    const int layer = window.fcad->LayerByName("placemarks");
    if (layer < 0 || window.fcad->GetLayerShapeNumbers(layer).empty())
        state.SkipWithError("nothing imported");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(KmlImport)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
