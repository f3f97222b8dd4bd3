// What the session and its line handlers read from the set-up windows, afresh
// each time: the offsets window's edits; the device settings' sounder switch,
// message and scan format; the navigation settings' alarm depth and map colour;
// the sound-velocity window's profile switch.
#include "windows/unavigation.h"

#include "platform/CodePage.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"
#include "windows/USoundVelocity.h"
#include "windows/unavset.h"

namespace {

std::string text(const QLineEdit* edit) { return plat::toAnsi(edit->text()); }

} // namespace

std::optional<nav::OffsetTexts> TFNav::ReadOffsetTexts() const
{
    if (!Offsets)
        return std::nullopt;
    return nav::OffsetTexts{text(Offsets->OffsetA), text(Offsets->SV), text(Offsets->OffsetC), text(Offsets->TideHt)};
}

nav::DepthSettings TFNav::ReadDepthSettings() const
{
    nav::DepthSettings s;
    if (FGPS) {
        s.sounderEnabled = FGPS->SensorEnabled->isChecked();
        s.kind = plat::toAnsi(FGPS->cSBESMessage->text());
        s.format = text(FGPS->eSBESFormat);
    }
    if (Navset) {
        s.alarmDepth = text(Navset->edDepthAlert1);
        s.background = Navset->fcadColor->selected();
    }
    s.useProfile = fSVP && fSVP->cUseSVP->isChecked();
    return s;
}
