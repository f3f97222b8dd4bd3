/*
 * Builds and takes apart the texts of an NTRIP 1 exchange without touching a socket. The caller
 * builds the request with buildRequest and feeds the growing reply to findHeaderEnd until it gives
 * a position. classifyReply then picks the path, and streamDataOffset or sourceTableOffset takes
 * that same position to find the first data byte. parseSourceTable reads a finished table, and
 * buildGGA, with degreesMinutes and nmeaChecksum, makes the position sentence sent up the
 * connection.
 */
#include "devices/NTRIPProtocol.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace ntrip {

namespace {
constexpr std::string_view kIcyOk = "ICY 200 OK";
constexpr std::string_view kCrLf = "\r\n";

bool contains(std::string_view text, std::string_view what)
{
    return text.find(what) != std::string_view::npos;
}

bool hasControl(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}
} // namespace

std::string base64Encode(std::string_view bytes)
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four output characters for each started group of three bytes: 5 bytes reserve (5 + 2) / 3 *
    // 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group gives 24 bits, cut from the top into four 6-bit indexes into the alphabet.
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8
                           | (unsigned char)bytes[i + 2];
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // The missing low bits are zero. One byte left gives two characters and two '=', and two bytes
    // left give three characters and one '='.
    if (rest > 0) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (rest == 2)
            v |= (unsigned char)bytes[i + 1] << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += rest == 2 ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool requestTextsValid(std::string_view mountPoint, std::string_view username,
                       std::string_view password)
{
    // The mount point goes raw into the request line, where a blank would split it; the user name
    // and password are only sent Base64-encoded, so blanks there are kept.
    return !hasControl(mountPoint) && !contains(mountPoint, " ") && !hasControl(username)
           && !hasControl(password);
}

void wipeSecret(std::string& text)
{
    // The whole buffer, spare capacity included: a moved-from or shortened text
    // still holds bytes there. explicit_bzero is never optimised away.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size());
    text.clear();
}

std::string buildRequest(std::string_view mountPoint, std::string_view username,
                         std::string_view password)
{
    constexpr std::string_view kHead = " HTTP/1.0\r\nUser-Agent: NTRIP VarnekNTRIPClient/1.0\r\n";
    constexpr std::string_view kAuthorization = "Authorization: Basic ";
    // Every buffer that holds the password is sized once, so that no copy is left
    // behind in memory given back by a reallocation, and is wiped after use.
    const std::size_t credentialsSize = username.size() + 1 + password.size();
    // Same formula as base64Encode's reservation, so the encoded credentials fit exactly into r's
    // single reservation.
    const std::size_t encodedSize = (credentialsSize + 2) / 3 * 4;
    std::string r;
    // 5 counts "GET /", and 4 counts the CR LF after the authorisation line and the closing CR LF;
    // without a user name the reservation is larger than needed.
    r.reserve(5 + mountPoint.size() + kHead.size() + kAuthorization.size() + encodedSize + 4);
    r += "GET /";
    r += mountPoint;
    r += kHead;
    // An empty user name sends no authorisation line, even when a password is given.
    if (!username.empty()) {
        std::string credentials;
        credentials.reserve(credentialsSize);
        credentials += username;
        credentials += ':';
        credentials += password;
        std::string encoded = base64Encode(credentials);
        r += kAuthorization;
        r += encoded;
        r += kCrLf;
        // Both buffers are wiped only after their bytes were copied into r.
        wipeSecret(encoded);
        wipeSecret(credentials);
    }
    r += kCrLf;
    return r;
}

std::optional<std::size_t> findHeaderEnd(std::string_view text)
{
    // The position is the start of the four-character blank line, not its end; sourceTableOffset
    // and streamDataOffset's fallback add 4.
    const std::size_t blank = text.find("\r\n\r\n");
    if (blank != std::string_view::npos)
        return blank;
    const std::size_t icy = text.find(kIcyOk);
    // An ICY status line counts as a whole header once its own CR LF has arrived, with no blank
    // line after it.
    if (icy != std::string_view::npos) {
        const std::size_t eol = text.find(kCrLf, icy);
        if (eol != std::string_view::npos)
            return eol;
    }
    return std::nullopt;
}

ReplyKind classifyReply(std::string_view text)
{
    // The success texts are tested first, so a reply holding "200 OK" or "SOURCETABLE" anywhere is
    // never an error, even if it also holds "401". Among the errors, the first match decides, in
    // the order 401, 404, 403.
    if (!contains(text, "200 OK") && !contains(text, "SOURCETABLE")) {
        if (contains(text, "401"))
            return ReplyKind::InvalidCredentials;
        if (contains(text, "404"))
            return ReplyKind::MountPointNotFound;
        if (contains(text, "403"))
            return ReplyKind::Forbidden;
        return ReplyKind::Unknown;
    }
    // A "SOURCETABLE 200 OK" status line passes both tests and is taken as a source table.
    if (contains(text, "SOURCETABLE"))
        return ReplyKind::SourceTable;
    return ReplyKind::Stream;
}

std::size_t streamDataOffset(std::string_view text, std::size_t headerEnd)
{
    // Example: "ICY 200 OK\r\n\r\nXY" gives eol 10 and next 12, and because CR LF follows, the
    // data starts at 14, at "X".
    const std::size_t icy = text.find(kIcyOk);
    if (icy != std::string_view::npos) {
        const std::size_t eol = text.find(kCrLf, icy);
        if (eol != std::string_view::npos) {
            // A blank line right after the status line still belongs to the header.
            const std::size_t next = eol + kCrLf.size();
            return text.substr(next, kCrLf.size()) == kCrLf ? next + kCrLf.size() : next;
        }
    }
    // For an HTTP-style header, headerEnd points at the CR LF CR LF. min keeps the offset inside
    // text when fewer than four characters follow.
    return std::min(text.size(), headerEnd + 4);
}

std::size_t sourceTableOffset(std::string_view text, std::size_t headerEnd)
{
    return std::min(text.size(), headerEnd + 4);
}

std::optional<std::string> firstLine(std::string_view text)
{
    const std::size_t eol = text.find(kCrLf);
    if (eol == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(0, eol));
}

std::vector<std::string> parseSourceTable(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Either CR or LF ends a line, and the last line needs no line end.
        std::size_t eol = text.find_first_of("\r\n", pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        // Only stream records count. The name is the text between "STR;" and the next ';', and a
        // record with no second ';' is skipped, like any other line.
        if (line.substr(0, 4) == "STR;") {
            const std::size_t semi = line.find(';', 4);
            if (semi != std::string_view::npos)
                names.emplace_back(line.substr(4, semi - 4));
        }
        // CR LF counts as one line end.
        pos = eol + 1;
        if (eol < text.size() && text[eol] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return names;
}

std::string degreesMinutes(double degrees, int degreeDigits)
{
    // Whole ten-thousandths of a minute, rounded half away from zero.
    const long long units = std::llround(std::fabs(degrees) * 600000.0);
    // 600000 is 60 minutes times 10000 ten-thousandths, so d and m split units with no second
    // rounding. Example: 40.5 gives 24300000, d 40 and m 300000, printed with degreeDigits 2 as
    // "4030.0000".
    const long long d = units / 600000;
    const long long m = units % 600000;
    char buf[48];
    // %0*lld pads the degrees to degreeDigits digits, so 5 degrees prints as "05" or "005". The
    // sign is dropped because the caller writes the hemisphere.
    std::snprintf(buf, sizeof buf, "%0*lld%02lld.%04lld", degreeDigits, d, m / 10000, m % 10000);
    return buf;
}

std::string nmeaChecksum(std::string_view body)
{
    unsigned char x = 0;
    for (unsigned char c : body)
        x ^= c;
    // An unsigned char prints as at most two hexadecimal digits, plus the terminator.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", x);
    return buf;
}

std::optional<std::string> buildGGA(const QTime& utc, double latitude, double longitude, double altitude)
{
    // A NaN or infinite value would not print as a number, so no sentence is built.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(altitude))
        return std::nullopt;
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", utc.hour(), utc.minute(), utc.second());
    std::string body = "GPGGA,";
    body += time;
    body += ',';
    body += degreesMinutes(latitude, 2);
    // Zero counts as north, and below it as east.
    body += latitude >= 0 ? ",N," : ",S,";
    body += degreesMinutes(longitude, 3);
    body += longitude >= 0 ? ",E," : ",W,";
    // Room for the fixed form of any double: a field cut short would still get
    // a valid checksum.
    char altitudeText[400];
    // Fixed notation with one decimal. written.ptr marks the end of the text, which has no
    // terminator.
    const auto written = std::to_chars(std::begin(altitudeText), std::end(altitudeText), altitude,
                                       std::chars_format::fixed, 1);
    // Fix quality 1, 10 satellites and a dilution of 1.0 are written as constants, not measured
    // values.
    body += "1,10,1.0,";
    body.append(altitudeText, written.ptr);
    body += ",M,0.0,M,,";
    // The checksum covers only the body between "$" and "*".
    std::string sentence = "$" + body + "*" + nmeaChecksum(body);
    // The altitude is the only field of unbounded width, so a huge altitude is what makes this
    // test fail.
    if (sentence.size() + kCrLf.size() > kMaxNmeaLine)
        return std::nullopt;
    return sentence;
}

} // namespace ntrip
