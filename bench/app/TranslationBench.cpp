// Lookups of the translation dictionary: a caption found in the language file, and
// a caption missing from it, which reads and scans the whole "missing.log".
#include "app/LanguageFile.h"
#include "app/TranslationManager.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// A program folder with a Turkish file of 300 texts and a missing-text list of
// `missing` lines.
struct Setup {
    QTemporaryDir dir;
    explicit Setup(int missing)
    {
        setenv("OVX_PROGRAM_DIR", dir.path().toUtf8().constData(), 1);
        plat::Locations::reload();
        QDir().mkpath(dir.path() + "/Languages");
        TextMap map;
        for (int i = 0; i < 300; ++i)
            map["Caption " + std::to_string(i)] = "Etiket " + std::to_string(i);
        WriteLanguageFile(dir.path() + "/Languages/tr.json", map);
        QFile log(dir.path() + "/Languages/missing.log");
        log.open(QIODevice::WriteOnly);
        for (int i = 0; i < missing; ++i)
            log.write(QByteArray("Missing caption ") + QByteArray::number(i) + "\r\n");
    }
};

void BM_TranslateFound(benchmark::State& state)
{
    Setup setup(0);
    TTranslationManager m;
    m.SetLanguage("tr");
    if (m.Translate("Caption 150") != "Etiket 150")
        state.SkipWithError("the language file was not read");
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Translate("Caption 150"));
}
BENCHMARK(BM_TranslateFound);

void BM_TranslateMissing(benchmark::State& state)
{
    Setup setup(int(state.range(0)));
    TTranslationManager m;
    m.SetLanguage("tr");
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Translate("Missing caption 0"));
}
BENCHMARK(BM_TranslateMissing)->Arg(10)->Arg(1000);

} // namespace
