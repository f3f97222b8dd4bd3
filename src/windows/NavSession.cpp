// The realtime session: the realtime button starts and stops it; the serial
// components' port events; the geodesy log that every start appends to.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/TranslationManager.h"
#include "canvas/VarnekCanvas.h"
#include "devices/VarnekSerialGPS.h"
#include "navigation/GeodesyLog.h"
#include "navigation/SensorGga.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/LineLog.h"
#include "platform/IniFile.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/UMsg.h"
#include "windows/uCanvas.h"

namespace {

QString q(const std::string& ansi) { return plat::fromAnsi(ansi); }

int tickNow() { return static_cast<int>(plat::Clock::get().tickCount()); }

void addMessageLine(const QString& text)
{
    if (FMsg)
        FMsg->Msg->addLine(text);
}

void setDepthFramesVisible(bool visible)
{
    if (!fRealtime)
        return;
    fRealtime->DepthFrameHi->setVisible(visible);
    fRealtime->DepthFrameLo->setVisible(visible);
}

std::string portName(TVarnekSerialGPS* port) { return TVarnekSerialGPS::PortName(port->CommPort); }

} // namespace

void TFNav::WireSessionEvents()
{
    ZGPS1->OnConnect = [this](TVarnekSerialGPS* s, TVGPSCommPort p) { ZGPS1Connect(s, p); };
    ZGPS1->OnDisconnect = [this](TVarnekSerialGPS* s, TVGPSCommPort p) { ZGPS1Disconnect(s, p); };
    ZGPS1->OnIdle = [this](TVarnekSerialGPS* s) { ZGPS1Idle(s); };
    ZGPS1->OnTimeout = [this](TVarnekSerialGPS* s) { ZGPS1Timeout(s); };
    ZGPS1->OnNewCommand = [this](TVarnekSerialGPS* s, const std::string& line) { ZGPS1NewCommand(s, line); };
    ZGPS1->OnPosition3DChange = [this](TVarnekSerialGPS* s, double lat, double lon, double alt) {
        ZGPS1Position3DChange(s, lat, lon, alt);
    };
    ZGPS1->OnSpeedChange = [this](TVarnekSerialGPS* s, double v) { ZGPS1SpeedChange(s, v); };
    ZGPS1->OnSend = [this](TVarnekSerialGPS* s, const std::string& text) { ZGPS1Send(s, text); };
    ZSENSOR->OnNewCommand = [this](TVarnekSerialGPS* s, const std::string& line) { ZSENSORNewCommand(s, line); };

    bRealtime->OnClick = [this] { bRealtimeClick(); };
    bRealtime->setEnabled(true);
    ConnectIcon->OnClick = [this] { ConnectIconClick(); };
    ConnectIcon->setEnabled(true);
}

void TFNav::bRealtimeClick()
{
    if (SessionRunning)
        StopSession();
    else
        StartSession();
}

void TFNav::StartSession()
{
    WriteGeodesyLog();
    // Both serial components take the port settings the device settings show.
    if (FGPS) {
        FGPS->GPSSet->Click();
        FGPS->SensorSet->Click();
    }
    // The projection of this session, from the geodesy edits as they are now.
    BuildNavigationParameters();
    ApplyMapProjection();
    // The offsets confirmed in this run, else those stored by an earlier one.
    if (m_confirmedOffsets)
        ApplyOffsets(*m_confirmedOffsets);
    else if (const std::optional<nav::OffsetsValues> stored = TOffsets::StoredValues())
        ApplyOffsets(*stored);
    m_sessionHasPosition = false;
    m_sessionSounder = SounderMessageShown();
    // The last session's depth is not this one's.
    ForgetDepth();
    m_lastDepthReadTick = tickNow();
    m_reports.clear(kDroppedDepthLines);
    m_reports.clear(kUnreadDepthLines);

    ZGPS1->Open();
    SessionStartTick = tickNow();
    if (!ZGPS1->Connected)
        PortMessage(q("Could not open GPS port " + portName(ZGPS1)), true);
    HandOverGpsPort();

    if (ReadDepthSettings().sounderEnabled) {
        OpenSounderPort();
        tEchogram->setEnabled(true);
        SounderStartTick = tickNow();
        SounderTimeoutReported = false;
        setDepthFramesVisible(false);
    } else {
        setDepthFramesVisible(false);
        if (fRealtime)
            fRealtime->setFixedHeight(191);
    }

    bRealtime->setText(q(TranslationManager->Translate("Stop")));
    tRealtime->setColor(clGreen);
    AppendEventLog("Realtime STARTED", DayEventsLogFile());
    OpenSensorLogs();
    StartForwarding();
    SessionRunning = true;
}

void TFNav::OpenSounderPort()
{
    try {
        ZSENSOR->Open();
        addMessageLine(q("ZSENSOR Open called on port: " + portName(ZSENSOR)));
    } catch (const plat::Exception& e) {
        addMessageLine(QString::fromUtf8("ZSENSOR Open failed: " + e.message()));
    } catch (...) {
        addMessageLine("ZSENSOR Open failed with unknown error");
    }
    if (!ZSENSOR->Connected)
        PortMessage(q("Could not open sensor port " + portName(ZSENSOR)), true);
}

namespace {

TSensorLog openSensorLog(const TVesselSensor& sensor, int position)
{
    auto file = std::make_shared<plat::LineLog>();
    file->open(q(nav::SensorLogFileName(LogFolder, GetTodayString(), sensor.Name)));
    return {file->isOpen() ? file : nullptr, position};
}

} // namespace

void TFNav::OpenSensorLogs()
{
    SensorLogFiles.clear();
    for (const TVesselSensor& sensor : VesselSensors)
        SensorLogFiles.push_back(openSensorLog(sensor, int(SensorLogFiles.size()) + 1));
}

// A sensor added during the session is logged from the next line on, and its
// forwarding position follows the last one the session has given.
void TFNav::VesselSensorAdded()
{
    if (!SessionRunning || SensorLogFiles.size() + 1 != VesselSensors.size())
        return;
    int last = 0;
    for (const TSensorLog& log : SensorLogFiles)
        last = std::max(last, log.Position);
    SensorLogFiles.push_back(openSensorLog(VesselSensors.back(), last + 1));
}

// A sensor deleted during the session takes its log with it: no other sensor's
// lines go into it, and its forwarding position stays unused.
void TFNav::VesselSensorDeleted(int index)
{
    if (SessionRunning && index >= 0 && std::size_t(index) < SensorLogFiles.size()
        && SensorLogFiles.size() == VesselSensors.size() + 1)
        SensorLogFiles.erase(SensorLogFiles.begin() + index);
}

void TFNav::StopSession()
{
    ZGPS1->Close();
    ZSENSOR->Close();
    tMap->setEnabled(false);
    tEchogram->setEnabled(false);
    SounderDataSeen = false;
    LastSounderTick = 0;
    SounderStartTick = 0;
    SounderTimeoutReported = false;
    SessionStartTick = 0;
    if (fWaterfal)
        fWaterfal->hide();
    bRealtime->setText(q(TranslationManager->Translate("Start")));
    tRealtime->setColor(clBtnFace);
    AppendEventLog("Realtime STOPPED", DayEventsLogFile());
    SensorLogFiles.clear(); // closes every open log
    StopForwarding();
    m_sessionSounder.reset();
    SessionRunning = false;
}

void TFNav::ConnectIconClick()
{
    if (FGPS)
        FGPS->show();
}

// ---- port events: each message is kept as the last message, added to the
// message window and written to the day's events log.

void TFNav::PortMessage(const QString& text, bool showWindow)
{
    LastMessage = text;
    addMessageLine(text);
    AppendEventLog(plat::toAnsi(text), DayEventsLogFile());
    if (showWindow && FMsg)
        FMsg->show();
}

void TFNav::ZGPS1Connect(TVarnekSerialGPS*, TVGPSCommPort Port)
{
    PortMessage(q("Connected to GPS on " + TVarnekSerialGPS::PortName(Port)), false);
    bRealtime->setDownState(true);
    if (fcad) {
        VesselLayer = fcad->LayerByName("~~Varnek Vessel");
        fcad->SetLayerFlags(VesselLayer, 1);
    }
}

void TFNav::ZGPS1Disconnect(TVarnekSerialGPS*, TVGPSCommPort Port)
{
    tMap->setEnabled(false);
    PortMessage(q("Disconnected from GPS on " + TVarnekSerialGPS::PortName(Port)), true);
    bRealtime->setDownState(false);
}

void TFNav::ZGPS1Idle(TVarnekSerialGPS*)
{
    tMap->setEnabled(false);
    GnssLatitude = 0;
    GnssLongitude = 0;
    // The next GGA raises its position event again, also at the old position.
    ZGPS1->ResetPosition();
    // Nor do the fix and the speed of the silent receiver stay on screen.
    ZGPS1->ResetFix();
    SpeedKnots = 0;
    if (fRealtime)
        fRealtime->Speed->setText(QString::fromStdString(plat::formatFixed(0.0, 1)));
    ShowRealtimeValuesAndInfoBox();
    PortMessage("GPS is idle!", true);
    if (fRealtime)
        fRealtime->SetGpsStatusColor(clRed);
}

void TFNav::ZGPS1Timeout(TVarnekSerialGPS*)
{
    PortMessage("GPS Timeout!", true);
    if (FGPS)
        FGPS->MemoGPS->setColor(clRed);
}

void TFNav::ZGPS1Send(TVarnekSerialGPS*, const std::string& Buffer)
{
    PortMessage(q("Command sent to device: " + Buffer), true);
}

void TFNav::ZSENSORTimeout(TVarnekSerialGPS*)
{
    PortMessage("Sensor TimeOut.", true);
    if (fRealtime) {
        fRealtime->DepthFrameHi->setColor(clRed);
        fRealtime->DepthFrameLo->setColor(clRed);
    }
}

// ---- the geodesy log: one block per session start, appended to the day's file

void TFNav::WriteGeodesyLog()
{
    const std::string date = GetTodayString();
    const std::string fileName = LogFolder + date + " Geodesy.txt";
    const std::string block = nav::GeodesyLogBlock(plat::IniFile(GetIniFileName()), plat::Clock::get().now());
    if (!nav::AppendGeodesyLog(fileName, date, block))
        throw plat::Exception("Cannot create file \"" + plat::fromAnsi(fileName).toStdString() + "\"");
}
