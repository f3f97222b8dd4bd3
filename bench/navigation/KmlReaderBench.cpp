// Reading KML files of many placemarks; the time per placemark stays the same as the file grows.
//   build/bench/bench_navigation --benchmark_filter=Kml
#include "../support/KmlDocument.h"
#include "navigation/KmlReader.h"

#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

void toGrid(void*, double lat, double lon, double& e, double& n)
{
    e = lon * 111320.0;
    n = lat * 110540.0;
}

void KmlParse(benchmark::State& state)
{
    const std::string text = benchsupport::kmlDocument(int(state.range(0)));
    for (auto _ : state) {
        KmlReader reader;
        reader.Converter = toGrid;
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
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.data(), qsizetype(text.size()));
    }
    for (auto _ : state) {
        KmlReader reader;
        reader.Converter = toGrid;
        benchmark::DoNotOptimize(reader.LoadFile(path));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
    QFile::remove(path);
}
BENCHMARK(KmlLoadFile)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

} // namespace
