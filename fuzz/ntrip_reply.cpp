// The caster's reply as the NTRIP client's worker takes it in: the header gathered read
// by read until its end is found, the kind of reply, then the source table or the start
// of the correction stream. Also the texts the client sends: the request built from the
// caster settings and the GGA sentence built from a received position.
//
// Input: a byte choosing the part (bit 0 and 1: 3 for the request texts, 2 for the GGA
// sentence, else the reply) and how the reply is cut into reads, then:
//  - reply: the bytes the caster sends;
//  - request: mount point, user name and password, one per line;
//  - GGA: latitude, longitude and altitude texts, one per line.
//
// Checked: the header end and the offsets of the table and of the stream lie within
// the text received (the worker cuts the text there); the first line holds no line end;
// mount-point names hold no ";" and no line end; a request of valid texts has the shape
// of a request and carries the credentials in Base64; the GGA sentence's checksum is
// right, it has its fifteen fields and fits an NMEA line; a plausible position always
// gives a sentence (a value not finite or an absurd altitude gives none).
#include "FuzzSupport.h"
#include "devices/NTRIPProtocol.h"
#include "platform/Format.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kEndSourceTable = "ENDSOURCETABLE";

// The worker's handling of the header once its end is found.
void handleHeader(const std::string& header, size_t end)
{
    FUZZ_CHECK(end <= header.size(), "the header ends past the text");
    switch (ntrip::classifyReply(header)) {
    case ntrip::ReplyKind::SourceTable: {
        const size_t start = ntrip::sourceTableOffset(header, end);
        FUZZ_CHECK(start <= header.size(), "the source table starts past the text");
        const std::string table = header.substr(start);
        for (const std::string& name : ntrip::parseSourceTable(table))
            FUZZ_CHECK(name.find_first_of(";\r\n") == std::string::npos, name);
        break;
    }
    case ntrip::ReplyKind::Stream: {
        const size_t start = ntrip::streamDataOffset(header, end);
        FUZZ_CHECK(start <= header.size(), "the stream starts past the text");
        break;
    }
    default:
        if (const auto line = ntrip::firstLine(header))
            FUZZ_CHECK(line->find("\r\n") == std::string::npos, *line);
        break;
    }
}

void reply(std::string_view bytes, uint32_t cut)
{
    std::string header;
    bool done = false;
    for (size_t at = 0; at < bytes.size() && !done;) {
        cut = cut * 1103515245u + 12345u;
        const size_t n = std::min<size_t>(bytes.size() - at, 1 + (cut >> 16) % 61);
        header.append(bytes.substr(at, n));
        at += n;
        if (const auto end = ntrip::findHeaderEnd(header)) {
            handleHeader(header, *end);
            done = true;
        } else if (header.size() > ntrip::kMaxHeaderBytes) {
            done = true;
        }
    }
    // The whole text as one source table, as the client's own parser gets it.
    for (const std::string& name : ntrip::parseSourceTable(bytes))
        FUZZ_CHECK(name.find_first_of(";\r\n") == std::string::npos, name);
    (void)bytes.find(kEndSourceTable);
}

bool isBase64(std::string_view s)
{
    if (s.size() % 4 != 0)
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                            c == '/';
        if (!letter && !(c == '=' && i + 2 >= s.size()))
            return false;
    }
    return true;
}

void request(fuzz::Input& in)
{
    const std::string mount(in.line()), user(in.line()), password(in.rest());
    const std::string encoded = ntrip::base64Encode(user + ":" + password);
    FUZZ_CHECK(encoded.size() == (user.size() + 1 + password.size() + 2) / 3 * 4, encoded);
    FUZZ_CHECK(isBase64(encoded), encoded);
    if (!ntrip::requestTextsValid(mount, user, password))
        return;
    const std::string r = ntrip::buildRequest(mount, user, password);
    const std::string first = "GET /" + mount + " HTTP/1.0\r\n";
    FUZZ_CHECK(r.compare(0, first.size(), first) == 0, r);
    FUZZ_CHECK(r.size() >= 4 && r.compare(r.size() - 4, 4, "\r\n\r\n") == 0, r);
    // Exactly one blank line, at the end: nothing the settings hold can end the request early.
    FUZZ_CHECK(r.find("\r\n\r\n") == r.size() - 4, r);
    FUZZ_CHECK(user.empty() == (r.find("Authorization: Basic " + encoded + "\r\n") == std::string::npos), r);
}

void gga(fuzz::Input& in)
{
    const double lat = plat::strToFloatDef(in.line(), 0);
    const double lon = plat::strToFloatDef(in.line(), 0);
    const double alt = plat::strToFloatDef(in.line(), 0);
    const std::optional<std::string> built = ntrip::buildGGA(QTime(12, 34, 56), lat, lon, alt);
    // A position a receiver can report always gives a sentence; anything else may give none.
    const bool plausible = std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && std::fabs(alt) < 1e6;
    FUZZ_CHECK(built || !plausible, "no sentence for a plausible position");
    if (!built)
        return;
    const std::string& s = *built;
    FUZZ_CHECK(s.size() + 2 <= ntrip::kMaxNmeaLine, s);
    const size_t star = s.rfind('*');
    FUZZ_CHECK(!s.empty() && s.front() == '$' && star != std::string::npos && star + 3 == s.size(), s);
    FUZZ_CHECK(s.substr(star + 1) == ntrip::nmeaChecksum(std::string_view(s).substr(1, star - 1)), s);
    FUZZ_CHECK(std::count(s.begin(), s.end(), ',') == 14, s);
    for (unsigned char c : s)
        FUZZ_CHECK(c >= 0x20 && c < 0x7F, s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t mode = in.byte();
    switch (mode & 3) {
    case 3: request(in); break;
    case 2: gga(in); break;
    default: reply(in.rest(), mode | 1u); break;
    }
    return 0;
}
