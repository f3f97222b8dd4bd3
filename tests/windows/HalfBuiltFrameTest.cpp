// A window manager on a busy machine frames a window in steps: a new frame of
// 1x1, the window inside it below the title bar, then the frame at its size. Qt
// reads the frame at the window's move, which may fall between those steps, and
// keeps what it read until the window moves again. These tests frame the program's
// windows by hand on a private X server without a window manager, one step at a
// time, so that the program meets the half-built frame every time.
#include "NavTestSupport.h"
#include "WindowManagerSupport.h"

#include "windows/uNTRIPSettings.h"

#include <QAction>
#include <QHash>
#include <QMargins>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace navtest;

namespace {

using wmtest::eventually;
using wmtest::onScreen;

// Title bar and borders of the frames, as openbox's.
const QMargins kBorders(1, 20, 1, 1);

// Another X client that frames the program's windows as a reparenting window
// manager does, a step at the test's word.
class HandFramer {
public:
    HandFramer() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (!xcb_connection_has_error(m_c))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~HandFramer() { xcb_disconnect(m_c); }
    HandFramer(const HandFramer&) = delete;
    HandFramer& operator=(const HandFramer&) = delete;

    bool connected() const { return m_root != XCB_WINDOW_NONE; }

    // The first steps: a frame of 1x1 where the window asked for its frame, and the
    // window in it below the title bar.
    void begin(const QWidget* window)
    {
        const auto client = static_cast<xcb_window_t>(testsupport::windowId(window));
        Frame frame{xcb_generate_id(m_c), testsupport::screenPlace(window).window};
        if (!gravityIsStatic(client)) // the asked-for place is the frame's (north-west gravity)
            frame.client.translate(kBorders.left(), kBorders.top());
        const QPoint at = frame.client.topLeft() - QPoint(kBorders.left(), kBorders.top());
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, frame.id, m_root, static_cast<int16_t>(at.x()),
                          static_cast<int16_t>(at.y()), 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          0, nullptr);
        xcb_map_window(m_c, frame.id);
        xcb_reparent_window(m_c, client, frame.id, 0, 0);
        const uint32_t inside[] = {static_cast<uint32_t>(kBorders.left()), static_cast<uint32_t>(kBorders.top())};
        xcb_configure_window(m_c, client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, inside);
        sync();
        m_frames.insert(client, frame);
    }

    // The last step: the frame at its size around the window, and the word to the
    // window of its place on the screen (ICCCM 4.1.5), which did not change.
    void finish(const QWidget* window)
    {
        const auto client = static_cast<xcb_window_t>(testsupport::windowId(window));
        const Frame frame = m_frames.value(client);
        const QRect outer = frame.client.marginsAdded(kBorders);
        const uint32_t size[] = {static_cast<uint32_t>(outer.width()), static_cast<uint32_t>(outer.height())};
        xcb_configure_window(m_c, frame.id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        char bytes[32] = {}; // an event as sent is 32 bytes long
        auto* told = reinterpret_cast<xcb_configure_notify_event_t*>(bytes);
        told->response_type = XCB_CONFIGURE_NOTIFY;
        told->event = client;
        told->window = client;
        told->x = static_cast<int16_t>(frame.client.x());
        told->y = static_cast<int16_t>(frame.client.y());
        told->width = static_cast<uint16_t>(frame.client.width());
        told->height = static_cast<uint16_t>(frame.client.height());
        xcb_send_event(m_c, false, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes);
        sync();
    }

    // Once the program hid the window: the window back on the root window where its
    // frame stood, and the frame gone.
    void release(const QWidget* window)
    {
        const auto client = static_cast<xcb_window_t>(testsupport::windowId(window));
        const Frame frame = m_frames.take(client);
        const QPoint at = frame.client.topLeft() - QPoint(kBorders.left(), kBorders.top());
        xcb_reparent_window(m_c, client, m_root, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()));
        xcb_destroy_window(m_c, frame.id);
        sync();
    }

private:
    struct Frame {
        xcb_window_t id = XCB_WINDOW_NONE;
        QRect client; // where the window stands in the frame, on the screen
    };

    // WM_NORMAL_HINTS: 18 numbers, the flags first, the window's gravity last.
    bool gravityIsStatic(xcb_window_t client)
    {
        xcb_get_property_reply_t* hints = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, false, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
            nullptr);
        bool isStatic = false;
        if (hints && hints->format == 32 && xcb_get_property_value_length(hints) == 18 * 4) {
            const auto* numbers = static_cast<const uint32_t*>(xcb_get_property_value(hints));
            constexpr uint32_t gravityGiven = 1u << 9;
            isStatic = (numbers[0] & gravityGiven) && numbers[17] == XCB_GRAVITY_STATIC;
        }
        std::free(hints);
        return isStatic;
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QHash<xcb_window_t, Frame> m_frames;
};

// Frames the window in steps, with the program's move between them.
void frameHalfWayFirst(HandFramer& framer, const QWidget* window)
{
    framer.begin(window);
    // The program takes in the move into the frame, and reads the frame of 1x1
    // when the move is news to it.
    const QPoint inFrame = testsupport::screenPlace(window).window.topLeft();
    ASSERT_TRUE(eventually([window, inFrame] {
        return window->windowHandle()->geometry().topLeft() == inFrame && window->geometry().topLeft() == inFrame;
    }));
    framer.finish(window);
    ASSERT_TRUE(eventually([window] { return window->windowHandle()->frameMargins() == kBorders; }));
}

} // namespace

TEST_F(NavWindow, OnABareXServer_TheNtripWindowOpensCentredThoughQtReadAHalfBuiltFrame)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs on the private X server";
    HandFramer framer;
    ASSERT_TRUE(framer.connected());
    start();
    new TfrmNTRIPSettings(nav.get());
    ASSERT_TRUE(onScreen(nav.get()));
    frameHalfWayFirst(framer, nav.get());
    QList<QRect> places;
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        nav->VarnekNTRIPClient1->trigger();
        ASSERT_TRUE(onScreen(frmNTRIPSettings));
        frameHalfWayFirst(framer, frmNTRIPSettings);
        const QRect frame = testsupport::screenPlace(frmNTRIPSettings).frame;
        places.append(frame);
        const QPoint off = frame.center() - testsupport::screenPlace(nav.get()).frame.center();
        EXPECT_LE(off.manhattanLength(), 1) << "off the main window's centre by " << off.x() << ", " << off.y();
        frmNTRIPSettings->close();
        ASSERT_TRUE(eventually([] { return !frmNTRIPSettings->windowHandle()->isExposed(); }));
        framer.release(frmNTRIPSettings);
    }
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
}

TEST(BareXServer, ANtripWindowFramedInSteps)
{
    testsupport::expectPassOnXvfb("NavWindow.OnABareXServer_TheNtripWindowOpensCentredThoughQtReadAHalfBuiltFrame", 1,
                                  "1024x768x24", testsupport::WindowManager::None);
}
