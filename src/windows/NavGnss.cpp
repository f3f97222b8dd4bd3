// The GNSS receiver's lines: time, fix quality and heights of GGA, speed of RMC
// and VTG, heading of HDT, the RTK tide, the forwarded GGA and the computed GGA
// of every vessel sensor with its log line.
#include "windows/unavigation.h"

#include "devices/NmeaFields.h"
#include "devices/VarnekSerialGPS.h"
#include "navigation/GnssSentences.h"
#include "navigation/SensorGga.h"
#include "navigation/VesselDrawing.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/LineLog.h"
#include "platform/Timer.h"
#include "platform/VectorState.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"

namespace {

bool contains(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

TColor fixColor(int quality)
{
    switch (quality) {
    case 4:
        return clLime;
    case 0:
    case 1:
        return clRed;
    case 2:
        return clAqua;
    default:
        return clYellow;
    }
}

struct LinePosition {
    double latitude = 0, longitude = 0, altitude = 0;
};

// The position a GGA line carries in its own fields; nothing when it holds none.
// An empty altitude field keeps the last altitude, as the serial component does.
std::optional<LinePosition> ggaPosition(std::string_view line, double lastAltitude)
{
    line = line.substr(0, line.find('*'));
    const auto f = devices::SplitFields(line, ',');
    if (f.size() < 10)
        return std::nullopt;
    LinePosition p{NmeaToDegrees(f[2], f[3]), NmeaToDegrees(f[4], f[5]), lastAltitude};
    if (p.latitude == 0 && p.longitude == 0)
        return std::nullopt;
    if (!f[9].empty())
        p.altitude = devices::NmeaFloat(f[9]);
    return p;
}

} // namespace

void TFNav::ZGPS1NewCommand(TVarnekSerialGPS*, const std::string& Command)
{
    // The Qt code that ran before leaves the vector registers in a state that makes the
    // geodesy of a GNSS line two to three times slower.
    plat::ClearUpperVectorState();
    StartNavigationTimer();
    if (FGPS && FGPS->isVisible() && PortMonitorEnabled)
        FGPS->MemoGPS->addLine(plat::fromAnsi(Command));
    if (contains(Command, "HDT"))
        GyroHeading = nav::HdtHeading(Command).value_or(GyroHeading);
    if (contains(Command, "RMC"))
        SpeedKnots = nav::RmcSpeedKnots(Command).value_or(SpeedKnots);
    if (contains(Command, "VTG"))
        SpeedKnots = nav::VtgSpeedKnots(Command).value_or(SpeedKnots);
    if (contains(Command, "GGA"))
        HandleGga(Command);
    ShowFixColor();
    ReportLog(ZGPS1->Log());
}

// The navigation cycle starts with the first line after the session started.
void TFNav::StartNavigationTimer()
{
    if (tMap->enabled() || SessionStartTick == 0)
        return;
    tMap->setEnabled(true);
    if (fRealtime)
        fRealtime->SetGpsStatusColor(clLime);
    if (FGPS)
        FGPS->MemoGPS->setColor(clWhite);
}

void TFNav::HandleGga(const std::string& line)
{
    const nav::GgaReading gga = nav::ReadGga(line);
    // A time that is no time of day reads as no time: the last one shown stays.
    if (std::string time = nav::GgaTimeText(gga.time); !time.empty())
        GgaTime = std::move(time);
    NoValidPosition = nav::GgaHasNoPosition(gga);
    if (const auto height = nav::RtkAntennaHeightOf(gga)) {
        RtkAntennaHeight = *height;
        RtkTide = RtkAntennaHeight - AntennaHeight;
    }
    if (NoValidPosition)
        return;
    if (SessionRunning)
        m_sessionHasPosition = true;
    ForwardPosition(line + "\r\n", 0, 0);
    WriteSensorSentences(line, gga.quality);
}

// The sensors are placed around the position of the line being handled (the
// serial component decodes it only after this handler), turned by the heading of
// the cycle's last tick, so each sentence's time and position are of one epoch.
// Nothing before the cycle has put the vessel on the grid (no heading yet).
void TFNav::WriteSensorSentences(const std::string& line, int quality)
{
    if (VesselEasting == 0 || VesselNorthing == 0 || VesselSensors.empty() || m_geodesy != Geodesy::Built)
        return;
    const auto antenna = ggaPosition(line, GnssAltitude);
    if (!antenna)
        return;
    const nav::ProjectedPosition grid =
        nav::ProjectPosition(m_navParameters, antenna->latitude, antenna->longitude, antenna->altitude);
    if (!grid.ok())
        return;
    const std::size_t count = std::min(SensorLogFiles.size(), VesselSensors.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TSensorLog& log = SensorLogFiles[i];
        if (!log.File)
            continue;
        const TVesselSensor& sensor = VesselSensors[i];
        const nav::GridPoint at =
            nav::RotateOffset({grid.Easting, grid.Northing}, VesselHeading, sensor.OffsetX, sensor.OffsetY);
        const auto geographic = nav::GridToWgs84(m_navParameters, at.E, at.N);
        if (!geographic)
            continue;
        const std::string sentence =
            nav::SensorGgaSentence(sensor.Name, GgaTime, geographic->latitude, geographic->longitude, quality);
        log.File->write(nav::SensorLogLine(plat::Clock::get().now(), sentence));
        ReportLog(*log.File);
        ForwardPosition(sentence + "\r\n", int(i) + 1, log.Position);
    }
}

// A log that cannot be written (its folder went and cannot be made again) is
// reported once until a line reaches it again; every line tries anew.
void TFNav::ReportLog(const plat::LineLog& log)
{
    if (!log.turned())
        return;
    const std::string cause = "log file " + plat::toAnsi(log.path());
    if (!log.lost())
        m_reports.clear(cause);
    else
        m_reports.report(cause, "Cannot write the log file \"" + log.path()
                                    + "\"; its lines are lost until it can be written again.");
}

void TFNav::ShowFixColor()
{
    const int quality = ZGPS1->GetFixQuality();
    if (quality == ShownFixQuality)
        return;
    if (fRealtime)
        fRealtime->SetGpsStatusColor(fixColor(quality));
    ShownFixQuality = quality;
}

void TFNav::ZGPS1Position3DChange(TVarnekSerialGPS*, double Latitude, double Longitude, double Altitude)
{
    GnssLatitude = Latitude;
    GnssLongitude = Longitude;
    GnssAltitude = Altitude;
    VesselLatitude = Latitude;
    VesselLongitude = Longitude;
}

void TFNav::ZGPS1SpeedChange(TVarnekSerialGPS*, double Value)
{
    if (fRealtime)
        fRealtime->Speed->setText(QString::fromStdString(plat::formatFixed(Value / 1.852, 1)));
}
