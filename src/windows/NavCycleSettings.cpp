// What the navigation cycle reads from the settings windows: the vessel geometry
// window's sizes, the navigation settings window's colours, widths and track
// options, the device settings window's switches, sounder format and geodesy
// edits. A window that does not exist (yet, during start-up) gives its design
// values.
#include "windows/unavigation.h"

#include "platform/CodePage.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "windows/DeviceGeodesy.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"
#include "windows/UShape.h"
#include "windows/uCanvas.h"
#include "windows/unavset.h"

namespace {

std::string text(const QLineEdit* edit) { return plat::toAnsi(edit->text()); }

} // namespace

nav::CycleSettings TFNav::ReadCycleSettings() const
{
    nav::CycleSettings s;
    if (FShape)
        s.VesselSizes = {text(FShape->edAmount), text(FShape->edInterval), text(FShape->edRadious),
                         text(FShape->edLArrow), text(FShape->edBArrow)};
    if (Navset) {
        s.VesselColor = Navset->VesselColor->selected();
        s.VesselWidth = text(Navset->VesselWidth);
        s.FixTrackColor = Navset->ColorTracklines1->selected();
        s.FloatTrackColor = Navset->ColorTracklines0->selected();
        s.TrackWidth = text(Navset->TrackWidth);
        s.TrackDistance = text(Navset->TrackDistance);
        s.DrawTrackAsLine = Navset->cLineOrDot->isChecked();
    }
    if (FGPS) {
        s.GyroEnabled = FGPS->GyroEnabled->isChecked();
        s.SensorEnabled = FGPS->SensorEnabled->isChecked();
        // The message the session reads its depths with.
        s.SounderFormat = m_sessionSounder ? m_sessionSounder->kind : plat::toAnsi(FGPS->cSBESMessage->currentText());
    }
    return s;
}

nav::GeodesyEdits TFNav::ReadGeodesyEdits() const { return GeodesyEditsOf(ReadDeviceGeodesy()); }

TColor WaterfallBackgroundColor() { return Navset ? Navset->fcadColor->selected() : clWhite; }
