/*
 * Holds one IPv4 UDP descriptor and sends datagrams to dotted addresses, parsing the address anew
 * at every send, with no connect or bind.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

UdpSocket::~UdpSocket() { close(); }

bool UdpSocket::open()
{
    close();
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    return m_fd >= 0;
}

void UdpSocket::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

long UdpSocket::sendTo(const std::string& address, int port, const void* data, std::size_t size) const
{
    // Ports outside 1..65535 are refused before the cast to 16 bits, which would otherwise wrap
    // them; e.g. 65536 would become 0.
    if (m_fd < 0 || port <= 0 || port > 65535)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    // Only dotted IPv4 text is accepted; a host name makes inet_pton return 0 and the send fail.
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return -1;
    const ssize_t sent =
        ::sendto(m_fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sent < 0 ? -1 : long(sent);
}

} // namespace plat
