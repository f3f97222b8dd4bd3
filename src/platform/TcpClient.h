#pragma once
// A blocking IPv4 TCP client socket that another thread can stop.
//
// The owning thread resolves, connects, sends and receives; any other thread may
// call stop(), which wakes a receive or send that is waiting (shutdown of both
// directions), makes a connect in progress give up, and closes the descriptor.
// When stop() finds a call of the owner still inside the system, the descriptor
// is closed as soon as that call returns, so the owner never touches a
// descriptor number the system has already handed to somebody else.
//
// Sends never raise SIGPIPE: a send on a connection the peer closed returns -1.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace plat {

class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // The first IPv4 address of a host name or dotted address, in network byte
    // order; none when it cannot be resolved.
    static std::optional<std::uint32_t> resolveIPv4(const std::string& host);

    // Creates the stream socket. False when it cannot be created or the client
    // was stopped.
    bool open();

    // Receive and send time-outs of the socket in milliseconds.
    bool setTimeouts(int milliseconds);

    // Connects to address:port (address in network byte order), waiting at most
    // timeoutMs. The wait runs in short slices that look at the stop request,
    // so stop() ends it within a slice. False on failure, time-out or stop.
    bool connect(std::uint32_t address, std::uint16_t port, int timeoutMs);

    // One send call; the count of bytes sent, or -1 on an error or a closed socket.
    long send(const void* data, std::size_t size);

    // One receive call of at most size bytes; 0 when the peer closed the
    // connection, -1 on an error, a time-out, a stop or a closed socket.
    long recv(void* buffer, std::size_t size);

    // Closes the socket (owning thread). Safe to call twice.
    void close();

    // Any thread: wakes a waiting call, aborts a connect, closes the socket.
    void stop();

    bool isOpen() const;
    bool stopped() const { return m_stopped.load(); }

private:
    // Marks a system call as running on the descriptor; -1 when there is none.
    int beginCall();
    void endCall();
    void closeLocked();

    mutable std::mutex m_mutex;
    int m_fd = -1;
    int m_callsRunning = 0;
    std::atomic<bool> m_stopped{false};
};

} // namespace plat
