// RTK corrections and the realtime session: the NTRIP window passes the caster's
// stream to the receiver's port of every session, and to nobody while the session
// is stopped, saying so in its log.
#include "LoopbackCaster.h"
#include "NavSessionSupport.h"

#include "devices/VarnekNTRIPClient.h"
#include "windows/uNTRIPSettings.h"

#include <QAction>
#include <atomic>
#include <deque>
#include <mutex>
#include <poll.h>

using namespace navtest;
using testsupport::CasterConnection;
using testsupport::LoopbackCaster;
using testsupport::runEventsUntil;

namespace {

// A caster stream the test paces: every block it asks for is sent on the open
// connection; a hang-up ends that connection.
struct PacedStream {
    std::mutex lock;
    std::deque<std::string> blocks;
    std::atomic<bool> hangUp{false};

    void ask(const std::string& block)
    {
        std::lock_guard<std::mutex> guard(lock);
        blocks.push_back(block);
    }
    std::string next()
    {
        std::lock_guard<std::mutex> guard(lock);
        if (blocks.empty())
            return {};
        std::string block = std::move(blocks.front());
        blocks.pop_front();
        return block;
    }
    LoopbackCaster::Script script()
    {
        return [this](CasterConnection& c) {
            if (!c.readRequest() || !c.send("ICY 200 OK\r\n"))
                return;
            while (!hangUp) {
                const std::string block = next();
                if (!block.empty() ? !c.send(block) : !c.readFor(5))
                    return;
            }
            hangUp = false;
        };
    }
};

struct NTRIPSession : NavSessionWindow {
    static constexpr int kBlock = 300;
    const std::string closedPortLine = "No open GPS port - corrections are not passed to the receiver";
    TfrmNTRIPSettings* ntrip = nullptr;
    long long handled = 0; // correction bytes the window has handled

    // The main window with its ports, and the NTRIP window created at start-up
    // after it, hidden.
    void startWithNtripWindow()
    {
        startWithPorts();
        ntrip = new TfrmNTRIPSettings(nav.get());
        auto inner = ntrip->NTRIPClient->OnDataReceived;
        ntrip->NTRIPClient->OnDataReceived = [this, inner](TVarnekNTRIPClient* c, const std::uint8_t* d, int n) {
            handled += n;
            inner(c, d, n);
        };
        ntrip->NTRIPClient->ReconnectTimer->setInterval(20);
    }

    // The caster sends blocks of one byte value; returns once the window has
    // handled them, so the client has written them wherever it writes.
    void stream(PacedStream& caster, char byte, int blocks)
    {
        const long long target = handled + static_cast<long long>(blocks) * kBlock;
        for (int i = 0; i < blocks; ++i)
            caster.ask(std::string(kBlock, byte));
        ASSERT_TRUE(runEventsUntil([&] { return handled == target; }));
    }

    // What reached the receiver's port, waiting (bounded) until want bytes came.
    std::string receiverGot(std::size_t want) const
    {
        std::string got;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.size() < want && std::chrono::steady_clock::now() < limit) {
            pollfd p{gnss->descriptor(), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buf[4096];
            const ssize_t n = ::read(gnss->descriptor(), buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }

    long logCount(const std::string& text) const
    {
        long count = 0;
        for (const QString& line : ntrip->memoLog->lines())
            count += line.mid(9).toStdString() == text;
        return count;
    }
};

} // namespace

// Start, the NTRIP window from the Window menu, Connect; then Stop and Start with
// no other step, and a lost caster that the client reconnects to.
TEST_F(NTRIPSession, CorrectionsReachTheReceiverInEverySessionAndNeverWhileStopped)
{
    startWithNtripWindow();
    PacedStream paced;
    LoopbackCaster caster({paced.script(), paced.script()});
    nav->bRealtime->Click();
    ASSERT_TRUE(nav->ZGPS1->Connected);
    nav->VarnekNTRIPClient1->trigger();
    ntrip->edtServer->setText("127.0.0.1");
    ntrip->edtPort->setText(QString::number(caster.port()));
    ntrip->boxMountpoint->addItem("MOUNT1");
    ntrip->boxMountpoint->setItemIndex(0);
    ntrip->btnConnect->Click();

    stream(paced, 'A', 4);
    EXPECT_EQ(receiverGot(4 * kBlock), std::string(4 * kBlock, 'A'));

    nav->bRealtime->Click(); // Stop
    stream(paced, 'S', 3);
    EXPECT_EQ(logCount(closedPortLine), 1) << "said once, not for every block";
    EXPECT_EQ(ntrip->windowTitle(), "Varnek NTRIP Client - Receiving Data");

    nav->bRealtime->Click(); // Start
    ASSERT_TRUE(nav->ZGPS1->Connected);
    stream(paced, 'B', 4);
    EXPECT_EQ(receiverGot(4 * kBlock), std::string(4 * kBlock, 'B')) << "nothing of the stopped session's blocks";

    paced.hangUp = true;
    ASSERT_TRUE(runEventsUntil([&] { return caster.connections() == 2 && ntrip->NTRIPClient->Connected; }));
    stream(paced, 'C', 4);
    EXPECT_EQ(receiverGot(4 * kBlock), std::string(4 * kBlock, 'C'));
    EXPECT_EQ(logCount(closedPortLine), 1);

    nav->bRealtime->Click(); // Stop again: said again
    stream(paced, 'T', 1);
    EXPECT_EQ(logCount(closedPortLine), 2);
    ntrip->btnConnect->Click();
}
