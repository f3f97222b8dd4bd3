/*
 * Turns a pattern of the program's date tokens into text. formatDateTime fills in a missing date
 * or time, then a Formatter walks the pattern once, treating each run of one letter as one token.
 * The composite tokens (ddddd, dddddd, t, tt, c) call append again on a stored pattern. The ToStr
 * functions are formatDateTime with a fixed pattern.
 */
#include "platform/DateTimeFormat.h"

#include "platform/Format.h"

namespace plat {

namespace {

constexpr const char* kLongDateFormat = "dddd, mmmm d, yyyy";
constexpr const char* kShortTimeFormat = "hh:nn";

// Indexed by month − 1 and by dayOfWeek − 1, so the tables start at January and at Monday.
constexpr const char* kShortMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kLongMonth[] = {"January", "February", "March",     "April",
                                      "May",     "June",     "July",      "August",
                                      "September", "October", "November", "December"};
constexpr const char* kShortDay[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kLongDay[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Pads with leading zeros up to width but never cuts: 7 at width 2 gives "07", and 2026 at width 2
// stays "2026".
void appendNumber(std::string& out, int value, int width)
{
    std::string digits = std::to_string(value);
    if (int(digits.size()) < width)
        out.append(size_t(width) - digits.size(), '0');
    out += digits;
}

// Milliseconds count, so 00:00:00.001 is not midnight and "c" prints the time.
bool isMidnight(const QTime& t)
{
    return t.hour() == 0 && t.minute() == 0 && t.second() == 0 && t.msec() == 0;
}

class Formatter {
public:
    Formatter(const QDate& date, const QTime& time) : m_date(date), m_time(time) {}

    void append(std::string_view pattern, std::string& out)
    {
        // Holds the last letter token, so a run of "m" can tell whether an hour came just before
        // it. A non-letter leaves it as it is, so in "hh:mm" the "mm" is minutes, while in "hh d
        // mm" the "d" replaces it and "mm" is the month. Each nested append starts again from ' '.
        char lastToken = ' ';
        size_t i = 0;
        while (i < pattern.size()) {
            const char c = pattern[i];
            if (c == '\'' || c == '"') {
                const size_t end = pattern.find(c, i + 1);
                out.append(pattern.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
                i = end == std::string_view::npos ? pattern.size() : end + 1;
                continue;
            }
            char token = upper(c);
            size_t count = 1;
            // Case is ignored within a run, so "Mm" is one two-letter month token.
            while (i + count < pattern.size() && upper(pattern[i + count]) == token)
                ++count;
            if (token >= 'A' && token <= 'Z') {
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
            }
            // An unknown character is copied in its own case. Count goes back to 1, so the rest of
            // the run passes through the loop one character at a time.
            if (!appendToken(token, int(count), out)) {
                out += c;
                count = 1;
            }
            i += count;
        }
    }

private:
    // The names are looked up apart from the choice of table: GCC's null check misreads
    // "(a ? table1 : table2)[m_date.month() - 1]" as a call on a null date.
    const char* monthName(int count) const
    {
        const int month = m_date.month();
        return count == 3 ? kShortMonth[month - 1] : kLongMonth[month - 1];
    }
    const char* dayName(int count) const
    {
        const int day = m_date.dayOfWeek(); // 1 Monday .. 7 Sunday
        return count == 3 ? kShortDay[day - 1] : kLongDay[day - 1];
    }

    // Appends the text of `count` repeats of a token; false for a plain character.
    bool appendToken(char token, int count, std::string& out)
    {
        switch (token) {
        case 'Y':
            // Gives year % 100 padded to two digits: 2026 gives "26" and 2005 gives "05".
            if (count <= 2)
                appendNumber(out, m_date.year() % 100, 2);
            else
                appendNumber(out, m_date.year(), 4);
            return true;
        case 'M':
            // One letter gives "3" and two give "03"; three give the short name, and four or more
            // give the long name.
            if (count <= 2)
                appendNumber(out, m_date.month(), count);
            else
                out += monthName(count);
            return true;
        case 'D':
            // Three or four letters give the day name, five the short date and six or more the
            // long date, each produced by a nested append.
            if (count <= 2)
                appendNumber(out, m_date.day(), count);
            else if (count <= 4)
                out += dayName(count);
            else
                append(count == 5 ? kShortDateFormat : kLongDateFormat, out);
            return true;
        case 'H':
            appendNumber(out, m_time.hour(), count >= 2 ? 2 : 1);
            return true;
        case 'N':
            appendNumber(out, m_time.minute(), count >= 2 ? 2 : 1);
            return true;
        case 'S':
            appendNumber(out, m_time.second(), count >= 2 ? 2 : 1);
            return true;
        case 'Z':
            // Fewer than three "z" leave the milliseconds unpadded: 5 ms is "5" with one or two
            // "z" and "005" with three or more.
            appendNumber(out, m_time.msec(), count >= 3 ? 3 : 1);
            return true;
        case 'T':
            append(count == 1 ? kShortTimeFormat : kLongTimeFormat, out);
            return true;
        case 'C':
            append(kShortDateFormat, out);
            if (!isMidnight(m_time)) {
                out += ' ';
                append(kLongTimeFormat, out);
            }
            return true;
        case '/':
            out.append(size_t(count), kDateSeparator);
            return true;
        case ':':
            out.append(size_t(count), kTimeSeparator);
            return true;
        default:
            return false;
        }
    }

    QDate m_date;
    QTime m_time;
};

} // namespace

std::string formatDateTime(std::string_view pattern, const QDateTime& dateTime)
{
    // A missing date or time reads as day zero of the date-time values, 1899-12-30 00:00.
    const QDate date = dateTime.date().isValid() ? dateTime.date() : QDate(1899, 12, 30);
    // An invalid time becomes midnight, which "c" treats as no time, so only the date is printed.
    const QTime time = dateTime.time().isValid() ? dateTime.time() : QTime(0, 0);
    std::string out;
    Formatter(date, time).append(pattern, out);
    return out;
}

std::string dateTimeToStr(const QDateTime& dateTime)
{
    return formatDateTime("c", dateTime);
}

std::string dateToStr(const QDate& date)
{
    return formatDateTime(kShortDateFormat, QDateTime(date, QTime(0, 0)));
}

std::string timeToStr(const QTime& time)
{
    // The fixed date only completes the QDateTime, so that formatDateTime does not fill in its
    // own.
    return formatDateTime(kLongTimeFormat, QDateTime(QDate(2000, 1, 1), time));
}

} // namespace plat
