// Reading KML files of many placemarks; the time per placemark stays the same as the file grows.
//   build/bench/bench_navigation --benchmark_filter=Kml
#include "navigation/KmlReader.h"

#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string kmlText(int placemarks)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                       "<Document>\n";
    char buf[512];
    for (int i = 0; i < placemarks; ++i) {
        const double lon = 29.0 + (i % 1000) * 1e-4, lat = 40.9 + (i / 1000) * 1e-4;
        if (i % 2 == 0)
            std::snprintf(buf, sizeof buf,
                          "  <Placemark>\n    <name>Sounding %d</name>\n    <Point>\n      <coordinates>%.7f,%.7f,0"
                          "</coordinates>\n    </Point>\n  </Placemark>\n",
                          i, lon, lat);
        else
            std::snprintf(buf, sizeof buf,
                          "  <Placemark>\n    <name>Line %d</name>\n    <LineString>\n      <coordinates>\n"
                          "        %.7f,%.7f,0 %.7f,%.7f,0 %.7f,%.7f,0\n      </coordinates>\n    </LineString>\n"
                          "  </Placemark>\n",
                          i, lon, lat, lon + 1e-5, lat, lon + 2e-5, lat + 1e-5);
        text += buf;
    }
    return text + "</Document>\n</kml>\n";
}

void toGrid(void*, double lat, double lon, double& e, double& n)
{
    e = lon * 111320.0;
    n = lat * 110540.0;
}

void KmlParse(benchmark::State& state)
{
    const std::string text = kmlText(int(state.range(0)));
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
    const std::string text = kmlText(int(state.range(0)));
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
