/*
 * Tests running a work function on a thread of its own while the calling thread keeps handling
 * events. Timers go on ticking, an exception from the work reaches the caller, the operator's
 * input does not reach the windows during the work, and a window with the given text and a
 * progress bar stays open until the work ends. Each test reads what the work wrote only after
 * runBesideEvents has returned.
 */
#include "widgets/WorkBesideEvents.h"

#include "platform/Exceptions.h"
#include "widgets/ProgressBar.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Waits on the work's thread until the condition, set from the user-interface thread, holds;
// false after ten seconds (a work that held the events would wait for ever).
bool waitFor(const std::atomic<bool>& condition)
{
    // The deadline stops a failing test from hanging, and the 2 ms sleep keeps the wait from
    // spinning.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The work window while it is shown; none before and after.
QDialog* workWindow()
{
    // Any visible top-level dialog counts as the work window, so these tests show no other dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

TEST(WorkBesideEvents, TheWorkRunsOnAThreadOfItsOwnWhileThisThreadHandlesItsEvents)
{
    // A timer of this thread goes on ticking, as the serial ports' timers must, and the work
    // ends only once it has seen them tick.
    std::atomic<int> ticks = 0;
    std::atomic<bool> ticked = false;
    QTimer timer;
    // ticked turns true on the fifth tick, which the work can only see if this thread's event loop
    // runs in the meantime.
    QObject::connect(&timer, &QTimer::timeout, [&] { ticked = ++ticks >= 5; });
    timer.start(5);
    plat::WorkProgress progress;
    std::thread::id worker;
    bool sawTicks = false;
    plat::runBesideEvents(nullptr, "Working", progress, [&] {
        worker = std::this_thread::get_id();
        sawTicks = waitFor(ticked);
    });
    EXPECT_TRUE(sawTicks);
    // The work ran on a different thread from the caller.
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_GE(ticks, 5);
}

TEST(WorkBesideEvents, AnExceptionOfTheWorkIsRaisedHere)
{
    plat::WorkProgress progress;
    try {
        // The exception's type and message arrive unchanged in the caller.
        plat::runBesideEvents(nullptr, "Working", progress, [] { throw plat::FileCreateError("Cannot create file"); });
        ADD_FAILURE() << "no exception";
    } catch (const plat::FileCreateError& e) {
        EXPECT_EQ(e.message(), "Cannot create file");
    }
}

TEST(WorkBesideEvents, TheOperatorsClicksKeysAndShortcutsWaitUntilTheWorkHasEnded)
{
    QWidget window;
    auto* button = new QPushButton("Export", &window);
    int clicks = 0, shortcuts = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(new QShortcut(QKeySequence("Ctrl+E"), &window), &QShortcut::activated, [&] { ++shortcuts; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    std::atomic<bool> tried = false;
    // Fires from the event handling during runBesideEvents, so the input is sent while the work is
    // still waiting for tried.
    QTimer::singleShot(20, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(button, Qt::Key_Space);
        tried = true;
    });
    plat::WorkProgress progress;
    bool ended = false;
    plat::runBesideEvents(&window, "Working", progress, [&] { ended = waitFor(tried); });
    ASSERT_TRUE(ended);
    // Still zero after the work returned, so the input sent during the work reached neither the
    // button nor the shortcut.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(shortcuts, 0);

    // The same input reaches them once the work has ended.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shortcuts, 1);
}

TEST(WorkBesideEvents, AWindowShowsWhatIsDoneAndHowFarWhileTheWorkTakesLonger)
{
    QWidget owner;
    owner.show();
    plat::WorkProgress progress;
    progress.total = 40;
    std::atomic<bool> seen = false;
    QString text;
    int position = -1;
    bool escaped = false;
    QTimer look;
    // Polls every 10 ms; once the bar has moved, it records the label and position, tries Escape,
    // and sets seen so the work can finish.
    QObject::connect(&look, &QTimer::timeout, [&] {
        QDialog* shown = workWindow();
        if (!shown || seen)
            return;
        const auto* bar = shown->findChild<plat::ProgressBar*>();
        // A position of 0 means the window has not yet shown the work's progress, so the next tick
        // tries again.
        if (!bar || bar->position() == 0)
            return;
        text = shown->findChild<QLabel*>()->text();
        position = bar->position();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(shown, &escape);
        escaped = !shown->isVisible();
        seen = true;
    });
    look.start(10);
    bool ended = false;
    plat::runBesideEvents(&owner, "Exporting chart.kmz ...", progress, [&] {
        progress.done = 10;
        ended = waitFor(seen);
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(text, "Exporting chart.kmz ...");
    EXPECT_EQ(position, 250) << "10 of 40 steps in thousandths";
    EXPECT_FALSE(escaped) << "the window stays until the work has ended";
    // After the call returns, no visible dialog is left.
    EXPECT_EQ(workWindow(), nullptr);
}
