#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the HTTP GET and the map tiles.
// Connections are served one after the other, one request each, and closed after the
// reply. A handler chooses the reply for every request path. Every wait is bounded
// and the destructor stops the server thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpReply {
    enum class Kind {
        Respond, // status line, headers and body
        Stall,   // reads the request and then sends nothing until the client gives up
        Hangup,  // closes the connection without a reply
    };
    Kind kind = Kind::Respond;
    int status = 200;
    std::string contentType = "image/jpeg";
    std::string body;

    static HttpReply ok(std::string body, std::string type = "image/jpeg");
    static HttpReply error(int status, std::string body);
    static HttpReply stall();
};

struct HttpRequestSeen {
    std::string path;
    std::string userAgent;
};

class LoopbackHttp {
public:
    using Handler = std::function<HttpReply(const std::string& path)>;

    explicit LoopbackHttp(Handler handler);
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    std::uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;

    std::vector<HttpRequestSeen> requests() const;
    std::vector<std::string> paths() const;
    int requestCount() const;
    // How often the path was requested.
    int countOf(const std::string& path) const;

private:
    void serve();
    void serveConnection(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<HttpRequestSeen> m_requests;
    std::thread m_thread;
};

// A loopback port bound without listening for the object's lifetime: connecting to it
// is refused.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    std::uint16_t port() const { return m_port; }
    std::string url(const std::string& path) const;

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace testsupport
