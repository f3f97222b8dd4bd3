/*
 * Appends timestamped records to event logs. The two-argument form stamps each record with
 * plat::Clock's current time.
 */
#include "app/EventLog.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/TextFile.h"
#include "values/Shared.h"

void AppendEventLog(const std::string& text, const std::string& path)
{
    AppendEventLog(text, path, plat::Clock::get().now());
}

void AppendEventLog(const std::string& text, const std::string& path, const QDateTime& moment)
{
    plat::TextFile file;
    // A file that cannot be opened drops the record, and nothing is retried.
    if (!file.open(plat::fromAnsi(path), plat::TextFile::Mode::Append))
        return;
    file.write("\nAuto Event:\t" + plat::dateTimeToStr(moment) + "\t" + text);
}

std::string DayEventsLogFile()
{
    // The date is taken at each call, so a record written after midnight goes to the new day's
    // file.
    return LogFolder + GetTodayString() + " Events.log";
}
