// The client against scripted casters on loopback: every kind of reply, the
// request it sends, the source table and the GGA upload.
#include "LoopbackCaster.h"
#include "NTRIPTestSupport.h"
#include "devices/NTRIPProtocol.h"
#include "devices/VarnekNTRIPClient.h"
#include "platform/Clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <regex>
#include <thread>

using namespace testsupport;
using Status = NTRIPRecorder::Status;

namespace {

// A caster that reads the request, sends the blocks one by one and hangs up.
LoopbackCaster::Script replyWith(std::vector<std::string> blocks)
{
    return [blocks](CasterConnection& c) {
        if (!c.readRequest())
            return;
        for (const auto& b : blocks) {
            if (!c.send(b) || !c.waitUntilRead())
                return;
        }
    };
}

void setUpClient(TVarnekNTRIPClient& client, const LoopbackCaster& caster, const std::string& mount)
{
    client.Server = "127.0.0.1";
    client.ServerPort = caster.port();
    client.MountPoint = mount;
    client.AutoReconnect = false;
}

const std::string kRtcm("\xd3\x00\x13\x3e\xd7\xd3\x02\x02\x98\x0e\xde\xef\x34\xb4\xbd\x62\xac\x09\x41\x98\x6f\x33\x36\x0b\x98", 25);

} // namespace

TEST(NTRIPClientReply, EveryReplyKindGivesItsStatusesAndData)
{
    const std::string closed = "Connection closed";
    const struct {
        const char* name;
        std::vector<std::string> blocks;
        std::vector<Status> statuses; // after "Connecting to ..."
        std::string data;
        std::string log; // one more log line that must appear
    } cases[] = {
        {"ICY status line and data in one block",
         {"ICY 200 OK\r\n" + kRtcm},
         {{2, "Connected to MOUNT1"}, {3, "Receiving correction data"}, {0, closed}, {0, "Disconnected"}},
         kRtcm, ""},
        {"ICY status line with a blank line, data later",
         {"ICY 200 OK\r\n\r\n", kRtcm, kRtcm},
         {{2, "Connected to MOUNT1"}, {3, "Receiving correction data"}, {0, closed}, {0, "Disconnected"}},
         kRtcm + kRtcm, ""},
        {"ICY status line split before its line end",
         {"ICY 200", " OK", "\r\n" + kRtcm},
         {{2, "Connected to MOUNT1"}, {3, "Receiving correction data"}, {0, closed}, {0, "Disconnected"}},
         kRtcm, ""},
        {"HTTP 200 OK with header lines split over blocks",
         {"HTTP/1.1 200 OK\r\nServer: Test", "Caster\r\nContent-Type: gnss/data\r\n", "\r\n" + kRtcm, kRtcm},
         {{2, "Connected to MOUNT1"}, {3, "Receiving correction data"}, {0, closed}, {0, "Disconnected"}},
         kRtcm + kRtcm, ""},
        {"stream reply without data",
         {"ICY 200 OK\r\n"},
         {{2, "Connected to MOUNT1"}, {0, closed}, {0, "Disconnected"}},
         "", ""},
        {"401", {"HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic\r\n\r\n"},
         {{4, "401 - Invalid username or password"}, {0, "Disconnected"}}, "", ""},
        {"404", {"HTTP/1.0 404 Not Found\r\n\r\n"},
         {{4, "404 - Mount point not found: MOUNT1"}, {0, "Disconnected"}}, "", ""},
        {"403", {"HTTP/1.0 403 Forbidden\r\n\r\n"}, {{4, "403 - Access forbidden"}, {0, "Disconnected"}}, "", ""},
        {"unknown reply", {"HTTP/1.1 500 Internal Server Error\r\nServer: x\r\n\r\n"},
         {{4, "Unknown server response"}, {0, "Disconnected"}}, "",
         "Server response: HTTP/1.1 500 Internal Server Error"},
        {"header that never ends is cut at 64 KiB",
         {"HTTP/1.0 200 OK\r\n" + std::string(70000, 'h')},
         {{4, "Unknown server response"}, {0, "Disconnected"}}, "", "Server response: HTTP/1.0 200 OK"},
        {"caster closes before the header ends", {"HTTP/1.0 200 OK\r\n"}, {{0, closed}, {0, "Disconnected"}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCaster caster({replyWith(c.blocks)});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        setUpClient(client, caster, "MOUNT1");
        client.Connect();
        ASSERT_TRUE(pumpUntilWorkerEnded(client));

        std::vector<Status> expected{{1, "Connecting to 127.0.0.1:" + std::to_string(caster.port())}};
        expected.insert(expected.end(), c.statuses.begin(), c.statuses.end());
        EXPECT_EQ(rec.statuses, expected);
        EXPECT_TRUE(sameBytes(rec.data, c.data));
        EXPECT_EQ(client.BytesReceived, static_cast<int>(c.data.size()));
        EXPECT_TRUE(sameBytes(client.ReceiveHistory(), c.data));
        EXPECT_FALSE(client.Connected);
        EXPECT_EQ(client.State, nsDisconnected);
        if (!c.log.empty()) {
            EXPECT_TRUE(rec.hasLog(c.log));
        }
        // Every status is also a log line, in order, after the connect line.
        ASSERT_GE(rec.logs.size(), 1u);
        EXPECT_EQ(rec.logs.front(), "Connecting to 127.0.0.1:" + std::to_string(caster.port()));
        EXPECT_FALSE(client.ReconnectTimer->enabled());
    }
}

TEST(NTRIPClientReply, RequestBytesWithAndWithoutCredentials)
{
    const struct {
        const char* user;
        const char* password;
        const char* mount;
        std::string request;
    } cases[] = {
        {"", "secret", "MOUNT1", "GET /MOUNT1 HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\n\r\n"},
        {"user", "", "MOUNT1",
         "GET /MOUNT1 HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\nAuthorization: Basic dXNlcjo=\r\n\r\n"},
        {"surveyor", "s3cr\xc3\xa9t", "RTCM3_EUR",
         "GET /RTCM3_EUR HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\n"
         "Authorization: Basic c3VydmV5b3I6czNjcsOpdA==\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        LoopbackCaster caster({replyWith({"HTTP/1.0 401 Unauthorized\r\n\r\n"})});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        setUpClient(client, caster, c.mount);
        client.Username = c.user;
        client.Password = c.password;
        client.Connect();
        ASSERT_TRUE(pumpUntilWorkerEnded(client));
        ASSERT_TRUE(runEventsUntil([&] { return caster.requests().size() == 1; }));
        EXPECT_EQ(caster.requests()[0], c.request);
        // The password never shows in the log.
        for (const auto& line : rec.logs) {
            if (*c.password) {
                EXPECT_EQ(line.find(c.password), std::string::npos) << line;
            }
        }
    }
}

TEST(NTRIPClientReply, InjectingTextsAreRefusedBeforeAnyConnection)
{
    const struct {
        const char* mount;
        const char* user;
        const char* password;
    } cases[] = {
        {"MOUNT1\r\nX-Evil: 1", "", ""},
        {"MOUNT 1", "", ""},
        {"MOUNT1", "user\r\n", "pw"},
        {"MOUNT1", "user", "pw\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mount);
        LoopbackCaster caster({});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        setUpClient(client, caster, c.mount);
        client.Username = c.user;
        client.Password = c.password;
        client.Connect();
        EXPECT_EQ(rec.statuses, (std::vector<Status>{{4, "Invalid mount point or credentials"}}));
        EXPECT_EQ(client.State, nsError);
        EXPECT_FALSE(client.Worker);
        EXPECT_EQ(caster.connections(), 0);
    }
}

TEST(NTRIPClientReply, SourceTableInSeveralBlocksFillsMountPoints)
{
    const std::string table = "CAS;caster.test;2101;Test;Op;0;TUR;41.00;29.00;127.0.0.1;0;http://x\r\n"
                              "NET;NET1;Op;B;N;http://x;http://y;x@y;none\r\n"
                              "STR;MOUNT1;Istanbul;RTCM 3.2;1005(10);2;GPS;NET1;TUR;41.00;29.00;1;0;r;none;B;N;9600;\r\n"
                              "STR;MOUNT2;Izmir;RTCM 3.3;1006(10);2;GPS+GLO;NET1;TUR;38.40;27.10;1;0;r;none;B;N;9600;\r\n"
                              "STR;NEAR;Bursa;RTCM 3.3;1077(1);2;GPS;NET1;TUR;40.20;29.10;1;0;r;none;B;N;9600;\r\n"
                              "ENDSOURCETABLE\r\n";
    const std::string reply = "SOURCETABLE 200 OK\r\nServer: Test\r\nContent-Type: text/plain\r\n\r\n" + table;
    LoopbackCaster caster({[&](CasterConnection& c) {
        if (c.readRequest() && c.sendInBlocks(reply, 37))
            c.waitForClose();
    }});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    setUpClient(client, caster, "OLD");
    client.AutoReconnect = true;
    client.FetchSourceTable();
    ASSERT_TRUE(pumpUntilWorkerEnded(client));

    EXPECT_FALSE(client.AutoReconnect);
    EXPECT_EQ(client.MountPoint, "");
    const std::vector<std::string> names{"MOUNT1", "MOUNT2", "NEAR"};
    EXPECT_EQ(client.MountPoints, names);
    ASSERT_EQ(rec.tables.size(), 1u);
    EXPECT_EQ(rec.tables[0], names);
    EXPECT_TRUE(rec.hasLog("Source table parsed: 3 mount points"));
    EXPECT_EQ(rec.statuses, (std::vector<Status>{{1, "Connecting to 127.0.0.1:" + std::to_string(caster.port())},
                                                 {0, "Disconnected"}}));
    EXPECT_EQ(client.Worker->SourceTableText, table);
    // The table is not correction data.
    EXPECT_EQ(client.BytesReceived, 0);
    EXPECT_TRUE(rec.data.empty());
    ASSERT_TRUE(runEventsUntil([&] { return caster.requests().size() == 1; }));
    EXPECT_EQ(caster.requests()[0].substr(0, 16), "GET / HTTP/1.0\r\n");
}

TEST(NTRIPClientReply, UnfinishedOrOversizedSourceTableDeliversNothing)
{
    const std::string head = "SOURCETABLE 200 OK\r\n\r\n";
    const std::string row = "STR;MOUNT1;x;RTCM 3;1005;2;GPS;N;TUR;41;29;1;0;r;none;B;N;9600;\r\n";
    std::string huge;
    while (huge.size() <= ntrip::kMaxSourceTableBytes + 65536)
        huge += row;
    const struct {
        const char* name;
        std::string reply;
        std::vector<Status> statuses;
    } cases[] = {
        {"closed before the end marker", head + row + row, {{0, "Connection closed"}, {0, "Disconnected"}}},
        {"more than 16 MiB without an end marker", head + huge + "ENDSOURCETABLE\r\n", {{0, "Disconnected"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCaster caster({[&](CasterConnection& conn) {
            if (conn.readRequest())
                conn.send(c.reply);
        }});
        NTRIPRecorder rec;
        TVarnekNTRIPClient client;
        rec.attach(client);
        setUpClient(client, caster, "");
        client.Connect();
        ASSERT_TRUE(pumpUntilWorkerEnded(client));
        EXPECT_TRUE(rec.tables.empty());
        EXPECT_TRUE(client.MountPoints.empty());
        std::vector<Status> expected{{1, "Connecting to 127.0.0.1:" + std::to_string(caster.port())}};
        expected.insert(expected.end(), c.statuses.begin(), c.statuses.end());
        EXPECT_EQ(rec.statuses, expected);
    }
}

TEST(NTRIPClientReply, GGAUploadAtConnectionAndEveryInterval)
{
    // 14:15:30 in Istanbul is 11:15:30 UTC.
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(14, 15, 30), QTimeZone("Europe/Istanbul")));
    const std::regex gga(R"(\$GPGGA,(111530),0030\.0000,S,00000\.0000,E,1,10,1\.0,12\.3,M,0\.0,M,,\*([0-9A-F]{2})\r\n)");
    LoopbackCaster caster({[&](CasterConnection& c) {
        if (!c.readRequest() || !c.send("ICY 200 OK\r\n"))
            return;
        // Data keeps the repeated upload going; stop once two sentences came.
        for (int i = 0; i < 2000; ++i) {
            const std::string& r = c.received;
            if (r.find('\n') != r.rfind('\n'))
                break;
            if (!c.send(kRtcm) || !c.readFor(50))
                return;
        }
    }});
    NTRIPRecorder rec;
    TVarnekNTRIPClient client;
    rec.attach(client);
    setUpClient(client, caster, "MOUNT1");
    client.GGAInterval = 1;
    client.SetPosition(-0.5, 0, 12.34);
    client.UseManualPosition = true;
    client.SetPosition(41, 29, 100); // ignored while the manual position is in use
    EXPECT_EQ(client.Latitude(), -0.5);
    EXPECT_EQ(client.Longitude(), 0);
    EXPECT_EQ(client.Altitude(), 12.34);
    client.Connect();
    ASSERT_TRUE(pumpUntilWorkerEnded(client));
    ASSERT_TRUE(runEventsUntil([&] { return caster.uploads().size() == 1; }));

    const std::string upload = caster.uploads()[0];
    std::vector<std::string> lines;
    for (std::sregex_iterator it(upload.begin(), upload.end(), gga), end; it != end; ++it) {
        const std::string body = it->str(0).substr(1, it->str(0).find('*') - 1);
        EXPECT_EQ(it->str(2), ntrip::nmeaChecksum(body));
        lines.push_back(it->str(0));
    }
    ASSERT_GE(lines.size(), 2u) << upload;
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size();
    EXPECT_EQ(total, upload.size()); // nothing but GGA sentences was uploaded
    EXPECT_EQ(client.BytesSent, static_cast<int>(upload.size()));
}
