#pragma once
// Handles the next modal window of a kind once it shows; the handler looks at it
// and closes it. Also what the program's modal windows share: they come up above
// the tool windows that stay on top, whole on their screen.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

template <class Window>
void whenModalShows(std::function<void(Window*)> handle)
{
    QTimer::singleShot(0, [handle] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()))
            handle(window);
        else
            whenModalShows<Window>(handle);
    });
}

inline void expectAboveToolWindowsAndWhole(const QWidget* window)
{
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "under the tool windows that stay on top";
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect frame = window->frameGeometry(), room = screen->availableGeometry();
    EXPECT_TRUE(room.contains(frame)) << "not whole on the screen: frame at " << frame.x() << "," << frame.y() << ", "
                                      << frame.width() << "x" << frame.height();
}

} // namespace testsupport
