#include "widgets/WindowFrame.h"

#include "widgets/X11Windows.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

namespace plat {
namespace {
// The extents the window manager last gave the window while it was shown.
const char* const kLastFrame = "ovxLastFrameMargins";
// Where the X server last had the client area while the window manager held the
// window.
const char* const kLastSeenOrigin = "ovxLastSeenClientOrigin";

// Qt's view of the frame, right on window systems that tell it at once.
QMargins qtFrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry(), client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// What the window manager says of the frame now; none while it says nothing. A
// window is exposed until the window system has taken it off the screen: one
// being hidden still reads the frame it had. A window manager that lets go of a
// window may set its extents to none first.
std::optional<QMargins> x11FrameNow(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->isExposed())
        return std::nullopt;
    const std::optional<QMargins> extents = x11::frameExtents(*handle);
    return extents && !extents->isNull() ? extents : std::nullopt;
}

// Places the client area so that the frame stands at the place: in Qt's record,
// and of the X server also when that record has it there already (it may lag
// behind a window manager that moved the window as it let go of it).
void placeClient(QWidget& window, QPoint frameTopLeft, const QMargins& frame)
{
    const QPoint client = frameTopLeft + QPoint(frame.left(), frame.top());
    window.setGeometry(QRect(client, window.size()));
    if (const QWindow* handle = window.windowHandle())
        x11::moveClientTo(*handle, client);
}

// Runs an action once, when the window is on the screen with its frame after its
// showing: when the window manager says what frame it gave the window, or at once
// where no window manager frames it. A hiding first drops the action.
class OnceFramed final : public QObject {
public:
    static OnceFramed& of(QWidget& window, QWindow& handle)
    {
        auto* once = handle.findChild<OnceFramed*>(QString(), Qt::FindDirectChildrenOnly);
        return once ? *once : *new OnceFramed(window, handle);
    }

    void add(std::function<void()> action) { m_actions.push_back(std::move(action)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_actions.empty() || !m_window)
            return false;
        if (event->type() == QEvent::Hide) {
            m_actions.clear();
        } else if ((event->type() == QEvent::Expose || event->type() == QEvent::Move
                    || event->type() == QEvent::Resize)
                   && m_handle->isExposed() && framed()) {
            const std::vector<std::function<void()>> actions = std::move(m_actions);
            m_actions.clear();
            for (const auto& action : actions)
                action();
        }
        return false;
    }

private:
    OnceFramed(QWidget& window, QWindow& handle) : QObject(&handle), m_window(&window), m_handle(&handle)
    {
        handle.installEventFilter(this);
    }

    bool framed() const
    {
        return m_window->windowFlags().testFlag(Qt::FramelessWindowHint) || x11FrameNow(*m_window)
               || !x11::windowManagerRuns();
    }

    QPointer<QWidget> m_window;
    QWindow* m_handle;
    std::vector<std::function<void()>> m_actions;
};

// Reads where the window stands each time it comes on the screen and each time it
// moves there, which notes it as seen there.
class PlaceFollower final : public QObject {
public:
    explicit PlaceFollower(QWidget& window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = m_window.windowHandle();
        // The window system's window is there from the first showing on.
        if (event->type() == QEvent::Show && handle && !m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
        if ((event->type() == QEvent::Expose || event->type() == QEvent::Move) && watched == handle
            && m_window.isVisible() && handle->isExposed())
            frameGeometry(m_window);
        return false;
    }

private:
    QWidget& m_window;
    QPointer<QWindow> m_handle;
};

} // namespace

QMargins frameMargins(const QWidget& window)
{
    if (!x11::onX11())
        return qtFrameMargins(window);
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const std::optional<QMargins> now = x11FrameNow(window)) {
        const_cast<QWidget&>(window).setProperty(kLastFrame, QVariant::fromValue(*now));
        return *now;
    }
    return window.property(kLastFrame).value<QMargins>();
}

QRect frameGeometry(const QWidget& window)
{
    QRect client = window.geometry();
    const QMargins frame = frameMargins(window);
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->isExposed() || !x11::onX11())
        return client.marginsAdded(frame);
    // On the screen, the client area where the X server has it: Qt learns of it
    // only when the window manager tells, which some do not after placing a window
    // where it asked to be. Read before asking whether the window manager holds the
    // window: it lets go of a window only once, so one held after the reading was
    // held at it.
    const std::optional<QPoint> origin = x11::clientOrigin(*handle);
    const bool held = x11::isReparented(*handle);
    if (!held && !frame.isNull() && !window.isVisible()) {
        // Being hidden, and let go by the window manager already, which may have put
        // the client area anywhere on the way: where it was last seen on the screen,
        // else where Qt had it at the hiding (the window manager's news of it comes
        // after).
        const QVariant seen = window.property(kLastSeenOrigin);
        if (seen.isValid())
            client.moveTopLeft(seen.toPoint());
        return client.marginsAdded(frame);
    }
    if (origin) {
        client.moveTopLeft(*origin);
        if (held)
            const_cast<QWidget&>(window).setProperty(kLastSeenOrigin, *origin);
    }
    return client.marginsAdded(frame);
}

void followPlace(QWidget& window)
{
    if (x11::onX11())
        new PlaceFollower(window);
}

QPoint framePosition(const QWidget& window)
{
    return frameGeometry(window).topLeft();
}

void moveFrameTo(QWidget& window, QPoint topLeft, const QMargins& assumedFrame)
{
    QWindow* handle = window.windowHandle();
    if (!x11::onX11()) {
        window.move(topLeft); // the frame's corner as Qt takes it, also once the window is made
        if (handle)
            handle->setFramePosition(topLeft);
        return;
    }
    // Only ever the client area's place, so that the window manager keeps the
    // client area where it stands when it lets go of the window at a hiding (a
    // frame's corner asked for would move it there, and Qt's next resize would read
    // that corner back as the client area's). Also when it equals the window's
    // place as Qt sees it: a window manager would otherwise put a window shown
    // again where it likes.
    const QMargins own = frameMargins(window);
    const bool framed = !own.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint);
    placeClient(window, topLeft, framed ? own : assumedFrame);
    // Once framed, the client area where the frame it got stands at the place: the
    // frame may differ from the one assumed, and some window managers place a
    // window where they like whatever it asked for when it was shown.
    if (handle && !handle->isExposed()) {
        whenFramed(window, [w = QPointer<QWidget>(&window), topLeft] {
            const QMargins frame = w ? frameMargins(*w) : QMargins();
            if (!frame.isNull() && framePosition(*w) != topLeft)
                placeClient(*w, topLeft, frame);
        });
    }
}

void whenFramed(QWidget& window, std::function<void()> action)
{
    QWindow* handle = window.windowHandle();
    if (!handle || !x11::onX11())
        return;
    OnceFramed::of(window, *handle).add(std::move(action));
}

} // namespace plat
