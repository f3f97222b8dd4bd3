/*
 * Checks SyncCaller, which runs a function from a worker thread on the thread that created the
 * caller and blocks the worker until it has run. The owner serves these calls from its Qt event
 * loop, or without one through waitUntil, which serves calls until its predicate holds. A worker
 * calls wake after setting its flag so the owner checks the predicate again. The tests cover
 * order, an immediate run on the owner thread, nested waits inside a call, and exceptions carried
 * to the owner.
 */
#include "platform/SyncCall.h"

#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(SyncCall, WorkerCallsRunOnTheOwnerThreadInOrderAndBlockUntilRun)
{
    plat::SyncCaller caller;
    QThread* const owner = QThread::currentThread();
    std::vector<int> order;
    std::atomic<int> mismatches{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            // The order vector is filled only on the owner thread, yet the worker reads its size
            // after call returns. That read is correct only because call blocks until the function
            // has run.
            caller.call([&, i] {
                if (QThread::currentThread() != owner)
                    ++mismatches;
                order.push_back(i);
            });
            // The call has run once call() returns.
            if (static_cast<int>(order.size()) != i + 1)
                ++mismatches;
        }
        finished = true;
    });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(mismatches, 0);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(SyncCall, WaitUntilServesCallsWithoutAnEventLoop)
{
    plat::SyncCaller caller;
    int served = 0;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i)
            caller.call([&] { ++served; });
        finished = true;
        // Nothing else would make the owner look at the predicate again after the last call, so
        // the worker wakes it.
        caller.wake();
    });
    caller.waitUntil([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(served, 20);
}

TEST(SyncCall, OwnerThreadCallRunsAtOnce)
{
    plat::SyncCaller caller;
    bool ran = false;
    caller.call([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(SyncCall, WaitingFromInsideACallLetsThatWorkerGo)
{
    plat::SyncCaller caller;
    std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};
    bool afterWait = false;
    std::thread worker([&] {
        // The first call waits for the worker, which waits for that call.
        caller.call([&] {
            stop = true;
            // This nested wait on the owner thread still serves the worker's second call. Without
            // that, the call and the worker would each wait for the other forever.
            caller.waitUntil([&] { return finished.load(); });
            afterWait = true;
        });
        while (!stop)
            std::this_thread::yield();
        caller.call([] {}); // served by the nested wait
        finished = true;
        caller.wake();
    });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return afterWait; }));
    worker.join();
    EXPECT_TRUE(finished);
}

TEST(SyncCall, ExceptionOfACallReachesTheOwnerAndFreesTheWorker)
{
    plat::SyncCaller caller;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        caller.call([] { throw std::runtime_error("handler failed"); });
        finished = true;
        caller.wake();
    });
    // The first waitUntil rethrows the call's exception. The second one then waits for the worker,
    // which the failure has released, to set finished.
    EXPECT_THROW(caller.waitUntil([&] { return finished.load(); }), std::runtime_error);
    caller.waitUntil([&] { return finished.load(); });
    worker.join();
}
