#pragma once
// What the kernel shows of this process's loopback TCP sockets and threads, so that a
// test reaches a state (a connect in progress, a block read by the peer, a thread
// waiting in a system call) by seeing it, never by sleeping and hoping. Every wait is
// bounded only to keep a broken test from hanging.
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace testsupport {

struct TcpSocketState {
    std::uint16_t localPort = 0, remotePort = 0;
    int state = 0; // 1 established, 2 SYN sent
    unsigned long txQueue = 0, rxQueue = 0;
};

// The IPv4 TCP sockets of the system (/proc/net/tcp).
inline std::vector<TcpSocketState> tcpSockets()
{
    std::vector<TcpSocketState> out;
    std::ifstream in("/proc/net/tcp");
    std::string line;
    std::getline(in, line); // column titles
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string slot, local, remote, state, queues;
        f >> slot >> local >> remote >> state >> queues;
        TcpSocketState s;
        s.localPort = std::uint16_t(std::stoul(local.substr(local.find(':') + 1), nullptr, 16));
        s.remotePort = std::uint16_t(std::stoul(remote.substr(remote.find(':') + 1), nullptr, 16));
        s.state = std::stoi(state, nullptr, 16);
        s.txQueue = std::stoul(queues.substr(0, queues.find(':')), nullptr, 16);
        s.rxQueue = std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16);
        out.push_back(s);
    }
    return out;
}

// Checks the condition until it holds; false after a generous guard.
inline bool waitForState(const std::function<bool()>& holds)
{
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > guard)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A socket of this system has sent its connection request to the port and waits for
// the answer: a connect is in progress.
inline bool connectInProgressTo(std::uint16_t port)
{
    for (const TcpSocketState& s : tcpSockets())
        if (s.remotePort == port && s.state == 2)
            return true;
    return false;
}

inline std::uint16_t portOf(int fd, bool peer)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    const int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &len)
                        : ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return rc == 0 ? ntohs(sa.sin_port) : 0;
}

// Everything sent on the loopback socket fd has reached its peer and the peer's
// program has read it all.
inline bool readByPeer(int fd)
{
    int unsent = 0;
    if (::ioctl(fd, SIOCOUTQ, &unsent) != 0 || unsent != 0)
        return false;
    const std::uint16_t ours = portOf(fd, false), theirs = portOf(fd, true);
    for (const TcpSocketState& s : tcpSockets())
        if (s.localPort == theirs && s.remotePort == ours)
            return s.rxQueue == 0;
    return true; // the peer has closed: nothing is left to read
}

// The thread of this process waits in the kernel (state "S", sleeping in a system call).
inline bool threadWaitsInKernel(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const auto close = stat.rfind(')'); // the name in parentheses may hold blanks
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

} // namespace testsupport
