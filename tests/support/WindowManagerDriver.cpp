#include "WindowManagerDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace testsupport {
namespace {

// What the tool printed; ran, when given, tells whether it ran and ended well, and
// failure, when given, gets what it said of a failure.
QByteArray run(const QString& program, const QStringList& arguments, bool* ran = nullptr,
               QByteArray* failure = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(program, arguments);
    bool ok = tool.waitForStarted(10000);
    QElapsedTimer guard;
    guard.start();
    while (ok && tool.state() != QProcess::NotRunning && !guard.hasExpired(20000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        tool.waitForFinished(5);
    }
    ok = ok && tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit
         && tool.exitCode() == 0;
    if (ran)
        *ran = ok;
    if (failure && !ok)
        *failure = "exit " + QByteArray::number(tool.exitCode()) + " ("
                   + (tool.state() != QProcess::NotRunning ? "still running" : "ended") + "): "
                   + tool.readAllStandardError().trimmed();
    return tool.readAllStandardOutput();
}

xcb_connection_t* xConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window's outer edge, border included, in screen coordinates.
QRect outerRect(xcb_connection_t* c, xcb_window_t window, xcb_window_t root)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    QRect rect;
    if (geometry && origin) {
        const int border = geometry->border_width;
        rect = QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                     geometry->height + 2 * border);
    }
    std::free(geometry);
    std::free(origin);
    return rect;
}

} // namespace

ScreenPlace screenPlace(const QWidget* window)
{
    ScreenPlace place;
    xcb_connection_t* c = xConnection();
    const auto id = static_cast<xcb_window_t>(windowId(window));
    if (!c || !id)
        return place;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    place.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    // Up the tree to the window just below the root.
    xcb_window_t outer = id, root = XCB_WINDOW_NONE;
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr);
        if (!tree)
            return ScreenPlace();
        root = tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        outer = parent;
    }
    place.window = outerRect(c, id, root);
    place.frame = outer == id ? place.window : outerRect(c, outer, root);
    return place;
}

ScreenPlace steadyPlace(const QWidget* window)
{
    // A window manager's moves of a window come well within this pause, once it
    // has taken up the window.
    constexpr int kStillMs = 150;
    // How long a window may stand elsewhere than the program's record of its place
    // before that record is taken to lag behind (icewm leaves a tool window's record
    // a title bar off after some showings) rather than to name a move the window
    // manager has still to make.
    constexpr int kRecordLagMs = 2000;
    const QWidget* top = window->window();
    ScreenPlace place = screenPlace(top);
    QElapsedTimer guard;
    guard.start();
    while (!guard.hasExpired(10000)) {
        handleEventsFor(kStillMs);
        const ScreenPlace now = screenPlace(top);
        const bool still = now.viewable == place.viewable && now.window == place.window && now.frame == place.frame;
        // Where the program asked the window to be (or last heard it was).
        const bool asRecorded = !now.viewable || top->geometry() == now.window;
        place = now;
        if (still && (asRecorded || guard.hasExpired(kRecordLagMs)))
            return now;
    }
    return place;
}

void handleEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (!t.hasExpired(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

unsigned long windowId(const QWidget* widget)
{
    const QWindow* handle = widget ? widget->window()->windowHandle() : nullptr;
    return handle ? static_cast<unsigned long>(handle->winId()) : 0;
}

bool xdotool(const QStringList& arguments, int settleMs)
{
    bool ran = false;
    run("xdotool", arguments, &ran);
    handleEventsFor(settleMs);
    return ran;
}

bool clickAt(QPoint global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

QPoint screenPoint(const QWidget* widget, QPoint local)
{
    const QWidget* window = widget->window();
    return steadyPlace(window).window.topLeft() + widget->mapTo(window, local);
}

namespace {

// Where the pointer is on the screen, as the X server has it.
std::optional<QPoint> pointerOnScreen()
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    std::optional<QPoint> at;
    if (pointer)
        at = QPoint(pointer->root_x, pointer->root_y);
    std::free(pointer);
    return at;
}

// Clicks (one or two) at the point of the widget, relative to its window where the
// X server has it as xdotool moves the pointer there; the screen point clicked.
std::optional<QPoint> clicksOn(const QWidget* widget, QPoint local, int clicks)
{
    const QWidget* window = widget->window();
    steadyPlace(window);
    const QPoint at = widget->mapTo(window, local);
    QStringList arguments{"mousemove", "--window", QString::number(windowId(window)), QString::number(at.x()),
                          QString::number(at.y()), "click"};
    if (clicks > 1)
        arguments << "--repeat" << QString::number(clicks) << "--delay" << "80";
    arguments << "1";
    bool ran = false;
    QByteArray failure;
    run("xdotool", arguments, &ran, &failure);
    // Where xdotool left the pointer: nothing else moves it.
    const std::optional<QPoint> clicked = pointerOnScreen();
    handleEventsFor(300);
    if (!ran) {
        std::fprintf(stderr, "xdotool %s: %s\n", qPrintable(arguments.join(' ')), failure.constData());
        return std::nullopt;
    }
    return clicked ? clicked : QPoint();
}

} // namespace

bool clickOn(const QWidget* widget, QPoint local, QPoint* clickedAt)
{
    const std::optional<QPoint> clicked = clicksOn(widget, local, 1);
    if (clicked && clickedAt)
        *clickedAt = *clicked;
    return clicked.has_value();
}

bool doubleClickOn(const QWidget* widget, QPoint local) { return clicksOn(widget, local, 2).has_value(); }

bool pressKeys(const QStringList& keyNames)
{
    for (const QString& key : keyNames) {
        if (!xdotool({"key", key}, 150))
            return false;
    }
    return true;
}

QByteArray xprop(unsigned long window, const char* property)
{
    const QStringList where = window ? QStringList{"-id", QString::number(window)} : QStringList{"-root"};
    return run("xprop", where + QStringList{QString::fromLatin1(property)});
}

QList<unsigned long> stackingOrder()
{
    QList<unsigned long> ids;
    const QString text = QString::fromLatin1(xprop(0, "_NET_CLIENT_LIST_STACKING"));
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    for (auto it = hex.globalMatch(text); it.hasNext();)
        ids.append(it.next().captured().toULong(nullptr, 16));
    return ids;
}

bool stackedAbove(const QList<unsigned long>& order, const QWidget* upper, const QWidget* lower)
{
    const qsizetype u = order.indexOf(windowId(upper)), l = order.indexOf(windowId(lower));
    return u >= 0 && l >= 0 && u > l;
}

bool isIconic(const QWidget* window) { return xprop(windowId(window), "WM_STATE").contains("Iconic"); }

QByteArray netWmState(const QWidget* window) { return xprop(windowId(window), "_NET_WM_STATE"); }

unsigned long activeWindow()
{
    const QString text = QString::fromLatin1(xprop(0, "_NET_ACTIVE_WINDOW"));
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    const QRegularExpressionMatch m = hex.match(text);
    return m.hasMatch() ? m.captured().toULong(nullptr, 16) : 0;
}

QRect areaOnScreen(const QWidget* window)
{
    const unsigned long id = windowId(window);
    const QString info = id ? QString::fromLatin1(run("xwininfo", {"-id", QString::number(id)})) : QString();
    if (!info.contains("IsViewable"))
        return {};
    const auto field = [&info](const char* name) {
        const QRegularExpressionMatch m = QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

QRect frameOnScreen(const QWidget* window)
{
    const QRect area = areaOnScreen(window);
    if (area.isEmpty())
        return area;
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    static const QRegularExpression extents(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))");
    const QRegularExpressionMatch m = extents.match(QString::fromLatin1(xprop(windowId(window), "_NET_FRAME_EXTENTS")));
    if (!m.hasMatch())
        return area;
    return area.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

namespace {

// The child of the root window that holds the window: its frame when the window
// manager frames it; 0 when there is none.
unsigned long frameWindowOf(unsigned long window)
{
    static const QRegularExpression root(R"(Root window id: (0x[0-9a-fA-F]+))");
    static const QRegularExpression parent(R"(Parent window id: (0x[0-9a-fA-F]+))");
    for (int level = 0; window && level < 10; ++level) {
        const QString tree = QString::fromLatin1(run("xwininfo", {"-id", QString::number(window), "-tree"}));
        const QRegularExpressionMatch r = root.match(tree), p = parent.match(tree);
        if (!r.hasMatch() || !p.hasMatch())
            return 0;
        if (p.captured(1) == r.captured(1))
            return window;
        window = p.captured(1).toULong(nullptr, 16);
    }
    return 0;
}

} // namespace

bool shownAbove(const QWidget* upper, const QWidget* lower)
{
    // The root window's children, top first.
    QList<unsigned long> topFirst;
    static const QRegularExpression child(R"(^\s+(0x[0-9a-fA-F]+))", QRegularExpression::MultilineOption);
    const QString children = QString::fromLatin1(run("xwininfo", {"-root", "-children"}));
    for (auto it = child.globalMatch(children); it.hasNext();)
        topFirst.append(it.next().captured(1).toULong(nullptr, 16));
    const qsizetype u = topFirst.indexOf(frameWindowOf(windowId(upper)));
    const qsizetype l = topFirst.indexOf(frameWindowOf(windowId(lower)));
    return u >= 0 && l >= 0 && u < l;
}

} // namespace testsupport
