/*
 * Reports each cause once until it is cleared, keeping the reported causes in a set.
 */
#include "app/ReportOnce.h"

#include "app/EventLog.h"
#include "platform/CodePage.h"
#include "values/Shared.h"

#include <utility>

namespace app {

ReportOnce::ReportOnce(ShowMessage show) : m_show(std::move(show)) {}

bool ReportOnce::report(const std::string& cause, const QString& text)
{
    // insert fails for a cause already in the set, so a repeated report shows and logs nothing.
    if (!m_reported.insert(cause).second)
        return false;
    if (m_show)
        m_show(text);
    AppendEventLog(plat::toAnsi(text), LogFolder + GetTodayString() + " Events.log");
    return true;
}

void ReportOnce::clear(const std::string& cause) { m_reported.erase(cause); }

} // namespace app
