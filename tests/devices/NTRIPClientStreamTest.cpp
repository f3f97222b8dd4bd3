// Real RTCM 3 captures streamed by a loopback caster through the client into a
// pseudo-terminal standing for the GNSS receiver's port.
#include "LoopbackCaster.h"
#include "NTRIPTestSupport.h"
#include "devices/VarnekNTRIPClient.h"
#include "platform/SerialHandle.h"
#include "support/TestData.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace testsupport;

namespace {

std::string capture(const std::string& name)
{
    return readTestData("rtcm3/" + name);
}

// A raw pseudo-terminal: the port side is handed to the client, the test reads
// what the "receiver" gets on the other side.
struct Pty {
    int master = -1;
    int port = -1;
    Pty()
    {
        if (::openpty(&master, &port, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        termios t{};
        ::tcgetattr(port, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(port, TCSANOW, &t);
        ::fcntl(port, F_SETFL, ::fcntl(port, F_GETFL) | O_NONBLOCK);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
    // Reads what the receiver got until `size` bytes came or nothing more arrives for a while.
    std::string read(std::size_t size) const
    {
        std::string got;
        char buf[4096];
        while (got.size() < size) {
            pollfd pfd{master, POLLIN, 0};
            if (::poll(&pfd, 1, 10000) <= 0)
                break;
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
};

void streamCapture(TVarnekNTRIPClient& client, LoopbackCaster& caster)
{
    client.Server = "127.0.0.1";
    client.ServerPort = caster.port();
    client.MountPoint = "RTCM3";
    client.AutoReconnect = false;
    client.Connect();
}

} // namespace

TEST(NTRIPClientStream, CorrectionsReachTheReceiverPortUnchanged)
{
    for (const char* name : {"pygpsdata-NTRIP.log", "pygpsdata-NTRIP-USCL00CHL0.log"}) {
        SCOPED_TRACE(name);
        const std::string stream = capture(name);
        LoopbackCaster caster({[&](CasterConnection& c) {
            if (c.readRequest() && c.send("ICY 200 OK\r\n" + stream.substr(0, 700)))
                c.sendInBlocks(stream.substr(700), 977);
        }});
        Pty pty;
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        client.SetSerialHandle(std::make_shared<plat::SerialHandle>(pty.port));
        EXPECT_TRUE(rec.hasLog("Serial port handle set"));
        std::string atReceiver;
        std::thread reader([&] { atReceiver = pty.read(stream.size()); });
        streamCapture(client, caster);
        ASSERT_TRUE(pumpUntilWorkerEnded(client));
        reader.join();

        EXPECT_TRUE(sameBytes(atReceiver, stream));
        EXPECT_TRUE(sameBytes(rec.data, stream));
        EXPECT_EQ(client.BytesReceived, static_cast<int>(stream.size()));
        EXPECT_TRUE(sameBytes(client.ReceiveHistory(), stream));
    }
}

TEST(NTRIPClientStream, HistoryKeepsTheNewest8192Bytes)
{
    const std::string stream = capture("pygpsdata-NTRIP-1300-1302.log");
    ASSERT_EQ(stream.size(), 21921u);
    struct {
        const char* name;
        std::size_t block;
    } cases[] = {{"small blocks", 333}, {"blocks of the largest read", 4095}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCaster caster({[&](CasterConnection& conn) {
            if (conn.readRequest() && conn.send("ICY 200 OK\r\n"))
                conn.sendInBlocks(stream, c.block);
        }});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        streamCapture(client, caster);
        ASSERT_TRUE(pumpUntilWorkerEnded(client));
        EXPECT_EQ(client.BytesReceived, 21921);
        EXPECT_TRUE(sameBytes(rec.data, stream));
        EXPECT_TRUE(sameBytes(client.ReceiveHistory(), stream.substr(21921 - 8192)));
    }
}

TEST(NTRIPClientStream, NothingIsWrittenToAClosedOrWithheldPort)
{
    const std::string stream = capture("pygpsdata-NTRIP.log");
    const struct {
        const char* name;
        bool forward;
        bool closePort;
    } cases[] = {{"forwarding off", false, false}, {"port closed by its owner", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCaster caster({[&](CasterConnection& conn) {
            if (conn.readRequest())
                conn.send("ICY 200 OK\r\n" + stream);
        }});
        Pty pty;
        auto port = std::make_shared<plat::SerialHandle>(::dup(pty.port));
        TVarnekNTRIPClient client;
        client.SetSerialHandle(port);
        client.ForwardToSerial = c.forward;
        if (c.closePort)
            port->close();
        streamCapture(client, caster);
        ASSERT_TRUE(pumpUntilWorkerEnded(client));
        EXPECT_EQ(client.BytesReceived, static_cast<int>(stream.size()));
        // The marker written last is the first thing the receiver sees.
        ASSERT_EQ(::write(pty.port, "M", 1), 1);
        EXPECT_EQ(pty.read(1), "M");
        ::close(pty.port);
    }
}
