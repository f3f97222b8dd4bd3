#include "devices/NTRIPProtocol.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

using namespace ntrip;

// Every heap block this test program gives back passes through here: while a
// watch is armed, a block that still holds one of the watched texts is counted.
namespace {
std::atomic<const std::vector<std::string>*> g_watched{nullptr};
std::atomic<int> g_freedWithSecret{0};

void scanFreed(void* p) noexcept
{
    const std::vector<std::string>* watched = g_watched.load();
    if (!p || !watched)
        return;
    const std::size_t size = malloc_usable_size(p);
    for (const std::string& w : *watched)
        if (memmem(p, size, w.data(), w.size()))
            ++g_freedWithSecret;
}
} // namespace

void* operator new(std::size_t n)
{
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept
{
    scanFreed(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }

TEST(NTRIPProtocol, Base64FollowsTheStandardAlphabetWithPadding)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"user:", "dXNlcjo="},
        {"surveyor:s3cr\xc3\xa9t", "c3VydmV5b3I6czNjcsOpdA=="},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64Encode(c.in), c.out) << c.in;
}

TEST(NTRIPProtocol, RequestCarriesAuthorisationOnlyWithAUserName)
{
    EXPECT_EQ(buildRequest("MOUNT1", "", "ignored"),
              "GET /MOUNT1 HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\n\r\n");
    EXPECT_EQ(buildRequest("MOUNT1", "user", ""),
              "GET /MOUNT1 HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\n"
              "Authorization: Basic dXNlcjo=\r\n\r\n");
    EXPECT_EQ(buildRequest("", "surveyor", "s3cr\xc3\xa9t"),
              "GET / HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\n"
              "Authorization: Basic c3VydmV5b3I6czNjcsOpdA==\r\n\r\n");
}

TEST(NTRIPProtocol, NoCopyOfThePasswordIsLeftInFreedMemory)
{
    // Long enough that every copy lives on the heap.
    const std::string user = "surveyor-of-the-northern-harbour";
    const std::string password = "a long caster password 0123456789";
    const std::string credentials = user + ":" + password;
    const std::vector<std::string> watched = {password, credentials, base64Encode(credentials)};
    g_freedWithSecret = 0;
    g_watched = &watched;
    {
        std::string request = buildRequest("MOUNT1", user, password);
        EXPECT_NE(request.find(watched[2]), std::string::npos);
        wipeSecret(request);
        EXPECT_TRUE(request.empty());
    }
    g_watched = nullptr;
    EXPECT_EQ(g_freedWithSecret.load(), 0);
}

TEST(NTRIPProtocol, RequestTextsThatWouldInjectLinesAreRefused)
{
    const struct {
        const char* mount;
        const char* user;
        const char* password;
        bool valid;
    } cases[] = {
        {"MOUNT1", "user", "p@ss:w;rd", true},
        {"", "", "", true},
        {"RTCM3_EUR-01", "name with blank", "pass with blank", true},
        {"MOUNT1\r\nX-Injected: 1", "user", "pw", false},
        {"MOUNT 1", "user", "pw", false},
        {"MOUNT1", "user\n", "pw", false},
        {"MOUNT1", "user", "pw\r", false},
        {"MOUNT1", "user", "p\tw", false},
        {"MOUNT1\x7f", "user", "pw", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(requestTextsValid(c.mount, c.user, c.password), c.valid) << c.mount << "|" << c.user;
}

TEST(NTRIPProtocol, ReplyHeaderEndKindAndFirstDataByte)
{
    const std::string data("\xd3\x00\x13\x3e", 4);
    const struct {
        std::string text;
        std::optional<std::size_t> end;
        ReplyKind kind;
        std::string streamData; // what follows the header for a stream reply
    } cases[] = {
        {"ICY 200 OK\r\n" + data, 10, ReplyKind::Stream, data},
        {"ICY 200 OK\r\n\r\n" + data, 10, ReplyKind::Stream, data},
        {"ICY 200 OK", std::nullopt, ReplyKind::Stream, ""},
        {"HTTP/1.0 200 OK\r\nServer: c\r\nContent-Type: gnss/data\r\n\r\n" + data, 51, ReplyKind::Stream, data},
        {"HTTP/1.0 200 OK\r\nServer: c\r\n", std::nullopt, ReplyKind::Stream, ""},
        {"SOURCETABLE 200 OK\r\nContent-Length: 10\r\n\r\nSTR;A;\r\n", 38, ReplyKind::SourceTable, ""},
        {"HTTP/1.0 401 Unauthorized\r\n\r\n", 25, ReplyKind::InvalidCredentials, ""},
        {"HTTP/1.0 404 Not Found\r\n\r\n", 22, ReplyKind::MountPointNotFound, ""},
        {"HTTP/1.0 403 Forbidden\r\n\r\n", 22, ReplyKind::Forbidden, ""},
        // 401 is looked for before 404 and 403.
        {"ERROR 404 401\r\n\r\n", 13, ReplyKind::InvalidCredentials, ""},
        {"HTTP/1.1 500 Internal Server Error\r\n\r\n", 34, ReplyKind::Unknown, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findHeaderEnd(c.text), c.end);
        EXPECT_EQ(classifyReply(c.text), c.kind);
        if (c.end && c.kind == ReplyKind::Stream) {
            EXPECT_EQ(c.text.substr(streamDataOffset(c.text, *c.end)), c.streamData);
        }
    }
    const std::string table = "SOURCETABLE 200 OK\r\n\r\nSTR;A;";
    EXPECT_EQ(table.substr(sourceTableOffset(table, *findHeaderEnd(table))), "STR;A;");
}

TEST(NTRIPProtocol, FirstLineOfAReply)
{
    EXPECT_EQ(firstLine("HTTP/1.1 500 Oops\r\nServer: x\r\n\r\n"), "HTTP/1.1 500 Oops");
    EXPECT_EQ(firstLine("\r\n"), "");
    EXPECT_FALSE(firstLine("no line end").has_value());
}

TEST(NTRIPProtocol, SourceTableGivesTheStreamRecordNamesInOrder)
{
    const std::string table = "CAS;caster.example;2101;Caster;Op;0;TUR;41.0;29.0;0.0.0.0;0;http://x\r\n"
                              "NET;NET1;Op;B;N;http://x;http://y;mail;none\r\n"
                              "STR;MOUNT1;Istanbul;RTCM 3.2;1005(10),1077(1);2;GPS+GLO;NET1;TUR;41.0;29.0;1;0;x;none;B;N;9600;\r\n"
                              "STR;;empty name;\n"
                              "STR;NOSEMICOLON\r\n"
                              "str;lower;ignored;\r\n"
                              " STR;INDENTED;ignored;\r\n"
                              "STR;MOUNT2;\r"
                              "STR;MOUNT3;last\r\n"
                              "ENDSOURCETABLE\r\n";
    EXPECT_EQ(parseSourceTable(table), (std::vector<std::string>{"MOUNT1", "", "MOUNT2", "MOUNT3"}));
    EXPECT_TRUE(parseSourceTable("ENDSOURCETABLE\r\n").empty());
}

TEST(NTRIPProtocol, DegreesAndMinutesRoundBeforeSplitting)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {0.5, 2, "0030.0000"},
        {0.0, 3, "00000.0000"},
        {41.0123456, 2, "4100.7407"},
        {40.99999999, 2, "4100.0000"},
        {28.99999999, 3, "02900.0000"},
        {179.999999, 3, "17959.9999"},
        {-12.25, 2, "1215.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(degreesMinutes(c.value, c.digits), c.text) << c.value;
}

TEST(NTRIPProtocol, GGASentenceWithHemispheresAndChecksum)
{
    EXPECT_EQ(buildGGA(QTime(12, 34, 56), -0.5, 0, 12.34),
              "$GPGGA,123456,0030.0000,S,00000.0000,E,1,10,1.0,12.3,M,0.0,M,,*5B");
    EXPECT_EQ(buildGGA(QTime(23, 59, 59), 40.99999999, -28.99999999, -5),
              "$GPGGA,235959,4100.0000,N,02900.0000,W,1,10,1.0,-5.0,M,0.0,M,,*47");
    EXPECT_EQ(nmeaChecksum(""), "00");
    EXPECT_EQ(nmeaChecksum("A"), "41");
}

TEST(NTRIPProtocol, AGGASentenceGoesOutWholeOrNotAtAll)
{
    // Altitudes from ordinary to absurd (the NMEA reader takes any of them).
    for (const double altitude : {12.34, -1e6, 1e12, 1e13, 1e20, 1e42, -1e42, 1e300}) {
        char expected[512];
        std::snprintf(expected, sizeof expected, ",1.0,%.1f,M,", altitude);
        const auto sentence = buildGGA(QTime(12, 34, 56), 41.5, 29.25, altitude);
        if (!sentence)
            continue;
        EXPECT_LE(sentence->size() + 2, kMaxNmeaLine) << altitude;
        EXPECT_NE(sentence->find(expected), std::string::npos) << *sentence;
        const size_t star = sentence->rfind('*');
        EXPECT_EQ(sentence->substr(star + 1), nmeaChecksum(sentence->substr(1, star - 1)));
    }
    EXPECT_TRUE(buildGGA(QTime(12, 34, 56), 41.5, 29.25, 1e12).has_value());
    EXPECT_FALSE(buildGGA(QTime(12, 34, 56), 41.5, 29.25, 1e42).has_value());
    EXPECT_FALSE(buildGGA(QTime(12, 34, 56), 41.5, 29.25, std::nan("")).has_value());
}
