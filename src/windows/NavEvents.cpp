// Event marks: a numbered marker at the vessel's grid position and a line in the
// day's events log. The number lives in the settings file (EVENTS "Event Number"),
// so it goes on across sessions and days until the operator resets it.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "canvas/VarnekCanvas.h"
#include "navigation/EventMarks.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/Dialogs.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"

namespace {

std::string captionOf(const plat::Label* label) { return label ? plat::toAnsi(label->text()) : std::string(); }

} // namespace

void TFNav::btEventAddClick()
{
    nav::EventMark mark;
    {
        plat::IniFile ini(GetIniFileName());
        mark.Number = ini.readInteger("EVENTS", "Event Number", 0) + 1;
        EventLayer = fcad->LayerByName("event_number");
        fcad->AddEventMarker(VesselEasting, VesselNorthing, mark.Number);
        ini.writeInteger("EVENTS", "Event Number", mark.Number);
    }
    mark.Moment = plat::Clock::get().now();
    mark.Easting = VesselEasting;
    mark.Northing = VesselNorthing;
    mark.HighDepthText = captionOf(fRealtime ? fRealtime->lDepthHi : nullptr);
    mark.LowDepthText = captionOf(fRealtime ? fRealtime->lDepthLo : nullptr);
    mark.Heading = VesselHeading;
    plat::TextFile log(plat::fromAnsi(LogFolder + GetTodayString() + " Events.log"), plat::TextFile::Mode::Append);
    if (log.isOpen())
        log.write(nav::EventLine(mark));
}

void TFNav::btEventResetClick()
{
    if (plat::Dialogs::get().warnYesNo("Event ID will restart from 1 again. Continue?") != plat::Answer::Yes)
        return;
    plat::IniFile(GetIniFileName()).writeInteger("EVENTS", "Event Number", 0);
    AppendEventLog("Event number was reset.", DayEventsLogFile());
}
