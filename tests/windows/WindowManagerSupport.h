#pragma once
// Driving the program's windows under a real window manager on a private X server,
// as the operator does: these tests click and type through the X server and read
// back what the window manager made of it. They run in a child process of the test
// program (testsupport::expectPassOnXvfb); in the test program itself they skip.
#include "support/EventLoopWait.h"
#include "support/WindowManagerDriver.h"
#include "support/XvfbChild.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace wmtest {

// The tests under a window manager run again in a child process on the private X
// server (with or without a window manager there).
inline bool onTheXServer() { return testsupport::onPrivateXServer(); }

// Time for the window manager to map, frame, stack and focus what the program asked of it.
inline void settleWindows(int ms = 300) { testsupport::handleEventsFor(ms); }

// Waits, handling events, until the condition holds; false when it did not within
// the guard (a loaded machine may be slow; a fault keeps it from ever holding).
inline bool eventually(const std::function<bool()>& condition, int guardMs = 10000)
{
    return testsupport::runEventsUntil(condition, guardMs);
}

// Until the window is on the screen as the window manager puts it: shown, mapped
// and, when it has a frame and a window manager frames it, whole in its frame, as
// the X server has it, and standing still (a window shown for the first time may
// still be put at its place once framed), so that a click reaches it. The guard
// is long: on a machine loaded far beyond its cores the program's first windows
// may take over ten seconds to come up.
inline testing::AssertionResult onScreen(const QWidget* w)
{
    const bool framed = testsupport::windowManagerOfThisRun() != testsupport::WindowManager::None
                        && !w->windowFlags().testFlag(Qt::FramelessWindowHint);
    testsupport::ScreenPlace place;
    const auto onTheScreen = [w, framed, &place] {
        const QWindow* handle = w->windowHandle();
        if (!w->isVisible() || !handle || !handle->isExposed())
            return false;
        place = testsupport::screenPlace(w);
        return place.viewable && (!framed || (place.frame != place.window && place.frame.contains(place.window)));
    };
    const bool shown = eventually([&] {
        if (!onTheScreen())
            return false;
        const QRect stood = place.frame;
        settleWindows(150);
        return onTheScreen() && place.frame == stood;
    }, 30000);
    settleWindows(100);
    if (shown)
        return testing::AssertionSuccess();
    const auto text = [](const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    const QWindow* handle = w->windowHandle();
    return testing::AssertionFailure() << w->objectName().toStdString() << " not on the screen: "
                                       << (w->isVisible() ? "shown" : "hidden") << ", "
                                       << (handle && handle->isExposed() ? "exposed" : "not exposed") << ", "
                                       << (place.viewable ? "viewable" : "not viewable") << " at " << text(place.window)
                                       << " in a frame at " << text(place.frame);
}

inline QPoint middleOf(const QWidget* w) { return w->rect().center(); }

// A point of the window's client area, in the window's own coordinates, that none
// of the windows that may stand above it covers with its frame where they stand
// still, so that a click there (clickOn) reaches this window; none when they cover
// all of it.
inline std::optional<QPoint> uncoveredPoint(const QWidget* window, const QList<const QWidget*>& above)
{
    QList<QRect> frames;
    for (const QWidget* other : above) {
        if (other == window)
            continue;
        const testsupport::ScreenPlace place = testsupport::steadyPlace(other);
        if (place.viewable)
            frames.append(place.frame);
    }
    const QPoint origin = testsupport::steadyPlace(window).window.topLeft();
    for (int y = 8; y < window->height() - 8; y += 8) {
        for (int x = 8; x < window->width() - 8; x += 8) {
            bool covered = false;
            for (const QRect& frame : frames)
                covered = covered || frame.contains(origin + QPoint(x, y));
            if (!covered)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Chooses the command from the menu bar's menu with clicks, as the operator does:
// each click once the window clicked stands still, where it stands at the click.
inline testing::AssertionResult chooseFromMenu(QMenuBar* bar, QMenu* menu, QAction* command)
{
    QPoint clicked;
    if (!testsupport::clickOn(bar, bar->actionGeometry(menu->menuAction()).center(), &clicked))
        return testing::AssertionFailure() << "no click";
    if (!eventually([menu] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); })) {
        const QPoint now = testsupport::screenPoint(bar, bar->actionGeometry(menu->menuAction()).center());
        return testing::AssertionFailure() << menu->title().toStdString() << " not open after a click at "
                                           << clicked.x() << "," << clicked.y() << " (its title now at " << now.x()
                                           << "," << now.y() << ", the menu " << (menu->isVisible() ? "shown" : "hidden")
                                           << ")";
    }
    settleWindows(100);
    if (!testsupport::clickOn(menu, menu->actionGeometry(command).center()))
        return testing::AssertionFailure() << "no click";
    return testing::AssertionSuccess();
}

// A click on the close button of the window's frame, once the window stands still:
// the last button of its title bar, on the right (openbox's layout).
inline bool clickCloseBox(const QWidget* window)
{
    testsupport::steadyPlace(window);
    const QRect frame = testsupport::frameOnScreen(window);
    const int title = testsupport::areaOnScreen(window).top() - frame.top();
    return title > 0 && testsupport::clickAt({frame.right() - title / 2 - 2, frame.top() + title / 2});
}

} // namespace wmtest
