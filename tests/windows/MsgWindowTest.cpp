#include "windows/Forms.h"
#include "windows/NumberBoxReading.h"
#include "windows/UMsg.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The message window as start-up leaves it: created hidden.
struct MsgWindow : testing::Test {
    std::unique_ptr<TFMsg> window{new TFMsg(nullptr)};
    ~MsgWindow() override
    {
        window.reset();
        FMsg = nullptr;
    }
    // What a caller does for one message.
    void message(const QString& text)
    {
        FMsg->Msg->addLine(text);
        FMsg->show();
    }
    void tick() { FMsg->Timer1->onTimer(); }
    void clickMemo()
    {
        QWidget* area = FMsg->Msg->viewport();
        const QPointF p(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, p, area->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, area->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QApplication::sendEvent(area, &release);
    }
};

} // namespace

TEST_F(MsgWindow, StartsHiddenWithItsTimerOff)
{
    EXPECT_EQ(FMsg, window.get());
    EXPECT_FALSE(FMsg->isVisible());
    // Switching a running timer on does not restart it: a timer running from
    // creation would end the first showing at any moment of its period.
    EXPECT_FALSE(FMsg->Timer1->enabled()) << "the first showing starts a whole period";
    EXPECT_EQ(FMsg->Timer1->interval(), 4000);
    EXPECT_EQ(FMsg->windowTitle(), "Message Window");
    EXPECT_EQ(FMsg->size(), QSize(413, 192));
    EXPECT_EQ(FMsg->pos(), QPoint(1017, 148));
    EXPECT_TRUE(FMsg->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MsgWindow, ShowingRunsTheTimerAndTheNextTickHides)
{
    message("COM1 opened");
    EXPECT_TRUE(FMsg->isVisible());
    EXPECT_TRUE(FMsg->Timer1->enabled());

    tick();
    EXPECT_FALSE(FMsg->isVisible());
    EXPECT_FALSE(FMsg->Timer1->enabled()) << "hiding switches the timer off";

    message("COM1 closed");
    EXPECT_TRUE(FMsg->isVisible());
    EXPECT_TRUE(FMsg->Timer1->enabled()) << "a fresh showing switches it on again";
    EXPECT_EQ(FMsg->Msg->lines(), QStringList({"COM1 opened", "COM1 closed"}))
        << "callers never clear the memo";
}

TEST_F(MsgWindow, AMessageWhileVisibleDoesNotRunTheShowHandler)
{
    message("first");
    // Were the show handler to run for the second message, it would switch the
    // timer back on; it does not, so the showing is not extended either.
    FMsg->Timer1->setEnabled(false);
    message("second");
    EXPECT_TRUE(FMsg->isVisible());
    EXPECT_FALSE(FMsg->Timer1->enabled());
    EXPECT_EQ(FMsg->Msg->lineCount(), 2);
}

TEST_F(MsgWindow, TheRunningTimerHidesTheWindowByItself)
{
    FMsg->Timer1->setInterval(20);
    message("session started");
    ASSERT_TRUE(testsupport::runEventsUntil([] { return !FMsg->isVisible(); }));
    EXPECT_FALSE(FMsg->Timer1->enabled());
    EXPECT_EQ(FMsg->Msg->lineCount(), 1) << "the timer hides without clearing";
}

TEST_F(MsgWindow, AClickOnTheMemoHidesAndEmpties)
{
    message("one");
    message("two");
    clickMemo();
    EXPECT_FALSE(FMsg->isVisible());
    EXPECT_EQ(FMsg->Msg->lineCount(), 0);

    message("three");
    EXPECT_TRUE(FMsg->isVisible());
    EXPECT_EQ(FMsg->Msg->lines(), QStringList({"three"}));
}

// The designed place lies beyond the right edge of a screen 1024 pixels wide (and of
// the test platform's screen): a showing brings the window whole onto the screen, as
// near that place as the screen allows; a place on the screen is kept.
TEST_F(MsgWindow, AShowingPutsTheWindowWholeOnTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(room.right(), 1017 + 413) << "a screen too small to show the designed place whole";
    message("GPS Timeout!");
    EXPECT_TRUE(room.contains(FMsg->frameGeometry())) << "frame " << FMsg->frameGeometry().x() << ","
                                                       << FMsg->frameGeometry().y();
    EXPECT_EQ(FMsg->frameGeometry().right(), room.right());
    EXPECT_EQ(FMsg->y(), 148);

    FMsg->hide();
    FMsg->move(room.topLeft() + QPoint(10, 20));
    message("GPS is idle!");
    EXPECT_EQ(FMsg->pos(), room.topLeft() + QPoint(10, 20));
}

// A message longer than the window is wide (a box that cannot be read names itself,
// what is wrong and what is used) is shown whole: the lines wrap, nothing lies beyond
// a scroll bar.
TEST_F(MsgWindow, ALongMessageIsShownWholeWithinTheWindowsWidth)
{
    const QString text = UnreadableNumberMessage("Shallow Water", false, "20");
    ASSERT_GT(FMsg->Msg->fontMetrics().horizontalAdvance(text), FMsg->Msg->viewport()->width());
    message(text);
    QApplication::processEvents();
    EXPECT_EQ(FMsg->Msg->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(FMsg->Msg->lines(), QStringList({text})) << "still one line of the memo";
}
