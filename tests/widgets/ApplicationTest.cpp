/*
 * Checks how plat::runGuarded and the Application's event handling deal with escaping exceptions.
 * plat::Abort ends the work with no box, and the program's own errors show their text in an error
 * box. Any other exception or thrown object shows an error box with empty text. plat::TestDialogs
 * records the boxes shown while it lives, so each case sees only its own.
 */
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Application, EscapingExceptionsAreShownInTheErrorBoxOrSilentlyDropped)
{
    struct Case {
        const char* what;
        std::function<void()> work;
        std::vector<QString> boxes;
    };
    const std::vector<Case> cases = {
        {"silent abort", [] { throw plat::Abort(); }, {}},
        {"conversion error", [] { throw plat::ConvertError("'abc' is not a valid integer value"); },
         {"'abc' is not a valid integer value"}},
        {"settings error", [] { throw plat::IniWriteError("Unable to write to /x/Ostrevan.ini"); },
         {"Unable to write to /x/Ostrevan.ini"}},
        {"foreign exception", [] { throw std::runtime_error("hidden"); }, {""}},
        {"foreign object", [] { throw 42; }, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::TestDialogs dialogs;
        // runGuarded answers false whenever the work threw, whatever it threw, including a silent
        // abort.
        EXPECT_FALSE(plat::runGuarded(c.work));
        EXPECT_EQ(dialogs.texts(), c.boxes);
        for (const auto& shown : dialogs.shown)
            EXPECT_EQ(shown.kind, plat::TestDialogs::Kind::Error);
    }
}

TEST(Application, WorkThatEndsNormallyShowsNothing)
{
    plat::TestDialogs dialogs;
    int runs = 0;
    EXPECT_TRUE(plat::runGuarded([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.shown.empty());
    // A null exception shows no box either.
    plat::showException(nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
}

namespace {
// An object whose handler throws what the test gives it when it receives an event.
class ThrowingReceiver : public QObject {
public:
    std::function<void()> onEvent;
    bool event(QEvent* e) override
    {
        // Only the test's user event throws; every other event goes on to QObject as usual.
        if (e->type() == QEvent::User && onEvent)
            onEvent();
        return QObject::event(e);
    }
};
} // namespace

TEST(Application, ExceptionsFromEventHandlersEndInNotifyAndAreShown)
{
    // The exception is caught in the application object, so the test program's application must be
    // a plat::Application.
    ASSERT_NE(dynamic_cast<plat::Application*>(QCoreApplication::instance()), nullptr);
    struct Case {
        const char* what;
        std::function<void()> work;
        std::vector<QString> boxes;
    };
    const std::vector<Case> cases = {
        {"silent abort", [] { throw plat::Abort(); }, {}},
        {"class-library error", [] { throw plat::ConvertError("'x' is not a valid floating point value"); },
         {"'x' is not a valid floating point value"}},
        {"foreign exception", [] { throw std::runtime_error("hidden"); }, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::TestDialogs dialogs;
        ThrowingReceiver receiver;
        receiver.onEvent = c.work;
        // Posted, so the exception leaves the handler inside the event loop.
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        // Delivers the posted event, and with it the throw, through the application.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), c.boxes);
    }
}
