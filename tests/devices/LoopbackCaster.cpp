#include "LoopbackCaster.h"

#include "support/KernelStates.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// The longest any single wait of the caster lasts; only reached when a test fails.
constexpr int kLimitMs = 20000;
constexpr int kSliceMs = 20;

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
}
} // namespace

bool CasterConnection::readSome(int waitMs)
{
    if (m_closed)
        return false;
    pollfd pfd{m_fd, POLLIN, 0};
    if (::poll(&pfd, 1, waitMs) <= 0)
        return true;
    char buf[65536];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    if (n <= 0) {
        m_closed = true;
        return false;
    }
    received.append(buf, static_cast<std::size_t>(n));
    return true;
}

bool CasterConnection::readRequest()
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLimitMs);
    while (!m_stop && msLeft(deadline) > 0) {
        const std::size_t end = received.find("\r\n\r\n");
        if (end != std::string::npos) {
            request = received.substr(0, end + 4);
            received.erase(0, end + 4);
            return true;
        }
        if (!readSome(kSliceMs))
            return false;
    }
    return false;
}

bool CasterConnection::send(std::string_view bytes)
{
    std::size_t done = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLimitMs);
    while (done < bytes.size()) {
        if (m_stop || msLeft(deadline) <= 0)
            return false;
        pollfd pfd{m_fd, POLLOUT, 0};
        if (::poll(&pfd, 1, kSliceMs) <= 0)
            continue;
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool CasterConnection::sendInBlocks(std::string_view bytes, std::size_t blockSize)
{
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        if (!send(bytes.substr(at, blockSize)) || !waitUntilRead())
            return false;
    }
    return true;
}

bool CasterConnection::waitUntilRead()
{
    return waitForState([this] { return m_stop || readByPeer(m_fd); }) && !m_stop;
}

bool CasterConnection::waitFor(std::string_view needle)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLimitMs);
    while (!m_stop && msLeft(deadline) > 0) {
        if (received.find(needle) != std::string::npos)
            return true;
        if (!readSome(kSliceMs))
            return received.find(needle) != std::string::npos;
    }
    return false;
}

bool CasterConnection::readFor(int ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (int left = ms; left > 0; left = msLeft(deadline))
        if (!readSome(std::min(left, kSliceMs)))
            return false;
    return true;
}

bool CasterConnection::waitForClose()
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLimitMs);
    while (!m_stop && msLeft(deadline) > 0)
        if (!readSome(kSliceMs))
            return true;
    return false;
}

LoopbackCaster::LoopbackCaster(std::vector<Script> scripts, bool holdQueue)
    : m_scripts(std::move(scripts))
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = 0;
    socklen_t len = sizeof sa;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0
        || ::listen(m_listenFd, holdQueue ? 0 : 8) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(sa.sin_port);
    if (holdQueue) {
        // One connection that is never accepted fills a queue of length 0.
        m_queueFiller = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(m_queueFiller, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0)
            throw std::runtime_error("cannot fill the listen queue");
        return;
    }
    m_thread = std::thread([this] { serve(); });
}

LoopbackCaster::~LoopbackCaster()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_queueFiller >= 0)
        ::close(m_queueFiller);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

void LoopbackCaster::closeListener()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
    }
}

void LoopbackCaster::serve()
{
    std::size_t next = 0;
    while (!m_stop) {
        int fd = -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_listenFd < 0)
                return;
            pollfd pfd{m_listenFd, POLLIN, 0};
            // Short slices under the lock, so closeListener waits at most one slice.
            if (::poll(&pfd, 1, kSliceMs) > 0)
                fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        }
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        CasterConnection conn(fd, m_stop);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_connections;
        }
        if (next < m_scripts.size())
            m_scripts[next++](conn);
        // Hang up gracefully: closing with unread bytes (a GGA upload) would
        // reset the connection and throw away what the client has not read yet.
        ::shutdown(fd, SHUT_WR);
        conn.waitForClose();
        ::close(fd);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(conn.request);
        m_uploads.push_back(conn.received);
    }
}

int LoopbackCaster::connections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

std::vector<std::string> LoopbackCaster::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LoopbackCaster::uploads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uploads;
}

} // namespace testsupport
