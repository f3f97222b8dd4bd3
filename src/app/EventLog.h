#pragma once
// The day's events log: callers name the file LogFolder + GetTodayString() +
// " Events.log" and append one record per event.
#include <string>

class QDateTime;

// Appends one record to the file at path (created when missing): a line break,
// "Auto Event:", a TAB, the date and time of the moment, a TAB and the text. The
// file is in text mode, so the line break is stored as CR LF: a new file begins
// with an empty line and its last record has no line end. Both texts are 8-bit
// texts in the system code page. When the file cannot be opened (its folder
// does not exist yet) the record is dropped without a report; write errors are
// not reported either.
void AppendEventLog(const std::string& text, const std::string& path);
// The same record stamped with the given moment instead of the current one.
void AppendEventLog(const std::string& text, const std::string& path, const QDateTime& moment);

// The day's events log: LogFolder + today's date + " Events.log" (the date taken now).
std::string DayEventsLogFile();
