/*
 * Serves HTTP on a loopback port, chosen by the kernel, from a background thread, so tests can see
 * what a client asks for and choose how it is answered. The constructor binds and listens, then
 * starts serve, which accepts one connection at a time and hands it to serveConnection.
 * serveConnection reads the request head, records the path and User-Agent under the mutex that
 * requests and requestCount also take, and asks the handler for an HttpReply, which may respond,
 * stall or hang up. Every wait polls in short slices so the destructor's m_stop is seen promptly
 * before the join.
 */
#include "LoopbackHttp.h"

#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// The longest any single wait of the server lasts; only reached when a test fails.
constexpr int kLimitMs = 20000;
// Each poll blocks at most this long before the stop flag and the limit are checked again.
constexpr int kSliceMs = 20;

using SteadyClock = std::chrono::steady_clock;

// Each wait measures from its own start, so the limit applies to every wait separately.
bool expired(SteadyClock::time_point start)
{
    return SteadyClock::now() - start > std::chrono::milliseconds(kLimitMs);
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of a header line of the request head, empty when absent.
std::string headerValue(const std::string& head, const std::string& name)
{
    // The header name is matched without regard to case and only after a CRLF, so it must begin a
    // line. The value comes from the original head, past leading spaces, up to the next CRLF:
    // "User-Agent:  app" gives "app".
    const std::string key = "\r\n" + lower(name) + ":";
    const std::size_t at = lower(head).find(key);
    if (at == std::string::npos)
        return {};
    std::size_t from = at + key.size();
    while (from < head.size() && head[from] == ' ')
        ++from;
    return head.substr(from, head.find("\r\n", from) - from);
}

// Any other status gets a generic reason phrase.
const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE. The
// function returns false on stop, on the limit or on a failed send.
bool sendAll(int fd, const std::string& bytes, const std::atomic<bool>& stop)
{
    std::size_t done = 0;
    const auto start = SteadyClock::now();
    while (done < bytes.size()) {
        if (stop || expired(start))
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        if (::poll(&pfd, 1, kSliceMs) <= 0)
            continue;
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the client closes, the server stops or the limit passes.
void waitForClose(int fd, const std::atomic<bool>& stop)
{
    // Received bytes are discarded; the loop returns on end of stream or on an error.
    const auto start = SteadyClock::now();
    char buf[4096];
    while (!stop && !expired(start)) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, kSliceMs) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0)
            return;
    }
}
} // namespace

// Leaves status and kind as the type initialises them.
HttpReply HttpReply::ok(std::string body, std::string type)
{
    HttpReply r;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
}

HttpReply HttpReply::error(int status, std::string body)
{
    HttpReply r;
    r.status = status;
    r.contentType = "text/html";
    r.body = std::move(body);
    return r;
}

// Sends nothing, so the client waits on an open connection until it gives up or the server stops.
HttpReply HttpReply::stall()
{
    HttpReply r;
    r.kind = Kind::Stall;
    return r;
}

LoopbackHttp::LoopbackHttp(Handler handler) : m_handler(std::move(handler))
{
    // The zeroed address has port 0, so bind lets the kernel pick a free port, which getsockname
    // then reads back.
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0
        || ::listen(m_listenFd, 16) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(sa.sin_port);
    // The thread starts last, so serve only sees fields that are already set.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttp::~LoopbackHttp()
{
    // serve and every wait check m_stop each slice, so the join returns soon after. The listening
    // socket closes only after the join, so the thread never polls a closed descriptor.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

std::string LoopbackHttp::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// Returns a copy, so callers read it without holding the lock while the server thread appends.
std::vector<HttpRequestSeen> LoopbackHttp::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LoopbackHttp::paths() const
{
    std::vector<std::string> out;
    for (const auto& r : requests())
        out.push_back(r.path);
    return out;
}

int LoopbackHttp::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

// Counts exact matches of the whole path.
int LoopbackHttp::countOf(const std::string& path) const
{
    int n = 0;
    for (const auto& p : paths())
        n += p == path;
    return n;
}

void LoopbackHttp::serve()
{
    // One connection at a time; later clients wait in the backlog of 16 until the current one
    // ends.
    while (!m_stop) {
        pollfd pfd{m_listenFd, POLLIN, 0};
        if (::poll(&pfd, 1, kSliceMs) <= 0)
            continue;
        // A failed accept just goes back to polling.
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serveConnection(fd);
        ::close(fd);
    }
}

void LoopbackHttp::serveConnection(int fd)
{
    std::string head;
    const auto start = SteadyClock::now();
    char buf[4096];
    // Reads up to the blank line that ends the head, and anything after it is ignored. Stopping,
    // the limit or the peer closing before then leaves no record of the request.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (m_stop || expired(start))
            return;
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, kSliceMs) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        head.append(buf, static_cast<std::size_t>(n));
    }
    // "GET <path> HTTP/1.1"
    const std::size_t p0 = head.find(' ') + 1;
    // The path is the text between the first two spaces of the request line.
    const std::string path = head.substr(p0, head.find(' ', p0) - p0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the handler runs, so a test sees the request even when the reply stalls
        // or hangs up.
        m_requests.push_back({path, headerValue(head, "User-Agent")});
    }
    const HttpReply reply = m_handler(path);
    // Returns without sending anything; serve then closes the socket.
    if (reply.kind == HttpReply::Kind::Hangup)
        return;
    if (reply.kind == HttpReply::Kind::Respond) {
        // Content-Length and Connection: close tell the client where the body ends.
        const std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status)
                                  + "\r\nContent-Type: " + reply.contentType
                                  + "\r\nContent-Length: " + std::to_string(reply.body.size())
                                  + "\r\nConnection: close\r\n\r\n" + reply.body;
        if (!sendAll(fd, bytes, m_stop))
            return;
        ::shutdown(fd, SHUT_WR);
    }
    // After shutdown sends end of stream, the server waits for the client to close before serve
    // closes the socket. Closing over unread incoming data could make the kernel reset the
    // connection and lose the reply. For Stall this wait is the whole answer.
    waitForClose(fd, m_stop);
}

// Binds a loopback port but never listens on it, so nothing accepts there and the port stays taken
// while the object lives.
RefusedPort::RefusedPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        throw std::runtime_error("cannot bind on 127.0.0.1");
    m_port = ntohs(sa.sin_port);
}

RefusedPort::~RefusedPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string RefusedPort::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

} // namespace testsupport
