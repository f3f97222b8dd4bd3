#pragma once
// A scripted caster on 127.0.0.1 for the NTRIP client's tests. It accepts one
// connection at a time and runs the next script of its list on it; a connection
// beyond the list is closed at once. Every wait is bounded, and the destructor
// stops the server thread, so a test can never leave it running.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class CasterConnection {
public:
    CasterConnection(int fd, const std::atomic<bool>& stop) : m_fd(fd), m_stop(stop) {}

    // Reads the client's request up to and including its blank line.
    bool readRequest();
    // Sends all bytes; false when the client has gone.
    bool send(std::string_view bytes);
    // Sends the bytes in blocks of at most blockSize, each once the client has read
    // the one before, so that every block reaches it as a read of its own.
    bool sendInBlocks(std::string_view bytes, std::size_t blockSize);
    // Waits until the client has read everything sent so far; false when that does not
    // happen within a generous limit.
    bool waitUntilRead();
    // Waits until the bytes after the request hold `needle`; false after a
    // generous limit or when the client closed first.
    bool waitFor(std::string_view needle);
    // Reads what the client sends during ms milliseconds; false when it closed.
    bool readFor(int ms);
    // Waits until the client closes the connection (bounded).
    bool waitForClose();

    std::string request;
    std::string received; // bytes after the request

private:
    // Reads what arrives within waitMs; false when the client closed.
    bool readSome(int waitMs);

    int m_fd;
    const std::atomic<bool>& m_stop;
    bool m_closed = false;
};

class LoopbackCaster {
public:
    using Script = std::function<void(CasterConnection&)>;

    // backlog 0 with holdQueue true fills the listen queue, so further
    // connects wait for ever (until the client gives up).
    explicit LoopbackCaster(std::vector<Script> scripts, bool holdQueue = false);
    ~LoopbackCaster();
    LoopbackCaster(const LoopbackCaster&) = delete;
    LoopbackCaster& operator=(const LoopbackCaster&) = delete;

    std::uint16_t port() const { return m_port; }
    // Stops listening: later connects are refused.
    void closeListener();

    int connections() const;
    std::vector<std::string> requests() const;
    std::vector<std::string> uploads() const;

private:
    void serve();

    std::vector<Script> m_scripts;
    int m_listenFd = -1;
    int m_queueFiller = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    int m_connections = 0;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_uploads;
    std::thread m_thread;
};

} // namespace testsupport
