// The navigation cycle: every tick of tMap projects the last GNSS position, turns
// the vessel by its grid heading, redraws it, writes the status bar, the realtime
// window and the map's info box, adds track points and soundings, and measures
// its own duration.
#include "windows/unavigation.h"

#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "devices/VarnekSerialGPS.h"
#include "navigation/NavigationTexts.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "windows/Forms.h"
#include "windows/Bathymetry.h"
#include "windows/Latency.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/UShape.h"
#include "windows/uNTRIPSettings.h"
#include "windows/unavset.h"

namespace {

const char* const kGeodesyCause = "geodetic parameters";
const char* const kLambertCause = "lambert set-up";

QString q(const std::string& text) { return QString::fromStdString(text); }

// The window's boxes (the device settings' geodetic boxes, the vessel geometry's
// shape boxes) by their names as shown.
QString shownBoxNames(const QWidget* window, const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& n : names) {
        const QLineEdit* box = window ? window->findChild<QLineEdit*>(q(n)) : nullptr;
        list << (box ? ShownBoxName(box) : q(n));
    }
    return list.join("; ");
}

// A navigation settings box (a whole number) that holds no number, by its name
// as shown (its caption while the window does not exist), and the value used.
QString unreadableNavsetBox(plat::Edit* TNavset::*box, const char* caption, const QString& used)
{
    return Navset ? UnreadableNumberMessage(ShownBoxName(Navset->*box), true, used)
                  : UnreadableNumberMessage(caption, true, used);
}

} // namespace

void TFNav::tMapTimer() { NavigationTick(ReadCycleSettings()); }

void TFNav::NavigationTick(const nav::CycleSettings& settings)
{
    // 1, 2.
    const QTime start = plat::Clock::get().now().time();
    if (frmNTRIPSettings)
        frmNTRIPSettings->SetVesselPosition(GnssLatitude, GnssLongitude, GnssAltitude);
    // 3 to 5.
    const QString tide = ShowRealtimeValues();
    UpdateInfoBoxText(settings, tide);
    // 6. Built at the session start; a failed build waits for the next one.
    if (m_geodesy == Geodesy::NotBuilt)
        BuildNavigationParameters();
    if (m_geodesy != Geodesy::Built)
        return;
    // 7, 8.
    ReadSizes(settings);
    if (!ProjectVessel())
        return;
    // 9. Not reduced to 0..360.
    VesselHeading = GridConvergence + (settings.GyroEnabled ? GyroHeading : ZGPS1->GetCourse());
    // 10, 11.
    // Without a position projected in this run there is nothing to follow, and the
    // view stays where the operator put it.
    const nav::GridPoint tracked = TrackedPoint();
    if (FollowVesselEnabled && m_positionProjected)
        fcad->CenterOn(tracked.E, tracked.N);
    else
        fcad->Redraw();
    DrawVessel(settings, tracked);
    // 12 to 16.
    ShowPosition();
    AddTrackPoint(settings, TrackedPoint());
    ShowSoundingAndReadouts(settings);
    if (fLatency && fLatency->isVisible())
        EndLatency(start);
}

void TFNav::BuildNavigationParameters() { BuildNavigationParameters(ReadGeodesyEdits()); }

void TFNav::BuildNavigationParameters(const nav::GeodesyEdits& edits)
{
    const nav::ParametersBuild build = nav::BuildParameters(edits);
    // A new set-up is reported anew.
    m_cycleReports.clear(kGeodesyCause);
    m_cycleReports.clear(kLambertCause);
    if (!build.ok()) {
        m_geodesy = Geodesy::Failed;
        ReportCycleFault(kGeodesyCause, true,
                         TranslatedText("Geodetic parameters are not numbers (%1); positions are not projected "
                                        "until the next session start.")
                             .arg(shownBoxNames(FGPS, build.Unreadable)));
        return;
    }
    m_navParameters = build.Parameters;
    DatumParameters = m_navParameters.DatumParameters;
    EllipsoidPair = m_navParameters.EllipsoidPair;
    TMParameters = m_navParameters.TMParameters;
    m_lastProjectedLatitude = m_lastProjectedLongitude = m_lastProjectedAltitude = 0;
    m_geodesy = Geodesy::Built;
}

// Steps 3 to 5 and the speed readout outside a tick (the cycle is stopped).
void TFNav::ShowRealtimeValuesAndInfoBox()
{
    const nav::CycleSettings settings = ReadCycleSettings();
    UpdateInfoBoxText(settings, ShowRealtimeValues());
    if (fcad)
        fcad->SetSpeedReadout(SpeedKnots, true);
}

// Step 3: the realtime window's values; returns the tide text it shows.
QString TFNav::ShowRealtimeValues()
{
    const QString tide = Offsets && Offsets->isVisible() ? QString("-") : q(plat::formatFixed(RtkTide, 2));
    if (fRealtime) {
        fRealtime->Fixed->setText(QString::number(ZGPS1->GetFixQuality()));
        fRealtime->LAntennaH->setText(q(plat::formatFixed(RtkAntennaHeight, 2)));
        fRealtime->LTideHt->setText(tide);
        fRealtime->SatelliteLabel->setText(QString::number(ZGPS1->GetSatellites()));
    }
    return tide;
}

// Steps 4 and 5.
void TFNav::UpdateInfoBoxText(const nav::CycleSettings& settings, const QString& tide)
{
    GgaFixQuality = ZGPS1->GetFixQuality();
    nav::InfoBoxValues v;
    v.FixQuality = GgaFixQuality;
    v.SpeedKnots = fRealtime ? plat::strToFloatDef(fRealtime->Speed->text(), 0) : 0;
    v.Satellites = ZGPS1->GetSatellites();
    v.AntennaHeight = RtkAntennaHeight;
    v.TideText = plat::toAnsi(tide);
    v.SounderEnabled = settings.SensorEnabled;
    v.SounderFormat = settings.SounderFormat;
    v.HighDepth = HighDepth;
    v.LowDepth = LowDepth;
    v.SensorCount = int(VesselSensors.size());
    v.TrackedSensor = ActiveTrackingSensor;
    if (ActiveTrackingSensor >= 0 && ActiveTrackingSensor < v.SensorCount)
        v.TrackedSensorName = VesselSensors[ActiveTrackingSensor].Name;
    v.NoValidPosition = NoValidPosition;
    GgaOverlayText = nav::InfoBoxText(v);
}

// Step 7 with the widths and the track distance: a text that holds no number keeps
// the last good value and is reported once, naming the navigation settings' box.
void TFNav::ReadSizes(const nav::CycleSettings& s)
{
    // The messages are made only for a fault: the boxes' names are looked up in their windows.
    const std::vector<std::string> unreadable = nav::ApplyVesselSizeTexts(s.VesselSizes, m_vesselSizes);
    ReportCycleFault("vessel sizes", !unreadable.empty(),
                     unreadable.empty() ? QString()
                                        : TranslatedText("Vessel shape sizes are not numbers (%1); the last good sizes "
                                                         "are used.")
                                              .arg(shownBoxNames(FShape, unreadable)));

    const auto vesselWidth = plat::tryStrToInt(s.VesselWidth);
    const auto trackWidth = plat::tryStrToInt(s.TrackWidth);
    const auto trackDistance = plat::tryStrToFloat(s.TrackDistance);
    m_vesselWidth = vesselWidth.value_or(m_vesselWidth);
    m_trackWidth = trackWidth.value_or(m_trackWidth);
    m_trackDistance = trackDistance.value_or(m_trackDistance);
    ReportCycleFault("VesselWidth", !vesselWidth,
                     vesselWidth ? QString()
                                 : unreadableNavsetBox(&TNavset::VesselWidth, " Vessel Color && Width",
                                                       QString::number(m_vesselWidth)));
    ReportCycleFault("TrackWidth", !trackWidth,
                     trackWidth ? QString()
                                : unreadableNavsetBox(&TNavset::TrackWidth, "Wid.", QString::number(m_trackWidth)));
    ReportCycleFault("TrackDistance", !trackDistance,
                     trackDistance ? QString()
                                   : unreadableNavsetBox(&TNavset::TrackDistance, "Dist (m)",
                                                         q(plat::floatToStr(m_trackDistance))));
}

// Step 8: projects a changed position; an unchanged one, or the exact (0, 0) of a
// cleared position, keeps the saved result. False when the projection failed.
bool TFNav::ProjectVessel()
{
    const bool changed = GnssLatitude != m_lastProjectedLatitude || GnssLongitude != m_lastProjectedLongitude
        || GnssAltitude != m_lastProjectedAltitude;
    const bool cleared = GnssLatitude == 0 && GnssLongitude == 0;
    if (!changed || cleared) {
        VesselEasting = m_savedEasting;
        VesselNorthing = m_savedNorthing;
        GridConvergence = m_savedConvergence;
        return true;
    }
    m_lastProjectedLatitude = GnssLatitude;
    m_lastProjectedLongitude = GnssLongitude;
    m_lastProjectedAltitude = GnssAltitude;
    const nav::ProjectedPosition p = nav::ProjectPosition(m_navParameters, GnssLatitude, GnssLongitude, GnssAltitude);
    const bool rejected = p.Result == nav::ProjectedPosition::Outcome::LambertRejected;
    if (rejected || p.ok())
        ReportCycleFault(kLambertCause, rejected,
                         "The Lambert projection refuses its parameters; positions are not projected.");
    if (!p.ok())
        return false;
    m_positionProjected = true;
    VesselEasting = m_savedEasting = p.Easting;
    VesselNorthing = m_savedNorthing = p.Northing;
    GridConvergence = m_savedConvergence = p.Convergence;
    return true;
}

// The point the view follows and the track is drawn from: the tracked sensor, or
// the antenna.
nav::GridPoint TFNav::TrackedPoint() const
{
    const nav::GridPoint antenna{VesselEasting, VesselNorthing};
    if (ActiveTrackingSensor < 0 || ActiveTrackingSensor >= int(VesselSensors.size()))
        return antenna;
    const TVesselSensor& s = VesselSensors[ActiveTrackingSensor];
    return nav::RotateOffset(antenna, VesselHeading, s.OffsetX, s.OffsetY);
}

// Step 12: the antenna's WGS84 position and the grid position.
void TFNav::ShowPosition()
{
    if (sStatusBar->panelCount() < 3)
        return;
    const QString geographic = nav::DmsText(GnssLatitude, true) + ", " + nav::DmsText(GnssLongitude, false);
    const QString grid = q(nav::GridText(VesselEasting, VesselNorthing));
    sStatusBar->setPanelText(0, geographic);
    sStatusBar->setPanelWidth(0, sStatusBar->textWidth(geographic) + 20);
    sStatusBar->setPanelText(1, grid);
    sStatusBar->setPanelWidth(1, sStatusBar->textWidth(grid) + 20);
}

// Step 16.
void TFNav::EndLatency(const QTime& start)
{
    ++m_latencyCount;
    LatencyCurrent = nav::ElapsedMs(start, plat::Clock::get().now().time());
    fLatency->eCurrentLatency->setText(QString::number(LatencyCurrent));
    LatencyAverage = nav::RunningMean(LatencyAverage, LatencyCurrent, m_latencyCount);
    fLatency->eLatencyAveraged->setText(q(plat::formatFixed(LatencyAverage, 1)));
}

// Reports a lasting fault of the cycle once; a fault that went away is reported
// again when it comes back.
void TFNav::ReportCycleFault(const std::string& cause, bool faulty, const QString& text)
{
    if (faulty)
        m_cycleReports.report(cause, text);
    else
        m_cycleReports.clear(cause);
}
