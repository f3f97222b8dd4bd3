/*
 * Routes every screen grab through one replaceable grabber, a pointer shared across threads. get
 * falls back to a grabber of the real screens, and a TestScreenGrabber swaps itself in for its
 * lifetime.
 */
#include "widgets/ScreenGrabber.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <atomic>

namespace plat {
namespace {
std::atomic<ScreenGrabber*> g_installed{nullptr};
}

ScreenGrabber& ScreenGrabber::get()
{
    // Built on the first call and kept for the program's life.
    static SystemScreenGrabber system;
    ScreenGrabber* g = g_installed.load();
    return g ? *g : system;
}

void ScreenGrabber::install(ScreenGrabber* grabber)
{
    g_installed.store(grabber);
}

QImage SystemScreenGrabber::grab(const QRect& rect)
{
    // A rectangle spanning screens is grabbed from the screen holding its centre.
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen || rect.isEmpty())
        return {};
    // The position is given relative to the screen's own origin.
    const QRect g = screen->geometry();
    // Window id 0 asks Qt for the whole screen, cut to the rectangle.
    return screen->grabWindow(0, rect.x() - g.x(), rect.y() - g.y(), rect.width(), rect.height())
        .toImage();
}

// The grabber it replaces is kept, so nested test grabbers restore in reverse order.
TestScreenGrabber::TestScreenGrabber() : m_previous(g_installed.exchange(this)) {}

TestScreenGrabber::~TestScreenGrabber()
{
    g_installed.store(m_previous);
}

QImage TestScreenGrabber::grab(const QRect& rect)
{
    grabbed.push_back(rect);
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

} // namespace plat
