/*
 * Checks UdpSocket.sendTo against a receiver bound to loopback. Each datagram must arrive whole
 * and the call must return its byte count. A socket that is closed or never opened, or a bad
 * address or port, sends nothing and returns -1.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A UDP socket bound to a free loopback port, playing the equipment that
// receives the forwarded sentences.
class LoopbackReceiver {
public:
    LoopbackReceiver()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        // The kernel chose the port because it was left at 0, so it is read back here.
        m_port = ntohs(a.sin_port);
    }
    ~LoopbackReceiver() { ::close(m_fd); }
    int port() const { return m_port; }

    // The next datagram; empty when none came within the guard time (a test
    // that expects one then fails instead of hanging).
    std::string next(int guardMs = 10000) const
    {
        pollfd p{m_fd, POLLIN, 0};
        // The poll wait is capped, so a missing datagram, a timeout or an error gives an empty
        // string.
        if (::poll(&p, 1, guardMs) != 1)
            return {};
        char buf[2048];
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
    }
    bool hasWaiting() const
    {
        pollfd p{m_fd, POLLIN, 0};
        // A zero timeout only looks for a waiting datagram and never blocks.
        return ::poll(&p, 1, 0) == 1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

TEST(UdpSocket, SendsDatagramsToTheAddressAndPort)
{
    LoopbackReceiver receiver;
    plat::UdpSocket s;
    EXPECT_FALSE(s.isOpen());
    ASSERT_TRUE(s.open());
    EXPECT_TRUE(s.isOpen());
    const std::string gga = "$GPGGA,120000.00,4000.0000,N,02900.0000,E,4,12,0.8,10.0,M,35.0,M,,*4A\r\n";
    EXPECT_EQ(s.sendTo("127.0.0.1", receiver.port(), gga), long(gga.size()));
    EXPECT_EQ(receiver.next(), gga);
    EXPECT_EQ(s.sendTo("127.0.0.1", receiver.port(), "second"), 6);
    EXPECT_EQ(receiver.next(), "second");
}

TEST(UdpSocket, SendsNothingWhenClosedOrGivenABadDestination)
{
    LoopbackReceiver receiver;
    plat::UdpSocket s;
    EXPECT_EQ(s.sendTo("127.0.0.1", receiver.port(), "x"), -1); // never opened
    ASSERT_TRUE(s.open());
    struct Case {
        const char* address;
        int port;
    };
    // Ports 0, 65536 and -5 fall outside 1 to 65535. The addresses are not dotted, empty, or have
    // an octet above 255.
    const Case bad[] = {{"127.0.0.1", 0}, {"127.0.0.1", 65536}, {"127.0.0.1", -5},
                        {"not an address", receiver.port()}, {"", receiver.port()}, {"256.1.1.1", receiver.port()}};
    for (const Case& c : bad)
        EXPECT_EQ(s.sendTo(c.address, c.port, "x"), -1) << c.address << ":" << c.port;
    s.close();
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.sendTo("127.0.0.1", receiver.port(), "x"), -1);
    s.close(); // closing twice is harmless
    // None of the rejected sends left a datagram queued at the receiver.
    EXPECT_FALSE(receiver.hasWaiting());
}
