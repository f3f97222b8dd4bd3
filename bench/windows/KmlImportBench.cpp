// The import command on a KML file of named points, as the operator waits for it: the
// main window shown, File > Import chosen, the file read, every point put on the grid
// with the device settings' local datum and Transverse Mercator parameters, the points
// and their names added to the map, and the map's first paint at the new extents.
// OgrinfoSummary runs `ogrinfo -al -so` (GDAL's summary of every layer, which reads every
// feature) on the same file in the same run, as a yardstick; it is skipped where GDAL's
// tools are not installed.
//   build/bench/bench_windows --benchmark_filter='KmlImport|OgrinfoSummary'
#include "../support/KmlDocument.h"
#include "../support/WindowBench.h"
#include "canvas/VarnekCanvas.h"
#include "values/Shared.h"
#include "widgets/FileDialogs.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"
#include "windows/unavigation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The files of the run, made once for each size and kept until the program ends.
QString namedPointsFile(int placemarks)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    if (const auto found = made.find(placemarks); found != made.end())
        return found->second;
    const QString path = folder.filePath(QStringLiteral("marks%1.kml").arg(placemarks));
    const std::string text = benchsupport::kmlNamedPoints(placemarks);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qsizetype(text.size())) != qsizetype(text.size()))
        return {};
    made[placemarks] = path;
    return path;
}

// Both benchmarks on the same files: one import a run, the median of seven runs.
void sizesAndRuns(benchmark::internal::Benchmark* b)
{
    b->Arg(30000)->Arg(300000)->Iterations(1)->Repetitions(7)->UseRealTime()->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMillisecond);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void KmlImport(benchmark::State& state)
{
    const int placemarks = int(state.range(0));
    const QString path = namedPointsFile(placemarks);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the KML file");
        return;
    }
    benchsupport::FreshWindows windows;
    benchsupport::setDeviceGeodesy();
    TFNav& window = *windows.nav;
    window.resize(1280, 800);
    window.show();
    window.EnsureNavLayers();
    QCoreApplication::processEvents();
    // No picture of the screens is taken during the run.
    FGPS->eScreenshotInterval->setText("0");
    PaintCounter counter;
    window.fcad->installEventFilter(&counter);
    plat::TestFileDialogs files;
    for (auto _ : state) {
        files.results.push_back({true, path, 1});
        window.Import1Click();
        QCoreApplication::processEvents(); // the first paint at the new extents
    }
    window.fcad->removeEventFilter(&counter);
    const int layer = window.fcad->LayerByName(QStringLiteral("marks%1").arg(placemarks));
    if (layer < 0 || int(window.fcad->GetLayerShapeNumbers(layer).size()) != 2 * placemarks)
        state.SkipWithError("the points and their names were not all imported");
    else if (counter.paints < int(state.iterations()))
        state.SkipWithError("the map was not painted after each import");
    state.SetItemsProcessed(state.iterations() * placemarks);
}
BENCHMARK(KmlImport)->Apply(sizesAndRuns);

void OgrinfoSummary(benchmark::State& state)
{
    const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (ogrinfo.isEmpty()) {
        state.SkipWithError("ogrinfo is not installed (Debian package gdal-bin)");
        return;
    }
    const QString path = namedPointsFile(int(state.range(0)));
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(ogrinfo, {QStringLiteral("-al"), QStringLiteral("-so"), path});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("ogrinfo failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OgrinfoSummary)->Apply(sizesAndRuns);

} // namespace
