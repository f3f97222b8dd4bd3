/*
 * Wraps one IPv4 TCP descriptor so that an owning thread can make blocking calls while another
 * thread stops it. Each call on the descriptor is bracketed by beginCall and endCall, which count
 * the running calls under the mutex. stop() sets the flag, shuts both directions down and closes
 * the descriptor only when no call is running; otherwise the last endCall closes it. open() must
 * come before the other calls, and after a stop every call fails at once because beginCall returns
 * -1.
 */
#include "platform/TcpClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace plat {

namespace {
// How long a connect waits between two looks at the stop request.
constexpr int kConnectSliceMs = 50;

bool setNonBlocking(int fd, bool on)
{
    // A failed F_GETFL reports failure without touching the mode, so connect gives up rather than
    // block.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    return ::fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}
} // namespace

TcpClient::~TcpClient() { close(); }

std::optional<std::uint32_t> TcpClient::resolveIPv4(const std::string& host)
{
    if (host.empty())
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    // Only AF_INET results are asked for, so a name that has IPv6 addresses only gives no result.
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list)
        return std::nullopt;
    std::optional<std::uint32_t> result;
    for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addr) {
            // s_addr is already in network byte order, so it is returned as it is and can go
            // straight to connect.
            result = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    ::freeaddrinfo(list);
    return result;
}

bool TcpClient::open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second open on an open client fails rather than replacing the first descriptor; a stopped
    // client can never be opened again.
    if (m_stopped || m_fd >= 0)
        return false;
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return m_fd >= 0;
}

bool TcpClient::setTimeouts(int milliseconds)
{
    // Between beginCall and endCall, stop() cannot close the descriptor, so fd stays valid for
    // both setsockopt calls.
    const int fd = beginCall();
    if (fd < 0)
        return false;
    timeval tv{};
    // For example 2500 ms gives 2 s and 500000 us; 0 ms gives a zero timeval, which the system
    // takes as no time-out at all.
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    const bool ok = ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0
                    && ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
    endCall();
    return ok;
}

bool TcpClient::connect(std::uint32_t address, std::uint16_t port, int timeoutMs)
{
    const int fd = beginCall();
    if (fd < 0)
        return false;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = address;

    bool ok = false;
    // The socket is non-blocking only for the connect, so the wait can be cut into slices; on
    // success it is switched back so send and recv block again.
    if (setNonBlocking(fd, true)) {
        int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
        if (rc == 0) {
            ok = true;
        } else if (errno == EINPROGRESS || errno == EINTR) {
            using clock = std::chrono::steady_clock;
            const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
            while (!m_stopped) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - clock::now()).count();
                if (left <= 0)
                    break;
                pollfd pfd{fd, POLLOUT, 0};
                // Each poll waits for the time left or 50 ms, whichever is less; e.g. with 120 ms
                // left the slices are 50, 50 and 20 ms, so a stop is noticed within one slice.
                const int n = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left, kConnectSliceMs)));
                // An interrupted poll only starts another slice, and n == 0 means the slice ran
                // out with the connect still pending.
                if (n < 0 && errno != EINTR)
                    break;
                if (n > 0) {
                    int err = 0;
                    socklen_t len = sizeof err;
                    // Writability only says the attempt has finished; SO_ERROR tells whether it
                    // succeeded.
                    ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
                    break;
                }
            }
        }
        // A stop that came during the wait turns even a completed connect into failure.
        if (ok)
            ok = setNonBlocking(fd, false) && !m_stopped;
    }
    endCall();
    return ok;
}

long TcpClient::send(const void* data, std::size_t size)
{
    const int fd = beginCall();
    if (fd < 0)
        return -1;
    ssize_t n;
    do {
        // Only an interrupted send is retried, and not after a stop; a partial count is returned
        // as it is, so the caller must send the rest.
        n = ::send(fd, data, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR && !m_stopped);
    endCall();
    return static_cast<long>(n);
}

long TcpClient::recv(void* buffer, std::size_t size)
{
    const int fd = beginCall();
    if (fd < 0)
        return -1;
    ssize_t n;
    do {
        n = ::recv(fd, buffer, size, 0);
    } while (n < 0 && errno == EINTR && !m_stopped);
    endCall();
    // A stop that wakes the receive looks like an orderly close to the system.
    if (m_stopped)
        return -1;
    return static_cast<long>(n);
}

void TcpClient::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    closeLocked();
}

void TcpClient::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The flag is set before the shutdown, so a call that the shutdown wakes sees the stop and
    // does not retry.
    m_stopped = true;
    if (m_fd < 0)
        return;
    ::shutdown(m_fd, SHUT_RDWR);
    // With a call still inside the system, the close is left to that call's endCall.
    if (m_callsRunning == 0)
        closeLocked();
}

bool TcpClient::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fd >= 0;
}

int TcpClient::beginCall()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0 || m_stopped)
        return -1;
    ++m_callsRunning;
    return m_fd;
}

void TcpClient::endCall()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_callsRunning;
    // The last call to finish after a stop closes the descriptor.
    if (m_stopped && m_callsRunning == 0)
        closeLocked();
}

// The caller must hold m_mutex.
void TcpClient::closeLocked()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace plat
