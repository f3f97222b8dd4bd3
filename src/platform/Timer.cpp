/*
 * Keeps the enabled state and the interval itself and lets restart() alone decide whether the
 * QTimer runs.
 */
#include "platform/Timer.h"

namespace plat {

Timer::Timer(QObject* parent) : QObject(parent)
{
    // PreciseTimer keeps the period at millisecond accuracy.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    restart();
}

void Timer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    restart();
}

void Timer::restart()
{
    // An enabled timer with an interval of 0 or less is stopped, not started.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void Timer::tick()
{
    if (onTimer)
        onTimer();
}

} // namespace plat
