// Where the operator's keys and clicks meet the windows, under a real window
// manager on a private X server: focus, stacking and minimized windows are the
// window manager's, so these tests click and type through the X server as a person
// does and read back what the window manager made of it.
#include "NavTestSupport.h"
#include "WindowManagerSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "devices/VarnekSerialGPS.h"
#include "support/NextModal.h"
#include "windows/About.h"
#include "windows/Latency.h"
#include "windows/uNTRIPSettings.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <functional>
#include <optional>
#include <tuple>

using namespace navtest;
using testsupport::clickOn;
using testsupport::pressKeys;

namespace {

using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;
using wmtest::settleWindows;
using wmtest::uncoveredPoint;

// True only in the child process that runs on the private X server. Each test below checks it
// first and skips otherwise, so a plain run of the test program does nothing here and the
// parameterized suite at the end runs each test again in its child.
bool underTheWindowManager() { return wmtest::onTheXServer(); }

// Waits until the box's text is the one expected, or a while (a key that went
// elsewhere never comes).
void waitForText(const QLineEdit* box, const char* expected)
{
    // The wait's result is ignored. A key that went elsewhere is not reported here but by the
    // caller's own check of the text afterwards, after at most three seconds rather than the
    // default ten.
    eventually([box, expected] { return box->text() == expected; }, 3000);
}

// While the box is up, a click on each tool window and on the main window leaves
// the box above every one of them, with the keyboard.
void expectAboveWhateverIsClicked(QWidget* box, const QList<const QWidget*>& toolWindows, const QWidget* main)
{
    // The box must stand still before any click, since the click points below are worked out from
    // where the windows stand on the screen.
    ASSERT_TRUE(onScreen(box));
    // The windows clicked are the tool windows plus the main window. The box joins the windows
    // that may cover them, so no click point is chosen under the box, where the click would land
    // on the box instead.
    QList<const QWidget*> windows = toolWindows, above = toolWindows;
    windows.append(main);
    above.append(box);
    // Fills the caller's order by reference, so the checks after the wait judge the very stacking
    // order its last poll read. It holds only when the box is above every clicked window and is
    // also the active window.
    const auto boxOnTop = [&](QList<unsigned long>& order) {
        order = testsupport::stackingOrder();
        for (const QWidget* w : windows)
            if (!testsupport::stackedAbove(order, box, w))
                return false;
        return testsupport::activeWindow() == testsupport::windowId(box);
    };
    for (const QWidget* clicked : windows) {
        SCOPED_TRACE("a click on " + clicked->objectName().toStdString());
        const std::optional<QPoint> at = uncoveredPoint(clicked, above);
        // Every point of this window is covered by the others, so there is nothing to click.
        if (!at)
            continue; // out of the operator's reach as well
        ASSERT_TRUE(clickOn(clicked, *at));
        QList<unsigned long> order;
        // The wait may time out. The expectations below then name each window the box is under,
        // from the order of the last poll.
        eventually([&] { return boxOnTop(order); }, 3000);
        for (const QWidget* w : windows)
            EXPECT_TRUE(testsupport::stackedAbove(order, box, w)) << "under " << w->objectName().toStdString();
        EXPECT_EQ(testsupport::activeWindow(), testsupport::windowId(box));
    }
}

} // namespace

// Clicks on the on-screen keypad and keyboard, mixed with keys typed on the real keyboard through
// the X server, must all land in the box in use, in order, without taking the offsets window out
// of use.
TEST_F(NavWindow, UnderAWindowManager_KeysTypedBetweenKeypadClicksLandInTheBox)
{
    if (!underTheWindowManager())
        GTEST_SKIP() << "runs under a window manager";
    start();
    ASSERT_TRUE(onScreen(Offsets));

    // Box A, keypad "0", the keyboard's ".", keypad "5".
    ASSERT_TRUE(clickOn(Offsets->OffsetA, middleOf(Offsets->OffsetA)));
    // The keypad only exists once the click on the box has made it, so the test polls for it.
    ASSERT_TRUE(eventually([this] { return nav->numericKeypad() != nullptr; }));
    TVarnekNumericKeypad* pad = nav->numericKeypad();
    ASSERT_TRUE(onScreen(pad));
    ASSERT_TRUE(clickOn(pad->keys()[10], middleOf(pad->keys()[10]))); // "0"
    // Each step waits for its character before the next one is sent, so the key order is not
    // raced. A mismatch is left to the checks at the end.
    waitForText(Offsets->OffsetA, "0");
    ASSERT_TRUE(pressKeys({"period"}));
    waitForText(Offsets->OffsetA, "0.");
    ASSERT_TRUE(clickOn(pad->keys()[4], middleOf(pad->keys()[4]))); // "5"
    waitForText(Offsets->OffsetA, "0.5");
    EXPECT_EQ(Offsets->OffsetA->text().toStdString(), "0.5");
    // Qt's own active window: the keypad click must not have activated the keypad.
    EXPECT_EQ(QApplication::activeWindow(), Offsets) << "the keypad left the offsets window in use";

    // Location, the on-screen "B", "O", "S", then "phorus" on the keyboard.
    ASSERT_TRUE(clickOn(Offsets->Location, middleOf(Offsets->Location)));
    ASSERT_TRUE(eventually([this] { return nav->simpleKeyboard() != nullptr; }));
    TVarnekSimpleKeyboard* kb = nav->simpleKeyboard();
    ASSERT_TRUE(onScreen(kb));
    QString typed;
    // The keys are found by their text. If several keys match, the last one wins; if none matches,
    // the assertion stops the test.
    for (const char* letter : {"B", "O", "S"}) {
        plat::SpeedButton* key = nullptr;
        for (plat::SpeedButton* k : kb->keys())
            if (k->text() == letter)
                key = k;
        ASSERT_NE(key, nullptr) << letter;
        ASSERT_TRUE(clickOn(key, middleOf(key)));
        typed += letter;
        // The expected text grows one letter per click: "B", "BO", "BOS".
        waitForText(Offsets->Location, qPrintable(typed));
    }
    // Lower-case letters from the real keyboard after the capitals clicked on the screen.
    ASSERT_TRUE(pressKeys({"p", "h", "o", "r", "u", "s"}));
    waitForText(Offsets->Location, "BOSphorus");
    EXPECT_EQ(Offsets->Location->text().toStdString(), "BOSphorus");
    EXPECT_EQ(QApplication::activeWindow(), Offsets);
}

// For each command that opens a modal box, clicks on every tool window and on the main window must
// leave the box on top and active.
TEST_F(NavWindow, UnderAWindowManager_ABoxStaysAboveEveryWindowWhateverIsClicked)
{
    if (!underTheWindowManager())
        GTEST_SKIP() << "runs under a window manager";
    start();
    new TformAbout(nav.get());
    // The tool windows apart from each other, each reachable by a click.
    Navset->move(20, 150);
    Offsets->move(230, 150);
    fRealtime->move(740, 110);
    fWaterfal->move(560, 470);
    Navset->show(); // shown at start-up, as its form is
    fRealtime->show();
    fWaterfal->show();
    // The same list serves both as the windows clicked and as the windows that may cover others.
    const QList<const QWidget*> toolWindows = {Offsets, Navset, fRealtime, fWaterfal};
    for (const QWidget* w : toolWindows)
        ASSERT_TRUE(onScreen(w)) << w->objectName().toStdString();
    ASSERT_TRUE(onScreen(nav.get()));

    struct Case {
        const char* what;
        std::function<void()> before; // what the operator did before the command
        std::function<void()> command;
    };
    // Each command is expected to open a modal QDialog. The "before" step stages what the operator
    // did first.
    const Case cases[] = {
        {"Help > About...", [] {}, [this] { nav->About1->trigger(); }},
        {"Window > Echogram... without a session", [] {}, [this] { nav->Echogram1->trigger(); }},
        {"File > Open... after a custom colour in the navigation settings",
         [] {
             // The colour dialog that the key below opens is checked and rejected as it shows. The
             // handler is set before the key is sent, so it is in place when the dialog comes up.
             testsupport::whenModalShows<QColorDialog>([](QColorDialog* colours) {
                 onScreen(colours);
                 colours->reject();
             });
             // Starts from the item below the custom one, so Key_Up moves onto the custom item.
             Navset->fcadColor->setSelected(clBlack); // the item below the custom one
             QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
             QApplication::sendEvent(Navset->fcadColor, &up);
             settleWindows();
         },
         [this] { nav->Open1->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // The operator turns to the main window for its menu.
        const std::optional<QPoint> onMain = uncoveredPoint(nav.get(), toolWindows);
        ASSERT_TRUE(onMain);
        ASSERT_TRUE(clickOn(nav.get(), *onMain));
        ASSERT_TRUE(eventually([this] { return testsupport::activeWindow() == testsupport::windowId(nav.get()); }));
        bool seen = false;
        // The handler is set before the command because the command's modal box holds control
        // until it is closed. The handler runs the checks, then rejects the box. seen shows that a
        // box came up at all.
        testsupport::whenModalShows<QDialog>([&](QDialog* box) {
            seen = true;
            expectAboveWhateverIsClicked(box, toolWindows, nav.get());
            box->reject();
        });
        c.command();
        EXPECT_TRUE(seen);
        settleWindows();
    }
}

// Each window minimized through the window manager must come back visible, not iconic and active
// when its menu command is triggered again.
TEST_F(NavWindow, UnderAWindowManager_AMinimizedWindowComesBackFromItsCommand)
{
    if (!underTheWindowManager())
        GTEST_SKIP() << "runs under a window manager";
    start();
    // Creates the latency form so that its command has a window to show.
    new TfLatency(nav.get());
    Navset->show();
    ASSERT_TRUE(onScreen(nav.get()));
    struct Case {
        QAction* command;
        QWidget* window;
    };
    const Case cases[] = {{nav->NavigationSettings1, Navset},
                          {nav->RealtimeWindow1, fRealtime},
                          {nav->LatencyWatchSet1, fLatency},
                          {nav->Offsets1, Offsets}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        c.command->trigger();
        ASSERT_TRUE(onScreen(c.window));
        // Minimized by the window manager, as its title bar's button does.
        ASSERT_TRUE(testsupport::xdotool({"windowminimize", QString::number(testsupport::windowId(c.window))}));
        // Waits until both the X server and Qt agree that the window is minimized.
        ASSERT_TRUE(eventually([&c] { return testsupport::isIconic(c.window) && c.window->isMinimized(); }));
        c.command->trigger();
        // The result is ignored; the expectations below report which part failed.
        eventually([&c] {
            return !testsupport::isIconic(c.window) && testsupport::activeWindow() == testsupport::windowId(c.window);
        }, 3000);
        EXPECT_FALSE(testsupport::isIconic(c.window));
        EXPECT_FALSE(testsupport::isIconic(nav.get())) << "a window manager may hide the main window with it";
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_FALSE(c.window->isMinimized());
        EXPECT_EQ(testsupport::activeWindow(), testsupport::windowId(c.window));
    }
}

// Three showings of the NTRIP window must all open at the same frame, each centred on the main
// window's frame.
TEST_F(NavWindow, UnderAWindowManager_TheNtripWindowOpensAtOnePlaceCentredOnTheMainWindow)
{
    if (!underTheWindowManager())
        GTEST_SKIP() << "runs under a window manager";
    start();
    new TfrmNTRIPSettings(nav.get());
    ASSERT_TRUE(onScreen(nav.get()));
    QList<QRect> places;
    // Each showing is compared with the first one at the end.
    for (int showing = 0; showing < 3; ++showing) {
        nav->VarnekNTRIPClient1->trigger();
        ASSERT_TRUE(onScreen(frmNTRIPSettings));
        const QRect frame = testsupport::screenPlace(frmNTRIPSettings).frame;
        places.append(frame);
        // A distance of 1 allows for one pixel of rounding. For example, an offset of (1,0)
        // passes, but (1,1) has a length of 2 and fails.
        const QPoint off = frame.center() - testsupport::screenPlace(nav.get()).frame.center();
        EXPECT_LE(off.manhattanLength(), 1) << "showing " << showing << ": off the main window's centre by " << off.x()
                                            << ", " << off.y();
        frmNTRIPSettings->close();
        // Waits until the window is gone from the screen, so the next trigger shows it afresh.
        ASSERT_TRUE(eventually([] { return !frmNTRIPSettings->windowHandle()->isExposed(); }));
        settleWindows();
    }
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
}

// Ten quick switches to the full map and back must each leave the waterfall marked as
// always-on-top and stacked above the main window.
TEST_F(NavWindow, UnderAWindowManager_TheWaterfallStaysOnTopThroughQuickLayoutSwitches)
{
    if (!underTheWindowManager())
        GTEST_SKIP() << "runs under a window manager";
    start();
    fRealtime->show();
    ASSERT_TRUE(onScreen(fRealtime));
    // Depths arrive: the echogram's timer shows the waterfall.
    nav->ZSENSOR->Connected = true;
    SounderDataSeen = true;
    HighDepth = 12.5;
    ASSERT_TRUE(onScreen(fWaterfal));
    // Requires both the window-manager state and the actual stacking order above the main window.
    const auto onTop = [this] {
        return testsupport::netWmState(fWaterfal).contains("_NET_WM_STATE_ABOVE")
               && testsupport::stackedAbove(testsupport::stackingOrder(), fWaterfal, nav.get());
    };
    ASSERT_TRUE(eventually(onTop));
    // The full map hides the waterfall, and the echogram's next tick shows it again
    // at once when it falls just after; then the normal layout again.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // The echogram tick is called directly, right after the switch to the full map, so it
        // falls just after the hide.
        fRealtime->btHide->Click();
        nav->tEchogramTimer();
        ASSERT_TRUE(onScreen(fWaterfal));
        EXPECT_TRUE(eventually(onTop, 3000)) << "in the full map";
        fRealtime->btHide->Click();
        ASSERT_TRUE(onScreen(nav.get()));
        EXPECT_TRUE(eventually(onTop, 3000)) << "in the normal layout";
    }
}

TEST_F(NavWindow, UnderAWindowManager_TheFullMapAndBackKeepTheMapsScale)
{
    if (!underTheWindowManager())
        GTEST_SKIP() << "runs under a window manager";
    // Set before start so that the info box in the top-left corner has text to double-click at
    // (12,12).
    GgaOverlayText = "RTK FIX  E 512000.00  N 4545000.00"; // the info box in the top-left corner
    start();
    TVarnekCanvas* map = nav->fcad;
    map->GGAOverlayPosition = 0;
    fRealtime->move(700, 150);
    fRealtime->show();
    ASSERT_TRUE(onScreen(fRealtime));
    // Map width in world units over width in pixels. For example, WorldLeft 512000, WorldRight
    // 513024 and a width of 1024 pixels give 1.0.
    const auto metresPerPixel = [map] { return (map->WorldRight - map->WorldLeft) / map->width(); };
    struct Way {
        const char* what;
        std::function<bool()> back;
    };
    const Way ways[] = {
        {"Esc", [this] {
             // Activates the main window through the window manager first, so that Escape reaches
             // it.
             return testsupport::xdotool({"windowactivate", QString::number(testsupport::windowId(nav.get()))})
                    && pressKeys({"Escape"});
         }},
        {"a double click on the info box", [map] { return testsupport::doubleClickOn(map, QPoint(12, 12)); }},
    };
    // Once maximized, the main window stays maximized for the remaining trips.
    for (const bool maximized : {false, true}) {
        if (maximized) {
            nav->showMaximized();
            // Waits until the map no longer reports ScaleHeld before any trip starts.
            ASSERT_TRUE(eventually([this, map] { return nav->isMaximized() && !map->ScaleHeld(); }));
            settleWindows();
        }
        for (const Way& way : ways) {
            for (int trip = 1; trip <= 2; ++trip) {
                SCOPED_TRACE(std::string(way.what) + (maximized ? ", maximized" : "") + ", round trip "
                             + std::to_string(trip));
                // Each trip is judged against the scale at its own start. The ratio must stay 1
                // within 1e-9.
                const double before = metresPerPixel();
                ASSERT_TRUE(onScreen(fRealtime));
                ASSERT_TRUE(clickOn(fRealtime->btHide, middleOf(fRealtime->btHide)));
                // Image index 1 after the click and 0 after the way back are what tell the full
                // map and the normal layout apart.
                ASSERT_TRUE(eventually([] { return fRealtime->btHideImageIndex() == 1; }));
                ASSERT_TRUE(eventually([map] { return !map->ScaleHeld(); }));
                ASSERT_TRUE(onScreen(nav.get()));
                ASSERT_TRUE(way.back());
                ASSERT_TRUE(eventually([] { return fRealtime->btHideImageIndex() == 0; }));
                ASSERT_TRUE(onScreen(nav.get()));
                ASSERT_TRUE(eventually([map] { return !map->ScaleHeld(); }));
                EXPECT_NEAR(metresPerPixel() / before, 1, 1e-9);
                if (!fRealtime->isVisible()) // the info box's way leaves it hidden
                    fRealtime->show();
            }
        }
    }
}

// Each test above in a child process of its own, on a private X server under openbox
// and under metacity (GNOME's rules).
class WindowManager : public testing::TestWithParam<std::tuple<const char*, testsupport::WindowManager>> {};

// Runs the named test in a child process on a private X server with a 1024x768x24 screen under the
// given window manager.
TEST_P(WindowManager, ControlsInUse)
{
    testsupport::expectPassOnXvfb(QString("NavWindow.UnderAWindowManager_") + std::get<0>(GetParam()), 1,
                                  "1024x768x24", std::get<1>(GetParam()));
}

// Six tests under two window managers give twelve cases.
INSTANTIATE_TEST_SUITE_P(
    Each, WindowManager,
    testing::Combine(testing::Values("KeysTypedBetweenKeypadClicksLandInTheBox",
                                     "ABoxStaysAboveEveryWindowWhateverIsClicked",
                                     "AMinimizedWindowComesBackFromItsCommand",
                                     "TheNtripWindowOpensAtOnePlaceCentredOnTheMainWindow",
                                     "TheWaterfallStaysOnTopThroughQuickLayoutSwitches",
                                     "TheFullMapAndBackKeepTheMapsScale"),
                     testing::Values(testsupport::WindowManager::Openbox, testsupport::WindowManager::Metacity)),
    [](const testing::TestParamInfo<WindowManager::ParamType>& info) {
        // Each case is named after its test and its window manager, joined by an underscore.
        return std::string(std::get<0>(info.param)) + "_" + testsupport::windowManagerName(std::get<1>(info.param));
    });
