#pragma once
// Reporting a lasting condition once. A handler that runs again and again (a
// navigation tick) and meets the same fault every time reports it to the
// operator and the day's events log the first time only; the cause is reported
// again after the caller has cleared it (the fault went away) and it returns.
#include <QString>
#include <functional>
#include <set>
#include <string>

namespace app {

class ReportOnce {
public:
    // Shows a message to the operator. The window layer gives the message
    // window's step; empty shows nothing.
    using ShowMessage = std::function<void(const QString& text)>;

    explicit ReportOnce(ShowMessage show);

    // Unless `cause` was reported and not cleared since: shows `text`, appends
    // it to the events log (LogFolder + today + " Events.log") and returns true.
    bool report(const std::string& cause, const QString& text);
    // The condition went away; its next report is given again.
    void clear(const std::string& cause);
    bool isReported(const std::string& cause) const { return m_reported.count(cause) > 0; }

private:
    ShowMessage m_show;
    std::set<std::string> m_reported;
};

} // namespace app
