// The NTRIP window's connection: the client's events, connecting, the update
// timer, the corrections output port, base-station detection and the RTCM report.
#include "windows/uNTRIPSettings.h"

#include "app/EventLog.h"
#include "app/TranslationManager.h"
#include "devices/RtcmReport.h"
#include "devices/VarnekNTRIPClient.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/SerialPort.h"
#include "values/Shared.h"
#include "widgets/WindowShowing.h"
#include "windows/Forms.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/uRTCMParsing.h"

#include <QTimeZone>
#include <algorithm>

namespace {

// Indexed by the baud list's item index. OpenOutputPort takes an entry only for indexes 0 to 5 and
// uses 115200 for any other, so item 3 opens at 38400 and "no selection" (-1) opens at 115200.
const int kBaudRates[] = {4800, 9600, 19200, 38400, 57600, 115200};

// A caption set while the program runs, in the current language.
QString caption(const char* english)
{
    // With no translation manager the English caption is shown as it is.
    if (!TranslationManager)
        return english;
    return plat::fromAnsi(TranslationManager->Translate(english));
}

std::string ansi(const QString& text)
{
    return plat::toAnsi(text);
}

// The system time zone's bias in minutes (UTC = local time + bias), without
// daylight saving.
int timeZoneBias(const QDateTime& now)
{
    // standardTimeOffset gives seconds east of UTC. Negating it and dividing by 60 gives the
    // minutes to add to local time: a zone two hours east gives 7200 s, so the bias is -120.
    // Summer time is left out because the offset is the standard one.
    return -QTimeZone::systemTimeZone().standardTimeOffset(now) / 60;
}

} // namespace

void TfrmNTRIPSettings::SetGPSPort(plat::SerialHandlePtr Handle, const std::string& PortName)
{
    // The handle reaches the client only once the client exists. Clearing the flag lets
    // ReportClosedGpsPort warn again if the newly handed port turns out to be closed.
    if (NTRIPClient) {
        NTRIPClient->SetSerialHandle(std::move(Handle));
        AddLog("Serial port handle connected");
        m_gpsPortClosedLogged = false;
    }
    // The port name is kept as item 0's data only when the output list has been filled.
    // ShowGPSPortItem then shows it in the item's caption.
    if (!PortName.empty() && boxOutputPort->count() > 0) {
        boxOutputPort->setItemData(0, plat::fromAnsi(PortName));
        ShowGPSPortItem();
    }
}

void TfrmNTRIPSettings::SetVesselPosition(double Latitude, double Longitude, double Altitude)
{
    // In manual mode the typed position stays, and the client keeps its own position too. Vessel
    // fixes are dropped entirely, altitude included.
    if (rbManual->isChecked())
        return;
    edtLatitude->setText(QString::fromStdString(plat::formatFloat("0.00000000", Latitude)));
    edtLongitude->setText(QString::fromStdString(plat::formatFloat("0.00000000", Longitude)));
    NTRIPClient->SetPosition(Latitude, Longitude, Altitude);
}

void TfrmNTRIPSettings::ClientLogText(const std::string& Text) { AddLog(Text); }

// The port text in force is read as an integer. A text that still is not one gives the NTRIP
// default of 2101.
int TfrmNTRIPSettings::PortInForce() { return plat::strToIntDef(TextInForce(edtPort, m_reports), 2101); }

double TfrmNTRIPSettings::PositionInForce(plat::Edit* box)
{
    // An unreadable latitude or longitude becomes 0.
    return plat::strToFloatDef(TextInForce(box, m_reports), 0);
}

// The source table is asked of the port typed, never of another.
void TfrmNTRIPSettings::btnFetchSourcesClick()
{
    // Only the port box is checked, since the source table needs no mount point or position. The
    // button stays disabled until ClientSourceTable arrives or a disconnect or error status
    // re-enables it.
    if (RefuseUnreadableNumbers(edtPort))
        return;
    NTRIPClient->Server = ansi(edtServer->text());
    NTRIPClient->ServerPort = PortInForce();
    NTRIPClient->Username = ansi(edtUsername->text());
    NTRIPClient->Password = ansi(edtPassword->text());
    AddLog("Fetching source table...");
    btnFetchSources->setEnabled(false);
    NTRIPClient->FetchSourceTable();
}

void TfrmNTRIPSettings::ConnectClicked()
{
    // Only a connection is refused. A disconnect always goes through. The timer's automatic
    // connection calls btnConnectClick directly, so it skips this check and uses the values in
    // force.
    if (!NTRIPClient->Connected && RefuseUnreadableNumbers(this))
        return;
    btnConnectClick();
}

void TfrmNTRIPSettings::btnConnectClick()
{
    // Clearing AutoConnect and saving it means the next start does not reconnect. AutoReconnect is
    // cleared before Disconnect so the client does not dial again by itself.
    if (NTRIPClient->Connected) {
        AddLog("Disconnecting (manual)...");
        AutoConnect = false;
        SaveSettings();
        NTRIPClient->AutoReconnect = false;
        NTRIPClient->Disconnect();
        // The client raises no status for a disconnection asked for.
        SetCaptions("Connect", "Varnek NTRIP Client - Disconnected");
        return;
    }
    if (boxMountpoint->text().isEmpty()) {
        AddLog("Please select a mountpoint first");
        return;
    }
    // The typed values are stored before the client takes them, so a failed connection still keeps
    // them.
    SaveSettings();
    TVarnekNTRIPClient& c = *NTRIPClient;
    c.Server = ansi(edtServer->text());
    c.ServerPort = PortInForce();
    c.Username = ansi(edtUsername->text());
    c.Password = ansi(edtPassword->text());
    c.MountPoint = ansi(boxMountpoint->text());
    c.UseManualPosition = rbManual->isChecked();
    c.SetLatitude(PositionInForce(edtLatitude));
    c.SetLongitude(PositionInForce(edtLongitude));
    AddLog("Position: " + ansi(TextInForce(edtLatitude)) + ", " + ansi(TextInForce(edtLongitude)));
    AddLog("Connecting to " + c.Server + ":" + std::to_string(c.ServerPort) + "/" + c.MountPoint);
    // From here on the client reconnects by itself after a loss. The caption changes at once, and
    // the later status events correct it.
    c.AutoReconnect = true;
    c.Connect();
    btnConnect->setText(caption("Disconnect"));
}

void TfrmNTRIPSettings::SetCaptions(const char* ButtonCaption, const char* WindowCaption)
{
    btnConnect->setText(caption(ButtonCaption));
    setWindowTitle(caption(WindowCaption));
}

void TfrmNTRIPSettings::ClientStatusChange(int State, const std::string&)
{
    // WasReceiving is cleared here, so the window pops up once per lost stream. It does so only if
    // data had been flowing and the window is hidden.
    if (State == nsDisconnected || State == nsError) {
        btnFetchSources->setEnabled(true);
        if (WasReceiving) {
            WasReceiving = false;
            if (!isVisible()) {
                plat::showWithoutActivating(*this);
                AddLog("Connection lost - showing NTRIP settings");
            }
        }
    }
    switch (State) {
    case nsDisconnected: SetCaptions("Connect", "Varnek NTRIP Client - Disconnected"); break;
    case nsConnecting: SetCaptions("Connecting...", "Varnek NTRIP Client - Connecting..."); break;
    case nsConnected: SetCaptions("Disconnect", "Varnek NTRIP Client - Connected"); break;
    case nsReceiving: SetCaptions("Disconnect", "Varnek NTRIP Client - Receiving Data"); break;
    case nsError: SetCaptions("Connect", "Varnek NTRIP Client - Error"); break;
    default: break;
    }
    // The first Receiving status stores AutoConnect, so the next start connects by itself. Later
    // Receiving statuses change nothing.
    if (State == nsReceiving) {
        WasReceiving = true;
        if (!AutoConnect) {
            AutoConnect = true;
            SaveSettings();
            AddLog("Auto-connect enabled for next startup");
        }
    }
}

void TfrmNTRIPSettings::ClientSourceTable(const std::vector<std::string>& MountPoints)
{
    btnFetchSources->setEnabled(true);
    // The old list is replaced even by an empty table. The first mount point is selected only when
    // there is one, and the count, zero included, is logged.
    boxMountpoint->clear();
    for (const std::string& name : MountPoints)
        boxMountpoint->addItem(plat::fromAnsi(name));
    if (!MountPoints.empty())
        boxMountpoint->setItemIndex(0);
    AddLog("Found " + std::to_string(MountPoints.size()) + " mount points");
}

void TfrmNTRIPSettings::tmrUpdateTimer()
{
    // This is a one-shot: the flag is cleared before the attempt, so the timer tries only once. It
    // does nothing if a connection already exists.
    if (PendingAutoConnect) {
        PendingAutoConnect = false;
        if (!NTRIPClient->Connected) {
            AddLog("Auto-reconnecting...");
            btnConnectClick();
        }
    }
    // The window appears after more than 30 seconds without a block on a connection that had been
    // receiving. Once it is visible the check stays quiet until it is hidden again.
    if (WasReceiving && NTRIPClient->Connected && LastDataTime.secsTo(plat::Clock::get().now()) > kSilenceSeconds
        && !isVisible()) {
        plat::showWithoutActivating(*this);
        AddLog("No data received for 30 seconds - showing NTRIP settings");
    }
    // Calling this from the timer logs a count held back by the 10-second limit even when no
    // further writes come.
    ReportDroppedOutput();
    const int received = NTRIPClient->BytesReceived;
    lblBytesReceivedValue->setText(QString::fromStdString(plat::formatFloat("###,###,###,##0", received)));
    lblBytesSentValue->setText(QString::fromStdString(plat::formatFloat("###,###,###,##0", NTRIPClient->BytesSent)));
    // Gives a position from 0 to 99 that restarts every 5000 bytes. For example, 12345 bytes gives
    // 2345 / 50 = 46.
    pbProgress->setPosition(received % 5000 / 50);
}

void TfrmNTRIPSettings::chkOutputPortClick()
{
    if (chkOutputPort->isChecked())
        OpenOutputPort();
    else
        CloseOutputPort();
    // The check box state is stored whether or not the port opened.
    SaveSettings();
}

void TfrmNTRIPSettings::OpenOutputPort()
{
    // Reopening closes the current port first, so a change of port or baud rate takes effect.
    if (OutputPortOpen)
        CloseOutputPort();
    const int item = boxOutputPort->itemIndex();
    if (item < 0) {
        AddLog("No output port selected");
        chkOutputPort->setChecked(false);
        return;
    }
    // Item 0 is the receiver's own port. There is no handle of its own; the client forwards the
    // corrections itself.
    if (item == 0) {
        OutputPortHandle.reset();
        OutputPortOpen = true;
        NTRIPClient->ForwardToSerial = true;
        AddLog("Output enabled: Using GPS input port");
        return;
    }
    // For a second port the client stops forwarding, and ClientDataReceived writes each block here
    // instead.
    NTRIPClient->ForwardToSerial = false;
    const std::string name = ansi(boxOutputPort->text());
    const int baudIndex = boxOutputBaud->itemIndex();
    plat::SerialSettings settings;
    settings.baud = baudIndex >= 0 && baudIndex < 6 ? kBaudRates[baudIndex] : 115200;
    settings.dtr = true;
    settings.rts = true;
    OutputPortHandle = plat::openSerialPort(name, settings);
    // If the port cannot be opened, the box is unchecked and the output stays closed.
    if (!OutputPortHandle) {
        AddLog("Failed to open output port: " + name);
        chkOutputPort->setChecked(false);
        return;
    }
    OutputPortOpen = true;
    // The drop counters start over only when a second port opens.
    OutputBytesDropped = 0;
    m_droppedLogged = 0;
    AddLog("Output port opened: " + name + " @ " + std::to_string(settings.baud));
}

void TfrmNTRIPSettings::CloseOutputPort()
{
    if (OutputPortHandle) {
        OutputPortHandle->close();
        OutputPortHandle.reset();
        AddLog("Output port closed");
    }
    OutputPortOpen = false;
    // Once the output is closed, the client again forwards corrections to the receiver's own port.
    NTRIPClient->ForwardToSerial = true;
}

void TfrmNTRIPSettings::WriteOutputPort(const std::uint8_t* Data, int Length)
{
    // Item 0 has no handle, so nothing is written when item 0 is selected, even if the selection
    // moved there while a second port was open.
    if (!OutputPortOpen || boxOutputPort->itemIndex() == 0 || !OutputPortHandle || !OutputPortHandle->isOpen())
        return;
    // Never waits for the port: a port slower than the stream, or one that is not
    // read, would hold up the whole program. What it cannot take now is dropped.
    const long written = OutputPortHandle->write(Data, static_cast<std::size_t>(Length), 0);
    // A negative result counts as nothing written, so the whole block is dropped. For example, 200
    // bytes with 150 written drops 50.
    const long dropped = Length - std::max(written, 0L);
    if (dropped <= 0)
        return;
    OutputBytesDropped += dropped;
    ReportDroppedOutput();
}

// The count of dropped bytes goes to the log when it grows: at once the first
// time, then at most every 10 seconds.
void TfrmNTRIPSettings::ReportDroppedOutput()
{
    if (OutputBytesDropped == m_droppedLogged)
        return;
    const QDateTime now = plat::Clock::get().now();
    // The first report (nothing logged yet) goes out at once. A later one waits 10 s after the
    // previous one, so drops at 0 s and 4 s are logged as one total at 10 s or later.
    if (m_droppedLogged != 0 && m_droppedLogTime.isValid() && m_droppedLogTime.msecsTo(now) < 10000)
        return;
    AddLog("Output port cannot keep up: " + std::to_string(OutputBytesDropped) + " bytes dropped");
    m_droppedLogged = OutputBytesDropped;
    m_droppedLogTime = now;
}

void TfrmNTRIPSettings::ClientDataReceived(const std::uint8_t* Data, int Length)
{
    // The time stamp comes first: the timer's silence check reads it whether or not the block can
    // be passed on.
    LastDataTime = plat::Clock::get().now();
    if (OutputPortOpen && OutputPortHandle && OutputPortHandle->isOpen())
        WriteOutputPort(Data, Length);
    ReportClosedGpsPort();
    DetectBaseStation(Data, Length);
}

// Corrections meant for the receiver's own port while no open port of it was
// handed over (the session is stopped, or none ran yet) reach nobody: said once,
// and again after the next hand-over or a block that got through.
void TfrmNTRIPSettings::ReportClosedGpsPort()
{
    // Only blocks meant for the receiver's own port are checked here.
    if (!NTRIPClient->ForwardToSerial)
        return;
    const plat::SerialHandlePtr port = NTRIPClient->SerialHandle();
    if (port && port->isOpen()) {
        m_gpsPortClosedLogged = false;
        return;
    }
    if (m_gpsPortClosedLogged)
        return;
    m_gpsPortClosedLogged = true;
    AddLog("No open GPS port - corrections are not passed to the receiver");
}

rtcm3::BaseStation TfrmNTRIPSettings::KnownBaseStation() const
{
    return {BaseStationId, BaseStationLatitude, BaseStationLongitude, BaseStationHeight};
}

void TfrmNTRIPSettings::StoreBaseStation(const rtcm3::BaseStation& Station)
{
    BaseStationId = Station.id;
    BaseStationLatitude = Station.latitude;
    BaseStationLongitude = Station.longitude;
    BaseStationHeight = Station.height;
}

void TfrmNTRIPSettings::DetectBaseStation(const std::uint8_t* Data, int Length)
{
    // A block shorter than 6 bytes (the 3-byte header plus the 3-byte CRC of an RTCM 3 frame)
    // cannot hold a message.
    if (Length < 6)
        return;
    const std::string_view block(reinterpret_cast<const char*>(Data), static_cast<std::size_t>(Length));
    for (const rtcm3::BaseStation& found : rtcm3::stationPositionsInBlock(block)) {
        // Each position is compared with the one now known, and it is reported before it is
        // stored. A station repeated in a later block, or later in the same block, is therefore
        // logged only once.
        if (!rtcm3::isNewBaseStation(KnownBaseStation(), found))
            continue;
        ReportBaseStation(found);
        StoreBaseStation(found);
    }
}

void TfrmNTRIPSettings::ReportBaseStation(const rtcm3::BaseStation& Station)
{
    const std::string text = rtcm3::baseStationText(Station);
    AddLog("Base " + text);
    // Its line in the events log carries whole seconds: the milliseconds read "000".
    QDateTime moment = plat::Clock::get().now();
    const QTime time = moment.time();
    moment.setTime(QTime(time.hour(), time.minute(), time.second()));
    // The line goes to the day's events log as well as the window log.
    AppendEventLog("NTRIP Base Station " + text, LogFolder + GetTodayString() + " Events.log", moment);
}

void TfrmNTRIPSettings::Button1Click()
{
    const std::string history = NTRIPClient ? NTRIPClient->ReceiveHistory() : std::string();
    // With no client, or fewer than 6 bytes of history, the report window is not shown.
    if (!NTRIPClient || history.size() < 6) {
        AddLog("No RTCM data to parse");
        return;
    }
    // The window is created on first use; its constructor sets fRTCMParsing. Its owner is this
    // window's parent when there is one.
    if (!fRTCMParsing)
        new TfRTCMParsing(parentWidget() ? parentWidget() : this);
    // Each report replaces the previous one, and the window is shown before its lines arrive.
    fRTCMParsing->MemoRTCM->clear();
    plat::showAsked(*fRTCMParsing);

    rtcm3::RtcmReportInput input;
    input.history = history;
    input.now = plat::Clock::get().now();
    input.timeZoneBiasMinutes = timeZoneBias(input.now);
    input.vessel = {NTRIPClient->Latitude(), NTRIPClient->Longitude(), NTRIPClient->Altitude(),
                    NTRIPClient->UseManualPosition};
    const rtcm3::RtcmReport report = rtcm3::buildRtcmReport(input);
    for (const std::string& line : report.lines)
        fRTCMParsing->AddReportLine(line);

    // A base station found in the report updates the known station only when
    // reportRefreshesBaseStation allows it. Unlike DetectBaseStation, it writes no events-log
    // line.
    if (report.base && rtcm3::reportRefreshesBaseStation(KnownBaseStation(), *report.base)) {
        AddLog("Base " + rtcm3::baseStationText(*report.base));
        StoreBaseStation(*report.base);
    }
}
