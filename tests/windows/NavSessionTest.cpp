// Starting and stopping the realtime session; the port events and their messages.
#include "NavSessionSupport.h"

#include "platform/Timer.h"
#include "widgets/QtColor.h"
#include "windows/uCanvas.h"

#include <QToolBar>

using namespace navtest;

namespace {

// Fixture with two readers for the checks below: the realtime bar's colour is the Window role of
// tRealtime's palette, and the messages are the lines of the message window's Msg memo.
struct NavSession : NavSessionWindow {
    QColor barColor() const { return nav->tRealtime->palette().color(QPalette::Window); }
    QStringList messages() const { return FMsg->Msg->lines(); }
};

} // namespace

TEST_F(NavSession, StartAndStopInTheirOrder)
{
    startWithPorts();
    // Three sensors, so three open sensor logs with positions 1 to 3 are expected. Only two files
    // are checked: both Transducer entries are expected to log to .TRA.log, and Sb to .SB.log.
    VesselSensors = {{"Transducer 1", 0, 0}, {"Transducer 2", 1, 1}, {"Sb", 0, 0}};
    // The first click starts the session; the second click, below, stops it.
    nav->bRealtime->Click();
    EXPECT_TRUE(SessionRunning);
    EXPECT_NE(SessionStartTick, 0);
    EXPECT_NE(SounderStartTick, 0);
    EXPECT_TRUE(nav->bRealtime->downState()) << "the GNSS connect puts the button down";
    EXPECT_EQ(nav->bRealtime->text(), "Stop");
    EXPECT_EQ(barColor(), plat::toQColor(clGreen));
    EXPECT_TRUE(nav->tEchogram->enabled());
    EXPECT_FALSE(fRealtime->DepthFrameHi->isVisibleTo(fRealtime));
    ASSERT_EQ(SensorLogFiles.size(), 3u);
    for (std::size_t i = 0; i < SensorLogFiles.size(); ++i) {
        EXPECT_TRUE(SensorLogFiles[i].File && SensorLogFiles[i].File->isOpen());
        EXPECT_EQ(SensorLogFiles[i].Position, int(i) + 1);
    }
    EXPECT_TRUE(QFile::exists(plat::fromAnsi(LogFolder + GetTodayString() + ".TRA.log")));
    EXPECT_TRUE(QFile::exists(plat::fromAnsi(LogFolder + GetTodayString() + ".SB.log")));
    // The connect message comes before the sounder's line.
    const QStringList lines = messages();
    // Asserted rather than expected, so that lines[0] and lines[1] below are never read past the
    // end.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "Connected to GPS on COM3");
    EXPECT_EQ(lines[1], "ZSENSOR Open called on port: COM4");
    EXPECT_EQ(LastMessage, "Connected to GPS on COM3");

    // The map is enabled by hand first, so that the stop's disabling of it can be seen.
    nav->tMap->setEnabled(true);
    nav->bRealtime->Click();
    EXPECT_FALSE(SessionRunning);
    EXPECT_FALSE(nav->ZGPS1->Connected);
    EXPECT_FALSE(nav->ZSENSOR->Connected);
    EXPECT_FALSE(nav->tMap->enabled());
    EXPECT_FALSE(nav->tEchogram->enabled());
    EXPECT_EQ(SessionStartTick, 0);
    EXPECT_EQ(SounderStartTick, 0);
    EXPECT_FALSE(nav->bRealtime->downState());
    EXPECT_EQ(nav->bRealtime->text(), "Start");
    EXPECT_EQ(barColor(), plat::toQColor(clBtnFace));
    EXPECT_TRUE(SensorLogFiles.empty());
    EXPECT_EQ(LastMessage, "Disconnected from GPS on COM3");
    // indexOf gives -1 for a missing entry. The two checks below therefore also require every
    // entry to be present: connected >= 0 and connected < started make started positive, and each
    // later entry must come after it.
    const QString events = eventsLog();
    const int started = events.indexOf("Realtime STARTED");
    const int connected = events.indexOf("Connected to GPS on COM3");
    const int disconnected = events.indexOf("Disconnected from GPS on COM3");
    const int stopped = events.indexOf("Realtime STOPPED");
    // The GNSS connect message is logged before "Realtime STARTED", while the disconnect is logged
    // between STARTED and STOPPED.
    EXPECT_TRUE(connected >= 0 && connected < started);
    EXPECT_TRUE(started < disconnected && disconnected < stopped);
}

TEST_F(NavSession, PortsThatDoNotOpenAreReported)
{
    // COM8 and COM9 are mapped to paths that do not exist. The locations are reloaded so the map
    // is read, and start() is used instead of startWithPorts() so these ports stay in force.
    setenv("OVX_SERIAL_MAP", "COM8=/nonexistent/gnss;COM9=/nonexistent/sounder", 1);
    plat::Locations::reload();
    start();
    FGPS->Port->setText("COM8");
    FGPS->SPort->setText("COM9");
    nav->bRealtime->Click();
    EXPECT_TRUE(SessionRunning) << "the button still toggles";
    // The button goes down only on the GNSS connect, and that connect never happens here.
    EXPECT_FALSE(nav->bRealtime->downState());
    const QStringList lines = messages();
    EXPECT_TRUE(lines.contains("Could not open GPS port COM8"));
    EXPECT_TRUE(lines.contains("ZSENSOR Open called on port: COM9"));
    EXPECT_TRUE(lines.contains("Could not open sensor port COM9"));
    const QString events = eventsLog();
    EXPECT_TRUE(events.contains("Could not open GPS port COM8"));
    EXPECT_TRUE(events.contains("Could not open sensor port COM9"));
    EXPECT_TRUE(events.contains("Realtime STARTED"));

    nav->bRealtime->Click();
    EXPECT_FALSE(SessionRunning);
    // Stopping logs no disconnect for a GNSS port that never opened, but the stop itself is still
    // logged.
    EXPECT_FALSE(eventsLog().contains("Disconnected from GPS")) << "a port that never opened";
    EXPECT_TRUE(eventsLog().contains("Realtime STOPPED"));
}

TEST_F(NavSession, SounderDisabled)
{
    startWithPorts();
    FGPS->SensorEnabled->setChecked(false);
    // The echogram button is disabled before the start, so the check below shows that a start
    // without the sounder leaves it disabled.
    nav->tEchogram->setEnabled(false);
    nav->bRealtime->Click();
    EXPECT_FALSE(nav->ZSENSOR->Connected);
    EXPECT_FALSE(nav->tEchogram->enabled());
    // The test expects the realtime window to be 191 high while the sounder is off.
    EXPECT_EQ(fRealtime->height(), 191);
    EXPECT_FALSE(messages().join("\n").contains("ZSENSOR"));
}

TEST_F(NavSession, GeodesyLogTwiceOnOneDay)
{
    startWithPorts();
    // Only Central_Meridian is written, so the reference latitude and scale factor fields in the
    // expected line below are empty.
    plat::IniFile(GetIniFileName()).writeString("GEODETIC_PARAMETERS", "Central_Meridian", "27");
    // Four clicks give two sessions on one day, both writing to the same dated Geodesy file.
    for (int i = 0; i < 4; ++i)
        nav->bRealtime->Click();
    const auto lines = fileLines(LogFolder + GetTodayString() + " Geodesy.txt");
    // rfind(prefix, 0) == 0 tests whether a line starts with prefix. The header is written once
    // per file, while a session-start line and a parameters line are written once per session.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("GEODETIC PARAMETERS LOG", 0) == 0; }),
              1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("=== SESSION START", 0) == 0; }),
              2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CM: 27, Ref Lat: , SF: "), 2);
}

TEST_F(NavSession, MissingLogFolderStopsTheStartBeforeThePorts)
{
    startWithPorts();
    // With the log folder gone, the start throws before any port is opened, so the session flag
    // and the GNSS connection both stay off.
    QDir(plat::fromAnsi(LogFolder)).removeRecursively();
    EXPECT_THROW(nav->bRealtime->Click(), plat::Exception);
    EXPECT_FALSE(SessionRunning);
    EXPECT_FALSE(nav->ZGPS1->Connected);
}

TEST_F(NavSession, PortEventMessages)
{
    startWithPorts();
    // A port event to raise, the message it must produce, and whether that message brings the
    // message window up.
    struct Case {
        std::function<void()> raise;
        QString message;
        bool shows;
    } cases[] = {
        {[&] { nav->ZGPS1Idle(nav->ZGPS1); }, "GPS is idle!", true},
        {[&] { nav->ZGPS1Timeout(nav->ZGPS1); }, "GPS Timeout!", true},
        {[&] { nav->ZGPS1Send(nav->ZGPS1, "$PCMD"); }, "Command sent to device: $PCMD", true},
        {[&] { nav->ZSENSORTimeout(nav->ZSENSOR); }, "Sensor TimeOut.", true},
        {[&] { nav->ZGPS1Connect(nav->ZGPS1, cpCOM7); }, "Connected to GPS on COM7", false},
    };
    for (const Case& c : cases) {
        // The window is hidden before each event, so isVisible reflects that event alone; the
        // connect case shows that a connect leaves the window hidden.
        FMsg->hide();
        c.raise();
        EXPECT_EQ(LastMessage, c.message);
        EXPECT_EQ(messages().last(), c.message);
        EXPECT_EQ(FMsg->isVisible(), c.shows) << c.message.toStdString();
        EXPECT_TRUE(eventsLog().contains(c.message));
    }
    // Checked after all five events have been raised.
    EXPECT_EQ(fRealtime->DepthFrameHi->color(), clRed);
    EXPECT_EQ(fRealtime->DepthFrameLo->color(), clRed);
}

TEST_F(NavSession, IdleForgetsThePosition)
{
    startWithPorts();
    nav->bRealtime->Click();
    // 4100.0000,N and 02900.0000,E are degrees and minutes, giving 41.0 and 29.0 after parsing.
    const std::string gga = "$GPGGA,101500.00,4100.0000,N,02900.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n";
    gnss->write(gga);
    // The handler runs from the event loop, so the test waits for the latitude to be set.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return GnssLatitude != 0; }));
    nav->tMap->setEnabled(true);
    // Idle disables the map, zeroes the position and turns the GPS box red.
    nav->ZGPS1Idle(nav->ZGPS1);
    EXPECT_FALSE(nav->tMap->enabled());
    EXPECT_EQ(GnssLatitude, 0);
    EXPECT_EQ(GnssLongitude, 0);
    EXPECT_EQ(fRealtime->GPSGroupBox->color(), clRed);
    // The same position again raises the position event.
    gnss->write(gga);
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return GnssLatitude != 0; }));
    EXPECT_NEAR(GnssLatitude, 41.0, 1e-12);
    EXPECT_NEAR(GnssLongitude, 29.0, 1e-12);
}

// After the receiver goes silent the map no longer shows its last fix and speed.
TEST_F(NavSession, IdleClearsTheFixAndSpeedShown)
{
    startWithPorts();
    nav->bRealtime->Click();
    gnss->write("$GPGGA,101500.00,4100.0000,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n"
                "$GPRMC,101500.00,A,4100.0000,N,00300.0000,E,5.0,0.0,070524,,,D\r\n"
                "$GPGGA,101501.00,4100.0010,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n");
    // Waits for the RMC speed of 5.0 kn and a GGA fix quality of 4, which the overlay shows as
    // "RTK Fix".
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return nav->ZGPS1->GetFixQuality() == 4 && SpeedKnots == 5; }));
    // The map timer is what builds the overlay text, so it is called by hand here.
    nav->tMapTimer();
    EXPECT_EQ(GgaOverlayText.substr(0, 25), "RTK Fix | Spd: 5.0 kn | S");

    nav->ZGPS1Idle(nav->ZGPS1);
    // After idle, the overlay already reads "No Fix" and 0.0 kn without a timer tick. The prefix
    // is 24 characters because "No Fix" is one shorter than "RTK Fix".
    EXPECT_EQ(GgaOverlayText.substr(0, 24), "No Fix | Spd: 0.0 kn | S");
    EXPECT_EQ(SpeedKnots, 0);
    EXPECT_EQ(fRealtime->Speed->text(), "0.0");
    EXPECT_EQ(fRealtime->Fixed->text(), "0");
    // The receiver back: its fix and speed are shown again.
    gnss->write("$GPRMC,101510.00,A,4100.0000,N,00300.0000,E,5.0,0.0,070524,,,D\r\n"
                "$GPGGA,101510.00,4100.0000,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n");
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return nav->ZGPS1->GetFixQuality() == 4 && GnssLatitude != 0; }));
    nav->tMapTimer();
    EXPECT_EQ(GgaOverlayText.substr(0, 25), "RTK Fix | Spd: 5.0 kn | S");
}

TEST_F(NavSession, PortsTakeTheDeviceSettingsAtEveryStart)
{
    startWithPorts();
    // Ports set away from the settings; the start must put back COM3 and COM4.
    nav->ZGPS1->CommPort = cpCOM8; // changed elsewhere since the settings were set
    nav->ZSENSOR->CommPort = cpCOM9;
    nav->bRealtime->Click();
    EXPECT_EQ(nav->ZGPS1->CommPort, cpCOM3);
    EXPECT_EQ(nav->ZSENSOR->CommPort, cpCOM4);
    EXPECT_TRUE(nav->ZGPS1->Connected);
    EXPECT_TRUE(nav->ZSENSOR->Connected);
    nav->bRealtime->Click();

    // A rate that is no number holds no session back: the rate in force opens the port.
    struct Case {
        plat::ComboBox* rate;
        TVarnekSerialGPS* port;
    } cases[] = {{FGPS->BaudRate, nav->ZGPS1}, {FGPS->SBaudRate, nav->ZSENSOR}};
    for (const Case& c : cases) {
        // 19200 is entered first so that it becomes the rate in force; "fast" typed afterwards
        // must not replace it when the port opens.
        c.rate->setText("19200");
        c.rate->setText("fast");
        nav->bRealtime->Click();
        EXPECT_TRUE(SessionRunning);
        EXPECT_TRUE(nav->ZGPS1->Connected);
        EXPECT_TRUE(nav->ZSENSOR->Connected);
        EXPECT_EQ(c.port->Baud, 19200);
        nav->bRealtime->Click();
        // Restored to 9600 so that the next case starts from the same rate.
        c.rate->setText("9600");
    }
}

TEST_F(NavSession, GeodesyEditsReachTheNextSession)
{
    startWithPorts();
    const std::string gga = "$GPGGA,101500.00,4100.0000,N,00500.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n";
    // Each meridian gets its own session, so each value must be read at that session's start.
    for (const char* meridian : {"3", "9", "5"}) {
        FGPS->edCM->setText(meridian);
        nav->bRealtime->Click();
        const std::uint64_t before = gnssHandled;
        ASSERT_TRUE(gnss->write(gga));
        // gnssHandled is compared with its value from before the write, so this waits for this
        // session's sentence and not an earlier one.
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return gnssHandled > before && GnssLatitude != 0; }));
        nav->tMapTimer();
        // The expected grid position is projected with the meridian of this pass as the first
        // field of projection.tm.
        projection.tm = std::string(meridian) + " 0 0.9996 500000 0";
        const auto [easting, northing] = project(41, 5);
        EXPECT_NEAR(VesselEasting, easting, 0.001) << "central meridian " << meridian;
        EXPECT_NEAR(VesselNorthing, northing, 0.001) << "central meridian " << meridian;
        nav->bRealtime->Click();
    }
}

TEST_F(NavSession, PortMonitor)
{
    startWithPorts();
    struct Case {
        bool shown;
        bool enabled;
        bool added;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        FGPS->setVisible(c.shown);
        nav->PortMonitorEnabled = c.enabled;
        const int gnssLines = FGPS->MemoGPS->lineCount();
        const int sounderLines = FGPS->MemoSensor->lineCount();
        nav->ZGPS1NewCommand(nav->ZGPS1, "$GPZDA,101500.00,07,05,2024,00,00");
        nav->ZSENSORNewCommand(nav->ZSENSOR, "$SDDPT,4.0,0.4");
        EXPECT_EQ(FGPS->MemoGPS->lineCount(), gnssLines + (c.added ? 1 : 0)) << c.shown << c.enabled;
        EXPECT_EQ(FGPS->MemoSensor->lineCount(), sounderLines + (c.added ? 1 : 0)) << c.shown << c.enabled;
        if (c.added) {
            EXPECT_EQ(FGPS->MemoGPS->line(gnssLines), "$GPZDA,101500.00,07,05,2024,00,00");
            EXPECT_EQ(FGPS->MemoSensor->line(sounderLines), "$SDDPT,4.0,0.4");
        }
    }
    // Red on a GNSS time-out, white again with the first line of a session.
    nav->ZGPS1Timeout(nav->ZGPS1);
    EXPECT_EQ(FGPS->MemoGPS->color(), clRed);
    nav->ZGPS1NewCommand(nav->ZGPS1, "$GPZDA,101501.00,07,05,2024,00,00");
    // Without a running session, a line leaves the memo red.
    EXPECT_EQ(FGPS->MemoGPS->color(), clRed) << "no session";
    // The last case left the window shown, so the first line of this session resets the colour.
    nav->bRealtime->Click();
    nav->ZGPS1NewCommand(nav->ZGPS1, "$GPZDA,101502.00,07,05,2024,00,00");
    EXPECT_EQ(FGPS->MemoGPS->color(), clWhite);
}
