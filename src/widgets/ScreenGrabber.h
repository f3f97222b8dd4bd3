#pragma once
// Copies of the desktop's pixels. The program asks through
// ScreenGrabber::get(); a test installs a TestScreenGrabber. On an X server
// the copy shows what is on the screen; without one (offscreen) it is blank.
#include <QImage>
#include <QRect>
#include <vector>

namespace plat {

class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // The pixels of a rectangle of the virtual desktop (screen coordinates);
    // a null image when no screen holds it.
    virtual QImage grab(const QRect& rect) = 0;

    static ScreenGrabber& get();
    // Installs a grabber (not owned); nullptr goes back to the screens.
    static void install(ScreenGrabber* grabber);
};

class SystemScreenGrabber : public ScreenGrabber {
public:
    QImage grab(const QRect& rect) override;
};

// A test double: installs itself for its lifetime, records the rectangles and
// returns images of their size filled with `fill`.
class TestScreenGrabber : public ScreenGrabber {
public:
    TestScreenGrabber();
    ~TestScreenGrabber() override;

    QColor fill = Qt::darkCyan;
    std::vector<QRect> grabbed;

    QImage grab(const QRect& rect) override;

private:
    ScreenGrabber* m_previous;
};

} // namespace plat
