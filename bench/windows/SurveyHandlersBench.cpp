// One GNSS line and one depth line of a survey under way, as the serial component hands
// a line it read to the main window: the line logged when asked, the window's handler
// (the sensor log, or the coordinates CSV and the XYZ CSV written as in a survey), then
// the component's own decoding. Each benchmark starts its own survey in fresh windows,
// so it gives the same figure alone and in a full run:
//   build/bench/bench_windows --benchmark_filter=GnssLine
// The ports are not there, so the lines are handed over as the component's poll hands
// what it read; the raw NMEA logs (off by default) stay closed, and the map is not
// asked for a repaint at each depth (that waits for the receiver's port to connect).
#include "../support/WindowBench.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/LineLog.h"
#include "platform/Locations.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/UMsg.h"
#include "windows/unavigation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// "$", the body, "*" and the checksum: the two hexadecimal digits of the exclusive or
// of the body's characters; with the line end the receiver sends.
std::string nmeaLine(const std::string& body)
{
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// The device settings of a survey on WGS 84, Transverse Mercator zone 35, sounder
// NMEA DPT, the receiver on COM1 and the sounder on COM2, and the offsets an earlier
// confirmation stored, which the session starts with.
void setSurveyWindows()
{
    {
        plat::IniFile ini(GetIniFileName());
        const std::pair<const char*, const char*> offsets[] = {
            {"Offset A", "0.5"}, {"SV", "1500"}, {"Offset C", "1.5"}, {"Tide Height", "0"}};
        for (const auto& [key, value] : offsets)
            ini.writeString("ECHOSOUNDER_OFFSETS", key, value);
    }
    FGPS->cSBESMessage->setText("NMEA DPT");
    FGPS->eSBESFormat->setText("%*6s,%lf");
    FGPS->cbUseTMProjection->setChecked(true);
    FGPS->Port->setText("COM1");
    FGPS->SPort->setText("COM2");
    const std::pair<plat::Edit*, const char*> edits[] = {
        {FGPS->edSMA, "6378137.0"}, {FGPS->edIF, "0.0033528106647474"}, {FGPS->edRX, "0"}, {FGPS->edRY, "0"},
        {FGPS->edRZ, "0"}, {FGPS->edSX, "0"}, {FGPS->edSY, "0"}, {FGPS->edSZ, "0"}, {FGPS->edPPM, "0"},
        {FGPS->edCM, "27"}, {FGPS->edRL, "0"}, {FGPS->edSF, "0.9996"}, {FGPS->edFE, "500000"}, {FGPS->edFN, "0"},
    };
    for (const auto& [edit, text] : edits)
        edit->setText(text);
}

// RTK-fixed GGA lines of a vessel running north at about a metre a second, one a
// second from 10:15:01, off 41 N 29 E; the latitude of line i is gnssLatitude(i).
constexpr int kLines = 50;

double gnssLatitude(int i) { return 41.0 + (0.0010 + i * 0.0006) / 60; }

std::vector<std::string> gnssLines()
{
    std::vector<std::string> lines;
    char body[128];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(body, sizeof body, "GPGGA,1015%02d.00,%09.4f,N,02900.0020,E,4,12,0.8,12.30,M,36.50,M,1.0,0001",
                      1 + i, 4100.0010 + i * 0.0006);
        lines.push_back(nmeaLine(body));
    }
    return lines;
}

// NMEA DPT lines of depths 12.34 m and on by 2 cm.
std::vector<std::string> depthLines()
{
    std::vector<std::string> lines;
    char body[64];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(body, sizeof body, "SDDPT,%.2f,0.0,", 12.34 + i * 0.02);
        lines.push_back(nmeaLine(body));
    }
    return lines;
}

// The lines of a file (0 when it is not there).
int linesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// A survey under way in the fresh windows: the device settings and offsets, one
// vessel sensor, the session started with the Realtime button (once: a second click
// stops it) and a first fix, a GGA line and the navigation tick after it, which puts
// the vessel on the grid. Empty when all went; else what did not.
std::string startSurvey(TFNav& window)
{
    setSurveyWindows();
    VesselSensors = {{"Transducer", 0.5, 1.0}};
    if (SessionRunning)
        return "a session was running before the Realtime button";
    window.bRealtime->Click();
    if (!SessionRunning)
        return "the Realtime button started no session";
    window.ZGPS1->DataReceived(
        nmeaLine("GPGGA,101500.00,4100.0000,N,02900.0000,E,4,12,0.8,12.30,M,36.50,M,1.0,0001"));
    window.tMapTimer();
    if (GnssLatitude != 41.0 || VesselEasting == 0 || VesselNorthing == 0)
        return "the first fix did not put the vessel on the grid";
    if (SensorLogFiles.size() != 1 || !SensorLogFiles[0].File)
        return "the vessel sensor's GGA log is not open";
    return {};
}

void GnssLine(benchmark::State& state)
{
    benchsupport::FreshWindows windows;
    TFNav& window = *windows.nav;
    if (const std::string fault = startSurvey(window); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const std::vector<std::string> lines = gnssLines();
    // The first line is taken: the position is the line's, and the sensor's GGA log
    // has one more line.
    const QString sensorLog = SensorLogFiles[0].File->path();
    const int logged = linesOf(sensorLog);
    window.ZGPS1->DataReceived(lines[0]);
    if (std::abs(GnssLatitude - gnssLatitude(0)) > 1e-9 || NoValidPosition || linesOf(sensorLog) != logged + 1) {
        state.SkipWithError("the GGA line was not taken");
        return;
    }
    int i = 0;
    for (auto _ : state)
        window.ZGPS1->DataReceived(lines[++i % kLines]);
}
BENCHMARK(GnssLine)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void DepthLine(benchmark::State& state)
{
    benchsupport::FreshWindows windows;
    TFNav& window = *windows.nav;
    if (const std::string fault = startSurvey(window); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const std::vector<std::string> lines = depthLines();
    // The first line gives the depth corrected for the draft (the offsets' sound
    // velocity is the 1500 m/s the sounder reckons with) and one row in each survey file.
    const QString coordinates = plat::fromAnsi(CoordinatesFile);
    const QString xyz = plat::fromAnsi(XyzFolder + DateStamp + " Simple XYZ.csv");
    const int coordinateRows = linesOf(coordinates), xyzRows = linesOf(xyz);
    window.ZSENSOR->DataReceived(lines[0]);
    // A new file begins with its header.
    const auto oneRowMore = [](const QString& file, int before) { return linesOf(file) == before + (before ? 1 : 2); };
    if (std::abs(HighDepth - (12.34 + 0.5)) > 1e-9 || !oneRowMore(coordinates, coordinateRows)
        || !oneRowMore(xyz, xyzRows)) {
        state.SkipWithError("the depth line gave no depth or no survey rows");
        return;
    }
    int i = 0;
    for (auto _ : state)
        window.ZSENSOR->DataReceived(lines[++i % kLines]);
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(QString::fromStdString(root)).removeRecursively();
    return 0;
}
