#pragma once
// The wall clock (local time) and the 32-bit millisecond tick counter. The
// tick counts milliseconds from an arbitrary start and wraps after about 49.7
// days; take differences as unsigned 32-bit numbers so the wrap does no harm.
// The program reads them through Clock::get(); a test installs a TestClock
// and moves it forward by hand.
#include <QDateTime>
#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::uint32_t tickCount() const = 0;

    // The service in use: the installed one, else the system's clocks.
    static Clock& get();
    // Installs a clock (not owned); nullptr goes back to the system's.
    static void install(Clock* clock);
};

// Local time of the system; the tick from the monotonic clock.
class SystemClock : public Clock {
public:
    QDateTime now() const override;
    std::uint32_t tickCount() const override;
};

// A test double: installs itself for its lifetime; stands still until moved.
class TestClock : public Clock {
public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2024, 5, 7), QTime(10, 15)),
                       std::uint32_t tick = 1000);
    ~TestClock() override;

    QDateTime now() const override { return m_now; }
    std::uint32_t tickCount() const override { return m_tick; }

    // Moves both the time and the tick forward (the tick wraps as the real one).
    void advance(std::int64_t ms);
    void setNow(const QDateTime& now) { m_now = now; }
    void setTick(std::uint32_t tick) { m_tick = tick; }

private:
    QDateTime m_now;
    std::uint32_t m_tick;
    Clock* m_previous;
};

} // namespace plat
