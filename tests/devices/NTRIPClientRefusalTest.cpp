// Casters that refuse with a status line alone and hang up before the blank
// line that ends a header: the status line received is the reply.
#include "LoopbackCaster.h"
#include "NTRIPTestSupport.h"
#include "devices/VarnekNTRIPClient.h"

#include <gtest/gtest.h>

using namespace testsupport;
using Status = NTRIPRecorder::Status;

namespace {

// Reads the request, sends the text and closes at once.
LoopbackCaster::Script sendAndClose(std::string text)
{
    return [text](CasterConnection& c) {
        if (c.readRequest())
            c.send(text);
    };
}

void setUpClient(TVarnekNTRIPClient& client, const LoopbackCaster& caster)
{
    client.Server = "127.0.0.1";
    client.ServerPort = caster.port();
    client.MountPoint = "MOUNT1";
    client.AutoReconnect = false;
}

} // namespace

TEST(NTRIPClientRefusal, AStatusLineAloneIsClassifiedAsTheReply)
{
    const struct {
        const char* name;
        std::string sent;
        Status status;
        std::string log; // one more log line that must appear ("" for none)
    } cases[] = {
        {"401 without a line end", "HTTP/1.0 401 Unauthorized", {4, "401 - Invalid username or password"}, ""},
        {"401 with its line end", "HTTP/1.0 401 Unauthorized\r\n", {4, "401 - Invalid username or password"}, ""},
        {"401 with a further header line", "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic\r\n",
         {4, "401 - Invalid username or password"}, ""},
        {"404", "HTTP/1.0 404 Not Found\r\n", {4, "404 - Mount point not found: MOUNT1"}, ""},
        {"403", "HTTP/1.0 403 Forbidden", {4, "403 - Access forbidden"}, ""},
        {"unknown with a line end", "HTTP/1.1 500 Internal Server Error\r\n", {4, "Unknown server response"},
         "Server response: HTTP/1.1 500 Internal Server Error"},
        {"unknown without a line end", "HTTP/1.1 503 Busy", {4, "Unknown server response"}, ""},
        {"a stream reply cut short is a closed connection", "HTTP/1.0 200 OK\r\n", {0, "Connection closed"}, ""},
        {"a source-table reply cut short too", "SOURCETABLE 200 OK\r\n", {0, "Connection closed"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCaster caster({sendAndClose(c.sent)});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        setUpClient(client, caster);
        client.Connect();
        ASSERT_TRUE(pumpUntilWorkerEnded(client));
        const std::vector<Status> expected{
            {1, "Connecting to 127.0.0.1:" + std::to_string(caster.port())}, c.status, {0, "Disconnected"}};
        EXPECT_EQ(rec.statuses, expected);
        if (!c.log.empty()) {
            EXPECT_TRUE(rec.hasLog(c.log));
        }
        EXPECT_FALSE(rec.hasLog("Server response: ") && c.log.empty());
        EXPECT_FALSE(client.Connected);
    }
}

TEST(NTRIPClientRefusal, ARefusalStillArmsTheReconnectionLikeAWholeReply)
{
    LoopbackCaster caster({sendAndClose("HTTP/1.0 401 Unauthorized"), sendAndClose("HTTP/1.0 401 Unauthorized")});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    setUpClient(client, caster);
    client.AutoReconnect = true;
    client.MaxReconnectAttempts = 1;
    client.ReconnectTimer->setInterval(20);
    client.Connect();
    ASSERT_TRUE(runEventsUntil([&] { return client.ReconnectAttempts == 1 && caster.connections() == 2; }));
    ASSERT_TRUE(pumpUntilWorkerEnded(client));
    ASSERT_TRUE(rec.hasLog("Reconnect attempt 1/1"));
    int refusals = 0;
    for (const auto& s : rec.statuses)
        refusals += s == Status{4, "401 - Invalid username or password"};
    EXPECT_EQ(refusals, 2);
    EXPECT_FALSE(client.ReconnectTimer->enabled()) << "the limit of attempts was reached";
}
