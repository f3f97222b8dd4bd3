#pragma once
// The NTRIP 1 client protocol as plain functions on texts: the request with
// Basic authorisation, the end and kind of the caster's reply header, the mount
// points of a source table, and the GGA sentence uploaded to the caster.
#include <QTime>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ntrip {

// Limits on what a caster can make the client hold.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxSourceTableBytes = 16 * 1024 * 1024;

// Base64 with the standard alphabet and "=" padding.
std::string base64Encode(std::string_view bytes);

// False when a text would change the shape of the request: a control character
// in any of them, or a blank in the mount point.
bool requestTextsValid(std::string_view mountPoint, std::string_view username,
                       std::string_view password);

// Overwrites the text's whole buffer with zeros in a way the compiler keeps,
// then empties it (keeping the buffer).
void wipeSecret(std::string& text);

// The request for a mount point ("" asks for the source table); with an
// authorisation line only when the user name is not empty. The request holds
// the password in Base64: wipe it with wipeSecret once sent. No other copy of
// the password is left in memory given back to the system.
std::string buildRequest(std::string_view mountPoint, std::string_view username,
                         std::string_view password);

// Where the reply header ends in the text received so far: the first blank
// line, else the line end after "ICY 200 OK" (casters that send no blank line);
// none while it has not arrived.
std::optional<std::size_t> findHeaderEnd(std::string_view text);

enum class ReplyKind { InvalidCredentials, MountPointNotFound, Forbidden, Unknown, SourceTable, Stream };

// The kind of reply, judged on the whole text received up to the header's end.
ReplyKind classifyReply(std::string_view text);

// Offset of the first correction byte of a stream reply: after the line that
// ends "ICY 200 OK" (and after a blank line right behind it) when the text has
// one, else after the blank line.
std::size_t streamDataOffset(std::string_view text, std::size_t headerEnd);

// Offset of the first source-table byte: after the header end's four characters.
std::size_t sourceTableOffset(std::string_view text, std::size_t headerEnd);

// The text before the first line end; none when the text holds no line end.
std::optional<std::string> firstLine(std::string_view text);

// The mount-point names of the stream records ("STR;name;...") in table order.
std::vector<std::string> parseSourceTable(std::string_view text);

// Degrees and minutes as "DDMM.mmmm" (degreeDigits 2) or "DDDMM.mmmm" (3) of a
// non-negative angle; the minutes are rounded before degrees and minutes are
// split, so 40.99999999 gives "4100.0000".
std::string degreesMinutes(double degrees, int degreeDigits);

// The exclusive-or of all bytes as two upper-case hexadecimal digits.
std::string nmeaChecksum(std::string_view body);

// The longest NMEA sentence, "$" to the line end included.
constexpr std::size_t kMaxNmeaLine = 82;

// The GGA sentence uploaded to the caster, without its line end:
// "$GPGGA,hhmmss,lat,N/S,lon,E/W,1,10,1.0,alt,M,0.0,M,,*CS". None, so that
// nothing is sent, when a value is not finite or the sentence with its line end
// would be longer than kMaxNmeaLine (an absurd altitude).
std::optional<std::string> buildGGA(const QTime& utc, double latitude, double longitude, double altitude);

} // namespace ntrip
