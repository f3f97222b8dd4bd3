#include "platform/DateTimeFormat.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(DateTimeFormat, FormatTokens)
{
    // Thursday 5 March 2026, 07:08:09.045
    const QDateTime t(QDate(2026, 3, 5), QTime(7, 8, 9, 45));
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"YYYY-MM-DD", "2026-03-05"},
        {"yyyy-mm-dd", "2026-03-05"},
        {"hhnnsszzz", "070809045"},
        {"HH:nn:ss.zzz", "07:08:09.045"},
        {"yyyy-mm-dd hh:nn:ss", "2026-03-05 07:08:09"},
        {"hh:mm", "07:08"},       // "mm" after "hh" is the minute
        {"h:m:s.z", "7:8:9.45"},  // also across the time separator
        {"mm hh mm", "03 07 08"}, // month first, minute after the hour
        {"d/m/yy", "5:3:26"},     // "/" is the date separator ":"
        {"y yyy", "26 2026"},
        {"dddd, d mmmm yyyy", "Thursday, 5 March 2026"},
        {"ddd mmm", "Thu Mar"},
        {"'hh' hh \"mm\" mm", "hh 07 mm 08"},
        {"ddddd", "2026-03-05"},
        {"dddddd", "Thursday, March 5, 2026"},
        {"tt", "070809045"},
        {"t", "07:08"},
        {"c", "2026-03-05 070809045"},
        {"[x] 'open", "[x] open"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(c.pattern, t), c.text) << c.pattern;
    EXPECT_EQ(formatDateTime("zzz z", QDateTime(QDate(2026, 3, 5), QTime(0, 0, 0, 5))), "005 5");
}

TEST(DateTimeFormat, ProgramWideTexts)
{
    const QDate day(2026, 12, 14);
    EXPECT_EQ(dateTimeToStr(QDateTime(day, QTime(23, 59, 59, 999))), "2026-12-14 235959999");
    EXPECT_EQ(dateTimeToStr(QDateTime(day, QTime(0, 0, 0, 1))), "2026-12-14 000000001");
    EXPECT_EQ(dateTimeToStr(QDateTime(day, QTime(0, 0))), "2026-12-14"); // midnight: the date alone
    EXPECT_EQ(dateToStr(day), "2026-12-14");
    EXPECT_EQ(timeToStr(QTime(9, 5, 3, 20)), "090503020");
    // No date or time at all: the day zero of the date-time numbers.
    EXPECT_EQ(dateTimeToStr(QDateTime()), "1899-12-30");
    EXPECT_EQ(formatDateTime("dddd mmmm hh:nn", QDateTime()), "Saturday December 00:00");
    EXPECT_EQ(timeToStr(QTime()), "000000000");
}
