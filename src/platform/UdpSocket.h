#pragma once
// An IPv4 datagram socket for sending: created unbound (the system picks the
// source port at the first send), closed by close() or the destructor. Failures
// are not reported: a socket that could not be created is simply not open, and
// sending on it sends nothing.
#include <cstddef>
#include <string>

namespace plat {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Closes the socket held, then creates a new one; false when that failed.
    bool open();
    // Closes the socket; nothing happens when none is open.
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Sends one datagram to a dotted IPv4 address and port. Returns the count of
    // bytes sent, or -1 when no socket is open, the address or port is not valid
    // or the system refused the datagram.
    long sendTo(const std::string& address, int port, const void* data, std::size_t size) const;
    long sendTo(const std::string& address, int port, const std::string& text) const
    {
        return sendTo(address, port, text.data(), text.size());
    }

private:
    int m_fd = -1;
};

} // namespace plat
