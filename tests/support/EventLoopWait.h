#pragma once
// Runs the event loop of the test's thread until a condition holds. The guard
// only keeps a broken test from hanging (generous enough for a loaded machine);
// tests assert what happened, never how long it took.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <functional>

namespace testsupport {

inline bool runEventsUntil(const std::function<bool()>& done, int guardMs = 60000)
{
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.hasExpired(guardMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace testsupport
