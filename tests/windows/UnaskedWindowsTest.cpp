// Windows that the program shows by itself (the message window at a message, the
// waterfall at a depth, the NTRIP window at a lost link) come up without taking
// the keyboard from the window the operator types into, and the message window's
// memo takes no keys. Activation is the window manager's: these tests check what
// the windows ask it for when they show.
#include "NavTestSupport.h"

#include "devices/NTRIPState.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/Clock.h"
#include "support/EventLoopWait.h"
#include "windows/uNTRIPSettings.h"

#include <QAction>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace navtest;

namespace {

// Notes how a window asked to be shown the last time it showed.
class ShowingNote final : public QObject {
public:
    explicit ShowingNote(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    int showings = 0;
    bool withoutActivating = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ++showings;
            const QWindow* handle = m_window->windowHandle();
            withoutActivating = m_window->testAttribute(Qt::WA_ShowWithoutActivating) && handle
                                && handle->property("_q_showWithoutActivating").toBool();
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

TEST_F(NavWindow, WindowsTheProgramShowsByItselfLeaveTheKeyboardWhereItIs)
{
    plat::TestClock clock;
    start();
    new TfrmNTRIPSettings(nav.get());
    fSVP->show();
    fSVP->mSVPColumn->setFocus();
    // A session whose sounder is silent, then speaks.
    SounderStartTick = int(clock.tickCount());
    nav->ZSENSOR->Connected = true;

    struct Case {
        const char* what;
        QWidget* window;
        std::function<void()> showsItself;
    };
    const Case cases[] = {
        {"the message window at the sounder's time-out", FMsg,
         [&] {
             clock.advance(5001);
             nav->tEchogramTimer();
         }},
        {"the waterfall at a depth", fWaterfal,
         [&] {
             LastSounderTick = int(clock.tickCount());
             SounderTimeoutReported = false;
             SounderDataSeen = true;
             HighDepth = 12.5;
             nav->tEchogramTimer();
         }},
        {"the NTRIP window at a lost link", frmNTRIPSettings,
         [] {
             frmNTRIPSettings->WasReceiving = true;
             frmNTRIPSettings->ClientStatusChange(nsDisconnected, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowingNote note(c.window);
        c.showsItself();
        EXPECT_EQ(note.showings, 1);
        EXPECT_TRUE(note.withoutActivating);
    }
    EXPECT_EQ(FMsg->Msg->lines(), QStringList({"Sensor TimeOut."}));

    // Asked for from the menu, the NTRIP window and the waterfall take the keyboard.
    frmNTRIPSettings->hide();
    ShowingNote asked(frmNTRIPSettings);
    nav->VarnekNTRIPClient1->trigger();
    EXPECT_EQ(asked.showings, 1);
    EXPECT_FALSE(asked.withoutActivating);
    fWaterfal->hide();
    EventCounter activations(fWaterfal, QEvent::WindowActivate);
    nav->Echogram1->trigger();
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return activations.count > 0; }, 5000));
}

TEST_F(NavWindow, TheMessageWindowsMemoTakesNoKeysAndAClickStillHidesIt)
{
    start();
    FMsg->Msg->addLine("Sensor TimeOut.");
    FMsg->show();
    FMsg->activateWindow(); // as a click on its title bar does
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMsg));
    for (const char key : {'5', '3', '0'})
        QTest::keyClick(FMsg->windowHandle(), key);
    EXPECT_EQ(FMsg->Msg->lines(), QStringList({"Sensor TimeOut."}));
    QTest::mouseClick(FMsg->Msg->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(FMsg->isVisible());
    EXPECT_EQ(FMsg->Msg->lineCount(), 0);
}
