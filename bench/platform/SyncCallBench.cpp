// Round trip of one synchronous call from a worker thread into the thread that
// runs the event loop (the cost the NTRIP worker pays for every received block).
//   build/bench/bench_platform --benchmark_filter=SyncCall
#include "platform/SyncCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>

namespace {

std::unique_ptr<QCoreApplication> ensureApp()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

void BM_SyncCallRoundTrip(benchmark::State& state)
{
    auto app = ensureApp();
    plat::SyncCaller caller;
    const bool eventLoop = state.range(0) == 1;
    std::atomic<bool> finished{false};
    long calls = 0;
    // The worker runs the benchmark loop; this thread serves its calls.
    std::thread worker([&] {
        for (auto _ : state)
            caller.call([&] { ++calls; });
        finished = true;
        caller.wake();
    });
    if (eventLoop) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (finished)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
    } else {
        caller.waitUntil([&] { return finished.load(); });
    }
    worker.join();
    state.SetItemsProcessed(calls);
    state.SetLabel(eventLoop ? "served by the event loop" : "served by waitUntil");
}
BENCHMARK(BM_SyncCallRoundTrip)->Arg(1)->Arg(0)->UseRealTime();

} // namespace
