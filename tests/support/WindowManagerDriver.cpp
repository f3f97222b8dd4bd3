#include "WindowManagerDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

namespace testsupport {
namespace {

QByteArray run(const QString& program, const QStringList& arguments, bool* ran = nullptr)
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
    return tool.readAllStandardOutput();
}

} // namespace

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

bool clickOn(const QWidget* widget, QPoint local) { return clickAt(widget->mapToGlobal(local)); }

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

QRect frameOnScreen(const QWidget* window)
{
    const unsigned long id = windowId(window);
    if (!id)
        return {};
    const QString info = QString::fromLatin1(run("xwininfo", {"-id", QString::number(id)}));
    static const QRegularExpression field(R"((Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+))");
    QMap<QString, int> values;
    for (auto it = field.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        values[m.captured(1)] = m.captured(2).toInt();
    }
    if (values.size() != 4)
        return {};
    QRect frame(values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"]);
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    static const QRegularExpression extents(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))");
    const QRegularExpressionMatch e = extents.match(QString::fromLatin1(xprop(id, "_NET_FRAME_EXTENTS")));
    if (e.hasMatch())
        frame.adjust(-e.captured(1).toInt(), -e.captured(3).toInt(), e.captured(2).toInt(), e.captured(4).toInt());
    return frame;
}

} // namespace testsupport
