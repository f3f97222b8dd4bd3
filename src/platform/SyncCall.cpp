#include "platform/SyncCall.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <chrono>

namespace plat {

namespace {
// The longest waitUntil sleeps before it looks at its condition again.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);
} // namespace

SyncCaller::SyncCaller() : m_context(std::make_unique<QObject>()) {}

SyncCaller::~SyncCaller()
{
    // Let go of any worker that is still waiting; its call will never run.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& p : m_queue)
        p->done = true;
    for (auto& p : m_running)
        p->done = true;
    m_queue.clear();
    m_callDone.notify_all();
}

bool SyncCaller::onOwnerThread() const
{
    return QThread::currentThread() == m_context->thread();
}

void SyncCaller::call(std::function<void()> fn)
{
    if (onOwnerThread()) {
        fn();
        return;
    }
    auto p = std::make_shared<Pending>();
    p->fn = std::move(fn);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(p);
        m_ownerWake.notify_all();
    }
    QMetaObject::invokeMethod(m_context.get(), [this] { runPending(); }, Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_callDone.wait(lock, [&] { return p->done; });
}

void SyncCaller::finish(const std::shared_ptr<Pending>& p)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    p->done = true;
    m_running.erase(std::remove(m_running.begin(), m_running.end(), p), m_running.end());
    m_callDone.notify_all();
}

void SyncCaller::runPending()
{
    for (;;) {
        std::shared_ptr<Pending> p;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty())
                return;
            p = m_queue.front();
            m_queue.pop_front();
            m_running.push_back(p);
        }
        struct Finisher {
            SyncCaller* self;
            const std::shared_ptr<Pending>& p;
            ~Finisher() { self->finish(p); }
        } finisher{this, p};
        p->fn();
    }
}

void SyncCaller::waitUntil(const std::function<bool()>& finished)
{
    {
        // Reached from inside a call: that call's worker waits for us, so let it go.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& p : m_running)
            p->done = true;
        m_callDone.notify_all();
    }
    for (;;) {
        runPending();
        if (finished())
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ownerWake.wait_for(lock, kWaitSlice, [&] { return !m_queue.empty() || m_woken; });
        m_woken = false;
    }
}

void SyncCaller::wake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_woken = true;
    m_ownerWake.notify_all();
}

} // namespace plat
