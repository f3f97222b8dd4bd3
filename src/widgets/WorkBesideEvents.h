#pragma once
// A command's long work on a thread of its own while the user-interface thread goes on
// handling its events: the timers that read the serial ports, the navigation cycle, paints.
// The command waits for the work where it stands, so it goes on as before once the work has
// ended; meanwhile the operator's clicks and keys wait too, and a window shows what is being
// done and how far it is.
//
// The work must not touch a window or anything the user-interface thread changes meanwhile:
// it works on a copy of what it needs, and its results are taken over after it has ended.
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>

class QWidget;

namespace plat {

// How far the work is: the work counts its steps done, the window reads them.
struct WorkProgress {
    std::size_t total = 0; // 0: the steps are not counted; the window shows only that it goes on
    std::atomic<std::size_t> done = 0;
};

// Runs the work on a new thread and returns once it has ended, handling this thread's events
// meanwhile. From the start the operator's input to the program's windows waits; when the
// work takes longer than a moment, a modal window over `owner` shows `text` and the progress
// until it ends. An exception of the work is raised here once the thread has ended.
void runBesideEvents(QWidget* owner, const QString& text, WorkProgress& progress, const std::function<void()>& work);

} // namespace plat
