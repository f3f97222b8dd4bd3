/*
 * Clock::get returns the installed clock if there is one, else a static SystemClock. A TestClock
 * installs itself when constructed and restores the clock it replaced when destroyed, so nested
 * test clocks unwind in reverse order.
 */
#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace plat {
namespace {
std::atomic<Clock*> g_installed{nullptr};
}

Clock& Clock::get()
{
    static SystemClock system;
    Clock* c = g_installed.load();
    return c ? *c : system;
}

void Clock::install(Clock* clock)
{
    g_installed.store(clock);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::uint32_t SystemClock::tickCount() const
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Casting to 32 bits makes the tick wrap every 2^32 ms.
    const std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000;
    return std::uint32_t(ms);
}

TestClock::TestClock(QDateTime start, std::uint32_t tick)
    : m_now(std::move(start)), m_tick(tick), m_previous(g_installed.exchange(this))
{
}

TestClock::~TestClock()
{
    g_installed.store(m_previous);
}

void TestClock::advance(std::int64_t ms)
{
    m_now = m_now.addMSecs(ms);
    m_tick = std::uint32_t(m_tick + std::uint32_t(ms));
}

} // namespace plat
