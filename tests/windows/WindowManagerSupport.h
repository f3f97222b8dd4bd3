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

// Until the window is on the screen as the window manager puts it: shown, exposed
// and framed (when it has a frame and a window manager frames it: it says so on the
// window), so that a click reaches it.
inline bool onScreen(const QWidget* w)
{
    const bool framed = testsupport::windowManagerOfThisRun() != testsupport::WindowManager::None
                        && !w->windowFlags().testFlag(Qt::FramelessWindowHint);
    const bool shown = eventually([w, framed] {
        const QWindow* handle = w->windowHandle();
        return w->isVisible() && handle && handle->isExposed()
               && (!framed || [w] {
                      const QRect frame = testsupport::frameOnScreen(w);
                      return !frame.isEmpty() && frame.size() != w->size();
                  }());
    });
    settleWindows(100);
    return shown;
}

inline QPoint middleOf(const QWidget* w) { return w->rect().center(); }

// A point of the window's client area, on the screen, that none of the windows
// that may stand above it covers, so that a click there reaches this window; none
// when they cover all of it.
inline std::optional<QPoint> uncoveredPoint(const QWidget* window, const QList<const QWidget*>& above)
{
    for (int y = 8; y < window->height() - 8; y += 8) {
        for (int x = 8; x < window->width() - 8; x += 8) {
            const QPoint p = window->mapToGlobal(QPoint(x, y));
            bool covered = false;
            for (const QWidget* other : above)
                covered = covered || (other != window && other->frameGeometry().contains(p));
            if (!covered)
                return p;
        }
    }
    return std::nullopt;
}

// Chooses the command from the menu bar's menu with clicks, as the operator does.
inline bool chooseFromMenu(QMenuBar* bar, QMenu* menu, QAction* command)
{
    if (!testsupport::clickOn(bar, bar->actionGeometry(menu->menuAction()).center()))
        return false;
    if (!eventually([menu] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); }))
        return false;
    settleWindows(100);
    return testsupport::clickOn(menu, menu->actionGeometry(command).center());
}

} // namespace wmtest
