// What the session and its line handlers read from the set-up windows, afresh
// each time: the device settings' sounder switch; the navigation settings' map
// colour; the sound-velocity window's profile switch. The sounder's message and
// scan format are taken at a session's start and when the device settings are
// saved.
// The alarm depth is read with ReadNumberBox. The offsets are not read from their
// window's edits, which hold what the operator types until it is confirmed or
// dropped: the survey corrects with the offsets last confirmed, or stored.
#include "windows/unavigation.h"

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "values/Shared.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/NumberBoxReading.h"
#include "windows/UGPS.h"
#include "windows/USoundVelocity.h"
#include "windows/unavset.h"

namespace {

std::string text(const QLineEdit* edit) { return plat::toAnsi(edit->text()); }

} // namespace

nav::SounderMessage TFNav::SounderMessageShown() const
{
    if (!FGPS)
        return {nav::DepthSettings().kind, nav::DepthSettings().format};
    return {plat::toAnsi(FGPS->cSBESMessage->text()), text(FGPS->eSBESFormat)};
}

void TFNav::TakeSounderMessage()
{
    if (SessionRunning)
        m_sessionSounder = SounderMessageShown();
}

// A session reads its depths with the sounder message and format it took, never
// with a message picked or a format typed and not saved.
nav::DepthSettings TFNav::ReadDepthSettings() const
{
    nav::DepthSettings s;
    if (FGPS)
        s.sounderEnabled = FGPS->SensorEnabled->isChecked();
    const nav::SounderMessage message = m_sessionSounder.value_or(SounderMessageShown());
    s.kind = message.kind;
    s.format = message.format;
    if (Navset) {
        s.background = Navset->fcadColor->selected();
    }
    s.useProfile = fSVP && fSVP->cUseSVP->isChecked();
    return s;
}

void TFNav::TakeConfirmedOffsets(const nav::OffsetsValues& values)
{
    m_confirmedOffsets = values;
    ApplyOffsets(values);
}

// A text that is not a number (a value stored by hand, a tide the start's check
// lets through) keeps the value in use, and the operator is told once, naming the
// offsets window's box, until a number comes.
void TFNav::ApplyOffsets(const nav::OffsetsValues& values)
{
    struct Offset {
        const std::string& text;
        double& value;
        const char* box;     // the edit's name
        const char* caption; // its caption
    };
    const Offset offsets[] = {
        {values.OffsetA, TransducerDraft, "OffsetA", "A"},
        {values.SV, SoundVelocity, "SV", "SV"},
        {values.OffsetC, AntennaHeight, "OffsetC", "C"},
        {values.TideHt, ManualTide, "TideHt", "Tide Ht"},
    };
    for (const Offset& o : offsets) {
        if (const std::optional<double> number = plat::tryStrToFloat(o.text)) {
            o.value = *number;
            m_reports.clear(o.box);
        } else {
            m_reports.report(o.box, UnreadableNumberMessage(o.caption, false,
                                                            QString::fromStdString(plat::floatToStr(o.value))));
        }
    }
}
