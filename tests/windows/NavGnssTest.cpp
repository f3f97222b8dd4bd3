// The GNSS line handler: time, fix and heights, speed, offsets, RTK tide, the
// computed sensor sentences and the forwarded positions.
#include "NavSessionSupport.h"

#include "platform/Timer.h"
#include "widgets/QtColor.h"

using namespace navtest;

namespace {

struct Datagram {
    std::string text;
    int port;
};

struct NavGnss : NavSessionWindow {
    std::vector<Datagram> sent;

    void line(const std::string& text) { nav->ZGPS1NewCommand(nav->ZGPS1, text); }
    // The component's own decoding of the same line, as it follows the handler.
    void decoded(const std::string& text) { nav->ZGPS1->DataReceived(text + "\r\n"); }
    void sendInto() {
        nav->ForwardSend = [this](const std::string& text, int port) {
            sent.push_back({text, port});
            return int(text.size());
        };
    }
};

const char* const kRtk = "$GPGGA,123519.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*47";
const char* const kAt41N3E = "$GPGGA,123519.00,4100.000,N,00300.000,E,4,08,0.9,545.4,M,46.9,M,,";

} // namespace

TEST_F(NavGnss, RtkTide)
{
    start();
    AntennaHeight = 1.5; // as the offsets confirmed
    line(kRtk);
    EXPECT_EQ(GgaTime, "12:35:19");
    EXPECT_FALSE(NoValidPosition);
    EXPECT_NEAR(RtkAntennaHeight, 545.4 + 46.9, 1e-9);
    EXPECT_NEAR(RtkTide, 545.4 + 46.9 - 1.5, 1e-9);
    // Fix quality 1, and an RTK fix without altitude, keep the heights.
    line("$GPGGA,123520.00,4807.038,N,01131.000,E,1,08,0.9,600.0,M,40.0,M,,");
    line("$GPGGA,123521.00,4807.038,N,01131.000,E,4,08,0.9,,M,40.0,M,,");
    EXPECT_NEAR(RtkAntennaHeight, 545.4 + 46.9, 1e-9);
    EXPECT_EQ(GgaTime, "12:35:21");
    // Altitude without separation.
    line("$GPGGA,123522.00,4807.038,N,01131.000,E,4,08,0.9,600.0,M,,M,,");
    EXPECT_NEAR(RtkAntennaHeight, 600.0, 1e-9);
    EXPECT_NEAR(RtkTide, 598.5, 1e-9);
    // No time: no position, the time stays.
    line("$GPGGA,,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,");
    EXPECT_TRUE(NoValidPosition);
    EXPECT_EQ(GgaTime, "12:35:22");
    // A time that is no time of day reads as no time too.
    line("$GPGGA,3e13,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,");
    line("$GPGGA,996199.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(GgaTime, "12:35:22");
}

TEST_F(NavGnss, SpeedAndHeading)
{
    start();
    line("$GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A*1F");
    EXPECT_DOUBLE_EQ(SpeedKnots, 5.6);
    line("$GPVTG,230.5,T,,M,3.2,N,5.9,K,A");
    EXPECT_DOUBLE_EQ(SpeedKnots, 3.2) << "an empty magnetic course does not stop the reading";
    line("$GPRMC,094737,A,5251.0093,N,00518.8170,E,,230.5,200818,1.4,E,A");
    EXPECT_DOUBLE_EQ(SpeedKnots, 0);
    line("$GPHDT,123.4,T");
    EXPECT_DOUBLE_EQ(GyroHeading, 123.4);
    line("$GPHDT,,T");
    EXPECT_DOUBLE_EQ(GyroHeading, 123.4);
    nav->ZGPS1SpeedChange(nav->ZGPS1, 10 * 1.852);
    EXPECT_EQ(fRealtime->Speed->text(), "10.0");
}

TEST_F(NavGnss, NavigationTimerStartsWithTheFirstLineOfASession)
{
    start();
    line("$GPZDA,094737,20,08,2018,-01,00");
    EXPECT_FALSE(nav->tMap->enabled()) << "no session";
    SessionStartTick = 5;
    line("$GPGSV,3,1,12");
    EXPECT_TRUE(nav->tMap->enabled());
    EXPECT_EQ(fRealtime->GPSGroupBox->color(), clLime);
}

TEST_F(NavGnss, FixColourFollowsThePreviousGga)
{
    start();
    struct Case {
        int quality;
        TColor color;
    } cases[] = {{4, clLime}, {2, clAqua}, {5, clYellow}, {1, clRed}, {3, clYellow}, {0, clRed}};
    for (const Case& c : cases) {
        const std::string gga = "$GPGGA,123519.00,4807.038,N,01131.000,E," + std::to_string(c.quality)
            + ",08,0.9,545.4,M,46.9,M,,";
        decoded(gga); // the component now holds this quality
        line("$GPGSA,A,3");
        EXPECT_EQ(ShownFixQuality, c.quality);
        EXPECT_EQ(fRealtime->GPSGroupBox->color(), c.color) << c.quality;
    }
}

TEST_F(NavGnss, TextsStayReadableOnTheColoursOfASession)
{
    start();
    // The contrast text needs to read well (WCAG 2, level AA).
    const double needed = 4.5;
    auto expectReadable = [&](const std::string& state) {
        SCOPED_TRACE(state);
        const QColor group = fRealtime->GPSGroupBox->palette().color(QPalette::Window);
        for (const plat::Label* value :
             {fRealtime->Fixed, fRealtime->Speed, fRealtime->SatelliteLabel, fRealtime->LAntennaH, fRealtime->LTideHt}) {
            EXPECT_GE(plat::contrastRatio(value->palette().color(QPalette::WindowText), group), needed)
                << value->objectName().toStdString();
        }
        const QPalette monitor = FGPS->MemoGPS->palette();
        EXPECT_GE(plat::contrastRatio(monitor.color(QPalette::Text), monitor.color(QPalette::Base)), needed)
            << "port monitor";
    };
    expectReadable("before the session");
    SessionStartTick = 5;
    line("$GPGSV,3,1,12");
    expectReadable("session started");
    for (int quality : {4, 2, 5, 1, 0, 4}) {
        decoded("$GPGGA,123519.00,4807.038,N,01131.000,E," + std::to_string(quality) + ",08,0.9,545.4,M,46.9,M,,");
        line("$GPGSA,A,3");
        expectReadable("fix quality " + std::to_string(quality));
        if (quality == 5) {
            EXPECT_EQ(fRealtime->Fixed->palette().color(QPalette::WindowText), plat::toQColor(clGreen))
                << "where its own colour reads, a value shows it";
        }
    }
    nav->ZGPS1Idle(nav->ZGPS1);
    expectReadable("receiver idle");
    nav->ZGPS1Timeout(nav->ZGPS1);
    expectReadable("receiver time-out");
}

// Stored offsets that are no numbers (a settings file written by hand) keep the
// values in use; each is reported once until a number comes.
TEST_F(NavGnss, StoredOffsetsThatAreNoNumbersKeepTheValuesInUseAndAreReportedOnce)
{
    startWithPorts();
    const auto session = [this] {
        nav->bRealtime->Click();
        nav->bRealtime->Click();
    };
    setOffsets("0.7", "1490", "1.5", "0.25");
    session();
    EXPECT_DOUBLE_EQ(TransducerDraft, 0.7);
    EXPECT_DOUBLE_EQ(SoundVelocity, 1490);
    setOffsets("0,7x", "1480", "1.5", "");
    session();
    session();
    EXPECT_DOUBLE_EQ(TransducerDraft, 0.7);
    EXPECT_DOUBLE_EQ(ManualTide, 0.25);
    EXPECT_DOUBLE_EQ(SoundVelocity, 1480) << "the readable values are taken";
    const QString draftMessage =
        "A: the text is not a number (\".\" separates the decimals); 0.7 is used until it can be read.";
    EXPECT_EQ(FMsg->Msg->lines().filter(draftMessage).size(), 1);
    EXPECT_EQ(FMsg->Msg->lines().filter("Tide Ht: the text is not a number").size(), 1);
    EXPECT_EQ(eventsLog().count(draftMessage), 1);
    // A number, then none again: reported again.
    setOffsets("0.8", "1480", "1.5", "0");
    session();
    EXPECT_DOUBLE_EQ(TransducerDraft, 0.8);
    setOffsets("x", "1480", "1.5", "0");
    session();
    EXPECT_EQ(FMsg->Msg->lines().filter("A: the text").size(), 2);
}

// A session starts with the stored offsets, whatever the offsets window's edits
// hold, and the lines of a session leave the values alone while the operator
// types in the window.
TEST_F(NavGnss, ASessionStartsWithTheStoredOffsetsNotWithWhatTheEditsHold)
{
    startWithPorts();
    setOffsets("0.6", "1510", "2", "0.3");
    Offsets->show(); // the operator is in the offsets window
    Offsets->OffsetA->setText("0.65");
    Offsets->TideHt->setText("1");
    nav->bRealtime->Click();
    EXPECT_DOUBLE_EQ(TransducerDraft, 0.6);
    EXPECT_DOUBLE_EQ(SoundVelocity, 1510);
    EXPECT_DOUBLE_EQ(AntennaHeight, 2);
    EXPECT_DOUBLE_EQ(ManualTide, 0.3);
    Offsets->hide(); // closed with its typing
    line("$GPGSA");
    line(kRtk);
    EXPECT_DOUBLE_EQ(TransducerDraft, 0.6);
    EXPECT_DOUBLE_EQ(ManualTide, 0.3);
    nav->bRealtime->Click();
}

TEST_F(NavGnss, SensorSentencesAndForwarding)
{
    startWithPorts();
    VesselSensors = {{"Sb", 2, 0}, {"Pt", -2, 0}};
    FGPS->cbEnableSensorForward->setChecked(true);
    FGPS->edUDPPort->setText("10110");
    nav->bRealtime->Click();
    sendInto();
    // The previous epoch, 111 m south: the sentences take the line's own position.
    GnssLatitude = 40.999;
    GnssLongitude = 3.0;
    std::tie(VesselEasting, VesselNorthing) = project(40.999, 3.0);
    VesselHeading = 90;
    line(kAt41N3E);
    line(kAt41N3E);
    // "ALL": the received sentence to the base port, sensor n to base + n.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].text, std::string(kAt41N3E) + "\r\n");
    EXPECT_EQ(sent[0].port, 10110);
    EXPECT_EQ(sent[1].port, 10111);
    EXPECT_EQ(sent[1].text.substr(0, 6), "$SBGGA");
    EXPECT_EQ(sent[1].text.substr(sent[1].text.size() - 2), "\r\n");
    EXPECT_EQ(sent[2].port, 10112);
    EXPECT_EQ(sent[2].text.substr(0, 6), "$PTGGA");
    EXPECT_EQ(eventsLog().count("UDP send to 127.0.0.1:10111 result="), 1) << "once in the run";
    // Sensor Sb, 2 m to starboard heading east: 2 m south of the antenna.
    const auto f = splitText(sent[1].text.substr(0, sent[1].text.find('*')), ',');
    const double lat = nmeaDegrees(f[2], f[3], 2);
    const double lon = nmeaDegrees(f[4], f[5], 3);
    EXPECT_NEAR((41.0 - lat) * 111000, 2.0, 0.05);
    EXPECT_NEAR(lon, 3.0, 1e-7);
    EXPECT_EQ(f[6], "4");
    EXPECT_EQ(f[1], "123519.00");
    const auto logLines = fileLines(LogFolder + GetTodayString() + ".SB.log");
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].substr(24), sent[1].text.substr(0, sent[1].text.size() - 2));

    // Sensor 2 selected: the set-up shows base + 2, only sensor 2 goes out.
    ForwardSensorSelect = 2;
    ForwardUdpPort = 10112;
    sent.clear();
    line(kAt41N3E);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].port, 10112);
    EXPECT_EQ(sent[0].text.substr(0, 6), "$PTGGA");
}

TEST_F(NavGnss, NoSensorSentencesWithoutAPosition)
{
    startWithPorts();
    VesselSensors = {{"Sb", 2, 0}};
    FGPS->cbEnableSensorForward->setChecked(true);
    nav->bRealtime->Click();
    sendInto();
    std::tie(VesselEasting, VesselNorthing) = project(41.0, 3.0);
    GnssLatitude = 41;
    GnssLongitude = 3;
    // A GGA with a time and no position: the old position is not sent as its own.
    line("$GPGGA,123519.00,,,,,0,00,,,M,,M,,");
    EXPECT_TRUE(sent.empty());
    // A GGA without a time: nothing at all.
    GnssLatitude = 41;
    GnssLongitude = 3;
    sent.clear();
    line("$GPGGA,,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(fileLines(LogFolder + GetTodayString() + ".SB.log").empty());
}
