// Where windows and boxes open, under the window managers the program meets (openbox,
// metacity with GNOME's rules, for some also GNOME's own and icewm) and without one:
// the operator shows and hides them with clicks, and the places are read from the X
// server and the window manager, not from the program.
#include "NavTestSupport.h"
#include "WindowManagerSupport.h"

#include "support/NextModal.h"
#include "windows/About.h"
#include "windows/UGPS.h"
#include "windows/UShape.h"
#include "windows/uTheme.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

using namespace navtest;
using wmtest::chooseFromMenu;
using wmtest::eventually;
using wmtest::onScreen;

namespace {

QRect screenRoom() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// How far the frame's centre lies from the other frame's centre, on the screen.
QPoint offCentre(const QWidget* window, const QWidget* over)
{
    return testsupport::frameOnScreen(window).center() - testsupport::frameOnScreen(over).center();
}

bool hidden(const QWidget* w) { return !w->isVisible() && !w->windowHandle()->isExposed(); }

// "115,21 756x479"
std::string placeText(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

// A window hidden and shown again comes back where it was, and the place stored for
// the next start is where it stands.
TEST_F(NavWindow, UnderAWindowManager_AWindowComesBackWhereItWasAndIsStoredThere)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    start();
    Navset->show(); // shown at start-up, as its form is
    ASSERT_TRUE(onScreen(nav.get()));
    struct Case {
        const char* what;
        QWidget* window;
        QAction* command;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"the offsets window, hidden by Cancel", Offsets, nav->Offsets1,
         [] { testsupport::clickOn(Offsets->BitBtn3, wmtest::middleOf(Offsets->BitBtn3)); }},
        {"the navigation settings, closed", Navset, nav->NavigationSettings1, [] { Navset->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, nav->Window2, c.command));
        ASSERT_TRUE(onScreen(c.window));
        const QRect first = testsupport::frameOnScreen(c.window);
        for (int showing = 2; showing <= 7; ++showing) {
            SCOPED_TRACE("showing " + std::to_string(showing));
            c.hide();
            ASSERT_TRUE(eventually([&c] { return hidden(c.window); }));
            ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, nav->Window2, c.command));
            ASSERT_TRUE(onScreen(c.window));
            eventually([&] { return testsupport::frameOnScreen(c.window) == first; }, 3000);
            EXPECT_EQ(testsupport::frameOnScreen(c.window), first);
            c.hide();
            ASSERT_TRUE(eventually([&c] { return hidden(c.window); }));
            const plat::IniFile ini(GetIniFileName());
            const QString section = c.window->objectName();
            EXPECT_EQ(QPoint(ini.readInteger(section, "Left", -1), ini.readInteger(section, "Top", -1)),
                      first.topLeft())
                << "stored for the next start";
            ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, nav->Window2, c.command));
            ASSERT_TRUE(onScreen(c.window));
        }
    }
}

// A window without a placement of its own, first shown from a menu, stands whole on
// the screen, its title bar included, and comes back where it was at each later
// showing: the device settings window, left by its "Close", and the vessel geometry
// window, left by "Save & Hide".
TEST_F(NavWindow, UnderAWindowManager_AWindowFirstShownFromAMenuComesBackWhereItWas)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    start();
    new TFShape(nav.get());
    for (const QWidget* window : std::initializer_list<const QWidget*>{nav.get(), Offsets, fJoystick})
        ASSERT_TRUE(onScreen(window)); // the windows of the start at their places
    struct Case {
        const char* what;
        QWidget* window;
        QMenu* menu;
        QAction* command;
        QWidget* leave;
    };
    const Case cases[] = {
        {"Window > Device Settings...", FGPS, nav->Window2, nav->DeviceSettings1, FGPS->BitBtn2},
        {"Tools > Vessel Shape...", FShape, nav->Tools1, nav->VesselShape1, FShape->BitBtn1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QRect first;
        for (int showing = 1; showing <= 3; ++showing) {
            SCOPED_TRACE("showing " + std::to_string(showing));
            ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, c.menu, c.command));
            ASSERT_TRUE(onScreen(c.window));
            if (showing == 1)
                first = testsupport::frameOnScreen(c.window);
            eventually([&] { return testsupport::frameOnScreen(c.window) == first; }, 3000);
            const QRect frame = testsupport::frameOnScreen(c.window);
            EXPECT_EQ(placeText(frame), placeText(first));
            EXPECT_TRUE(screenRoom().contains(frame))
                << "not whole on the screen: its frame at " << placeText(frame) << ", the screen's free area "
                << placeText(screenRoom());
            ASSERT_TRUE(testsupport::clickOn(c.leave, wmtest::middleOf(c.leave)));
            ASSERT_TRUE(eventually([&c] { return hidden(c.window); }));
        }
    }
}

// A box opens centred over the window it belongs to and whole on the screen; with a
// window manager it still stays above the program's windows.
TEST_F(NavWindow, UnderAWindowManager_ABoxOpensCentredOverItsWindow)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    start();
    new TformAbout(nav.get());
    ASSERT_TRUE(onScreen(nav.get()));
    struct Case {
        const char* what;
        QMenu* menu;
        QAction* command;
    };
    const Case cases[] = {
        {"Help > About...", nav->Help1, nav->About1},
        {"Window > Echogram... without a session", nav->Window2, nav->Echogram1},
        {"File > Open...", nav->File1, nav->Open1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        testsupport::whenModalShows<QDialog>([&](QDialog* box) {
            seen = true;
            ASSERT_TRUE(onScreen(box));
            eventually([&] { return offCentre(box, nav.get()).manhattanLength() <= 2; }, 3000);
            const QPoint off = offCentre(box, nav.get());
            EXPECT_LE(std::abs(off.x()), 1) << "off the main window's centre by " << off.x() << ", " << off.y();
            EXPECT_LE(std::abs(off.y()), 1) << "off the main window's centre by " << off.x() << ", " << off.y();
            EXPECT_TRUE(screenRoom().contains(testsupport::frameOnScreen(box)));
            if (testsupport::windowManagerOfThisRun() != testsupport::WindowManager::None) {
                EXPECT_TRUE(testsupport::stackedAbove(testsupport::stackingOrder(), box, nav.get()));
                EXPECT_TRUE(testsupport::stackedAbove(testsupport::stackingOrder(), box, Offsets));
            }
            box->reject();
        });
        ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, c.menu, c.command));
        ASSERT_TRUE(eventually([&seen] { return seen && !QApplication::activeModalWidget(); }));
    }
}

// The theme window, taller than the main window that it is centred on, opens whole on
// the screen: its title bar can be reached.
TEST_F(NavWindow, UnderAWindowManager_TheThemeWindowOpensWholeOnTheScreen)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    start();
    new TfTheme(nav.get());
    ASSERT_TRUE(onScreen(nav.get()));
    ASSERT_GT(fTheme->height(), testsupport::frameOnScreen(nav.get()).height() - 40) << "no longer taller";
    ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, nav->Window2, nav->ThemeSelection1));
    ASSERT_TRUE(onScreen(fTheme));
    eventually([] { return screenRoom().contains(testsupport::frameOnScreen(fTheme)); }, 3000);
    const QRect frame = testsupport::frameOnScreen(fTheme);
    EXPECT_TRUE(screenRoom().contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.center().x(), testsupport::frameOnScreen(nav.get()).center().x()) << "centred across";
}

// Each test above in a child process of its own, on a private X server under each
// window manager and without one.
class WindowPlaces
    : public testing::TestWithParam<std::tuple<const char*, testsupport::WindowManager>> {};

TEST_P(WindowPlaces, UnderEachWindowManager)
{
    testsupport::expectPassOnXvfb(QString("NavWindow.UnderAWindowManager_") + std::get<0>(GetParam()), 1,
                                  "1024x768x24", std::get<1>(GetParam()));
}

const auto kWindowPlacesName = [](const testing::TestParamInfo<WindowPlaces::ParamType>& info) {
    return std::string(std::get<0>(info.param)) + "_" + testsupport::windowManagerName(std::get<1>(info.param));
};

INSTANTIATE_TEST_SUITE_P(
    Each, WindowPlaces,
    testing::Combine(testing::Values("AWindowComesBackWhereItWasAndIsStoredThere", "ABoxOpensCentredOverItsWindow",
                                     "TheThemeWindowOpensWholeOnTheScreen"),
                     testing::Values(testsupport::WindowManager::Openbox, testsupport::WindowManager::Metacity,
                                     testsupport::WindowManager::None)),
    kWindowPlacesName);

INSTANTIATE_TEST_SUITE_P(
    FromMenus, WindowPlaces,
    testing::Combine(testing::Values("AWindowFirstShownFromAMenuComesBackWhereItWas"),
                     testing::Values(testsupport::WindowManager::Openbox, testsupport::WindowManager::Metacity,
                                     testsupport::WindowManager::Mutter, testsupport::WindowManager::Icewm,
                                     testsupport::WindowManager::None)),
    kWindowPlacesName);
