// The click helpers of the tests under a window manager: a click reaches what it
// aims at although the window manager moves the window after it stood still, as
// GNOME's does with the main window on a loaded machine (it carries out the
// program's move to the window's own place well after the window showed). Each
// case shows a window, lets it stand, and clicks; as the click begins, the window
// manager is asked to move the window far: a place read at once is the old one,
// and the move comes while the click is on its way.
#include "WindowManagerSupport.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace {

// A window of its own that counts the presses and double clicks that reach it.
class Pad final : public QWidget {
public:
    Pad() { resize(320, 200); }
    int presses = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

// A window with a menu bar and a button, and a window without either, each
// counting what reaches it.
struct Windows {
    QWidget withMenu;
    QMenuBar* bar = new QMenuBar(&withMenu);
    QMenu* menu = bar->addMenu("Tools");
    QAction* command = menu->addAction("Vessel Shape...");
    QPushButton* button = new QPushButton("Save && Hide", &withMenu);
    Pad pad;
    int commands = 0;
    int buttonClicks = 0;

    Windows()
    {
        menu->addAction("Open Log Folder");
        auto* layout = new QVBoxLayout(&withMenu);
        layout->setMenuBar(bar);
        layout->addWidget(button);
        layout->addStretch();
        withMenu.resize(320, 200);
        QObject::connect(command, &QAction::triggered, [this] { ++commands; });
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
    }
};

// A place far across the screen for the window: over half its width and its
// height away from where it stands, so that a click at its old place misses what it
// aimed at.
QPoint farFrom(const QRect& frame)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    return {frame.center().x() < room.center().x() ? room.right() - frame.width() - 20 : room.left() + 20,
            frame.center().y() < room.center().y() ? room.bottom() - frame.height() - 20 : room.top() + 20};
}

testing::AssertionResult clicked(bool ran)
{
    return ran ? testing::AssertionSuccess() : testing::AssertionFailure() << "xdotool did not click";
}

} // namespace

TEST(Clicks, UnderAWindowManager_AClickReachesAWindowMovedAfterItStoodStill)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    struct Case {
        const char* what;
        std::function<QWidget*(Windows&)> window; // the window shown and moved
        std::function<testing::AssertionResult(Windows&)> click;
        std::function<bool(const Windows&)> reached;
    };
    const Case cases[] = {
        {"a button clicked", [](Windows& w) { return &w.withMenu; },
         [](Windows& w) { return clicked(testsupport::clickOn(w.button, wmtest::middleOf(w.button))); },
         [](const Windows& w) { return w.buttonClicks == 1; }},
        {"a command chosen from a menu", [](Windows& w) { return &w.withMenu; },
         [](Windows& w) { return wmtest::chooseFromMenu(w.bar, w.menu, w.command); },
         [](const Windows& w) { return w.commands == 1; }},
        {"a point that no window covers, clicked", [](Windows& w) { return &w.pad; },
         [](Windows& w) {
             const std::optional<QPoint> at = wmtest::uncoveredPoint(&w.pad, {});
             return clicked(at && testsupport::clickOn(&w.pad, *at));
         },
         [](const Windows& w) { return w.pad.presses == 1; }},
        {"a double click", [](Windows& w) { return &w.pad; },
         [](Windows& w) { return clicked(testsupport::doubleClickOn(&w.pad, QPoint(40, 40))); },
         [](const Windows& w) { return w.pad.doubleClicks == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Windows windows;
        QWidget* window = c.window(windows);
        window->show();
        ASSERT_TRUE(wmtest::onScreen(window));
        const QRect before = testsupport::steadyPlace(window).frame;
        // Asked of the window manager at the first handling of events after the
        // click has begun: after any reading of the place that the click does first.
        QTimer::singleShot(0, window, [window, to = farFrom(before)] { window->move(to); });
        EXPECT_TRUE(c.click(windows));
        EXPECT_TRUE(wmtest::eventually([&] { return c.reached(windows); }, 3000))
            << "the window moved from " << before.x() << "," << before.y() << " to "
            << testsupport::screenPlace(window).frame.x() << "," << testsupport::screenPlace(window).frame.y();
    }
}

// The test above in a child process of its own, on a private X server under each
// window manager and without one.
class ClickHelpers : public testing::TestWithParam<testsupport::WindowManager> {};

TEST_P(ClickHelpers, UnderEachWindowManager)
{
    testsupport::expectPassOnXvfb("Clicks.UnderAWindowManager_AClickReachesAWindowMovedAfterItStoodStill", 1,
                                  "1024x768x24", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Each, ClickHelpers,
                         testing::Values(testsupport::WindowManager::Openbox, testsupport::WindowManager::Metacity,
                                         testsupport::WindowManager::Mutter, testsupport::WindowManager::Icewm,
                                         testsupport::WindowManager::None),
                         [](const testing::TestParamInfo<testsupport::WindowManager>& info) {
                             return std::string(testsupport::windowManagerName(info.param));
                         });
