#pragma once
// UDP receivers on 127.0.0.1 for forwarding tests: a run of consecutive ports,
// each with its own socket, read without waiting (a datagram sent on this host
// is in the receiver's queue when the send returns).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class UdpReceivers {
public:
    // `count` sockets bound to base, base + 1, ...; base() is 0 when no such run
    // of free ports was found.
    explicit UdpReceivers(int count)
    {
        for (int attempt = 0; attempt < 50 && m_fds.empty(); ++attempt) {
            const int first = bindTo(0);
            if (first < 0)
                return;
            m_base = portOf(first);
            m_fds.push_back(first);
            for (int i = 1; i < count; ++i) {
                const int fd = bindTo(m_base + i);
                if (fd < 0) {
                    closeAll();
                    break;
                }
                m_fds.push_back(fd);
            }
        }
        if (m_fds.empty())
            m_base = 0;
    }
    ~UdpReceivers() { closeAll(); }
    UdpReceivers(const UdpReceivers&) = delete;
    UdpReceivers& operator=(const UdpReceivers&) = delete;

    int base() const { return m_base; }

    // The datagrams waiting at base + i, oldest first; reading empties the queue.
    std::vector<std::string> take(int i) const
    {
        std::vector<std::string> out;
        char buffer[2048];
        for (;;) {
            const ssize_t n = ::recv(m_fds.at(i), buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0)
                return out;
            out.emplace_back(buffer, std::size_t(n));
        }
    }

private:
    static int bindTo(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    static int portOf(int fd)
    {
        sockaddr_in a{};
        socklen_t size = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
        return ntohs(a.sin_port);
    }
    void closeAll()
    {
        for (int fd : m_fds)
            ::close(fd);
        m_fds.clear();
    }

    std::vector<int> m_fds;
    int m_base = 0;
};

} // namespace testsupport
