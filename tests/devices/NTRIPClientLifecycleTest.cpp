// Connecting, disconnecting and reconnecting: the reconnect timer with its
// attempt limit, the silent caster, and Disconnect while the worker waits in a
// receive, in a connect or for the user-interface thread.
#include "LoopbackCaster.h"
#include "support/KernelStates.h"
#include "NTRIPTestSupport.h"
#include "devices/VarnekNTRIPClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>
#include <thread>

using namespace testsupport;
using Status = NTRIPRecorder::Status;

namespace {

const std::string kRtcm("\xd3\x00\x04\x4c\xe0\x00\x80\xed\xed\xd6", 10);

LoopbackCaster::Script streamThenHangUp()
{
    return [](CasterConnection& c) {
        if (c.readRequest())
            c.send("ICY 200 OK\r\n" + kRtcm);
    };
}

LoopbackCaster::Script streamUntilClientLeaves()
{
    return [](CasterConnection& c) {
        if (c.readRequest() && c.send("ICY 200 OK\r\n" + kRtcm))
            c.waitForClose();
    };
}

LoopbackCaster::Script refuse()
{
    return [](CasterConnection& c) {
        if (c.readRequest())
            c.send("HTTP/1.0 401 Unauthorized\r\n\r\n");
    };
}

void point(TVarnekNTRIPClient& client, std::uint16_t port)
{
    client.Server = "127.0.0.1";
    client.ServerPort = port;
    client.MountPoint = "MOUNT1";
}

int count(const std::vector<Status>& statuses, const Status& s)
{
    return static_cast<int>(std::count(statuses.begin(), statuses.end(), s));
}

} // namespace

TEST(NTRIPClientLifecycle, DefaultsAndTheReconnectTimer)
{
    TVarnekNTRIPClient client;
    EXPECT_EQ(client.ServerPort, 2101);
    EXPECT_EQ(client.MaxReconnectAttempts, 10);
    EXPECT_EQ(client.GGAInterval, 10);
    EXPECT_TRUE(client.AutoReconnect);
    EXPECT_TRUE(client.ForwardToSerial);
    EXPECT_FALSE(client.UseManualPosition);
    EXPECT_EQ(client.State, nsDisconnected);
    EXPECT_EQ(client.SerialHandle(), nullptr);
    EXPECT_EQ(client.ReconnectTimer->interval(), 5000);
    EXPECT_FALSE(client.ReconnectTimer->enabled());
    EXPECT_EQ(client.SocketTimeoutMs, 30000);
}

TEST(NTRIPClientLifecycle, ConnectWithoutCasterOrWorkerOnlyLogs)
{
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    client.Connect();
    EXPECT_EQ(rec.logs, (std::vector<std::string>{"Error: Caster address is empty"}));
    client.Disconnect();
    EXPECT_EQ(rec.logs.back(), "Disconnected");
    EXPECT_TRUE(rec.statuses.empty());
    EXPECT_FALSE(client.AutoReconnect);
    EXPECT_EQ(client.State, nsDisconnected);
}

TEST(NTRIPClientLifecycle, LostStreamIsReconnectedAndTheCountReset)
{
    LoopbackCaster caster({streamThenHangUp(), streamUntilClientLeaves()});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.ReconnectTimer->setInterval(20);
    client.Connect();
    ASSERT_TRUE(runEventsUntil([&] { return rec.hasLog("Reconnect attempt 1/10"); }));
    ASSERT_TRUE(runEventsUntil([&] { return count(rec.statuses, {2, "Connected to MOUNT1"}) == 2; }));
    ASSERT_TRUE(runEventsUntil([&] { return rec.data == kRtcm + kRtcm; }));
    EXPECT_EQ(client.ReconnectAttempts, 0);
    EXPECT_TRUE(client.Connected);
    EXPECT_EQ(count(rec.statuses, {0, "Connection closed"}), 1);
    // Each new connection counts its own bytes.
    EXPECT_EQ(client.BytesReceived, static_cast<int>(kRtcm.size()));

    client.Disconnect();
    EXPECT_FALSE(client.Connected);
    EXPECT_FALSE(client.Worker);
    EXPECT_EQ(rec.logs.back(), "Disconnected");
    EXPECT_FALSE(client.ReconnectTimer->enabled());
    EXPECT_EQ(caster.connections(), 2);
}

TEST(NTRIPClientLifecycle, RefusingCasterGetsTheLimitedNumberOfAttempts)
{
    LoopbackCaster caster({refuse(), refuse(), refuse(), refuse(), refuse(), refuse()});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.MaxReconnectAttempts = 3;
    client.ReconnectTimer->setInterval(20);
    client.Connect();
    ASSERT_TRUE(runEventsUntil([&] {
        return count(rec.statuses, {0, "Disconnected"}) == 4 && client.Worker && client.Worker->Finished();
    }));
    EXPECT_TRUE(rec.hasLog("Reconnect attempt 3/3"));
    EXPECT_FALSE(rec.hasLog("Reconnect attempt 4/3"));
    EXPECT_EQ(count(rec.statuses, {4, "401 - Invalid username or password"}), 4);
    EXPECT_EQ(client.ReconnectAttempts, 3);
    EXPECT_FALSE(client.ReconnectTimer->enabled());
    ASSERT_TRUE(runEventsUntil([&] { return caster.connections() == 4; }));
}

TEST(NTRIPClientLifecycle, FailedConnectArmsTheTimerOnlyForAnAutomaticAttempt)
{
    LoopbackCaster caster({streamThenHangUp()});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.MaxReconnectAttempts = 2;
    client.ReconnectTimer->setInterval(20);
    client.Connect();
    ASSERT_TRUE(runEventsUntil([&] { return rec.hasLog("Connection closed"); }));
    caster.closeListener();
    const Status failed{4, "Failed to connect to 127.0.0.1"};
    // Both automatic attempts fail at connect, and each failure arms the next one.
    ASSERT_TRUE(runEventsUntil([&] { return count(rec.statuses, failed) == 2 && client.Worker->Finished(); }));
    EXPECT_TRUE(rec.hasLog("Reconnect attempt 2/2"));
    EXPECT_FALSE(client.ReconnectTimer->enabled());

    // A manual connection that fails arms nothing.
    client.ReconnectAttempts = 0;
    client.AutoReconnect = true;
    client.Connect();
    ASSERT_TRUE(pumpUntilWorkerEnded(client));
    EXPECT_EQ(rec.statuses.back(), failed);
    EXPECT_FALSE(client.ReconnectTimer->enabled());
}

TEST(NTRIPClientLifecycle, SilentCasterEndsTheConnectionAndArmsReconnection)
{
    LoopbackCaster caster({[](CasterConnection& c) {
        if (c.readRequest() && c.send("ICY 200 OK\r\n"))
            c.waitForClose();
    }});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.SocketTimeoutMs = 200;
    client.Connect();
    ASSERT_TRUE(pumpUntilWorkerEnded(client));
    const std::vector<Status> tail{{2, "Connected to MOUNT1"}, {0, "Connection closed"}, {0, "Disconnected"}};
    ASSERT_EQ(rec.statuses.size(), 4u);
    EXPECT_EQ(std::vector<Status>(rec.statuses.begin() + 1, rec.statuses.end()), tail);
    EXPECT_TRUE(client.ReconnectTimer->enabled());
    client.Disconnect();
    EXPECT_FALSE(client.ReconnectTimer->enabled());
}

TEST(NTRIPClientLifecycle, DisconnectWakesAWorkerWaitingInReceive)
{
    LoopbackCaster caster({streamUntilClientLeaves()});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.SocketTimeoutMs = 600000; // only the stop can end this receive in time
    client.Connect();
    // After its last status the worker has nothing left to do but wait in its receive.
    ASSERT_TRUE(runEventsUntil([&] { return count(rec.statuses, {3, "Receiving correction data"}) == 1; }));
    const std::size_t before = rec.statuses.size();
    client.Disconnect();
    EXPECT_FALSE(client.Worker);
    EXPECT_FALSE(client.Connected);
    EXPECT_EQ(client.State, nsDisconnected);
    EXPECT_EQ(rec.statuses.size(), before); // no status is raised by Disconnect
    EXPECT_EQ(rec.logs.back(), "Disconnected");
}

TEST(NTRIPClientLifecycle, DisconnectAbortsAConnectThatWouldWaitForLong)
{
    LoopbackCaster caster({}, /*holdQueue=*/true);
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.SocketTimeoutMs = 600000;
    client.Connect();
    ASSERT_TRUE(runEventsUntil([&] { return !rec.statuses.empty(); }));
    // The worker's connection request is out and unanswered: it waits in its connect.
    ASSERT_TRUE(waitForState([&] { return connectInProgressTo(caster.port()); }));
    client.Disconnect();
    EXPECT_FALSE(client.Worker);
    // The stop is not reported as a failure.
    EXPECT_EQ(rec.statuses.size(), 1u);
    EXPECT_EQ(rec.logs.back(), "Disconnected");
}

TEST(NTRIPClientLifecycle, DisconnectServesTheCallTheWorkerWaitsIn)
{
    LoopbackCaster caster({streamUntilClientLeaves()});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    point(client, caster.port());
    client.Connect();
    // No event loop runs here: the worker is blocked in its first status call
    // until Disconnect serves it.
    client.Disconnect();
    ASSERT_EQ(rec.statuses.size(), 1u);
    EXPECT_EQ(rec.statuses[0].first, nsConnecting);
    EXPECT_FALSE(client.Worker);
    EXPECT_EQ(rec.logs.back(), "Disconnected");
}

TEST(NTRIPClientLifecycle, HandlerThatDisconnectsDoesNotDeadlock)
{
    const struct {
        const char* name;
        bool onData;
    } cases[] = {{"from the data event", true}, {"from the status event", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCaster caster({streamUntilClientLeaves()});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        point(client, caster.port());
        bool disconnected = false;
        std::string seen;
        if (c.onData) {
            client.OnDataReceived = [&](TVarnekNTRIPClient* sender, const std::uint8_t* data, int length) {
                sender->Disconnect();
                disconnected = true;
                seen.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
            };
        } else {
            client.OnStatusChange = [&](TVarnekNTRIPClient* sender, int state, const std::string&) {
                if (state == nsConnected) {
                    sender->Disconnect();
                    disconnected = true;
                }
            };
        }
        client.Connect();
        ASSERT_TRUE(runEventsUntil([&] { return disconnected; }));
        EXPECT_FALSE(client.Worker);
        EXPECT_TRUE(rec.hasLog("Disconnected"));
        if (c.onData) {
            EXPECT_EQ(seen, kRtcm); // the block stays valid for the whole handler
        }
    }
}

TEST(NTRIPClientLifecycle, DestroyingAConnectedClientDisconnects)
{
    LoopbackCaster caster({streamUntilClientLeaves()});
    std::vector<std::string> logs;
    {
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        client.OnLogText = [&](TVarnekNTRIPClient*, const std::string& text) { logs.push_back(text); };
        point(client, caster.port());
        client.Connect();
        ASSERT_TRUE(runEventsUntil([&] { return client.Connected.load(); }));
    }
    EXPECT_EQ(logs.back(), "Disconnected");
}
