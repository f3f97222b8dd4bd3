#pragma once
// A pseudo-terminal pair for serial tests: the code under test opens the
// terminal side by its path, the test plays the device on the other side.
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class PtyPair {
public:
    PtyPair()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        m_path = name;
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        fcntl(m_master, F_SETFD, FD_CLOEXEC);
        fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    }
    ~PtyPair()
    {
        ::close(m_master);
        ::close(m_slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // The terminal side, as the code under test opens it.
    const std::string& path() const { return m_path; }
    int master() const { return m_master; }

    // Writes as much of data as the terminal takes now; returns the count.
    size_t writeSome(const std::string& data, size_t from = 0)
    {
        const ssize_t n = ::write(m_master, data.data() + from, data.size() - from);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }

    // Writes all of data; the terminal side must have room for it.
    void write(const std::string& data)
    {
        size_t done = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (done < data.size() && std::chrono::steady_clock::now() < limit) {
            const size_t n = writeSome(data, done);
            done += n;
            if (n == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (done < data.size())
            throw std::runtime_error("the terminal took no more bytes");
    }

    // Reads what the code under test wrote, waiting until at least want bytes
    // arrived or the (generous) limit passed.
    std::string read(size_t want)
    {
        std::string got;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.size() < want && std::chrono::steady_clock::now() < limit) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buf[4096];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

// Waits until the terminal descriptor fd has at least count bytes queued for
// reading (the pty hands bytes over asynchronously); false after a generous
// limit.
inline bool waitQueued(int fd, int count)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        int queued = 0;
        if (::ioctl(fd, FIONREAD, &queued) == 0 && queued >= count)
            return true;
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace testsupport
