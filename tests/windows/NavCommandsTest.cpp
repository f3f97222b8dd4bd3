// The main window's window commands, exit and restart, remote support and the
// on-screen keypad and keyboard.
#include "NavTestSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "devices/VarnekNTRIPClient.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/Locations.h"
#include "widgets/Dialogs.h"
#include "widgets/Shell.h"
#include "windows/About.h"
#include "windows/Latency.h"
#include "windows/TranslationEditor.h"
#include "windows/UShape.h"
#include "windows/uNTRIPSettings.h"
#include "windows/uTheme.h"

#include "support/EventLoopWait.h"
#include "support/PtyPair.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <functional>

using namespace navtest;

// Hidden or minimized, a window comes back from its command (in front and active
// under a window manager: WindowManagerTest).
TEST_F(NavWindow, EachShowCommandShowsItsWindowAlsoWhenMinimized)
{
    // Makes four windows beyond those start() makes; their cases read the globals they set.
    start();
    new TFShape(nav.get());
    new TfLatency(nav.get());
    new TfTheme(nav.get());
    new TfrmNTRIPSettings(nav.get());
    struct Case {
        const char* what;
        std::function<void()> command;
        std::function<QWidget*()> window;
    };
    // Turns a menu action into a command that triggers it.
    const auto item = [](QAction* a) { return [a] { a->trigger(); }; };
    // Each case pairs a command with a getter for its window. The getter is called both before and
    // after the command, since the command may make the window.
    const Case cases[] = {
        {"VesselShape1", item(nav->VesselShape1), [] { return FShape; }},
        {"LatencyWatchSet1", item(nav->LatencyWatchSet1), [] { return fLatency; }},
        {"NavigationSettings1", item(nav->NavigationSettings1), [] { return Navset; }},
        {"RealtimeWindow1", item(nav->RealtimeWindow1), [] { return fRealtime; }},
        {"Offsets1", item(nav->Offsets1), [] { return Offsets; }},
        {"ThemeSelection1", item(nav->ThemeSelection1), [] { return fTheme; }},
        {"SoundVelocityProfile1", item(nav->SoundVelocityProfile1), [] { return fSVP; }},
        {"DeviceSettings1", item(nav->DeviceSettings1), [] { return FGPS; }},
        {"VarnekNTRIPClient1", item(nav->VarnekNTRIPClient1), [] { return frmNTRIPSettings; }},
        {"Generate1", item(nav->Generate1), [] { return fRunline1; }},
        {"tbRunline", [this] { nav->tbRunline->Click(); }, [] { return fRunline1; }},
        {"TranslationEditor1", item(nav->TranslationEditor1),
         [this]() -> QWidget* { return nav->translationEditor(); }},
        {"the realtime window's Show Offsets", [] { fRealtime->btShowOffsets->Click(); }, [] { return Offsets; }},
        {"the offsets window's Sound Velocity Profile", [] { Offsets->bSVP->Click(); }, [] { return fSVP; }},
    };
    for (const Case& c : cases) {
        // Each command runs twice: once on a hidden window, once on a minimized one.
        for (const bool minimized : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (minimized ? ", minimized" : ", hidden"));
            // A window not yet made is left to the command; one that exists is hidden, or shown
            // and then minimized.
            if (QWidget* w = c.window()) {
                w->hide();
                if (minimized) {
                    w->show();
                    w->setWindowState(Qt::WindowMinimized);
                    ASSERT_TRUE(w->isMinimized());
                }
            }
            c.command();
            QApplication::processEvents();
            QWidget* w = c.window();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(w->isMinimized());
            // The window comes back modeless.
            EXPECT_FALSE(w->isModal());
        }
    }
}

TEST_F(NavWindow, ShowCommandsOfWindowsNotMadeDoNothing)
{
    // Started without its windows, every command and the Runline button must cope with a null
    // window pointer.
    start(false);
    for (QAction* item : {nav->VesselShape1, nav->LatencyWatchSet1, nav->NavigationSettings1, nav->RealtimeWindow1,
                          nav->Offsets1, nav->ThemeSelection1, nav->SoundVelocityProfile1, nav->DeviceSettings1,
                          nav->Generate1, nav->OpenLogFolder1, nav->About1})
        item->trigger();
    nav->tbRunline->Click();
    SUCCEED() << "no window reference is followed while empty";
}

TEST_F(NavWindow, AboutIsModal)
{
    start();
    new TformAbout(nav.get());
    bool wasModal = false;
    // The About dialog runs its own loop, so the check is queued to run inside it, then closes the
    // dialog so trigger returns.
    QTimer::singleShot(0, formAbout, [&] {
        wasModal = formAbout->isVisible() && formAbout->isModal();
        formAbout->reject();
    });
    nav->About1->trigger();
    EXPECT_TRUE(wasModal);
}

TEST_F(NavWindow, OpenLogFolderRunsTheRealtimeWindowsButton)
{
    start();
    // TestShell records the open-folder request instead of opening anything; its target is the
    // day's folder.
    plat::TestShell shell;
    nav->OpenLogFolder1->trigger();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].what, "openFolder");
    EXPECT_EQ(shell.calls[0].target, plat::fromAnsi(DayFolder));
}

// A desktop without a file browser for the folder: the operator is told, with the
// folder, in the language in use.
TEST_F(NavWindow, ALogFolderTheDesktopCannotOpenIsToldWithItsPath)
{
    installTurkish();
    start();
    plat::TestShell shell;
    // The shell reports failure. The message names the folder, first in English, then in Turkish
    // after the switch.
    shell.result = false;
    plat::TestDialogs dialogs;
    nav->OpenLogFolder1->trigger();
    nav->Turkish1->trigger();
    nav->OpenLogFolder1->trigger();
    const QString folder = plat::fromAnsi(DayFolder);
    EXPECT_EQ(dialogs.texts(), (std::vector<QString>{
                                   "The folder " + folder + " could not be opened in a file browser.",
                                   folder + QString::fromUtf8(" klasörü bir dosya gezgininde açılamadı.")}));
    // Both attempts still reach the shell.
    EXPECT_EQ(shell.calls.size(), 2u);
}

TEST_F(NavWindow, GenerateRunlineSavesThenShowsTheGeneratorWhereItWas)
{
    // The stored placement is at 40,30 with an oversized 999×999: the generator is shown there but
    // keeps its own size.
    writeSettings("[fRunline1]\nLeft=40\nTop=30\nWidth=999\nHeight=999\n");
    start();
    const QSize size = fRunline1->size();
    nav->Generate1->trigger();
    EXPECT_EQ(projectFiles().size(), 1) << "the automatic save";
    EXPECT_TRUE(fRunline1->isVisible());
    EXPECT_EQ(fRunline1->size(), size) << "the placement without its size";
}

TEST_F(NavWindow, TheNtripWindowIsMadeOnceAndShown)
{
    start();
    // The window is not made at start. The first command makes it as a child of the main window
    // and shows it.
    ASSERT_EQ(frmNTRIPSettings, nullptr);
    nav->VarnekNTRIPClient1->trigger();
    ASSERT_NE(frmNTRIPSettings, nullptr);
    TfrmNTRIPSettings* first = frmNTRIPSettings;
    EXPECT_EQ(first->parent(), nav.get());
    EXPECT_TRUE(first->isVisible());
    first->hide();
    // Calling the handler directly after hiding shows the same window again, not a second one.
    nav->VarnekNTRIPClient1Click();
    EXPECT_EQ(frmNTRIPSettings, first);
    EXPECT_TRUE(first->isVisible());
}

// While the receiver's port is open, the NTRIP window gets its handle, its name
// and the receiver's position, so that corrections reach the receiver.
TEST_F(NavWindow, TheNtripWindowGetsTheOpenReceiverPort)
{
    testsupport::PtyPair receiver;
    // COM7 on a pseudo-terminal; a GGA sentence gives the receiver a position before the window is
    // opened.
    setenv("OVX_SERIAL_MAP", ("COM7=" + receiver.path()).c_str(), 1);
    plat::Locations::reload();
    start();
    nav->ZGPS1->CommPort = static_cast<TVGPSCommPort>(7);
    nav->ZGPS1->Open();
    ASSERT_TRUE(nav->ZGPS1->Connected);
    receiver.write("$GPGGA,101010.00,4807.0380,N,01131.0000,E,4,12,0.8,545.4,M,46.9,M,,*6A\r\n");
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return nav->ZGPS1->GetLatitude() != 0; }));

    nav->VarnekNTRIPClient1->trigger();
    ASSERT_NE(frmNTRIPSettings, nullptr);
    EXPECT_EQ(frmNTRIPSettings->NTRIPClient->SerialHandle(), nav->ZGPS1->Handle);
    EXPECT_EQ(frmNTRIPSettings->boxOutputPort->itemText(0), "COM7 This Port (GPS)");
    // 4807.0380 N is 48° plus 7.0380 minutes: 48 + 7.0380 / 60 = 48.1173, shown with 8 decimals.
    EXPECT_EQ(frmNTRIPSettings->edtLatitude->text(), "48.11730000");
    // Closes the receiver and restores the port map for later tests.
    nav->ZGPS1->Close();
    unsetenv("OVX_SERIAL_MAP");
    plat::Locations::reload();
}

// Without an open receiver port nothing is handed over.
TEST_F(NavWindow, TheNtripWindowGetsNoPortWhileTheReceiverIsClosed)
{
    start();
    nav->VarnekNTRIPClient1->trigger();
    ASSERT_NE(frmNTRIPSettings, nullptr);
    // With the receiver closed, no handle reaches the client.
    EXPECT_EQ(frmNTRIPSettings->NTRIPClient->SerialHandle(), nullptr);
}

// The remote-support program is started by its full name beside the program,
// never from the current folder.
TEST_F(NavWindow, RemoteSupportStartsTheProgramBesideThisOne)
{
    start();
    plat::TestShell shell;
    shell.result = false; // missing: nothing is said
    plat::TestDialogs dialogs;
    nav->RemoteSupport1->trigger();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].what, "startProgram");
    // The target is the program folder plus the name, an absolute path with no arguments. The
    // program's absence shows no dialog and leaves nothing in the events log.
    EXPECT_EQ(shell.calls[0].target, QString::fromStdString(plat::Locations::get().programDir) + "VarnekUD");
    EXPECT_TRUE(QDir::isAbsolutePath(shell.calls[0].target));
    EXPECT_TRUE(shell.calls[0].arguments.isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(eventsLog().contains("VarnekUD"));
}

TEST_F(NavWindow, RestartStartsThisProgramAndClosesNormally)
{
    start();
    plat::TestShell shell;
    // Restart asks the shell to start this same executable without arguments, then closes through
    // the normal shutdown, which saves the project and the CANVAS section.
    nav->bRestart->Click();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].target, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(shell.calls[0].arguments.isEmpty());
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(projectFiles().size(), 1) << "the shut-down's automatic save";
    EXPECT_TRUE(plat::IniFile(GetIniFileName()).sectionExists("CANVAS"));
}

TEST_F(NavWindow, KeypadAndKeyboardArePlacedOverTheWindowAndFollowIt)
{
    start();
    // A known position and size let the panels' places be computed.
    nav->move(20, 30);
    nav->resize(701, 440);
    QApplication::processEvents();
    plat::Edit edit;
    // The keypad is made as a child of the main window and aims at the given edit.
    nav->ShowNumericKeypad(&edit);
    TVarnekNumericKeypad* pad = nav->numericKeypad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->parentWidget(), nav.get());
    EXPECT_EQ(pad->Target, &edit);
    EXPECT_TRUE(pad->isVisible());
    nav->ShowSimpleKeyboard(&edit);
    TVarnekSimpleKeyboard* kb = nav->simpleKeyboard();
    ASSERT_NE(kb, nullptr);
    EXPECT_TRUE(kb->isVisible());
    // The panels are windows of their own, so pos() is on the screen; it is mapped into the main
    // window's coordinates.
    const auto placeInNav = [this](const QWidget* panel) {
        return QRect(nav->mapFromGlobal(panel->pos()), panel->size());
    };
    // The keypad 10 pixels from the right and bottom edges, the keyboard centred
    // across, 10 pixels from the bottom: for the window's size as it is now.
    const auto expectPlaced = [&](const char* when) {
        SCOPED_TRACE(when);
        const int w = nav->width(), h = nav->height();
        // At width 701 the 170-wide keypad sits at x = 701 − 170 − 10 = 521, and the 420-wide
        // keyboard at (701 − 420) / 2 = 140.
        EXPECT_EQ(placeInNav(pad), QRect(w - 170 - 10, h - pad->height() - 10, 170, pad->height()));
        EXPECT_EQ(placeInNav(kb), QRect((w - 420) / 2, h - kb->height() - 10, 420, kb->height()));
    };
    expectPlaced("shown");

    // Panels of their own over the window: they keep their places over it when it
    // moves or changes its size.
    nav->move(nav->pos() + QPoint(37, 23));
    QApplication::processEvents();
    expectPlaced("moved");
    nav->resize(603, 391);
    QApplication::processEvents();
    expectPlaced("resized");

    // Never partly off the screen, whatever part of the window is.
    const QRect room = nav->screen()->availableGeometry();
    // The window is pushed past the bottom-right of the available area. The panels are clamped:
    // the keypad's corner meets the area's corner, and the keyboard's bottom meets its bottom.
    nav->move(room.right() - 300, room.bottom() - 200);
    QApplication::processEvents();
    for (const QWidget* panel : {static_cast<const QWidget*>(pad), static_cast<const QWidget*>(kb)})
        EXPECT_TRUE(room.contains(panel->geometry())) << panel->metaObject()->className();
    EXPECT_EQ(pad->geometry().bottomRight(), room.bottomRight());
    EXPECT_EQ(kb->geometry().bottom(), room.bottom());

    // Made once; the target follows the last call.
    plat::Edit other;
    other.show();
    pad->hide();
    nav->ShowNumericKeypad(&other);
    EXPECT_EQ(nav->numericKeypad(), pad);
    EXPECT_EQ(pad->Target, &other);
    EXPECT_TRUE(pad->isVisible());
    // A key click types into the new target.
    pad->keys()[6]->Click(); // "1"
    EXPECT_EQ(other.text(), "1");
}

// Run in a child process: the exit button ends it.
TEST_F(NavWindow, ChildPressesTheExitButton)
{
    // Runs only as the child started below. The exit button must end the process, so returning
    // counts as a failure.
    if (!inChild())
        GTEST_SKIP() << "runs in a child process";
    useParentFolders();
    start();
    // A drawn line gives the exit something an automatic save would have stored.
    nav->fcad->AddLine(0, 0, 1, 1, UserShapeLayer);
    nav->bExit->Click();
    ADD_FAILURE() << "the exit button returned";
}

TEST_F(NavWindow, TheExitButtonLeavesNoAutomaticSave)
{
    if (inChild())
        GTEST_SKIP();
    // Runs the child test in its own process. It must end with code 255 and leave no project file,
    // no placement and no CANVAS section.
    const ChildRun run = runChild("NavWindow.ChildPressesTheExitButton");
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 255) << run.output.toStdString();
    EXPECT_TRUE(projectFiles().isEmpty()) << "no automatic save";
    EXPECT_FALSE(plat::IniFile(GetIniFileName()).sectionExists("FNav")) << "no placement";
    EXPECT_FALSE(plat::IniFile(GetIniFileName()).sectionExists("CANVAS"));
}

TEST_F(NavWindow, KeypadAndKeyboardShowTheKeysOfTheLanguageInUse)
{
    installTurkish();
    // The stored language makes the panels start in Turkish.
    writeSettings("[SETTINGS]\nLanguage=tr\n");
    start();
    plat::Edit edit;
    nav->ShowNumericKeypad(&edit);
    nav->ShowSimpleKeyboard(&edit);
    EXPECT_EQ(nav->numericKeypad()->keys()[9]->text().toStdString(), TranslationManager->Translate("Back"));
    EXPECT_NE(nav->numericKeypad()->keys()[9]->text(), "Back");
    EXPECT_NE(nav->simpleKeyboard()->spaceKey()->text(), "Space");
    // Typing 1 and then pressing the translated Back key leaves the edit empty.
    nav->numericKeypad()->keys()[6]->Click();
    nav->numericKeypad()->keys()[9]->Click(); // Back, in Turkish
    EXPECT_EQ(edit.text(), "");

    // Windows of their own over the main window, they follow a switch of the language.
    nav->English1Click();
    EXPECT_EQ(nav->numericKeypad()->keys()[9]->text(), "Back");
    EXPECT_EQ(nav->simpleKeyboard()->spaceKey()->text(), "Space");
    nav->Turkish1Click();
    EXPECT_EQ(nav->numericKeypad()->keys()[9]->text().toStdString(), TranslationManager->Translate("Back"));
}
