// Settings changed during a running survey, under a real window manager on a
// private X server: the vessel's sensors added and deleted, the sounder's message
// picked and its format typed, saved or not. Each sensor's lines go into its own
// log and to its own forwarding port; rows are read with the sounder message in
// force; depth lines the message drops are reported. Clicks and keys go through
// the X server; the ports are pseudo-terminals.
#include "NavSessionSupport.h"
#include "WindowManagerSupport.h"

#include "support/UdpReceivers.h"
#include "windows/UShape.h"

#include <QTabBar>
#include <cstdio>
#include <functional>

using namespace navtest;
using testsupport::clickOn;
using testsupport::pressKeys;
using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;

namespace settingsinasurvey {

std::string sensorLog(const char* threeLetters) { return LogFolder + GetTodayString() + "." + threeLetters + ".log"; }

// The talkers ("$POGGA" gives "PO") of the log's lines; none while there is no log.
std::vector<std::string> talkers(const char* threeLetters)
{
    std::vector<std::string> out;
    if (!QFile::exists(plat::fromAnsi(sensorLog(threeLetters))))
        return out;
    for (const std::string& line : fileLines(sensorLog(threeLetters))) {
        const std::size_t dollar = line.find('$');
        out.push_back(dollar == std::string::npos ? line : line.substr(dollar + 1, 2));
    }
    return out;
}

std::vector<std::string> talkersOf(const std::vector<std::string>& datagrams)
{
    std::vector<std::string> out;
    for (const std::string& d : datagrams)
        out.push_back(d.substr(1, 2));
    return out;
}

std::vector<std::string> times(std::size_t n, const char* talker) { return std::vector<std::string>(n, talker); }

// The latitude and longitude of each line of the log.
std::vector<std::pair<double, double>> positions(const char* threeLetters)
{
    std::vector<std::pair<double, double>> out;
    for (const std::string& line : fileLines(sensorLog(threeLetters))) {
        const std::vector<std::string> f = splitText(line.substr(line.find('$')), ',');
        if (f.size() > 5)
            out.emplace_back(nmeaDegrees(f[2], f[3], 2), nmeaDegrees(f[4], f[5], 3));
    }
    return out;
}

struct SettingsInASurvey : NavSurveyInUse {
    int epochs = 0;

    // The survey windows set up, and what `before` sets up for the test, then the
    // session started with the "Start" button.
    void startTheSession(const std::function<void()>& before = {})
    {
        startWithPorts();
        if (before)
            before();
        ASSERT_TRUE(onScreen(nav.get()));
        ASSERT_TRUE(clickOn(nav->bRealtime, middleOf(nav->bRealtime)));
        ASSERT_TRUE(eventually([] { return SessionRunning; }));
    }

    // One GGA line a second of the survey's time, handled, after the navigation
    // cycle has put the vessel on the grid.
    void epoch()
    {
        char gga[128];
        std::snprintf(gga, sizeof gga, "$GPGGA,1015%02d.00,4100.0000,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n",
                      epochs++ % 60);
        const std::uint64_t before = gnssHandled;
        ASSERT_TRUE(gnss->write(gga));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return gnssHandled == before + 1; }));
        ASSERT_TRUE(eventually([] { return VesselEasting != 0; }));
    }

    // Sounder lines written one by one, each handled.
    void depthLines(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            const std::uint64_t before = sounderHandled;
            ASSERT_TRUE(sounder->write(line + "\r\n"));
            ASSERT_TRUE(testsupport::runEventsUntil([&] { return sounderHandled == before + 1; }));
        }
    }

    static std::size_t rowCount()
    {
        const auto lines = fileLines(CoordinatesFile);
        return lines.empty() ? 0 : lines.size() - 1;
    }

    // Types into the edit as the operator does: a click into it, everything selected, the keys.
    static void retype(QWidget* edit, const QStringList& keys)
    {
        ASSERT_TRUE(clickOn(edit, middleOf(edit)));
        QStringList all = {"ctrl+a"};
        all += keys;
        ASSERT_TRUE(pressKeys(all));
    }

    // Rows of a position and two depths on the grid of the test survey, and their soundings.
    void expectProjectedRows()
    {
        const auto [east, north] = project(41, 3);
        const std::size_t rows = rowCount();
        const std::size_t soundings = fileLines(xyzFile()).size();
        ASSERT_NO_FATAL_FAILURE(epoch());
        ASSERT_NO_FATAL_FAILURE(depthLines({"$SDDPT,7.2,0.4", "$SDDPT,7.3,0.4"}));
        ASSERT_EQ(rowCount(), rows + 2);
        const std::vector<std::string> row = lastRow();
        ASSERT_GT(row.size(), 4u);
        EXPECT_NEAR(std::stod(row[3]), east, 0.01);
        EXPECT_NEAR(std::stod(row[4]), north, 0.01);
        EXPECT_EQ(fileLines(xyzFile()).size(), soundings + 2 + (soundings == 0 ? 1 : 0)) << "with its header";
    }

    // Window > Device Settings..., the box's tab, "27,5" typed into the box, "SAVE &
    // LOCK SETTINGS" ticked: refused, nothing stored. "Close": the value in force is
    // back. "Stop", "Start": the session runs on and its rows are on the grid.
    void saveNoNumberThenStopAndStart(plat::TabSheet* tab, QLineEdit* box, const char* inForce, const char* refusal)
    {
        ASSERT_NO_FATAL_FAILURE(expectProjectedRows());
        nav->DeviceSettings1->trigger();
        ASSERT_TRUE(onScreen(FGPS));
        QTabBar* tabs = FGPS->SettingTabs->tabBar();
        ASSERT_TRUE(clickOn(tabs, tabs->tabRect(FGPS->SettingTabs->indexOf(tab)).center()));
        ASSERT_TRUE(eventually([box] { return box->isVisible(); }));
        ASSERT_NO_FATAL_FAILURE(retype(box, {"2", "7", "comma", "5"}));
        ASSERT_TRUE(eventually([box] { return box->text() == "27,5"; }, 3000)) << box->text().toStdString();
        dialogs.shown.clear();
        ASSERT_TRUE(clickOn(FGPS->LockStateCheck1, QPoint(8, FGPS->LockStateCheck1->height() / 2)));
        EXPECT_TRUE(eventually([this] { return !dialogs.texts().empty(); }, 3000)) << "no refusal";
        EXPECT_EQ(messages(), refusal);
        EXPECT_FALSE(FGPS->LockStateCheck1->isChecked());
        EXPECT_EQ(FGPS->SettingTabs->currentWidget(), tab);
        const plat::IniFile ini(GetIniFileName());
        EXPECT_FALSE(ini.readString("GEODETIC_PARAMETERS", "Central_Meridian", "").contains(','));
        EXPECT_FALSE(ini.readString("GPS1 COMUNICATION SETTINGS", "Baud Rate", "").contains(','));

        dialogs.shown.clear();
        ASSERT_TRUE(clickOn(FGPS->BitBtn2, middleOf(FGPS->BitBtn2)));
        ASSERT_TRUE(eventually([] { return !FGPS->isVisible(); }));
        EXPECT_EQ(box->text().toStdString(), inForce);
        EXPECT_EQ(dialogs.texts().size(), 1u) << "the operator is told";

        ASSERT_TRUE(clickRealtime(false));
        dialogs.shown.clear();
        ASSERT_TRUE(clickRealtime(true)) << messages();
        ASSERT_NO_FATAL_FAILURE(expectProjectedRows());
        EXPECT_TRUE(dialogs.texts().empty()) << messages();
    }

    // Window > Device Settings..., the sounder's tab.
    void showSounderTab()
    {
        nav->DeviceSettings1->trigger();
        ASSERT_TRUE(onScreen(FGPS));
        QTabBar* tabs = FGPS->SettingTabs->tabBar();
        ASSERT_TRUE(clickOn(tabs, tabs->tabRect(FGPS->SettingTabs->indexOf(FGPS->SensorTabSheet)).center()));
        ASSERT_TRUE(eventually([] { return FGPS->eSBESFormat->isVisible(); }));
    }

    // The "Start" / "Stop" button clicked; true when the session then runs / does not.
    bool clickRealtime(bool running)
    {
        return clickOn(nav->bRealtime, middleOf(nav->bRealtime))
               && eventually([running] { return SessionRunning == running; });
    }

    // The realtime window's depth, and the depth of the map's readout box as drawn.
    static std::string depthCaption() { return fRealtime->lDepthHi->text().toStdString(); }
    std::string mapDepth() const { return mapDepthReadout(*nav->fcad); }
    // Whether the map's readout shows the depth by the navigation cycle's next ticks.
    bool mapShows(const std::string& depth) const
    {
        return eventually([&] { return mapDepth() == depth; }, 3000);
    }
};

} // namespace settingsinasurvey

using namespace settingsinasurvey;

// Portside deleted during the session: its log gets no more lines, Stbdside's
// lines go on into Stbdside's log only, and each forwarded position keeps its
// port. Bow added during the session is logged and forwarded on a port of its own.
TEST_F(SettingsInASurvey, UnderAWindowManager_EachSensorsLinesGoIntoItsOwnLog)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    testsupport::UdpReceivers udp(4);
    ASSERT_NE(udp.base(), 0);
    ASSERT_NO_FATAL_FAILURE(startTheSession([this, &udp] {
        new TFShape(nav.get()); // the vessel geometry window, as start-up creates it
        VesselSensors = {{"Portside", -2, 0}, {"Stbdside", 3, 1}};
        FShape->RefreshSensorList();
        FGPS->edUDPPort->setText(QString::number(udp.base()));
        FGPS->cbEnableSensorForward->setChecked(true); // all positions
    }));
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(epoch());
    const std::size_t portside = talkers("POR").size();
    ASSERT_GE(portside, 2u);
    EXPECT_EQ(talkers("POR"), times(portside, "PO"));
    EXPECT_EQ(talkers("STB"), times(portside, "ST"));
    EXPECT_EQ(talkersOf(udp.take(1)), times(portside, "PO"));
    EXPECT_EQ(talkersOf(udp.take(2)), times(portside, "ST"));

    // Tools > Vessel Shape..., Portside chosen in the list, "Delete".
    nav->VesselShape1->trigger();
    ASSERT_TRUE(onScreen(FShape));
    const QRect portsideRow = FShape->lbSensors->visualItemRect(FShape->lbSensors->item(0));
    ASSERT_TRUE(clickOn(FShape->lbSensors->viewport(), portsideRow.center()));
    ASSERT_TRUE(eventually([] { return FShape->lbSensors->itemIndex() == 0; }));
    ASSERT_TRUE(clickOn(FShape->btnDeleteSensor, middleOf(FShape->btnDeleteSensor)));
    ASSERT_TRUE(eventually([] { return VesselSensors.size() == 1; }));
    for (int i = 0; i < 5; ++i)
        ASSERT_NO_FATAL_FAILURE(epoch());
    EXPECT_EQ(talkers("POR"), times(portside, "PO")) << "a deleted sensor's log";
    EXPECT_EQ(talkers("STB"), times(portside + 5, "ST"));
    EXPECT_TRUE(udp.take(1).empty()) << "a deleted sensor's port";
    EXPECT_EQ(talkersOf(udp.take(2)), times(5, "ST"));

    // "Bow", 5 m towards the bow, typed in and added.
    ASSERT_NO_FATAL_FAILURE(retype(FShape->edSensorName, {"B", "o", "w"}));
    ASSERT_NO_FATAL_FAILURE(retype(FShape->edSensorY, {"5"}));
    ASSERT_TRUE(eventually([] { return FShape->edSensorName->text() == "Bow" && FShape->edSensorY->text() == "5"; }));
    ASSERT_TRUE(clickOn(FShape->btnAddSensor, middleOf(FShape->btnAddSensor)));
    ASSERT_TRUE(eventually([] { return VesselSensors.size() == 2; }));
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(epoch());
    EXPECT_EQ(talkers("POR"), times(portside, "PO"));
    EXPECT_EQ(talkers("STB"), times(portside + 8, "ST"));
    EXPECT_EQ(talkers("BOW"), times(3, "BO"));
    EXPECT_TRUE(udp.take(1).empty());
    EXPECT_EQ(talkersOf(udp.take(2)), times(3, "ST"));
    EXPECT_EQ(talkersOf(udp.take(3)), times(3, "BO")) << "a port of its own";
    EXPECT_TRUE(dialogs.texts().empty());
}

// A sensor's X Offset typed with a decimal comma, as a Turkish keyboard gives it,
// and "Update": refused, naming the box, and the sensor's log lines keep the
// offset confirmed before (never the antenna's place for an offset 0); typed
// with "." and updated, the next lines are 27.5 m to starboard of the antenna.
TEST_F(SettingsInASurvey, UnderAWindowManager_ASensorOffsetThatIsNoNumberIsRefusedByUpdate)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSession([this] {
        new TFShape(nav.get()); // the vessel geometry window, as start-up creates it
        VesselSensors = {{"Stbdside", 3, 0}};
        FShape->RefreshSensorList();
    }));
    // Heading north on the central meridian: starboard is east on the grid.
    const auto [antennaE, antennaN] = project(41.0, 3.0);
    const auto expectLastLineAt = [&](double starboard, const char* when) {
        SCOPED_TRACE(when);
        const std::vector<std::pair<double, double>> logged = positions("STB");
        ASSERT_FALSE(logged.empty());
        const auto [e, n] = project(logged.back().first, logged.back().second);
        EXPECT_NEAR(e - antennaE, starboard, 0.02);
        EXPECT_NEAR(n - antennaN, 0, 0.02);
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(epoch());
    expectLastLineAt(3, "the start");

    // Tools > Vessel Shape..., Stbdside chosen in the list, "27,5" typed, "Update".
    nav->VesselShape1->trigger();
    ASSERT_TRUE(onScreen(FShape));
    const QRect row = FShape->lbSensors->visualItemRect(FShape->lbSensors->item(0));
    ASSERT_TRUE(clickOn(FShape->lbSensors->viewport(), row.center()));
    ASSERT_TRUE(eventually([] { return FShape->edSensorX->text() == "3.00"; }));
    ASSERT_NO_FATAL_FAILURE(retype(FShape->edSensorX, {"2", "7", "comma", "5"}));
    ASSERT_TRUE(eventually([] { return FShape->edSensorX->text() == "27,5"; }, 3000));
    ASSERT_TRUE(clickOn(FShape->btnUpdateSensor, middleOf(FShape->btnUpdateSensor)));
    const std::string refused = "Sensor Locations > X Offset (Stbd +): \"27,5\" is not a number (\".\" separates the "
                                "decimals, as in 27.5). Nothing was stored.";
    EXPECT_TRUE(eventually([this] { return !dialogs.shown.empty(); }, 3000));
    EXPECT_EQ(messages(), refused);
    EXPECT_EQ(VesselSensors[0].OffsetX, 3);
    EXPECT_TRUE(eventually([] { return FShape->edSensorX->hasFocus(); })) << "the operator goes on in the box";
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(epoch());
    expectLastLineAt(3, "refused");

    // "27.5" typed, "Update".
    dialogs.shown.clear();
    ASSERT_NO_FATAL_FAILURE(retype(FShape->edSensorX, {"2", "7", "period", "5"}));
    ASSERT_TRUE(eventually([] { return FShape->edSensorX->text() == "27.5"; }, 3000));
    ASSERT_TRUE(clickOn(FShape->btnUpdateSensor, middleOf(FShape->btnUpdateSensor)));
    ASSERT_TRUE(eventually([] { return VesselSensors[0].OffsetX == 27.5; }));
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(epoch());
    expectLastLineAt(27.5, "updated");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(talkers("STB"), times(positions("STB").size(), "ST"));
}

// With the tabs not locked, a format typed into the sounder tab and a message
// picked change no row until "SAVE & LOCK SETTINGS" saves them; then the rows are
// read with the message saved.
TEST_F(SettingsInASurvey, UnderAWindowManager_OnlyTheSavedSounderMessageReadsTheRows)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSession());
    ASSERT_NO_FATAL_FAILURE(epoch());
    const auto expectDptRows = [this](const char* when) {
        SCOPED_TRACE(when);
        const std::size_t before = rowCount();
        depthLines({"$SDDPT,7.2,0.4", "$SDDPT,7.3,0.4"});
        ASSERT_EQ(rowCount(), before + 2) << "no depth line lost";
        const std::vector<std::string> row = lastRow();
        ASSERT_GT(row.size(), column::MessageFormat);
        EXPECT_EQ(row[column::TrueDepthHi], "7.80");
        EXPECT_EQ(row[column::MessageFormat], "NMEA DPT");
    };
    expectDptRows("the start");

    // Window > Device Settings..., the sounder's tab: ",%lf" typed after the format.
    ASSERT_NO_FATAL_FAILURE(showSounderTab());
    ASSERT_TRUE(clickOn(FGPS->eSBESFormat, middleOf(FGPS->eSBESFormat)));
    ASSERT_TRUE(pressKeys({"End", "comma", "percent", "l", "f"}));
    ASSERT_TRUE(eventually([] { return FGPS->eSBESFormat->text() == "%*6s,%lf,%lf"; }, 3000));
    expectDptRows("a format typed");
    ASSERT_TRUE(pressKeys({"BackSpace", "BackSpace", "BackSpace", "BackSpace"}));

    // "NMEA DBT" picked in the list, the window closed unsaved.
    ASSERT_TRUE(clickOn(FGPS->cSBESMessage, middleOf(FGPS->cSBESMessage)));
    ASSERT_TRUE(eventually([] { return FGPS->cSBESMessage->view()->isVisible(); }));
    const int dbt = FGPS->cSBESMessage->findText("NMEA DBT");
    ASSERT_GE(dbt, 0);
    const QModelIndex item = FGPS->cSBESMessage->model()->index(dbt, 0);
    ASSERT_TRUE(clickOn(FGPS->cSBESMessage->view()->viewport(),
                        FGPS->cSBESMessage->view()->visualRect(item).center()));
    ASSERT_TRUE(eventually([] { return FGPS->cSBESMessage->text() == "NMEA DBT"; }));
    expectDptRows("a message picked");
    ASSERT_TRUE(clickOn(FGPS->BitBtn2, middleOf(FGPS->BitBtn2))); // "Close"
    ASSERT_TRUE(eventually([] { return !FGPS->isVisible(); }));
    expectDptRows("the window closed unsaved");

    // Shown again, "SAVE & LOCK SETTINGS" ticked: the sounder's depths in DBT.
    nav->DeviceSettings1->trigger();
    ASSERT_TRUE(onScreen(FGPS));
    ASSERT_TRUE(clickOn(FGPS->LockStateCheck1, QPoint(8, FGPS->LockStateCheck1->height() / 2)));
    ASSERT_TRUE(eventually([] { return FGPS->LockStateCheck1->isChecked(); }));
    const std::size_t before = rowCount();
    depthLines({"$SDDPT,7.2,0.4", "$SDDBT,23.6,f,7.2,M,3.9,F"});
    ASSERT_EQ(rowCount(), before + 1) << "the DPT line is dropped now";
    const std::vector<std::string> row = lastRow();
    ASSERT_GT(row.size(), column::MessageFormat);
    EXPECT_EQ(row[column::RawDepthHi], "7.2");
    EXPECT_EQ(row[column::TrueDepthHi], "7.70");
    EXPECT_EQ(row[column::MessageFormat], "NMEA DBT");
    EXPECT_TRUE(dialogs.texts().empty());
}

// A session whose sounder message takes none of the sounder's depth lines tells
// the operator once, in the message window and the events log, naming the message.
TEST_F(SettingsInASurvey, UnderAWindowManager_DepthLinesTheMessageDropsAreReportedOnce)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSession([] {
        FGPS->cSBESMessage->setText("NMEA DBT"); // in force at the start; the sounder sends DPT
        FGPS->eSBESFormat->setText("%*6s,%*lf,%*1s,%lf");
    }));
    const QString report =
        "No depth is recorded: depth lines are arriving that the sounder message \"NMEA DBT\" (scan format "
        "\"%*6s,%*lf,%*1s,%lf\") does not take.";
    // Four lines a second for seven seconds: past the sounder's silence time.
    for (int i = 0; i < 28; ++i) {
        ASSERT_NO_FATAL_FAILURE(depthLines({"$SDDPT,7.2,0.4"}));
        wmtest::settleWindows(250);
    }
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_EQ(FMsg->Msg->lines().filter(report).size(), 1);
    EXPECT_EQ(eventsLog().count(report), 1);
}

// The device settings' boxes during a survey: a Central Meridian or a GNSS port's
// Baud Rate typed with a comma, as a Turkish keyboard writes a decimal, is not
// saved: "SAVE & LOCK SETTINGS" refuses naming the box, "Close" puts the value in
// force back, and after Stop and Start the session starts and its rows are
// projected as before.
TEST_F(SettingsInASurvey, UnderAWindowManager_ACentralMeridianThatIsNoNumberIsNotSaved)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSession());
    ASSERT_NO_FATAL_FAILURE(saveNoNumberThenStopAndStart(
        FGPS->ParametersTabSheet, FGPS->edCM, "3",
        "Godetic Parameters > TM Parameters > Central Meridian: \"27,5\" is not a number (\".\" separates the "
        "decimals, as in 27.5). Nothing was stored."));
}

TEST_F(SettingsInASurvey, UnderAWindowManager_ABaudRateThatIsNoNumberIsNotSaved)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSession());
    ASSERT_NO_FATAL_FAILURE(saveNoNumberThenStopAndStart(
        FGPS->GPSTabSheet, FGPS->BaudRate->lineEdit(), "9600",
        "GPS Settings > GPS Port Settings > Baud Rate: \"27,5\" is not a whole number. Nothing was stored."));
}

// The operator types a scan format that reads nothing from the lines the sounder
// message in force takes, leaves the window with "Close", then stops and starts
// the session. The depth lines give no rows and the operator is told once, in
// the message window and the events log, naming the message and the format;
// neither the last session's depth nor any depth is shown as current while none
// comes. The format typed right and saved, the next line's depth shows at once.
TEST_F(SettingsInASurvey, UnderAWindowManager_AFormatThatReadsNothingIsReportedAndNoDepthShown)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSession([] {
        FGPS->cSBESMessage->setText("NMEA DBT");
        FGPS->eSBESFormat->setText("%*6s,%*lf,%*1s,%lf");
    }));
    ASSERT_NO_FATAL_FAILURE(epoch());
    ASSERT_NO_FATAL_FAILURE(depthLines({"$SDDBT,42.5,f,12.96,M,7.1,F"}));
    ASSERT_EQ(depthCaption(), "13.46");
    ASSERT_TRUE(mapShows("13.46m")) << mapDepth();
    ASSERT_EQ(rowCount(), 1u);

    // "%*3s,%lf" typed over the format, "Close", "Stop", "Start".
    ASSERT_NO_FATAL_FAILURE(showSounderTab());
    ASSERT_NO_FATAL_FAILURE(
        retype(FGPS->eSBESFormat, {"percent", "asterisk", "3", "s", "comma", "percent", "l", "f"}));
    ASSERT_TRUE(eventually([] { return FGPS->eSBESFormat->text() == "%*3s,%lf"; }, 3000))
        << FGPS->eSBESFormat->text().toStdString();
    ASSERT_TRUE(clickOn(FGPS->BitBtn2, middleOf(FGPS->BitBtn2)));
    ASSERT_TRUE(eventually([] { return !FGPS->isVisible(); }));
    ASSERT_TRUE(clickRealtime(false));
    ASSERT_TRUE(clickRealtime(true));
    ASSERT_NO_FATAL_FAILURE(epoch());
    EXPECT_EQ(depthCaption(), "--.--") << "the last session's depth";
    EXPECT_TRUE(mapShows("--.-m")) << "the last session's depth: " << mapDepth();

    // Four DBT lines a second for seven seconds: past the sounder's silence time.
    for (int second = 0; second < 7; ++second) {
        ASSERT_NO_FATAL_FAILURE(epoch());
        for (int i = 0; i < 4; ++i) {
            ASSERT_NO_FATAL_FAILURE(depthLines({"$SDDBT,42.5,f,12.96,M,7.1,F"}));
            wmtest::settleWindows(250);
        }
    }
    EXPECT_EQ(rowCount(), 1u);
    const QString report = "No depth is recorded: depth lines are arriving that the sounder message \"NMEA DBT\" "
                           "takes but its scan format \"%*3s,%lf\" does not read.";
    EXPECT_EQ(FMsg->Msg->lines().filter(report).size(), 1) << FMsg->Msg->lines().join("\n").toStdString();
    EXPECT_EQ(eventsLog().count(report), 1);
    EXPECT_EQ(depthCaption(), "--.--");
    EXPECT_TRUE(mapShows("--.-m")) << mapDepth();
    EXPECT_FALSE(fWaterfal->isVisible());

    // The format typed right and saved with "SAVE & LOCK SETTINGS".
    ASSERT_NO_FATAL_FAILURE(showSounderTab());
    ASSERT_NO_FATAL_FAILURE(retype(FGPS->eSBESFormat, {"percent", "asterisk", "6", "s", "comma", "percent", "asterisk",
                                                       "l", "f", "comma", "percent", "asterisk", "1", "s", "comma",
                                                       "percent", "l", "f"}));
    ASSERT_TRUE(eventually([] { return FGPS->eSBESFormat->text() == "%*6s,%*lf,%*1s,%lf"; }, 3000))
        << FGPS->eSBESFormat->text().toStdString();
    ASSERT_TRUE(clickOn(FGPS->LockStateCheck1, QPoint(8, FGPS->LockStateCheck1->height() / 2)));
    ASSERT_TRUE(eventually([] { return FGPS->LockStateCheck1->isChecked(); }));
    ASSERT_NO_FATAL_FAILURE(depthLines({"$SDDBT,45.8,f,13.96,M,7.6,F"}));
    EXPECT_EQ(depthCaption(), "14.46") << "a depth read shows at once";
    EXPECT_TRUE(mapShows("14.46m")) << mapDepth();
    EXPECT_EQ(rowCount(), 2u);
    EXPECT_TRUE(dialogs.texts().empty()) << messages();
}

// Each test above in a child process of its own, on a private X server under openbox.
class SettingsInASurveyUnder : public testing::TestWithParam<const char*> {};

TEST_P(SettingsInASurveyUnder, Openbox)
{
    testsupport::expectPassOnXvfb(QString("SettingsInASurvey.UnderAWindowManager_") + GetParam(), 1, "1024x768x24",
                                  testsupport::WindowManager::Openbox);
}

INSTANTIATE_TEST_SUITE_P(Each, SettingsInASurveyUnder,
                         testing::Values("EachSensorsLinesGoIntoItsOwnLog", "ASensorOffsetThatIsNoNumberIsRefusedByUpdate",
                                         "OnlyTheSavedSounderMessageReadsTheRows",
                                         "DepthLinesTheMessageDropsAreReportedOnce",
                                         "ACentralMeridianThatIsNoNumberIsNotSaved",
                                         "ABaudRateThatIsNoNumberIsNotSaved",
                                         "AFormatThatReadsNothingIsReportedAndNoDepthShown"));
