#pragma once
// The NTRIP window as start-up makes it (hidden, no owner here), its log read
// back without the time stamps, and casters on loopback that it connects to.
#include "LoopbackCaster.h"
#include "devices/VarnekNTRIPClient.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "support/EventLoopWait.h"
#include "support/TestDirs.h"
#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/uNTRIPSettings.h"
#include "windows/uRTCMParsing.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct NTRIPWindow : testing::Test {
    std::unique_ptr<TfrmNTRIPSettings> window;

    // The window writes its settings and profiles when it goes: the next test in this
    // process must not read them.
    NTRIPWindow() { TestDirs::emptyFolders(); }
    ~NTRIPWindow() override
    {
        window.reset();
        delete fRTCMParsing;
    }

    TfrmNTRIPSettings& create()
    {
        window.reset(new TfrmNTRIPSettings(nullptr));
        return *window;
    }

    // Writes keys of the section "NTRIP" before the window reads them.
    static void storeSettings(const std::vector<std::pair<QString, QString>>& keys)
    {
        plat::IniFile ini(GetIniFileName());
        for (const auto& [key, value] : keys)
            ini.writeString("NTRIP", key, value);
    }
    static QString stored(const QString& key)
    {
        plat::IniFile ini(GetIniFileName());
        return ini.readString("NTRIP", key, "<none>");
    }

    // The log lines without their "hh:nn:ss " time.
    std::vector<std::string> log() const
    {
        std::vector<std::string> out;
        for (const QString& line : window->memoLog->lines())
            out.push_back(plat::toAnsi(line.mid(9)));
        return out;
    }
    long logCount(const std::string& text) const
    {
        const auto lines = log();
        return std::count(lines.begin(), lines.end(), text);
    }
    bool hasLog(const std::string& text) const { return logCount(text) > 0; }
    bool waitForLog(const std::string& text)
    {
        return runEventsUntil([&] { return hasLog(text); });
    }

    // Points the window's edits at a loopback caster with a mount point.
    void aimAt(const LoopbackCaster& caster, const QString& mount = "MOUNT1")
    {
        window->edtServer->setText("127.0.0.1");
        window->edtPort->setText(QString::number(caster.port()));
        window->boxMountpoint->clear();
        window->boxMountpoint->addItem(mount);
        window->boxMountpoint->setItemIndex(0);
    }

    // Runs the event loop until the window is receiving and has all the bytes.
    bool receivedAll(std::size_t bytes)
    {
        return runEventsUntil([&] {
            return window->WasReceiving && window->NTRIPClient->BytesReceived == static_cast<int>(bytes);
        });
    }

    // A caster that streams the bytes after an ICY reply and then stays open
    // until the client closes.
    static LoopbackCaster::Script streaming(std::string bytes, std::size_t block = 512)
    {
        return [bytes, block](CasterConnection& c) {
            if (c.readRequest() && c.send("ICY 200 OK\r\n") && c.sendInBlocks(bytes, block))
                c.waitForClose();
        };
    }
    // A caster that streams the bytes and hangs up.
    static LoopbackCaster::Script streamingThenClosing(std::string bytes)
    {
        return [bytes](CasterConnection& c) {
            if (c.readRequest() && c.send("ICY 200 OK\r\n"))
                c.send(bytes);
        };
    }

    static std::string fileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    }
};

} // namespace testsupport
