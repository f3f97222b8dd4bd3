// Settings-file costs for a file the size the program writes: 16 sections of
// 20 keys (placements, device settings, sensors, overlays).
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray realisticSettings()
{
    QByteArray text;
    for (int s = 0; s < 16; ++s) {
        text += "[SECTION_" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 20; ++k)
            text += "Key Number " + QByteArray::number(k) + "   =" +
                    QByteArray::number(k * 1234.5678, 'f', 4) + "\r\n";
        text += "\r\n";
    }
    return text;
}

struct SettingsFolder {
    QTemporaryDir dir;
    QString path = dir.filePath("Ostrevan.ini");
    SettingsFolder()
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(realisticSettings());
    }
};

// What a window does when it loads its settings: a new object, 20 keys read.
void BM_IniReadSection(benchmark::State& state)
{
    SettingsFolder folder;
    for (auto _ : state) {
        plat::IniFile ini(folder.path);
        double sum = 0;
        for (int k = 0; k < 20; ++k)
            sum += ini.readFloat("section_9", "KEY NUMBER " + QString::number(k), 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_IniReadSection);

// One key written: the file is read, changed, written to a temporary file,
// synced and renamed over the old one.
void BM_IniWriteKey(benchmark::State& state)
{
    SettingsFolder folder;
    plat::IniFile ini(folder.path);
    int i = 0;
    for (auto _ : state)
        ini.writeInteger("SECTION_9", "Key Number 7", ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IniWriteKey)->Unit(benchmark::kMicrosecond);

// Parsing and writing back the text alone, without the disk.
void BM_IniParseAndSerialise(benchmark::State& state)
{
    const QByteArray bytes = realisticSettings();
    for (auto _ : state) {
        plat::StringList::Encoding enc;
        const plat::IniDocument doc = plat::IniDocument::parse(plat::StringList::decode(bytes, &enc));
        benchmark::DoNotOptimize(plat::StringList::encode(doc.lines(), enc));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_IniParseAndSerialise)->Unit(benchmark::kMicrosecond);

} // namespace
