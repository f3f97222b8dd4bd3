/*
 * Checks plat::Timer, a repeating timer with an enabled flag, an interval in ms and an onTimer
 * callback run by the Qt event loop. Results are judged by their order against one-shot reference
 * timers from after(), because timers on one thread fire in the order they fall due. The tests
 * cover the defaults, restarting only on a real change, intervals of zero or less, disabled
 * timers, and handlers that switch their timer off or delete it.
 */
#include "platform/Timer.h"

#include "support/EventLoopWait.h"

#include <QPointer>
#include <algorithm>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testsupport::runEventsUntil;

namespace {

// A precise one-shot timer of the test itself, used as a reference point.
void after(int ms, std::function<void()> f)
{
    // The QTimer has no parent and deletes itself through deleteLater after it fires once.
    auto* t = new QTimer;
    t->setTimerType(Qt::PreciseTimer);
    t->setSingleShot(true);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        f();
        t->deleteLater();
    });
    t->start(ms);
}

} // namespace

// The timer runs with a 300 ms period. 150 ms later the test touches it and
// starts a reference timer. Timers of one thread fire in the order they fall
// due, so which of the two fires first shows whether the period was restarted.
TEST(Timer, TouchingARunningTimerRestartsItsPeriodOnlyOnARealChange)
{
    struct Case {
        const char* what;
        std::function<void(plat::Timer&)> touch;
        int referenceMs;
        const char* firstToFire;
    };
    // Each touch comes at 150 ms against an original due time of 300 ms. With no restart the
    // reference fires at 350 ms and the timer wins. A longer interval restarts the timer to fall
    // due at 550 ms, so the reference at 450 ms wins. If 400 ms were just applied to the running
    // period, the timer would fire at 400 ms and win. Off and on restarts the timer to 450 ms, so
    // the reference at 350 ms wins.
    const std::vector<Case> cases = {
        {"switched on again", [](plat::Timer& t) { t.setEnabled(true); }, 200, "timer"},
        {"same interval", [](plat::Timer& t) { t.setInterval(300); }, 200, "timer"},
        {"longer interval", [](plat::Timer& t) { t.setInterval(400); }, 300, "reference"},
        {"off and on", [](plat::Timer& t) { t.setEnabled(false); t.setEnabled(true); }, 200,
         "reference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> order;
        plat::Timer timer;
        timer.setInterval(300);
        timer.onTimer = [&] { order.push_back("timer"); };
        timer.setEnabled(true);
        after(150, [&] {
            c.touch(timer);
            after(c.referenceMs, [&] { order.push_back("reference"); });
        });
        ASSERT_TRUE(runEventsUntil([&] { return order.size() >= 2; }));
        EXPECT_EQ(order.front(), c.firstToFire);
        // The timer is switched off so it cannot add more ticks while the loop waits for the
        // reference.
        timer.setEnabled(false);
        // The reference timer refers to this case's locals: let it fire first.
        runEventsUntil([&] { return std::count(order.begin(), order.end(), "reference") > 0; });
    }
}

TEST(Timer, ANewTimerIsOffWithOneSecondInterval)
{
    plat::Timer timer;
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
}

TEST(Timer, AnIntervalOfZeroOrLessNeverFiresUntilItBecomesPositive)
{
    // For 0 and -5 the timer stays enabled but never ticks within 100 ms. Once the interval is set
    // to 10, at least two ticks show that it starts running.
    for (int interval : {0, -5}) {
        SCOPED_TRACE(interval);
        int ticks = 0;
        bool referenceDone = false;
        plat::Timer timer;
        timer.onTimer = [&] { ++ticks; };
        timer.setInterval(interval);
        timer.setEnabled(true);
        after(100, [&] { referenceDone = true; });
        ASSERT_TRUE(runEventsUntil([&] { return referenceDone; }));
        EXPECT_EQ(ticks, 0);
        EXPECT_TRUE(timer.enabled());

        timer.setInterval(10);
        EXPECT_TRUE(runEventsUntil([&] { return ticks >= 2; }));
    }
}

TEST(Timer, ADisabledTimerNeverFiresAndIntervalChangesDoNotStartIt)
{
    int ticks = 0;
    bool referenceDone = false;
    plat::Timer timer;
    timer.onTimer = [&] { ++ticks; };
    // Setting the interval alone never enables the timer.
    timer.setInterval(10);
    timer.setInterval(20);
    after(150, [&] { referenceDone = true; });
    ASSERT_TRUE(runEventsUntil([&] { return referenceDone; }));
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, AHandlerCanSwitchItsTimerOffOrFreeIt)
{
    int offTicks = 0;
    plat::Timer switchedOff;
    switchedOff.setInterval(10);
    switchedOff.onTimer = [&] {
        ++offTicks;
        switchedOff.setEnabled(false);
    };

    int freedTicks = 0;
    // The QPointer turns null once the deleteLater from the handler has run, which is what the
    // wait below checks for.
    QPointer<plat::Timer> freed = new plat::Timer;
    freed->setInterval(10);
    freed->onTimer = [&] {
        ++freedTicks;
        freed->deleteLater();
    };

    bool referenceDone = false;
    switchedOff.setEnabled(true);
    freed->setEnabled(true);
    after(200, [&] { referenceDone = true; });
    ASSERT_TRUE(runEventsUntil([&] { return referenceDone && freed.isNull(); }));
    // 200 ms would allow about 20 ticks at 10 ms, so one tick each shows that switching off or
    // deleting inside the handler stops all later ones.
    EXPECT_EQ(offTicks, 1);
    EXPECT_EQ(freedTicks, 1);
    EXPECT_FALSE(switchedOff.enabled());
}
