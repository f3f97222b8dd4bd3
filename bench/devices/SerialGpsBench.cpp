// Throughput of the serial component's line cutting and NMEA decoding on the
// captured receiver logs, and the cost of one read tick on a pseudo-terminal.
//   build/bench/bench_devices --benchmark_filter=Serial
#include "devices/VarnekSerialGPS.h"
#include "platform/Locations.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kLogs[] = {"nmea-rtk.log", "hemi.log", "bundg_zeus_9.log", "skytraq-PX1172RH_DS.log"};

std::string readLog(const std::string& name)
{
    return testsupport::readTestData("nmea/" + name);
}

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Line cutting and decoding of a whole log handed over in reads of 1023 bytes,
// as the read tick hands them over.
void BM_SerialGpsProcessLog(benchmark::State& state)
{
    const std::string log = readLog(kLogs[state.range(0)]);
    if (log.empty()) {
        state.SkipWithError("log not found");
        return;
    }
    state.SetLabel(kLogs[state.range(0)]);
    std::size_t lines = 0;
    TVarnekSerialGPS gps;
    gps.OnNewCommand = [&](TVarnekSerialGPS*, const std::string&) { ++lines; };
    for (auto _ : state) {
        for (std::size_t at = 0; at < log.size(); at += 1023)
            gps.DataReceived(std::string_view(log).substr(at, 1023));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(log.size()));
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["reads of 1023 B"] =
        benchmark::Counter(double(state.iterations()) * double((log.size() + 1022) / 1023),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SerialGpsProcessLog)->DenseRange(0, 3);

struct Pty {
    int master = -1, slave = -1;
    std::string path;
    Pty()
    {
        char name[256] = {};
        openpty(&master, &slave, name, nullptr, nullptr);
        path = name;
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }
};

bool waitQueued(int fd, int count)
{
    for (int i = 0; i < 10000; ++i) {
        int queued = 0;
        if (::ioctl(fd, FIONREAD, &queued) == 0 && queued >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// One read tick that finds a full read of the nmea-rtk log waiting (arg 1) or
// nothing (arg 0).
void BM_SerialGpsReadTick(benchmark::State& state)
{
    app();
    const std::string log = readLog("nmea-rtk.log");
    Pty pty;
    setenv("OVX_SERIAL_MAP", ("COM9=" + pty.path).c_str(), 1);
    plat::Locations::reload();
    TVarnekSerialGPS gps;
    gps.CommPort = cpCOM9;
    gps.Open();
    if (!gps.Connected || log.size() < 1023) {
        state.SkipWithError("cannot open the pseudo-terminal or read the log");
        return;
    }
    const bool withData = state.range(0) != 0;
    std::size_t at = 0;
    for (auto _ : state) {
        if (withData) {
            state.PauseTiming();
            if (at + 1023 > log.size())
                at = 0;
            if (::write(pty.master, log.data() + at, 1023) != 1023 || !waitQueued(gps.Handle->fd(), 1023))
                state.SkipWithError("the pseudo-terminal took no data");
            at += 1023;
            state.ResumeTiming();
        }
        gps.ReadTimerTick();
    }
    gps.Close();
}
BENCHMARK(BM_SerialGpsReadTick)->Arg(0)->Arg(1);

} // namespace
