/*
 * Checks TcpClient against real loopback sockets. It covers resolving names to IPv4 addresses in
 * network byte order, connecting, sending and receiving, and receive timeouts. It also covers stop
 * from another thread, which must end a blocked receive or connect and leave the client closed and
 * unable to reopen. Listener gives each test a listening socket on a port the kernel picks. The
 * KernelStates helpers poll the kernel so stop is called only once the other thread really waits.
 */
#include "platform/TcpClient.h"

#include "support/KernelStates.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket on 127.0.0.1 with an ephemeral port.
struct Listener {
    int fd = -1;
    std::uint16_t port = 0;
    sockaddr_in sa{};
    // The port is left at 0 so the kernel picks a free one. getsockname then writes the real
    // address back into sa, which a test also uses later as a connect target.
    explicit Listener(int backlog = 4)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, backlog) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
            throw std::runtime_error("cannot listen");
        port = ntohs(sa.sin_port);
    }
    ~Listener() { ::close(fd); }
};

// This is network byte order, the form that resolveIPv4 returns and connect takes.
std::uint32_t loopback() { return htonl(INADDR_LOOPBACK); }

} // namespace

TEST(TcpClient, ResolvesDottedAddressesAndLocalNames)
{
    EXPECT_EQ(plat::TcpClient::resolveIPv4("127.0.0.1"), loopback());
    EXPECT_EQ(plat::TcpClient::resolveIPv4("localhost"), loopback());
    // An empty name resolves to no address at all.
    EXPECT_FALSE(plat::TcpClient::resolveIPv4("").has_value());
}

TEST(TcpClient, ExchangesBytesAndSeesTheOrderlyClose)
{
    Listener l;
    plat::TcpClient c;
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.setTimeouts(20000));
    ASSERT_TRUE(c.connect(loopback(), l.port, 20000));
    const int peer = ::accept(l.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    EXPECT_EQ(c.send("hello", 5), 5);
    char buf[16] = {};
    EXPECT_EQ(::recv(peer, buf, sizeof buf, 0), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    ::close(peer);
    EXPECT_EQ(c.recv(buf, sizeof buf), 3);
    // After the peer closes, the first recv returns the 3 buffered bytes and the next returns 0,
    // which marks the orderly close.
    EXPECT_EQ(c.recv(buf, sizeof buf), 0);
    // A send on the closed connection fails instead of killing the process.
    long sent = 0;
    // Sends right after the close can still succeed, so the loop retries up to 100 times until one
    // returns a negative value.
    for (int i = 0; i < 100 && sent >= 0; ++i)
        sent = c.send("x", 1);
    EXPECT_EQ(sent, -1);
}

TEST(TcpClient, RefusedConnectFails)
{
    std::uint16_t port;
    {
        // The listener closes when this block ends, so nothing listens on the port and the connect
        // is refused.
        Listener l;
        port = l.port;
    }
    plat::TcpClient c;
    ASSERT_TRUE(c.open());
    EXPECT_FALSE(c.connect(loopback(), port, 20000));
}

TEST(TcpClient, ReceiveTimesOut)
{
    Listener l;
    plat::TcpClient c;
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.setTimeouts(100));
    ASSERT_TRUE(c.connect(loopback(), l.port, 20000));
    char buf[4];
    // With a 100 ms timeout and a silent peer, recv returns -1 but does not close the client.
    EXPECT_EQ(c.recv(buf, sizeof buf), -1);
    EXPECT_TRUE(c.isOpen());
}

TEST(TcpClient, StopWakesAWaitingReceiveAndClosesTheSocket)
{
    Listener l;
    plat::TcpClient c;
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.setTimeouts(600000));
    ASSERT_TRUE(c.connect(loopback(), l.port, 20000));
    // got starts at 1, so a recv that never returned can be told apart from one that returned -1.
    std::atomic<long> got{1};
    std::atomic<pid_t> reading{0};
    std::thread reader([&] {
        char buf[4];
        // gettid gives the kernel thread id that threadWaitsInKernel inspects.
        reading = ::gettid();
        got = c.recv(buf, sizeof buf);
    });
    // The reader waits in its receive: the only call that sleeps on its way.
    ASSERT_TRUE(testsupport::waitForState([&] { return reading != 0 && testsupport::threadWaitsInKernel(reading); }));
    c.stop();
    reader.join(); // would hang for ten minutes without the stop
    EXPECT_EQ(got, -1);
    EXPECT_FALSE(c.isOpen());
    // After stop, open fails as well.
    EXPECT_FALSE(c.open());
}

TEST(TcpClient, StopAbortsAConnectThatCannotComplete)
{
    // A queue of length 0 holding one connection drops further connection requests.
    Listener l(0);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // This connection fills the queue of length 0, so the client's request gets no answer.
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&l.sa), sizeof l.sa), 0);
    plat::TcpClient c;
    ASSERT_TRUE(c.open());
    // Here -1 means the connect has not finished, 0 means it failed and 1 means it succeeded.
    std::atomic<int> result{-1};
    std::thread connector([&] { result = c.connect(loopback(), l.port, 600000) ? 1 : 0; });
    // The connection request is out and unanswered: the connect waits.
    ASSERT_TRUE(testsupport::waitForState([&] { return testsupport::connectInProgressTo(l.port); }));
    c.stop();
    connector.join(); // would wait ten minutes without the stop
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(c.isOpen());
    ::close(filler);
}
