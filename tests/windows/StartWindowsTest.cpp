// The windows the program shows at its start, under each window manager it meets
// and without one: none of them covers the offsets window's boxes, the first an
// operator fills, and the battery window stays readable. The windows come up in
// the order start-up shows them; places and stacking are read from the X server.
#include "NavTestSupport.h"
#include "WindowManagerSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "devices/SounderMessages.h"
#include "windows/Bathymetry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

using namespace navtest;
using wmtest::eventually;
using wmtest::onScreen;

namespace {

// Where the widget stands on the screen, as the X server has its window.
QRect screenArea(const QWidget* widget) { return {testsupport::screenPoint(widget, QPoint(0, 0)), widget->size()}; }

// The program's other windows that stand over the window, with the frames the
// window manager shows around them, on some of the area.
QStringList windowsOver(const QWidget* window, const QRect& area)
{
    QStringList names;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && testsupport::frameOnScreen(other).intersects(area)
            && testsupport::shownAbove(other, window))
            names << other->objectName();
    }
    return names;
}

} // namespace

TEST_F(NavWindow, UnderAWindowManager_NoWindowCoversTheOffsetsBoxesOrTheBatteryAtStart)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    // As start-up shows them: the navigation settings and battery windows as they
    // are created, then the main window, whose first showing shows the offsets
    // window and the battery window.
    create();
    Navset->show();
    fJoystick->show();
    nav->show();
    ASSERT_EQ(FGPS->cSBESMessage->text(), kBatterySounderMessage) << "the sounder message that keeps the battery up";
    for (const QWidget* window : std::initializer_list<const QWidget*>{nav.get(), Navset, Offsets, fJoystick})
        ASSERT_TRUE(onScreen(window));
    wmtest::settleWindows(1200); // past the battery window's first tick, which keeps it up
    ASSERT_TRUE(onScreen(fJoystick));
    testsupport::keepPicture(QGuiApplication::primaryScreen()->grabWindow(0),
                             (std::string("start_windows_")
                              + testsupport::windowManagerName(testsupport::windowManagerOfThisRun()))
                                 .c_str());

    for (const QWidget* box : {Offsets->OffsetA, Offsets->OffsetB, Offsets->OffsetC, Offsets->SV, Offsets->TideHt}) {
        const QStringList over = windowsOver(Offsets, screenArea(box));
        EXPECT_TRUE(over.isEmpty()) << box->objectName().toStdString() << " under " << over.join(", ").toStdString();
    }
    const QStringList overBattery = windowsOver(fJoystick, screenArea(fJoystick->pBattery));
    EXPECT_TRUE(overBattery.isEmpty()) << "the battery under " << overBattery.join(", ").toStdString();
    EXPECT_TRUE(testsupport::shownAbove(fJoystick, nav.get())) << "the battery above the main window";
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(testsupport::frameOnScreen(fJoystick)))
        << "the battery whole on the screen";

    // The operator's first click, into box A, reaches it: the keypad opens for it.
    ASSERT_TRUE(testsupport::clickOn(Offsets->OffsetA, wmtest::middleOf(Offsets->OffsetA)));
    EXPECT_TRUE(eventually([this] { return nav->numericKeypad() && nav->numericKeypad()->isVisible(); }, 5000));
    EXPECT_TRUE(Offsets->OffsetA->hasFocus());
}

// The test above in a child process of its own, on a private X server under each
// window manager and without one.
class StartWindows : public testing::TestWithParam<testsupport::WindowManager> {};

TEST_P(StartWindows, UnderEachWindowManager)
{
    testsupport::expectPassOnXvfb("NavWindow.UnderAWindowManager_NoWindowCoversTheOffsetsBoxesOrTheBatteryAtStart", 1,
                                  "1024x768x24", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Each, StartWindows,
                         testing::Values(testsupport::WindowManager::Openbox, testsupport::WindowManager::Metacity,
                                         testsupport::WindowManager::Mutter, testsupport::WindowManager::Icewm,
                                         testsupport::WindowManager::None),
                         [](const testing::TestParamInfo<testsupport::WindowManager>& info) {
                             return std::string(testsupport::windowManagerName(info.param));
                         });
