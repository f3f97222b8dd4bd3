// The NTRIP window's number boxes (the caster's port, the manual position): a text
// that is not a number is refused by the commands that take it, put back when the
// window is left, and a value stored by hand that is no number stays stored while
// the one in force is used and told once.
#include "NTRIPWindowFixture.h"
#include "NumberBoxTyping.h"
#include "WindowManagerSupport.h"
#include "platform/StringList.h"
#include "widgets/Dialogs.h"

#include <QApplication>

using namespace testsupport;
using numbertest::markedRed;
using numbertest::typeOver;

namespace {

QString ntripProfilesPath()
{
    return plat::fromAnsi(plat::Locations::get().programDir) + "profiles.txt";
}

// The window on the screen, in front, as the operator uses it.
void showNtripWindow(TfrmNTRIPSettings& w)
{
    w.show();
    w.activateWindow();
    QApplication::processEvents();
}

// The operator leaves the box for another: what it holds is the box's last finished entry.
void typeAndLeaveFor(QLineEdit* box, QLineEdit* next, const QString& text)
{
    typeOver(box, text);
    next->setFocus();
}

const char* const kRefusedWhole = "\" is not a whole number. Nothing was stored.";
const char* const kRefusedDecimal = "\" is not a number (\".\" separates the decimals, as in 27.5). Nothing was stored.";

} // namespace

// Connect, "+" (save profile) and Fetch Sources take the port, Connect and "+" also the
// position typed by hand: with a box that is not a number each is refused, naming the
// box as its label shows it, with the focus back in it; nothing reaches the settings,
// the profiles or the caster.
TEST_F(NTRIPWindow, CommandsThatTakeABoxThatIsNoNumberAreRefusedAndStoreNothing)
{
    LoopbackCaster caster({streaming("x")});
    QFile::remove(ntripProfilesPath());
    plat::TestDialogs dialogs;
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    w.rbManual->setChecked(true);
    showNtripWindow(w);
    const struct {
        plat::Edit* box;
        const char* text;
        const char* message; // the box's name and the text, then the rest
    } cases[] = {
        {w.edtPort, "27,5", "Port: \"27,5"},
        {w.edtPort, "2101.5", "Port: \"2101.5"},
        {w.edtPort, "abc", "Port: \"abc"},
        {w.edtPort, "", "Port: \""},
        {w.edtLatitude, "41,5", "Latitude (deg): \"41,5"},
        {w.edtLatitude, "abc", "Latitude (deg): \"abc"},
        {w.edtLongitude, "", "Longitude (deg): \""},
        {w.edtLongitude, "29,25", "Longitude (deg): \"29,25"},
    };
    const struct {
        const char* what;
        plat::Button* button;
        bool takesThePosition;
    } commands[] = {{"Connect", w.btnConnect, true}, {"+", w.btnSaveProfile, true},
                    {"Fetch Sources", w.btnFetchSources, false}};
    const QString portText = w.edtPort->text();
    for (const auto& c : cases) {
        for (const auto& command : commands) {
            if (c.box != w.edtPort && !command.takesThePosition)
                continue;
            SCOPED_TRACE(std::string(command.what) + " with " + c.message + "\"");
            dialogs.shown.clear();
            typeOver(c.box, c.text);
            EXPECT_TRUE(markedRed(c.box));
            w.edtServer->setFocus();
            command.button->Click();
            const std::string kind = c.box == w.edtPort ? kRefusedWhole : kRefusedDecimal;
            EXPECT_EQ(dialogs.texts(), std::vector<QString>{QString(c.message) + QString::fromStdString(kind)});
            EXPECT_TRUE(c.box->hasFocus());
            EXPECT_EQ(c.box->selectedText(), c.text);
        }
        // The box gets a number again for the next case.
        typeAndLeaveFor(c.box, w.edtServer, c.box == w.edtPort ? portText : "41.5");
    }
    EXPECT_EQ(caster.connections(), 0);
    EXPECT_EQ(w.btnConnect->text(), "Connect");
    EXPECT_FALSE(hasLog("Connecting to 127.0.0.1:" + std::to_string(caster.port()) + "/MOUNT1"));
    EXPECT_FALSE(QFile::exists(ntripProfilesPath()));
    for (const char* key : {"Port", "Latitude", "Longitude", "MountPoint", "Server"})
        EXPECT_EQ(stored(key), "<none>") << key;
}

// The window's boxes are what the program connects with, also while it is hidden:
// Close and Esc leave no text that is not a number. The number the box held before
// is put back and the operator is told which; the settings get it at the next save.
TEST_F(NTRIPWindow, LeavingPutsBackTheNumbersInForceAndSaysWhich)
{
    plat::TestDialogs dialogs;
    storeSettings({{"Port", "2102"}, {"UseManualPosition", "1"}, {"Latitude", "41.5"}, {"Longitude", "29.25"}});
    TfrmNTRIPSettings& w = create();
    const struct {
        const char* what;
        std::function<void()> leave;
    } routes[] = {{"Close", [&] { w.btnClose->Click(); }}, {"Esc", [&] { QTest::keyClick(&w, Qt::Key_Escape); }}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.what);
        showNtripWindow(w);
        dialogs.shown.clear();
        typeAndLeaveFor(w.edtLongitude, w.edtServer, "30.5");
        typeOver(w.edtPort, "27,5");
        typeOver(w.edtLongitude, "");
        typeOver(w.edtLatitude, "abc");
        route.leave();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.edtPort->text(), "2102");
        EXPECT_EQ(w.edtLatitude->text(), "41.5");
        EXPECT_EQ(w.edtLongitude->text(), "30.5") << "the number the operator left the box with";
        EXPECT_EQ(dialogs.texts(),
                  std::vector<QString>{"Port: \"27,5\" is not a whole number; 2102 is put back.\n"
                                       "Latitude (deg): \"abc\" is not a number (\".\" separates the decimals); "
                                       "41.5 is put back.\n"
                                       "Longitude (deg): \"\" is not a number (\".\" separates the decimals); 30.5 "
                                       "is put back."});
        for (const QLineEdit* box : {w.edtPort, w.edtLatitude, w.edtLongitude})
            EXPECT_FALSE(markedRed(box)) << box->objectName().toStdString();
    }
    w.SaveSettings();
    EXPECT_EQ(stored("Port"), "2102");
    EXPECT_EQ(stored("Longitude"), "30.5");

    // With numbers in every box the window goes without a word.
    showNtripWindow(w);
    dialogs.shown.clear();
    w.btnClose->Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

// A port or position stored by hand (the settings section, a profile's line) that is
// no number stays in its box, red, and stays stored as it is; the automatic connection
// at start takes the design value instead (2101, 0.0), and the log says so once per box.
TEST_F(NTRIPWindow, AStoredPortOrPositionThatIsNoNumberIsLeftAloneAndTheDesignValueUsedToldOnce)
{
    storeSettings({{"Server", "127.0.0.1"}, {"Port", "27,5"}, {"MountPoint", "MOUNT1"}, {"AutoConnect", "1"},
                   {"UseManualPosition", "1"}, {"Latitude", "41.5"}, {"Longitude", "29,25"}});
    TfrmNTRIPSettings& w = create();
    EXPECT_EQ(w.edtPort->text(), "27,5");
    EXPECT_EQ(w.edtLongitude->text(), "29,25");
    EXPECT_TRUE(markedRed(w.edtPort));
    EXPECT_TRUE(markedRed(w.edtLongitude));
    EXPECT_FALSE(markedRed(w.edtLatitude));
    w.tmrUpdate->onTimer(); // the automatic connection
    EXPECT_EQ(w.NTRIPClient->ServerPort, 2101);
    EXPECT_EQ(w.NTRIPClient->Longitude(), 0);
    EXPECT_TRUE(hasLog("Connecting to 127.0.0.1:2101/MOUNT1"));
    EXPECT_TRUE(hasLog("Position: 41.5, 0.0"));
    const std::string port = "Port: the text is not a whole number; 2101 is used until it can be read.";
    const std::string longitude = "Longitude (deg): the text is not a number (\".\" separates the decimals); 0.0 is "
                                  "used until it can be read.";
    EXPECT_EQ(logCount(port), 1);
    EXPECT_EQ(logCount(longitude), 1);
    w.NTRIPClient->AutoReconnect = false;
    w.NTRIPClient->Disconnect();
    w.btnConnectClick();
    EXPECT_EQ(logCount(port), 1) << "told once";
    w.SaveSettings();
    EXPECT_EQ(stored("Port"), "27,5") << "left alone";
    EXPECT_EQ(stored("Longitude"), "29,25");
    EXPECT_EQ(stored("Latitude"), "41.5");
    w.NTRIPClient->AutoReconnect = false;
    w.NTRIPClient->Disconnect();

    // A profile's line: its fields go into the boxes, those that are no number red
    // and told once; the file stays as it is.
    window.reset();
    TestDirs::emptyFolders();
    const QStringList lines{"caster.test:27,5\tcaster.test\t27,5\t\t\tabc\t29.5"};
    plat::StringList file;
    file.lines = lines;
    file.save(ntripProfilesPath());
    TfrmNTRIPSettings& again = create();
    for (int pick = 0; pick < 2; ++pick) {
        again.boxProfile->setItemIndex(1);
        again.boxProfile->OnChange();
    }
    EXPECT_EQ(again.edtPort->text(), "27,5");
    EXPECT_EQ(again.edtLatitude->text(), "abc");
    EXPECT_EQ(again.edtLongitude->text(), "29.5");
    EXPECT_TRUE(markedRed(again.edtPort));
    EXPECT_TRUE(markedRed(again.edtLatitude));
    EXPECT_EQ(logCount(port), 1);
    EXPECT_EQ(logCount("Latitude (deg): the text is not a number (\".\" separates the decimals); 0.0 is used until it "
                       "can be read."),
              1);
    plat::StringList after;
    after.load(ntripProfilesPath());
    EXPECT_EQ(after.lines, lines);
}

// The operator under a window manager, clicks and keys through the X server: "27,5"
// typed into Port, Connect clicked: refused, nothing sent to the caster or stored;
// the window's close box, then Esc, put the port in force back.
TEST_F(NTRIPWindow, UnderAWindowManager_APortTypedWithACommaIsRefusedAndPutBackOnLeaving)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    using testsupport::clickOn;
    using testsupport::pressKeys;
    using wmtest::eventually;
    using wmtest::middleOf;
    LoopbackCaster caster({streaming("x")});
    plat::TestDialogs dialogs;
    TfrmNTRIPSettings& w = create();
    aimAt(caster);
    const QString port = QString::number(caster.port());
    const std::vector<QString> putBack{"Port: \"27,5\" is not a whole number; " + port + " is put back."};
    const struct {
        const char* what;
        std::function<bool()> leave;
    } routes[] = {{"the close box", [&] { return wmtest::clickCloseBox(&w); }},
                  {"Esc", [] { return pressKeys({"Escape"}); }}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.what);
        dialogs.shown.clear();
        w.show();
        ASSERT_TRUE(wmtest::onScreen(&w));
        ASSERT_TRUE(clickOn(w.edtPort, middleOf(w.edtPort)));
        ASSERT_TRUE(pressKeys({"ctrl+a", "2", "7", "comma", "5"}));
        ASSERT_TRUE(eventually([&] { return w.edtPort->text() == "27,5"; }, 3000)) << w.edtPort->text().toStdString();
        EXPECT_TRUE(markedRed(w.edtPort));
        ASSERT_TRUE(clickOn(w.btnConnect, middleOf(w.btnConnect)));
        ASSERT_TRUE(eventually([&] { return !dialogs.shown.empty(); }));
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{"Port: \"27,5\" is not a whole number. Nothing was stored."});
        EXPECT_TRUE(eventually([&] { return w.edtPort->hasFocus(); }));
        EXPECT_EQ(w.btnConnect->text(), "Connect");
        EXPECT_EQ(stored("Port"), "<none>");

        dialogs.shown.clear();
        ASSERT_TRUE(route.leave());
        ASSERT_TRUE(eventually([&] { return !w.isVisible(); }));
        EXPECT_EQ(w.edtPort->text(), port);
        EXPECT_EQ(dialogs.texts(), putBack);
    }
    EXPECT_EQ(caster.connections(), 0);
}

// The test above in a child process of its own, on a private X server under openbox.
TEST(NTRIPWindowUnder, Openbox)
{
    testsupport::expectPassOnXvfb("NTRIPWindow.UnderAWindowManager_*", 1, "1024x768x24",
                                  testsupport::WindowManager::Openbox);
}
