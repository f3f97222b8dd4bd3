/*
 * Sends requests from plat::HttpClient to a loopback test server whose handler returns a chosen
 * reply for each request, and checks the HttpResponse it gets back. A reply counts as received
 * whenever the server answered, even with a 404 or a 500. A body over maxBodyBytes, a hang-up, a
 * stall past the time limit, a refused connection or a scheme other than http and https leaves
 * received false. One client serves several requests, also after a failed one.
 */
#include "platform/HttpGet.h"
#include "support/LoopbackHttp.h"

#include <gtest/gtest.h>

using testsupport::HttpReply;
using testsupport::LoopbackHttp;

namespace {

// The client is built with this agent text, and the server records it for each request.
constexpr const char* kAgent = "Ostrevan/1.0";

// Short limits so a stalled server ends a request quickly.
plat::HttpLimits quickLimits()
{
    plat::HttpLimits l;
    l.connectTimeoutMs = 2000;
    l.totalTimeoutMs = 300;
    return l;
}

// status is 0 in every case where nothing counts as received.
struct ReplyCase {
    const char* name;
    HttpReply reply;
    std::size_t maxBody;
    bool received;
    long status;
};

} // namespace

TEST(HttpGet, RepliesOfTheServer)
{
    const std::string page = "<html><body>no such tile</body></html>";
    const std::string big(5000, 'x');
    HttpReply hangup;
    hangup.kind = HttpReply::Kind::Hangup;
    // The two body-limit rows show that the limit is inclusive: a 5000-byte body passes a limit of
    // 5000 and fails one of 4999.
    const ReplyCase cases[] = {
        {"body", HttpReply::ok("\xFF\xD8 tile bytes"), 1 << 20, true, 200},
        {"empty body", HttpReply::ok(""), 1 << 20, true, 200},
        {"error page", HttpReply::error(404, page), 1 << 20, true, 404},
        {"server error", HttpReply::error(500, page), 1 << 20, true, 500},
        {"body over the limit", HttpReply::ok(big), 4999, false, 0},
        {"body at the limit", HttpReply::ok(big), 5000, true, 200},
        {"hang-up without a reply", hangup, 1 << 20, false, 0},
        {"stalled", HttpReply::stall(), 1 << 20, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case keeps requestCount to that case's own request. The lambda
        // holds c by reference, which stays valid because the server lives only inside the loop
        // body.
        LoopbackHttp server([&](const std::string&) { return c.reply; });
        plat::HttpClient client(kAgent);
        plat::HttpLimits limits = quickLimits();
        limits.maxBodyBytes = c.maxBody;
        const plat::HttpResponse r = client.get(server.url("/tile/3/2/1"), limits);
        EXPECT_EQ(r.received, c.received) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.received ? c.reply.body : std::string());
        // The error text is empty exactly when the reply was received.
        EXPECT_EQ(r.error.empty(), c.received);
        // A failed request is not repeated: the server sees one request in each case.
        EXPECT_EQ(server.requestCount(), 1);
    }
}

TEST(HttpGet, SendsThePathAndTheUserAgent)
{
    // Echoing the path as the body shows which path reached the server.
    LoopbackHttp server([](const std::string& path) { return HttpReply::ok(path); });
    plat::HttpClient client(kAgent);
    for (const std::string& path : {std::string("/a/17/4/9"), std::string("/b/3/0/0")}) {
        const plat::HttpResponse r = client.get(server.url(path), quickLimits());
        EXPECT_TRUE(r.received) << r.error;
        EXPECT_EQ(r.body, path);
    }
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/a/17/4/9");
    EXPECT_EQ(seen[1].path, "/b/3/0/0");
    for (const auto& s : seen)
        EXPECT_EQ(s.userAgent, kAgent);
}

TEST(HttpGet, RefusedConnectionFails)
{
    testsupport::RefusedPort refused;
    plat::HttpClient client(kAgent);
    const plat::HttpResponse r = client.get(refused.url("/tile/1/0/0"), quickLimits());
    EXPECT_FALSE(r.received);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpGet, OnlyHttpAndHttpsAddresses)
{
    LoopbackHttp server([](const std::string&) { return HttpReply::ok("x"); });
    plat::HttpClient client(kAgent);
    // One of the addresses points at the live server with an ftp scheme, and requestCount stays 0,
    // so these addresses are turned down before any connection is made.
    for (const std::string& url : {std::string("file:///etc/hostname"),
                                  "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x",
                                  std::string("not an address")}) {
        SCOPED_TRACE(url);
        const plat::HttpResponse r = client.get(url, quickLimits());
        EXPECT_FALSE(r.received);
        EXPECT_TRUE(r.body.empty());
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(HttpGet, ClientWorksAgainAfterAFailure)
{
    int n = 0;
    // n counts requests, so only the first stalls and the second gets "tile".
    LoopbackHttp server([&](const std::string&) { return ++n == 1 ? HttpReply::stall() : HttpReply::ok("tile"); });
    plat::HttpClient client(kAgent);
    EXPECT_FALSE(client.get(server.url("/t"), quickLimits()).received);
    const plat::HttpResponse r = client.get(server.url("/t"), quickLimits());
    EXPECT_TRUE(r.received) << r.error;
    EXPECT_EQ(r.body, "tile");
}
