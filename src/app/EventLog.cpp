#include "app/EventLog.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/TextFile.h"
#include "values/Shared.h"

void AppendEventLog(const std::string& text, const std::string& path)
{
    plat::TextFile file;
    if (!file.open(plat::fromAnsi(path), plat::TextFile::Mode::Append))
        return;
    file.write("\nAuto Event:\t" + plat::dateTimeToStr(plat::Clock::get().now()) + "\t" + text);
}

std::string DayEventsLogFile()
{
    return LogFolder + GetTodayString() + " Events.log";
}
