// What the session and its line handlers read from the set-up windows, afresh
// each time: the device settings' sounder switch, message and scan format; the
// navigation settings' map colour; the sound-velocity window's profile switch.
// The number boxes (offsets, alarm depth) are read with ReadNumberBox.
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

nav::DepthSettings TFNav::ReadDepthSettings() const
{
    nav::DepthSettings s;
    if (FGPS) {
        s.sounderEnabled = FGPS->SensorEnabled->isChecked();
        s.kind = plat::toAnsi(FGPS->cSBESMessage->text());
        s.format = text(FGPS->eSBESFormat);
    }
    if (Navset) {
        s.background = Navset->fcadColor->selected();
    }
    s.useProfile = fSVP && fSVP->cUseSVP->isChecked();
    return s;
}
