/*
 * Wraps the X server calls the program makes past Qt, all over the XCB connection Qt's X11 native
 * interface hands out. Off X11 that connection is null, and every function then returns none,
 * false or nothing and asks for nothing. Each query interns the atoms it needs by name, sends one
 * request, waits for its reply and frees it. FrameWatch sees every native event of the application
 * and posts the window's frame callback so that it runs after Qt has handled the event.
 */
#include "widgets/X11Windows.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace plat::x11 {
namespace {

xcb_connection_t* connection()
{
    // Null without a GUI application or on a platform other than xcb; onX11 rests on this alone.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c)
{
    // The first screen of the setup is taken as the one whose root is meant.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // Interns with only_if_exists false, so the server creates the atom if it is new; a failed
    // reply gives XCB_ATOM_NONE. One round trip each call.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

// Sees the X server's events before Qt handles them; the call it makes for a
// change of the window's frame comes after Qt's handling.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget& window, xcb_atom_t extents, std::function<void()> changed)
        : QObject(&window), m_window(window), m_extents(extents), m_changed(std::move(changed))
    {
        // Filters the whole application's native events; being a child of the widget, it goes with
        // the widget, and its destructor removes the filter.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override
    {
        // The application may already be gone when the widget is destroyed.
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Returns false on every path, so Qt still handles each event itself.
        if (eventType != "xcb_generic_event_t")
            return false;
        const QWindow* handle = m_window.windowHandle();
        if (!handle || !handle->handle())
            return false;
        const auto window = static_cast<xcb_window_t>(handle->winId());
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        bool changed = false;
        // Masking with 0x7f drops the bit that marks events sent with SendEvent, so those count as
        // well.
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY:
            // Counts a reparenting in either direction, into a frame or back to the root.
            changed = static_cast<const xcb_reparent_notify_event_t*>(message)->window == window;
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            changed = property->window == window && property->atom == m_extents;
            break;
        }
        default: break;
        }
        if (changed)
            QMetaObject::invokeMethod(this, [this] { m_changed(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget& m_window;
    xcb_atom_t m_extents;
    std::function<void()> m_changed;
};

} // namespace

bool onX11() { return connection() != nullptr; }

bool windowManagerRuns()
{
    xcb_connection_t* c = connection();
    const xcb_atom_t check = c ? atom(c, "_NET_SUPPORTING_WM_CHECK") : xcb_atom_t{XCB_ATOM_NONE};
    if (check == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, false, rootOf(c), check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // Four bytes is one window id; the id itself is not checked further.
    const bool runs = reply && reply->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return runs;
}

std::optional<QMargins> frameExtents(const QWindow& window)
{
    xcb_connection_t* c = connection();
    const xcb_atom_t extents = c ? atom(c, "_NET_FRAME_EXTENTS") : xcb_atom_t{XCB_ATOM_NONE};
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, false, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    // Sixteen bytes are four 32-bit cardinals. QMargins takes left, top, right, bottom, hence the
    // reordering: extents 2, 2, 30, 2 give QMargins(2, 30, 2, 2).
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return margins;
}

std::optional<QPoint> clientOrigin(const QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    // Translating the window's own origin into root coordinates passes through any frame parent,
    // giving the client area's place on the screen.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), rootOf(c), 0, 0), nullptr);
    std::optional<QPoint> origin;
    if (reply)
        origin = QPoint(reply->dst_x, reply->dst_y);
    std::free(reply);
    return origin;
}

void moveClientTo(const QWindow& window, QPoint topLeft)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const uint32_t place[] = {static_cast<uint32_t>(topLeft.x()), static_cast<uint32_t>(topLeft.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         place);
    // Flushed at once, as no reply is awaited that would send the request.
    xcb_flush(c);
}

bool isReparented(const QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window.winId())), nullptr);
    // Neither the root nor none as parent means some other window, a frame, holds it.
    const bool framed = tree && tree->parent != tree->root && tree->parent != XCB_WINDOW_NONE;
    std::free(tree);
    return framed;
}

std::unique_ptr<QWindow> rootWindow()
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t{XCB_WINDOW_NONE};
    if (root == XCB_WINDOW_NONE)
        return nullptr;
    // A foreign window wrapping the root; the caller owns the QWindow.
    return std::unique_ptr<QWindow>(QWindow::fromWinId(root));
}

void askToStayAbove(const QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE"), above = atom(c, "_NET_WM_STATE_ABOVE");
    if (state == XCB_ATOM_NONE || above == XCB_ATOM_NONE)
        return;
    // The window manager's state change request: add (1) the state, asked by an
    // application (source 1).
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.winId());
    request.type = state;
    request.data.data32[0] = 1;
    request.data.data32[1] = above;
    // No second property is changed.
    request.data.data32[2] = 0;
    request.data.data32[3] = 1;
    // Sent to the root with the substructure masks so that the window manager receives it; the
    // window itself gets no event.
    xcb_send_event(c, false, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

void watchFrame(QWidget& window, std::function<void()> changed)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // Without the atom nothing is watched and the callback never runs.
    if (extents != XCB_ATOM_NONE)
        new FrameWatch(window, extents, std::move(changed));
}

} // namespace plat::x11
