#pragma once
// Synchronous calls from worker threads into the user-interface thread.
//
// A worker hands a closure to call(); it runs on the thread that made the
// SyncCaller (through that thread's event loop, or inside waitUntil) and call()
// returns once it has run. The user-interface thread waits for a worker with
// waitUntil(), which keeps running the worker's calls while it waits, so a
// worker that is blocked in a call can always finish.
//
// When waitUntil() is reached from inside one of the calls (an event handler
// that stops the worker which is waiting for that very handler), the worker is
// let go at once and the handler goes on; closures must therefore own what they
// use (capture by value), never refer to the worker's local variables.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

class QObject;

namespace plat {

class SyncCaller {
public:
    // The calling thread becomes the thread the calls run on.
    SyncCaller();
    // No worker may be inside call() any more.
    ~SyncCaller();
    SyncCaller(const SyncCaller&) = delete;
    SyncCaller& operator=(const SyncCaller&) = delete;

    // Runs fn on the owning thread and returns when it has run (at once when
    // called on the owning thread itself). An exception of fn propagates on the
    // owning thread; the worker is let go.
    void call(std::function<void()> fn);

    // Owning thread: runs every call that is waiting now.
    void runPending();

    // Owning thread: returns once finished() is true, running the calls of the
    // workers meanwhile. finished() is looked at after every call run and after
    // every wake(), and at least every few milliseconds.
    void waitUntil(const std::function<bool()>& finished);

    // Any thread: makes waitUntil look at its condition again now.
    void wake();

private:
    struct Pending {
        std::function<void()> fn;
        bool done = false;
    };
    void finish(const std::shared_ptr<Pending>& p);
    bool onOwnerThread() const;

    std::unique_ptr<QObject> m_context;
    std::mutex m_mutex;
    std::condition_variable m_callDone;
    std::condition_variable m_ownerWake;
    std::deque<std::shared_ptr<Pending>> m_queue;
    std::unordered_set<const void*> m_posted; // events posted to m_context, not yet received
    std::vector<std::shared_ptr<Pending>> m_running;
    bool m_woken = false;
};

} // namespace plat
