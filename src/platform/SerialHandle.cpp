/*
 * Wraps a serial port descriptor. write() and close() hold the mutex, so close() waits for a write
 * in progress. read(), queued(), fd() and isOpen() only load the atomic descriptor, without
 * locking.
 */
#include "platform/SerialHandle.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace plat {

SerialHandle::SerialHandle(int fd) : m_fd(fd) {}

SerialHandle::~SerialHandle() { close(); }

long SerialHandle::write(const void* data, std::size_t size, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0)
        return -1;
    using clock = std::chrono::steady_clock;
    // The deadline is set once, so timeoutMs bounds the whole write, not each chunk.
    const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, p + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Any error other than an interrupt or a would-block ends the write, keeping the bytes
        // already sent.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            break;
        // A write of zero bytes is treated like a would-block and waits for room.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0)
            break;
        pollfd pfd{m_fd, POLLOUT, 0};
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
            break;
    }
    // Returns -1 only when nothing went out; a partial write, say 4 of 10 bytes before the
    // deadline, returns 4.
    if (done == 0 && size > 0)
        return -1;
    return static_cast<long>(done);
}

void SerialHandle::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd >= 0) {
        // Give up the exclusive use of a terminal, which otherwise outlives this
        // descriptor while another one keeps the terminal open.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
}

bool SerialHandle::isOpen() const
{
    return m_fd.load() >= 0;
}

int SerialHandle::fd() const
{
    return m_fd.load();
}

int SerialHandle::queued() const
{
    const int fd = m_fd.load();
    int count = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0)
        return -1;
    return count;
}

long SerialHandle::read(void* data, std::size_t size)
{
    const int fd = m_fd.load();
    if (fd < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        // With no data waiting this gives 0, the same as a read that returns no bytes.
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

} // namespace plat
