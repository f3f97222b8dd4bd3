#include "platform/SyncCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <chrono>

namespace plat {

namespace {
// The longest waitUntil sleeps before it looks at its condition again.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

// Receives the events that ask the owning thread to run the pending calls. An event is
// ours when its address was recorded under the caller's mutex before it was posted: what
// the worker wrote before posting is then visibly handed over by that mutex, never by the
// event queue's own lock alone (which a thread checker cannot see inside Qt).
class CallEvents : public QObject {
public:
    explicit CallEvents(std::function<bool(const QEvent*)> run) : m_run(std::move(run)) {}
    bool event(QEvent* e) override { return m_run(e) || QObject::event(e); }

private:
    std::function<bool(const QEvent*)> m_run;
};
} // namespace

SyncCaller::SyncCaller()
    : m_context(std::make_unique<CallEvents>([this](const QEvent* e) {
          {
              std::lock_guard<std::mutex> lock(m_mutex);
              if (m_posted.erase(e) == 0)
                  return false;
          }
          runPending();
          return true;
      }))
{
}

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
    auto* event = new QEvent(QEvent::User);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(p);
        m_posted.insert(event);
        m_ownerWake.notify_all();
    }
    QCoreApplication::postEvent(m_context.get(), event);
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
