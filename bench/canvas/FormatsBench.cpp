// Reading large drawings: a DXF file of about 50 MB of lines and polylines, and an XYZ grid of
// 1,000,000 points.
//   build/bench/bench_canvas --benchmark_filter='Dxf|Xyz'
#include "canvas/DxfImport.h"
#include "canvas/XyzGridImport.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string tempFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Lines and polylines in the style of a CAD program's R12 output, about `megabytes` in size.
const std::string& dxfFile(int megabytes)
{
    // The path is static, so the file is written once per process and later calls return it
    // unchanged, whatever size they ask for.
    static std::string path;
    if (!path.empty())
        return path;
    path = tempFile("ovx_bench_50mb.dxf");
    std::ofstream out(path, std::ios::binary);
    // Header and table sections use plain newlines while entities use CRLF, so the reader meets
    // both line endings.
    out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n";
    out << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\nContours\n 70\n0\n 62\n3\n"
           "  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n";
    out << "  0\nSECTION\n  2\nENTITIES\n";
    // For 50 this is 52,428,800 bytes; the size is checked before each entity, so the file ends
    // slightly past it.
    const long long limit = megabytes * 1024LL * 1024LL;
    char buf[256];
    for (long long i = 0; out.tellp() < limit; ++i) {
        // x cycles through 1000 columns 1.25 m apart and y steps 0.75 m per 1000 entities.
        const double x = 500000 + (i % 1000) * 1.25, y = 4500000 + (i / 1000) * 0.75;
        // Three entities in four are LINEs; each fourth one (i = 3, 7, 11, ...) is a POLYLINE of
        // six VERTEX records closed by SEQEND.
        if (i % 4 != 3) {
            std::snprintf(buf, sizeof buf,
                          "  0\r\nLINE\r\n  8\r\nContours\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n0.0\r\n 11\r\n%.6f\r\n"
                          " 21\r\n%.6f\r\n 31\r\n0.0\r\n",
                          x, y, x + 1.1, y + 0.6);
            out << buf;
        } else {
            out << "  0\r\nPOLYLINE\r\n  8\r\nContours\r\n 66\r\n1\r\n 70\r\n0\r\n";
            for (int k = 0; k < 6; ++k) {
                std::snprintf(buf, sizeof buf, "  0\r\nVERTEX\r\n  8\r\nContours\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n0.0\r\n",
                              x + k, y + k * 0.5);
                out << buf;
            }
            out << "  0\r\nSEQEND\r\n  8\r\nContours\r\n";
        }
    }
    out << "  0\nENDSEC\n  0\nEOF\n";
    return path;
}

void DxfImport50MB(benchmark::State& state)
{
    const std::string& path = dxfFile(50);
    // The size is read once, since the file stays the same across iterations.
    const auto bytes = std::filesystem::file_size(path);
    size_t shapes = 0;
    for (auto _ : state) {
        TVDrawing drawing;
        TDxfImports imports;
        benchmark::DoNotOptimize(LoadDXF(drawing, imports, QString::fromStdString(path), {}));
        // Each iteration loads the same file into a fresh drawing, so the last count stands for
        // all.
        shapes = drawing.Shapes().size();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    state.counters["shapes"] = double(shapes);
    state.counters["MB"] = double(bytes) / 1048576.0;
}
BENCHMARK(DxfImport50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 1000 x 1000 grid of depths, "x,y,z" per line.
const std::string& xyzFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    path = tempFile("ovx_bench_1m.xyz");
    std::ofstream out(path, std::ios::binary);
    char buf[128];
    for (int j = 0; j < 1000; ++j)
        for (int i = 0; i < 1000; ++i) {
            // Points are 2 m apart both ways; depth is -10 minus 0.01 times (7i + 3j) mod 1000,
            // e.g. i = 1, j = 2 gives -10.13, and the deepest is -19.99.
            std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.3f\r\n", 500000 + i * 2.0, 4500000 + j * 2.0,
                          -10 - 0.01 * ((i * 7 + j * 3) % 1000));
            out << buf;
        }
    return path;
}

void XyzGridImport1M(benchmark::State& state)
{
    const std::string& path = xyzFile();
    size_t shapes = 0;
    for (auto _ : state) {
        TVDrawing drawing;
        benchmark::DoNotOptimize(LoadXYZGrid(drawing, QString::fromStdString(path), 0, 0, 0, {}));
        shapes = drawing.Shapes().size();
    }
    // Items are the grid's fixed one million points, not the loaded shape count.
    state.SetItemsProcessed(int64_t(state.iterations() * 1000000));
    state.counters["shapes"] = double(shapes);
}
BENCHMARK(XyzGridImport1M)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
