#pragma once
// The GGA sentence computed for a vessel sensor, its log line and log file name,
// and the ports the forwarded positions go to.
#include <QDateTime>
#include <string>
#include <string_view>

namespace nav {

// Two upper-case hexadecimal digits: the exclusive or of every byte of body.
std::string NmeaChecksum(std::string_view body);

// "dd" + "mm.mmmmmm" of a latitude (3 degree digits for a longitude), from the
// absolute value; the minutes are rounded to six decimals before the degrees are
// split off, so a value a hair below a whole degree never shows 60 minutes.
std::string NmeaAngle(double degrees, int degreeDigits);

// The talker of a sensor's sentences: the first two characters of its name that
// have an upper-case ASCII form (Turkish letters give their base letter: Ç C,
// Ğ G, I İ ı I, Ö O, Ş S, Ü U; other characters outside ASCII are left out);
// "GP" when the name has fewer than two such characters.
std::string NmeaAddressOf(std::string_view sensorName);

// The sentence of a sensor: address (NmeaAddressOf + "GGA"), time ("hh:mm:ss" without colons +
// ".00"), position, fix quality, and fixed zero fields; "$" + body + "*" + checksum.
std::string SensorGgaSentence(std::string_view sensorName, std::string_view ggaTime, double latitude,
                              double longitude, int quality);

// A line of a sensor's GGA log: "yyyy-mm-dd hh:nn:ss.zzz", a blank, the sentence, "\n".
std::string SensorLogLine(const QDateTime& moment, std::string_view sentence);

// The GGA log of a sensor: logFolder + date + "." + the first three characters
// (not bytes) of the name in upper case + ".log". Characters a file name cannot hold (path
// separators, control characters and  < > : " | ? *) become "_".
std::string SensorLogFileName(std::string_view logFolder, std::string_view date, std::string_view sensorName);

// Which forwarded position goes where. `select` is -1 for "ALL", 0 for the
// antenna ("GPS"), n for vessel sensor n (from 1); `shownPort` is the port the
// forwarding set-up shows for that selection (the base port for "ALL", else
// base port + n). Position n always reaches base port + n.
bool ForwardsPosition(int select, int position);
int ForwardPort(int select, int shownPort, int position);

} // namespace nav
