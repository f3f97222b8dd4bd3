// The KML reader alone, without converting the points: a text in memory, and a file read a
// piece at a time by one thread or by eight. The import the operator waits for (reading,
// conversion, the map) is bench_windows' KmlImport.
//   build/bench/bench_navigation --benchmark_filter=Kml
#include "../support/KmlDocument.h"
#include "navigation/KmlReader.h"

#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

void KmlParse(benchmark::State& state)
{
    const std::string text = benchsupport::kmlDocument(int(state.range(0)));
    for (auto _ : state) {
        KmlReader reader;
        benchmark::DoNotOptimize(reader.ParseKml(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(KmlParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void KmlLoadFile(benchmark::State& state)
{
    const std::string text = benchsupport::kmlDocument(int(state.range(0)));
    const QString path = QString::fromStdString((std::filesystem::temp_directory_path() / "ovx_bench.kml").string());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(text.data(), qsizetype(text.size())) != qsizetype(text.size())) {
            state.SkipWithError("cannot write the KML file");
            return;
        }
    }
    for (auto _ : state) {
        KmlReader reader;
        reader.Threads = unsigned(state.range(1));
        if (!reader.LoadFile(path) || reader.Placemarks.size() != std::size_t(state.range(0)))
            state.SkipWithError("the placemarks were not all read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
    QFile::remove(path);
}
BENCHMARK(KmlLoadFile)
    ->ArgNames({"placemarks", "threads"})
    ->ArgsProduct({{10000, 100000, 300000}, {1, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
