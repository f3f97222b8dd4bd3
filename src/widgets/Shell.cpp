/*
 * Shell hands desktop actions (opening folders, showing files, starting programs) to one
 * replaceable implementation, held in a shared atomic pointer. DesktopShell serves them through
 * Qt's desktop services, D-Bus and QProcess, and a TestShell installs itself for its lifetime,
 * records each call and returns its result field.
 */
#include "widgets/Shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <atomic>

namespace plat {
namespace {

std::atomic<Shell*> g_installed{nullptr};

// Asks the desktop's file manager to show the file selected.
bool showItemOverDBus(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, left empty here.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Waits at most 5000 ms, blocking the calling thread.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    // An error reply or a timeout gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

Shell& Shell::get()
{
    static DesktopShell desktop;
    Shell* s = g_installed.load();
    return s ? *s : desktop;
}

void Shell::install(Shell* shell)
{
    g_installed.store(shell);
}

bool DesktopShell::openFolder(const QString& dir)
{
    // Anything that is not an existing directory is refused before any URL is opened.
    return QFileInfo(dir).isDir() && QDesktopServices::openUrl(QUrl::fromLocalFile(dir));
}

bool DesktopShell::showFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // When no file manager answers over D-Bus, the file's folder is opened instead.
    return showItemOverDBus(info.absoluteFilePath()) || openFolder(info.absolutePath());
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments)
{
    // The started process is not tied to this one; true means it started.
    return QProcess::startDetached(program, arguments);
}

// The shell it replaces is put back when it is destroyed.
TestShell::TestShell() : m_previous(g_installed.exchange(this)) {}

TestShell::~TestShell()
{
    g_installed.store(m_previous);
}

bool TestShell::openFolder(const QString& dir)
{
    calls.push_back({QStringLiteral("openFolder"), dir, {}});
    return result;
}

bool TestShell::showFile(const QString& path)
{
    calls.push_back({QStringLiteral("showFile"), path, {}});
    return result;
}

bool TestShell::startProgram(const QString& program, const QStringList& arguments)
{
    calls.push_back({QStringLiteral("startProgram"), program, arguments});
    return result;
}

} // namespace plat
