// One GNSS line and one depth line through the main window's handlers, with the
// sensor log, the coordinates CSV and the XYZ CSV written as in a survey.
#include "devices/VarnekSerialGPS.h"
#include "geodesy/GeodesyTexts.h"
#include "platform/Locations.h"
#include "values/Shared.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/UMsg.h"
#include "windows/unavigation.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

TFNav* window = nullptr;

// The device settings and offsets of a survey on WGS 84, Transverse Mercator
// zone 35, sounder NMEA DPT.
void setUpWindows()
{
    FGPS->cSBESMessage->setText("NMEA DPT");
    FGPS->eSBESFormat->setText("%*6s,%lf");
    const std::pair<plat::Edit*, const char*> edits[] = {
        {FGPS->edSMA, "6378137.0"}, {FGPS->edIF, "0.0033528106647474"}, {FGPS->edRX, "0"}, {FGPS->edRY, "0"},
        {FGPS->edRZ, "0"}, {FGPS->edSX, "0"}, {FGPS->edSY, "0"}, {FGPS->edSZ, "0"}, {FGPS->edPPM, "0"},
        {FGPS->edCM, "27"}, {FGPS->edRL, "0"}, {FGPS->edSF, "0.9996"}, {FGPS->edFE, "500000"}, {FGPS->edFN, "0"},
        {Offsets->OffsetA, "0.5"}, {Offsets->SV, "1500"}, {Offsets->OffsetC, "1.5"}, {Offsets->TideHt, "0"},
    };
    for (const auto& [edit, text] : edits)
        edit->setText(text);
}

void surveyUnderWay()
{
    setUpWindows();
    VesselSensors = {{"Transducer", 0.5, 1.0}};
    window->bRealtime->Click(); // the ports are not there; the logs open
    SessionStartTick = 1;
    window->ZGPS1NewCommand(window->ZGPS1, "$GPGGA,101500.00,4100.0,N,02900.0,E,4,08,0.9,1,M,1,M,,");
    GnssLatitude = 41.0;
    GnssLongitude = 29.0;
    VesselEasting = 500000.0;
    VesselNorthing = 4539000.0;
}

void GnssLine(benchmark::State& state)
{
    const std::string gga = "$GPGGA,101501.00,4100.0010,N,02900.0020,E,4,12,0.8,12.30,M,36.50,M,1.0,0001*5C";
    for (auto _ : state)
        window->ZGPS1NewCommand(window->ZGPS1, gga);
}
BENCHMARK(GnssLine)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void DepthLine(benchmark::State& state)
{
    const std::string dpt = "$SDDPT,12.34,0.0,*4C";
    for (auto _ : state)
        window->ZSENSORNewCommand(window->ZSENSOR, dpt);
}
BENCHMARK(DepthLine)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char folder[] = "/tmp/ovx_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string root = folder;
    for (const char* sub : {"/appdata", "/data", "/program"})
        QDir().mkpath(QString::fromStdString(root + sub));
    setenv("APPDATA", (root + "/appdata").c_str(), 1);
    setenv("OVX_DATA_ROOT", (root + "/data").c_str(), 1);
    setenv("OVX_PROGRAM_DIR", (root + "/program").c_str(), 1);
    setenv("OVX_SERIAL_MAP", "COM1=/nonexistent/gnss;COM2=/nonexistent/sounder", 1);
    plat::Locations::reload();
    InitSharedValues();
    QApplication app(argc, argv);
    auto nav = std::make_unique<TFNav>(nullptr);
    window = nav.get();
    new TfRealtime(nav.get());
    new TFMsg(nav.get());
    new TFGPS(nav.get());
    new TOffsets(nav.get());
    surveyUnderWay();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nav.reset();
    QDir(QString::fromStdString(root)).removeRecursively();
    return 0;
}
