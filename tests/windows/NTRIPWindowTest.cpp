// The NTRIP window: its controls, settings, profiles, connecting against
// casters on loopback, the automatic connection at start, the update timer.
#include "NTRIPWindowFixture.h"
#include "platform/Clock.h"
#include "platform/FileUtil.h"

#include <sys/stat.h>

using namespace testsupport;

namespace {

QString profilesPath()
{
    // profiles.txt in the program folder, the file the window loads profiles from and saves them
    // to.
    return plat::fromAnsi(plat::Locations::get().programDir) + "profiles.txt";
}

// Collects a combo box's texts in order, for comparing whole lists.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

TEST_F(NTRIPWindow, CreatedHiddenWithItsDefaults)
{
    // Without a profiles file the list holds only the new-profile entry.
    QFile::remove(profilesPath());
    TfrmNTRIPSettings& w = create();
    EXPECT_EQ(frmNTRIPSettings, &w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Varnek NTRIP Client");
    EXPECT_EQ(w.size(), QSize(320, 498));
    EXPECT_EQ(items(w.boxProfile), QStringList({"<New Profile>"}));
    EXPECT_EQ(w.boxProfile->itemIndex(), 0);
    EXPECT_FALSE(w.edtServer->text().isEmpty()) << "a default caster address";
    EXPECT_EQ(w.edtPort->text(), "2101");
    EXPECT_EQ(w.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.rbFromGPS->isChecked());
    EXPECT_FALSE(w.edtLatitude->isEnabled());
    EXPECT_TRUE(w.edtLatitude->isReadOnly());
    // In from-GPS mode the position edits are disabled and read-only, showing 0.0 until a position
    // arrives.
    EXPECT_EQ(w.edtLatitude->text(), "0.0");
    EXPECT_EQ(w.boxOutputPort->itemText(0), "This port (GPS)");
    EXPECT_EQ(w.boxOutputBaud->text(), "115200");
    // The update timer runs every 500 ms from creation; the auto-connect and silence tests below
    // rely on its ticks.
    EXPECT_TRUE(w.tmrUpdate->enabled());
    EXPECT_EQ(w.tmrUpdate->interval(), 500);
    EXPECT_EQ(w.pbProgress->position(), 0);
    // Creation logs exactly one line.
    EXPECT_EQ(log(), std::vector<std::string>({"Varnek NTRIP Client initialized"}));
    EXPECT_FALSE(w.PendingAutoConnect);
    EXPECT_FALSE(w.NTRIPClient->UseManualPosition);
}

TEST_F(NTRIPWindow, SettingsAreReadIntoTheControlsAndWrittenBackWhole)
{
    // OutputBaud is stored as an index: 2 reads back as 19200 in the baud box.
    storeSettings({{"Server", "caster.test"}, {"Port", "2102"}, {"Username", "u1"}, {"Password", "p1"},
                   {"MountPoint", "MP7"}, {"UseManualPosition", "1"}, {"Latitude", "41.5"},
                   {"Longitude", "29.25"}, {"OutputBaud", "2"}, {"AutoConnect", "0"}});
    TfrmNTRIPSettings& w = create();
    EXPECT_EQ(w.edtServer->text(), "caster.test");
    EXPECT_EQ(w.edtPort->text(), "2102");
    EXPECT_EQ(w.edtUsername->text(), "u1");
    EXPECT_EQ(w.edtPassword->text(), "p1");
    // The stored mount point becomes the only list entry and is selected.
    EXPECT_EQ(items(w.boxMountpoint), QStringList({"MP7"}));
    EXPECT_EQ(w.boxMountpoint->text(), "MP7");
    // UseManualPosition 1 checks the manual button, enables the editable position fields and tells
    // the client to use them.
    EXPECT_TRUE(w.rbManual->isChecked());
    EXPECT_TRUE(w.edtLatitude->isEnabled());
    EXPECT_FALSE(w.edtLatitude->isReadOnly());
    EXPECT_TRUE(w.NTRIPClient->UseManualPosition);
    EXPECT_EQ(w.edtLatitude->text(), "41.5");
    EXPECT_EQ(w.boxOutputBaud->text(), "19200");
    EXPECT_FALSE(w.chkOutputPort->isChecked());
    // With AutoConnect 0, nothing is queued for start.
    EXPECT_FALSE(hasLog("Auto-connect enabled - will connect on startup"));

    w.edtServer->setText("other.test");
    // Going back to from-GPS turns the client's manual position off at once, before any save.
    w.rbFromGPS->setChecked(true);
    EXPECT_FALSE(w.NTRIPClient->UseManualPosition);
    // SaveSettings writes every key. The output port falls back to the GPS entry's caption, and
    // OutputEnabled to 0.
    w.SaveSettings();
    const struct {
        const char* key;
        const char* value;
    } expected[] = {{"Server", "other.test"}, {"Port", "2102"}, {"Username", "u1"}, {"Password", "p1"},
                    {"MountPoint", "MP7"}, {"UseManualPosition", "0"}, {"Latitude", "41.5"},
                    {"Longitude", "29.25"}, {"OutputPort", "This port (GPS)"}, {"OutputBaud", "2"},
                    {"OutputEnabled", "0"}, {"AutoConnect", "0"}};
    for (const auto& e : expected)
        EXPECT_EQ(stored(e.key), e.value) << e.key;
}

TEST_F(NTRIPWindow, StoredOutputToTheGpsPortIsEnabledAtStartAndKeepsAutoConnect)
{
    // Output to the GPS port at start turns forwarding on, and the settings written back during
    // start-up keep AutoConnect at 1.
    storeSettings({{"OutputEnabled", "1"}, {"OutputPort", "This port (GPS)"}, {"AutoConnect", "1"},
                   {"MountPoint", "MP7"}});
    TfrmNTRIPSettings& w = create();
    EXPECT_TRUE(w.chkOutputPort->isChecked());
    EXPECT_TRUE(w.OutputPortOpen);
    EXPECT_TRUE(w.NTRIPClient->ForwardToSerial);
    EXPECT_TRUE(hasLog("Output enabled: Using GPS input port"));
    EXPECT_EQ(stored("AutoConnect"), "1") << "the write-back during start-up keeps the value just read";
    EXPECT_EQ(stored("OutputEnabled"), "1");
    EXPECT_TRUE(w.PendingAutoConnect);
    EXPECT_TRUE(hasLog("Auto-connect enabled - will connect on startup"));
}

TEST_F(NTRIPWindow, AutoConnectNeedsAStoredMountPoint)
{
    // AutoConnect alone is read, but without a stored mount point no connection is queued.
    storeSettings({{"AutoConnect", "1"}});
    TfrmNTRIPSettings& w = create();
    EXPECT_TRUE(w.AutoConnect);
    EXPECT_FALSE(w.PendingAutoConnect);
    EXPECT_FALSE(hasLog("Auto-connect enabled - will connect on startup"));
}

TEST_F(NTRIPWindow, ProfilesAreSavedReplacedAndLoaded)
{
    QFile::remove(profilesPath());
    TfrmNTRIPSettings& w = create();
    const auto setEdits = [&](const char* server, const char* port, const char* user, const char* password) {
        w.edtServer->setText(server);
        w.edtPort->setText(port);
        w.edtUsername->setText(user);
        w.edtPassword->setText(password);
    };
    setEdits("caster.test", "2101", "surveyor", "first-secret");
    w.btnSaveProfile->Click();
    setEdits("caster.test", "2101", "surveyor", "second-secret");
    w.btnSaveProfile->Click();
    setEdits("caster.test", "2101", "", "");
    w.btnSaveProfile->Click();

    plat::StringList file;
    file.load(profilesPath());
    // Each line holds name, server, port, user, password, latitude and longitude, separated by
    // tabs.
    EXPECT_EQ(file.lines, QStringList({"surveyor@caster.test:2101\tcaster.test\t2101\tsurveyor\tsecond-secret\t0.0\t0.0",
                                       "caster.test:2101\tcaster.test\t2101\t\t\t0.0\t0.0"}));
    EXPECT_EQ(items(w.boxProfile), QStringList({"<New Profile>", "surveyor@caster.test:2101", "caster.test:2101"}));
    EXPECT_EQ(w.boxProfile->text(), "caster.test:2101") << "the saved profile is selected";
    // The save message is logged for both saves under that name.
    EXPECT_EQ(logCount("Profile saved: surveyor@caster.test:2101"), 2);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(profilesPath()).constData(), &st), 0);
    // The file is readable and writable by its owner only (0600).
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file holds caster passwords";
    // No password text reaches the log.
    for (const std::string& line : log())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;

    // Picking a profile fills the edits; the operator's pick runs the handler.
    w.boxProfile->setItemIndex(1);
    w.boxProfile->OnChange();
    EXPECT_EQ(w.edtUsername->text(), "surveyor");
    EXPECT_EQ(w.edtPassword->text(), "second-secret");

    // At the next start the first profile is selected.
    window.reset();
    TfrmNTRIPSettings& again = create();
    EXPECT_EQ(again.boxProfile->itemIndex(), 1);
}

TEST_F(NTRIPWindow, AProfileLineWithFewerFieldsLoadsWhatItHas)
{
    plat::StringList file;
    // The line without a tab is skipped. "short" has only a name and a server, "five" lacks the
    // coordinates, and "a" has all seven fields.
    file.lines = {"comment without tab", "short\tonly.two", "five\tfive.test\t2105\tu5\tp5", "a\tb\t1\tc\td\t1.5\t2.5"};
    file.save(profilesPath());
    TfrmNTRIPSettings& w = create();
    EXPECT_EQ(items(w.boxProfile), QStringList({"<New Profile>", "short", "five", "a"}));
    const struct {
        int item;
        const char* server;
        const char* latitude;
    } cases[] = {{1, "five.test", "0.0"}, {2, "five.test", "0.0"}, {3, "b", "1.5"}, {0, "b", "1.5"}};
    w.edtServer->setText("five.test");
    for (const auto& c : cases) {
        w.boxProfile->setItemIndex(c.item);
        w.boxProfile->OnChange();
        EXPECT_EQ(w.edtServer->text(), c.server) << c.item;
        EXPECT_EQ(w.edtLatitude->text(), c.latitude) << c.item;
    }
}

TEST_F(NTRIPWindow, ASaveThatFailsIsLogged)
{
    TfrmNTRIPSettings& w = create();
    // The folder does not exist, so the save fails, is logged, and no list entry is added.
    w.ProfilesPath = plat::fromAnsi(plat::Locations::get().programDir) + "missing/profiles.txt";
    w.btnSaveProfile->Click();
    EXPECT_TRUE(hasLog("Error saving profile"));
    EXPECT_EQ(w.boxProfile->count(), 1);
}

TEST_F(NTRIPWindow, ConnectWithoutAMountPointDoesNotConnect)
{
    LoopbackCaster caster({streaming("x")});
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    // With no mount point, Connect refuses before opening a socket: there is no worker and the
    // caster sees no connection.
    w.boxMountpoint->clear();
    w.btnConnect->Click();
    EXPECT_TRUE(hasLog("Please select a mountpoint first"));
    EXPECT_FALSE(w.NTRIPClient->Worker);
    EXPECT_EQ(caster.connections(), 0);
    EXPECT_EQ(w.btnConnect->text(), "Connect");
}

TEST_F(NTRIPWindow, FetchSourcesFillsTheMountPoints)
{
    // A source table with two STR lines; the mount point names are their second fields, in order.
    const std::string reply = "SOURCETABLE 200 OK\r\n\r\n"
                              "STR;NEAR;A;RTCM 3.2;;2;GPS;N;TUR;41.0;29.0;1;0;r;none;B;N;9600;\r\n"
                              "STR;FAR;B;RTCM 3.2;;2;GPS;N;TUR;38.0;27.0;1;0;r;none;B;N;9600;\r\n"
                              "ENDSOURCETABLE\r\n";
    LoopbackCaster caster({[&](CasterConnection& c) {
        if (c.readRequest())
            c.send(reply);
    }});
    TfrmNTRIPSettings& w = create();
    aimAt(caster, "OLD");
    w.edtPort->setText(QString::number(caster.port()));
    w.btnFetchSources->Click();
    // The button is disabled while the fetch runs and enabled again once the table is read.
    EXPECT_FALSE(w.btnFetchSources->isEnabled());
    ASSERT_TRUE(waitForLog("Found 2 mount points"));
    // The list afterwards holds only the table's names, with the first selected.
    EXPECT_EQ(items(w.boxMountpoint), QStringList({"NEAR", "FAR"}));
    EXPECT_EQ(w.boxMountpoint->text(), "NEAR");
    EXPECT_TRUE(w.btnFetchSources->isEnabled());
    EXPECT_TRUE(hasLog("Fetching source table..."));
    ASSERT_TRUE(runEventsUntil([&] { return caster.requests().size() == 1; }));
    // The table is requested as GET / over HTTP/1.0.
    EXPECT_EQ(caster.requests()[0].rfind("GET / HTTP/1.0\r\n", 0), 0u);
}

TEST_F(NTRIPWindow, ConnectReceiveAndDisconnectByHand)
{
    const std::string data(12345, '\x55');
    LoopbackCaster caster({streaming(data, 4000)});
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    w.edtLatitude->setText("41.1");
    w.edtLongitude->setText("not a number"); // as a value stored by hand: its box is disabled
    w.btnConnect->Click();
    EXPECT_EQ(w.btnConnect->text(), "Disconnect");
    // With the longitude unreadable, 0.0 is used for it, while the latitude's text is taken.
    EXPECT_TRUE(hasLog("Position: 41.1, 0.0")) << "the value in force";
    EXPECT_TRUE(hasLog("Connecting to 127.0.0.1:" + std::to_string(caster.port()) + "/MOUNT1"));
    EXPECT_EQ(w.NTRIPClient->Latitude(), 41.1);
    EXPECT_EQ(w.NTRIPClient->Longitude(), 0);
    // Settings are saved before the connection is made.
    EXPECT_EQ(stored("MountPoint"), "MOUNT1") << "the settings are saved before connecting";

    ASSERT_TRUE(receivedAll(data.size()));
    EXPECT_EQ(w.windowTitle(), "Varnek NTRIP Client - Receiving Data");
    EXPECT_EQ(w.btnConnect->text(), "Disconnect");
    // Once data arrives, the window marks itself as receiving and turns AutoConnect on, storing it
    // and logging it once.
    EXPECT_TRUE(w.WasReceiving);
    EXPECT_TRUE(w.AutoConnect);
    EXPECT_EQ(stored("AutoConnect"), "1");
    EXPECT_EQ(logCount("Auto-connect enabled for next startup"), 1);

    w.tmrUpdate->onTimer();
    // Counts are shown with thousands separators.
    EXPECT_EQ(w.lblBytesReceivedValue->text(), "12,345");
    // The progress bar is the received count within a 5000-byte cycle, in steps of 50: 12345 %
    // 5000 = 2345, and 2345 / 50 = 46.
    EXPECT_EQ(w.pbProgress->position(), int(data.size()) % 5000 / 50);
    // Waits for the client to send its position sentence; the next tick shows that count.
    ASSERT_TRUE(runEventsUntil([&] { return w.NTRIPClient->BytesSent > 0; }));
    w.tmrUpdate->onTimer();
    EXPECT_EQ(w.lblBytesSentValue->text().toInt(), w.NTRIPClient->BytesSent.load()) << "one GGA sentence";

    // A second click disconnects by hand: AutoConnect and the client's reconnection go off, and
    // AutoConnect 0 is stored.
    w.btnConnect->Click();
    EXPECT_TRUE(hasLog("Disconnecting (manual)..."));
    EXPECT_FALSE(w.AutoConnect);
    EXPECT_EQ(stored("AutoConnect"), "0");
    EXPECT_FALSE(w.NTRIPClient->Connected);
    EXPECT_FALSE(w.NTRIPClient->AutoReconnect);
    EXPECT_EQ(w.btnConnect->text(), "Connect");
    EXPECT_EQ(w.windowTitle().toStdString(), "Varnek NTRIP Client - Disconnected");
}

TEST_F(NTRIPWindow, CountersShowTenDigitsWithTheirSeparatorsWhole)
{
    TfrmNTRIPSettings& w = create();
    // Shown, so that the label geometry checked below comes from a real layout.
    w.show();
    // About two weeks of a 1 kB/s stream, and the most the counters hold.
    w.NTRIPClient->BytesReceived = 1234567890;
    w.NTRIPClient->BytesSent = 2147483647;
    w.tmrUpdate->onTimer();
    EXPECT_EQ(w.lblBytesReceivedValue->text(), "1,234,567,890");
    EXPECT_EQ(w.lblBytesSentValue->text(), "2,147,483,647");
    // Each value label must fit its text, lie inside the window and overlap no visible sibling.
    for (QLabel* value : {w.lblBytesReceivedValue, w.lblBytesSentValue}) {
        SCOPED_TRACE(value->text().toStdString());
        EXPECT_GE(value->contentsRect().width(), value->fontMetrics().horizontalAdvance(value->text()));
        EXPECT_TRUE(w.rect().contains(value->geometry()));
        for (const QWidget* other : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != value && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(value->geometry()))
                    << other->metaObject()->className() << " " << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(NTRIPWindow, AutoConnectAtStartRunsOnceAtTheFirstTick)
{
    LoopbackCaster caster({streaming(std::string(100, '\x01'))});
    // The stored settings aim at the caster with AutoConnect 1; creation only queues the
    // connection.
    storeSettings({{"Server", "127.0.0.1"}, {"Port", QString::number(caster.port())}, {"MountPoint", "MOUNT1"},
                   {"AutoConnect", "1"}});
    TfrmNTRIPSettings& w = create();
    EXPECT_TRUE(w.PendingAutoConnect);
    EXPECT_EQ(caster.connections(), 0) << "nothing connects before the timer's first tick";
    ASSERT_TRUE(receivedAll(100));
    EXPECT_FALSE(w.PendingAutoConnect);
    // The first tick connects once, logged as reconnecting, and a later tick does not connect
    // again.
    EXPECT_EQ(logCount("Auto-reconnecting..."), 1);
    EXPECT_EQ(w.windowTitle(), "Varnek NTRIP Client - Receiving Data");
    EXPECT_FALSE(w.isVisible()) << "the window stays hidden";
    w.tmrUpdate->onTimer();
    EXPECT_EQ(logCount("Auto-reconnecting..."), 1);
    EXPECT_EQ(caster.connections(), 1);
}

TEST_F(NTRIPWindow, SilenceOfThirtySecondsBringsTheHiddenWindowUpOnce)
{
    // A test clock lets the silence be advanced without waiting.
    plat::TestClock clock;
    LoopbackCaster caster({streaming(std::string(64, '\x02'))});
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    w.btnConnect->Click();
    ASSERT_TRUE(receivedAll(64));
    ASSERT_FALSE(w.isVisible());
    const std::string shown = "No data received for 30 seconds - showing NTRIP settings";

    // Exactly 30 s of silence does not show the window and 31 s does. The message is logged once,
    // even after a further tick.
    clock.advance(30000);
    w.tmrUpdate->onTimer();
    EXPECT_FALSE(w.isVisible()) << "30 seconds are not more than 30";
    clock.advance(1000);
    w.tmrUpdate->onTimer();
    EXPECT_TRUE(w.isVisible());
    w.tmrUpdate->onTimer();
    EXPECT_EQ(logCount(shown), 1);
}

TEST_F(NTRIPWindow, ALostStreamBringsTheHiddenWindowUp)
{
    // The caster sends and then closes. The loss brings the window up, clears the receiving state
    // and resets the buttons.
    LoopbackCaster caster({streamingThenClosing(std::string(64, '\x03'))});
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    w.btnConnect->Click();
    ASSERT_TRUE(waitForLog("Connection lost - showing NTRIP settings"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.WasReceiving);
    EXPECT_EQ(w.windowTitle(), "Varnek NTRIP Client - Disconnected");
    EXPECT_EQ(w.btnConnect->text(), "Connect");
    EXPECT_TRUE(w.btnFetchSources->isEnabled());
}

TEST_F(NTRIPWindow, AStatusLineAloneFromTheCasterIsShownAsARefusal)
{
    LoopbackCaster caster({[](CasterConnection& c) {
        if (c.readRequest())
            c.send("HTTP/1.0 401 Unauthorized");
    }});
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    w.btnConnect->Click();
    // A 401 status is reported as refused credentials, and the window stays hidden because nothing
    // had been received.
    ASSERT_TRUE(waitForLog("401 - Invalid username or password"));
    ASSERT_TRUE(waitForLog("Disconnected"));
    EXPECT_FALSE(hasLog("Connection closed"));
    EXPECT_FALSE(w.isVisible()) << "nothing was being received";
    w.NTRIPClient->Disconnect();
}

TEST_F(NTRIPWindow, TheLogKeepsItsNewestHundredLines)
{
    TfrmNTRIPSettings& w = create();
    for (int i = 0; i < 150; ++i)
        w.AddLog("line " + std::to_string(i));
    const auto lines = log();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "line 50");
    EXPECT_EQ(lines.back(), "line 149");
    // The Show Log check hides and shows the memo.
    w.chkShowLog->setChecked(false);
    EXPECT_TRUE(w.memoLog->isHidden());
    w.chkShowLog->setChecked(true);
    EXPECT_FALSE(w.memoLog->isHidden());
}

TEST_F(NTRIPWindow, VesselPositionIsShownAndPassedOnUnlessManual)
{
    TfrmNTRIPSettings& w = create();
    // In from-GPS mode the position is shown with 8 decimals (41.123456789 gives 41.12345679) and
    // passed to the client unrounded.
    w.SetVesselPosition(41.123456789, -29.5, 12.5);
    EXPECT_EQ(w.edtLatitude->text(), "41.12345679");
    EXPECT_EQ(w.edtLongitude->text(), "-29.50000000");
    EXPECT_EQ(w.NTRIPClient->Latitude(), 41.123456789);
    EXPECT_EQ(w.NTRIPClient->Altitude(), 12.5);

    // In manual mode, incoming positions change neither the edits nor the client.
    w.rbManual->setChecked(true);
    w.SetVesselPosition(10, 20, 30);
    EXPECT_EQ(w.edtLatitude->text(), "41.12345679");
    EXPECT_EQ(w.NTRIPClient->Latitude(), 41.123456789);
}
