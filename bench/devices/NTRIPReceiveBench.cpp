// The NTRIP client's receive path: correction bytes from a caster on loopback
// through the client (history, counters, serial write, data event) into a
// pseudo-terminal standing for the receiver's port.
//   build/bench/bench_devices --benchmark_filter=NTRIP
//  - NTRIPReceiveThroughput: the caster sends as fast as it can; bytes per second.
//  - NTRIPReceiveLatency1MBps: the caster paces 4000-byte blocks at 1 MB/s; the
//    time from the caster's send to the byte's arrival at the pseudo-terminal
//    (mean and worst per block), next to the same road without the client
//    (a plain socket read and write) as the baseline.
#include "devices/VarnekNTRIPClient.h"
#include "platform/SerialHandle.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kBlock = 4000;

// A real RTCM 3 capture repeated to the wanted size.
std::string rtcmStream(std::size_t size)
{
    const std::string one = testsupport::readTestData("rtcm3/pygpsdata-NTRIP-1300-1302.log");
    std::string out;
    if (one.empty())
        return out;
    while (out.size() < size)
        out += one;
    out.resize(size);
    return out;
}

// An application object for the client's event delivery, unless one exists.
std::unique_ptr<QCoreApplication> ensureApp()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

struct Pty {
    int master = -1;
    int port = -1;
    Pty()
    {
        ::openpty(&master, &port, nullptr, nullptr, nullptr);
        termios t{};
        ::tcgetattr(port, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(port, TCSANOW, &t);
        ::fcntl(port, F_SETFL, ::fcntl(port, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() { ::close(master); }
};

// Reads the receiver's side and notes when each block's last byte came.
struct ReceiverReader {
    std::vector<Clock::time_point> blockDone;
    std::thread thread;
    ReceiverReader(int fd, std::size_t total)
    {
        blockDone.reserve(total / kBlock + 1);
        thread = std::thread([this, fd, total] {
            char buf[65536];
            std::size_t got = 0;
            while (got < total) {
                pollfd pfd{fd, POLLIN, 0};
                if (::poll(&pfd, 1, 10000) <= 0)
                    return;
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0)
                    return;
                const auto now = Clock::now();
                got += std::size_t(n);
                while (blockDone.size() < got / kBlock)
                    blockDone.push_back(now);
            }
        });
    }
    void join() { thread.join(); }
};

// One connection on 127.0.0.1: reads the request, answers "ICY 200 OK" and sends
// the stream in blocks, paced at bytesPerSecond when that is above 0.
struct Caster {
    int listenFd = -1;
    std::uint16_t port = 0;
    std::vector<Clock::time_point> blockSent;
    std::thread thread;
    Caster(const std::string& stream, double bytesPerSecond, bool ntripReply)
    {
        listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::listen(listenFd, 1);
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&sa), &len);
        port = ntohs(sa.sin_port);
        blockSent.reserve(stream.size() / kBlock + 1);
        thread = std::thread([this, &stream, bytesPerSecond, ntripReply] {
            pollfd lp{listenFd, POLLIN, 0};
            if (::poll(&lp, 1, 10000) <= 0)
                return;
            const int fd = ::accept(listenFd, nullptr, nullptr);
            // Blocks go out as they are sent, not held back for the client's acknowledgement.
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            if (ntripReply) {
                std::string request;
                char buf[1024];
                while (request.find("\r\n\r\n") == std::string::npos) {
                    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                    if (n <= 0)
                        break;
                    request.append(buf, std::size_t(n));
                }
                ::send(fd, "ICY 200 OK\r\n", 12, MSG_NOSIGNAL);
            }
            const auto start = Clock::now();
            for (std::size_t at = 0; at < stream.size(); at += kBlock) {
                if (bytesPerSecond > 0)
                    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(at / bytesPerSecond)));
                blockSent.push_back(Clock::now());
                const std::size_t size = std::min(kBlock, stream.size() - at);
                for (std::size_t done = 0; done < size;) {
                    const ssize_t n = ::send(fd, stream.data() + at + done, size - done, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    done += std::size_t(n);
                }
            }
            ::shutdown(fd, SHUT_WR);
            char sink[4096];
            while (::recv(fd, sink, sizeof sink, 0) > 0) {
            }
            ::close(fd);
        });
    }
    ~Caster()
    {
        thread.join();
        ::close(listenFd);
    }
};

struct Latency {
    double meanUs = 0;
    double maxUs = 0;
};

Latency latency(const std::vector<Clock::time_point>& sent, const std::vector<Clock::time_point>& done)
{
    Latency l;
    const std::size_t n = std::min(sent.size(), done.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double us = std::chrono::duration<double, std::micro>(done[i] - sent[i]).count();
        l.meanUs += us;
        l.maxUs = std::max(l.maxUs, us);
    }
    if (n)
        l.meanUs /= double(n);
    return l;
}

// Streams through the client; returns false when the stream did not arrive whole.
bool runThroughClient(const std::string& stream, double bytesPerSecond, Latency* lat)
{
    Pty pty;
    Caster caster(stream, bytesPerSecond, true);
    ReceiverReader reader(pty.master, stream.size());
    TVarnekNTRIPClient client;
    client.AutoReconnect = false;
    client.Server = "127.0.0.1";
    client.ServerPort = caster.port;
    client.MountPoint = "BENCH";
    client.SetSerialHandle(std::make_shared<plat::SerialHandle>(pty.port));
    client.Connect();
    // The user-interface thread sleeps in its event loop, as in the program.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!client.Worker || client.Worker->Finished())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    reader.join();
    if (lat)
        *lat = latency(caster.blockSent, reader.blockDone);
    return client.BytesReceived == int(stream.size()) && reader.blockDone.size() == stream.size() / kBlock;
}

void BM_NTRIPReceiveThroughput(benchmark::State& state)
{
    auto app = ensureApp();
    const std::string stream = rtcmStream(8 << 20);
    if (stream.empty()) {
        state.SkipWithError("capture not found");
        return;
    }
    for (auto _ : state) {
        if (!runThroughClient(stream, 0, nullptr)) {
            state.SkipWithError("stream incomplete");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_NTRIPReceiveThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NTRIPReceiveLatency1MBps(benchmark::State& state)
{
    auto app = ensureApp();
    const std::string stream = rtcmStream(2 << 20);
    if (stream.empty()) {
        state.SkipWithError("capture not found");
        return;
    }
    const bool throughClient = state.range(0) == 1;
    Latency sum;
    for (auto _ : state) {
        Latency l;
        if (throughClient) {
            if (!runThroughClient(stream, 1e6, &l)) {
                state.SkipWithError("stream incomplete");
                return;
            }
        } else {
            // Baseline: the same road with a plain socket read and pty write.
            Pty pty;
            Caster caster(stream, 1e6, false);
            ReceiverReader reader(pty.master, stream.size());
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in sa{};
            sa.sin_family = AF_INET;
            sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            sa.sin_port = htons(caster.port);
            ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
            plat::SerialHandle port(pty.port);
            char buf[4095];
            ssize_t n;
            while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0)
                port.write(buf, std::size_t(n));
            ::close(fd);
            reader.join();
            l = latency(caster.blockSent, reader.blockDone);
        }
        sum.meanUs += l.meanUs;
        sum.maxUs = std::max(sum.maxUs, l.maxUs);
    }
    state.counters["mean_latency_us"] = sum.meanUs / double(state.iterations());
    state.counters["max_latency_us"] = sum.maxUs;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
    state.SetLabel(throughClient ? "through the client" : "plain socket to pty");
}
BENCHMARK(BM_NTRIPReceiveLatency1MBps)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
