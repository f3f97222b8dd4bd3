// The main window through the full map and back, under a real window manager: the
// full map takes its border, bars and menu away and the normal layout gives them
// back, and all the while the window keeps the state the operator gave it. A
// maximized window stays maximized (in the full map it fills the screen without a
// border); a normal one comes back at its place and with its size. The operator
// goes back by the realtime window's first button, by Esc or by a double click on
// the position info box.
#include "NavTestSupport.h"
#include "WindowManagerSupport.h"

#include "canvas/VarnekCanvas.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/WindowFrame.h"
#include "windows/RealtimeData.h"
#include "windows/unavset.h"

#include <QAction>
#include <QScreen>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

using namespace navtest;

namespace testsupport {
// A window manager by its name in the test's parameters.
void PrintTo(WindowManager manager, std::ostream* out) { *out << windowManagerName(manager); }
} // namespace testsupport

namespace {

using testsupport::WindowManager;
using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;

// A check that fails waits this long for what it expects: the window manager has
// long done what it was asked by then.
constexpr int kStateGuardMs = 5000;

bool maximizedByTheWindowManager(const QWidget* window)
{
    const QByteArray state = testsupport::netWmState(window);
    return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// The window's state as the program and the window manager have it.
struct WindowState {
    bool maximized = false;          // the program's
    bool maximizedByManager = false; // the window manager's (_NET_WM_STATE)
    QRect frame;                     // on the screen, the window manager's frame included

    bool operator==(const WindowState&) const = default;
};

// "1024x768 at 0,0"
std::string placeText(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
           + std::to_string(r.y());
}

void PrintTo(const WindowState& s, std::ostream* out)
{
    *out << (s.maximized ? "maximized" : "normal") << " (window manager: "
         << (s.maximizedByManager ? "maximized" : "normal") << "), frame " << placeText(s.frame);
}

WindowState stateOf(const QWidget* window)
{
    return {window->isMaximized(), maximizedByTheWindowManager(window), testsupport::frameOnScreen(window)};
}

// Where the operator put the realtime window's frame: clear of the tool windows at
// the map's corner that the normal layout shows over it. Each showing of this run
// brings it back there.
const QPoint kRealtimePlace(780, 150);

// Until the realtime window is on the screen with its frame at its place, as the X
// server and the window manager have it.
bool realtimeWindowShown()
{
    const bool shown = eventually([] {
        return fRealtime->isVisible() && fRealtime->windowHandle() && fRealtime->windowHandle()->isExposed()
               && testsupport::frameOnScreen(fRealtime).topLeft() == kRealtimePlace;
    });
    wmtest::settleWindows(100);
    return shown;
}

// The operator drags the realtime window's frame to its place.
bool moveRealtimeWindowToItsPlace()
{
    fRealtime->show();
    if (!wmtest::onScreen(fRealtime))
        return false;
    const QPoint client = kRealtimePlace + testsupport::areaOnScreen(fRealtime).topLeft()
                          - testsupport::frameOnScreen(fRealtime).topLeft();
    const QString id = QString::number(testsupport::windowId(fRealtime));
    return testsupport::xdotool({"windowmove", id, QString::number(client.x()), QString::number(client.y())})
           && realtimeWindowShown();
}

struct WayBack {
    const char* what;
    std::function<bool(TFNav&)> back;
};

// The three ways from the full map back to the normal layout.
const WayBack kWaysBack[] = {
    {"the realtime window's first button",
     [](TFNav& nav) {
         nav.RealtimeWindow1->trigger(); // hidden in the full map; shown by its command
         return realtimeWindowShown() && testsupport::clickOn(fRealtime->btHide, middleOf(fRealtime->btHide));
     }},
    {"Esc",
     [](TFNav& nav) {
         return testsupport::xdotool({"windowactivate", QString::number(testsupport::windowId(&nav))})
                && testsupport::pressKeys({"Escape"});
     }},
    {"a double click on the info box",
     [](TFNav& nav) { return testsupport::doubleClickOn(nav.fcad, QPoint(12, 12)); }},
};

} // namespace

// In the child process: the main window, put in its start state by `place`, goes
// to the full map by the realtime window's first button and back by each way,
// twice; `place` puts it back after a way that lost its state, so that each way
// starts from the same state. `whileInFullMap` does what may befall the window there.
class FullMapWindowState : public NavWindow {
protected:
    void roundTripsKeepTheState(const std::function<void()>& place,
                                const std::function<void(const QRect& frameBefore)>& whileInFullMap = {})
    {
        GgaOverlayText = "RTK FIX  E 512000.00  N 4545000.00"; // the info box in the map's top-left corner
        start();
        nav->fcad->GGAOverlayPosition = 0;
        ASSERT_TRUE(onScreen(nav.get()));
        place();
        ASSERT_TRUE(moveRealtimeWindowToItsPlace());
        const WindowState before = stateOf(nav.get());
        SCOPED_TRACE("start: " + testing::PrintToString(before));
        const QRect screen = nav->screen()->availableGeometry(); // all of it without a panel
        for (const WayBack& way : kWaysBack) {
            for (int trip = 1; trip <= 2; ++trip) {
                SCOPED_TRACE(std::string("back by ") + way.what + ", round trip " + std::to_string(trip));
                fRealtime->show();
                ASSERT_TRUE(realtimeWindowShown())
                    << "the realtime window where it was, not " << placeText(testsupport::frameOnScreen(fRealtime));
                ASSERT_TRUE(testsupport::clickOn(fRealtime->btHide, middleOf(fRealtime->btHide)));
                ASSERT_TRUE(eventually([] { return fRealtime->btHideImageIndex() == 1; }));
                ASSERT_TRUE(onScreen(nav.get()));
                // In the full map: the same state; maximized, the window fills the screen without a border.
                const auto inFullMap = [&] {
                    return nav->isMaximized() == before.maximized
                           && maximizedByTheWindowManager(nav.get()) == before.maximizedByManager
                           && (!before.maximized || testsupport::areaOnScreen(nav.get()) == screen);
                };
                eventually(inFullMap, kStateGuardMs);
                EXPECT_EQ(nav->isMaximized(), before.maximized) << "in the full map";
                EXPECT_EQ(maximizedByTheWindowManager(nav.get()), before.maximizedByManager) << "in the full map";
                if (before.maximized) {
                    EXPECT_EQ(placeText(testsupport::areaOnScreen(nav.get())), placeText(screen)) << "in the full map";
                }
                if (whileInFullMap)
                    whileInFullMap(before.frame);

                ASSERT_TRUE(way.back(*nav));
                ASSERT_TRUE(eventually([] { return fRealtime->btHideImageIndex() == 0; }));
                eventually([&] { return stateOf(nav.get()) == before; }, kStateGuardMs);
                const WindowState after = stateOf(nav.get());
                EXPECT_EQ(after, before) << "back in the normal layout";
                // The tool windows the normal layout shows stand over it.
                eventually([this] { return testsupport::shownAbove(Navset, nav.get()); }, kStateGuardMs);
                EXPECT_TRUE(testsupport::shownAbove(Navset, nav.get())) << "the navigation settings window";
                // The program's record of its frame, which its placement is saved by.
                eventually([&] { return plat::frameGeometry(*nav) == after.frame; }, kStateGuardMs);
                EXPECT_EQ(placeText(plat::frameGeometry(*nav)), placeText(after.frame))
                    << "the program's record of its frame";
                if (!(after == before)) {
                    place(); // the next way starts from the start state again
                    break;
                }
            }
        }
    }
};

// After the round trips, restored, the window has the size and place it had before
// it was maximized.
TEST_F(FullMapWindowState, UnderAWindowManager_AMaximizedMainWindowStaysMaximizedAndIsRestored)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    QRect normalFrame;
    roundTripsKeepTheState([this, &normalFrame] {
        if (normalFrame.isNull())
            normalFrame = testsupport::frameOnScreen(nav.get());
        nav->showMaximized();
        ASSERT_TRUE(eventually([this] { return nav->isMaximized() && maximizedByTheWindowManager(nav.get()); }));
        wmtest::settleWindows();
    });
    ASSERT_FALSE(normalFrame.isNull());
    nav->showNormal();
    eventually([&] { return !nav->isMaximized() && testsupport::frameOnScreen(nav.get()) == normalFrame; },
               kStateGuardMs);
    EXPECT_FALSE(nav->isMaximized());
    EXPECT_EQ(placeText(testsupport::frameOnScreen(nav.get())), placeText(normalFrame)) << "restored";
}

TEST_F(FullMapWindowState, UnderAWindowManager_ANormalMainWindowComesBackAtItsPlace)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    roundTripsKeepTheState([this] {
        // Sized and moved by the operator, away from where the window manager put it.
        nav->showNormal();
        const QString id = QString::number(testsupport::windowId(nav.get()));
        ASSERT_TRUE(testsupport::xdotool({"windowsize", id, "900", "600"}));
        // The frame's corner to 70,60: the client area goes where the frame puts it.
        ASSERT_TRUE(eventually([this] { return !testsupport::frameOnScreen(nav.get()).isEmpty(); }));
        const QPoint client = QPoint(70, 60) + testsupport::areaOnScreen(nav.get()).topLeft()
                              - testsupport::frameOnScreen(nav.get()).topLeft();
        ASSERT_TRUE(testsupport::xdotool({"windowmove", id, QString::number(client.x()), QString::number(client.y())}));
        ASSERT_TRUE(eventually([this] {
            const QRect frame = testsupport::frameOnScreen(nav.get());
            return !nav->isMaximized() && nav->size() == QSize(900, 600) && frame.topLeft() == QPoint(70, 60)
                   && plat::frameGeometry(*nav) == frame;
        }));
        wmtest::settleWindows();
    },
    [this](const QRect& frameBefore) {
        // Without its border, the window's client area where its frame's corner was,
        // where GNOME's window manager on a busy machine may leave it.
        const QString id = QString::number(testsupport::windowId(nav.get()));
        ASSERT_TRUE(testsupport::xdotool(
            {"windowmove", id, QString::number(frameBefore.x()), QString::number(frameBefore.y())}));
        ASSERT_TRUE(eventually([&] { return testsupport::areaOnScreen(nav.get()).topLeft() == frameBefore.topLeft(); }));
    });
}

// Esc ends the full map at once, whichever window the keyboard was at before: the
// operator clicks the realtime window's first button, takes the pointer off the
// program's windows and presses Esc. (Without a window manager nothing but the
// program gives a window the keyboard, and a key pressed with it nowhere goes to
// the window under the pointer.)
TEST_F(FullMapWindowState, UnderAWindowManager_EscEndsTheFullMapAtOnce)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    start();
    ASSERT_TRUE(onScreen(nav.get()));
    ASSERT_TRUE(onScreen(Offsets));
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        fRealtime->show();
        ASSERT_TRUE(onScreen(fRealtime));
        ASSERT_TRUE(testsupport::clickOn(fRealtime->btHide, middleOf(fRealtime->btHide)));
        ASSERT_TRUE(eventually([] { return fRealtime->btHideImageIndex() == 1; }));
        const QRect screen = nav->screen()->geometry();
        ASSERT_TRUE(testsupport::xdotool(
            {"mousemove", QString::number(screen.right() - 1), QString::number(screen.bottom() - 1)}));
        ASSERT_FALSE(testsupport::frameOnScreen(nav.get()).contains(screen.bottomRight() - QPoint(1, 1)));
        ASSERT_TRUE(testsupport::pressKeys({"Escape"}));
        ASSERT_TRUE(eventually([] { return fRealtime->btHideImageIndex() == 0; }, kStateGuardMs))
            << "still in the full map";
    }
}

// Each test above in a child process of its own, on a private X server under each
// window manager (the keys also without one).
class FullMapUnderAWindowManager : public testing::TestWithParam<std::tuple<std::string, WindowManager>> {};

TEST_P(FullMapUnderAWindowManager, KeepsTheMainWindowsState)
{
    const auto& [test, manager] = GetParam();
    testsupport::expectPassOnXvfb(QString::fromStdString("FullMapWindowState.UnderAWindowManager_" + test), 1,
                                  "1024x768x24", manager);
}

const auto kFullMapName = [](const auto& info) {
    return std::get<0>(info.param) + "_" + testsupport::windowManagerName(std::get<1>(info.param));
};

INSTANTIATE_TEST_SUITE_P(Each, FullMapUnderAWindowManager,
                         testing::Combine(testing::Values("AMaximizedMainWindowStaysMaximizedAndIsRestored",
                                                          "ANormalMainWindowComesBackAtItsPlace"),
                                          testing::Values(WindowManager::Openbox, WindowManager::Metacity,
                                                          WindowManager::Mutter, WindowManager::Icewm)),
                         kFullMapName);

INSTANTIATE_TEST_SUITE_P(Keys, FullMapUnderAWindowManager,
                         testing::Combine(testing::Values("EscEndsTheFullMapAtOnce"),
                                          testing::Values(WindowManager::Openbox, WindowManager::Metacity,
                                                          WindowManager::Mutter, WindowManager::Icewm,
                                                          WindowManager::None)),
                         kFullMapName);
