#pragma once
// Date and time texts with the program's own format tokens and the program-wide
// formats (short date "YYYY-MM-DD", long time "hhnnsszzz", see Format.h). Qt's own
// date formats use other tokens ("mm" is minutes there) and are not used for these.
//
// Tokens, without regard to case:
//   y, yy  two-digit year     yyy, yyyy  four-digit year
//   m, mm  month (1, 01)      mmm, mmmm  short and long month name
//   d, dd  day (1, 01)        ddd, dddd  short and long day name
//   ddddd  the short date     dddddd     the long date ("dddd, mmmm d, yyyy")
//   h, hh  hour, 24-hour clock
//   n, nn  minute; "m" or "mm" right after an "h" or "hh" token is a minute too
//   s, ss  second             z, zzz     millisecond (5, 005)
//   t      "hh:nn"            tt         the long time
//   c      the short date, and when the time is not exactly midnight a blank and
//          the long time
//   /      the date separator ":"     :  the time separator ":"
//   '...' or "..."  copied without the quotes
// Any other character is copied. Month and day names are English.
#include <QDateTime>
#include <string>
#include <string_view>

namespace plat {

std::string formatDateTime(std::string_view pattern, const QDateTime& dateTime);

// The short date, a blank and the long time; at exactly midnight the date alone:
// "2026-03-05 070809045", "2026-03-05".
std::string dateTimeToStr(const QDateTime& dateTime);
// The short date: "2026-03-05".
std::string dateToStr(const QDate& date);
// The long time: "070809045".
std::string timeToStr(const QTime& time);

} // namespace plat
