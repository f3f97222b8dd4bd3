// The sounder watchdog, the waterfall window's showing and chart, its settings,
// moving and edges; the Echogram menu command.
#include "NavCycleSupport.h"

#include "widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTest>

#include "support/EventLoopWait.h"

using namespace navtest;

namespace {

// Owns a test clock; startSession and sentence set directly the globals the sounder line handler
// would set, so each test drives the echogram timer's watchdog and waterfall without sounder
// lines.
struct EchogramWindow : NavWindow {
    plat::TestClock clock;
    void SetUp() override
    {
        NavWindow::SetUp();
        start();
    }
    // A session with the sounder enabled started now.
    void startSession()
    {
        // With no sentence yet, silence is measured from this start tick; clearing the reported
        // flag lets the first silence be reported.
        SounderStartTick = int(clock.tickCount());
        SounderTimeoutReported = false;
    }
    // A sounder sentence arrived now.
    void sentence(double depth)
    {
        // A sentence moves the silence reference to now, rearms the report for the next silence
        // and leaves a fresh depth for the waterfall to draw.
        LastSounderTick = int(clock.tickCount());
        SounderTimeoutReported = false;
        SounderDataSeen = true;
        HighDepth = depth;
        NewDepthAvailable = true;
    }
};

} // namespace

TEST_F(EchogramWindow, SilentSounderIsReportedOncePerSilence)
{
    startSession();
    struct Step {
        int advanceMs;
        int reports;
    };
    // Cumulative times are 4999, 5000, 5001, 5201 and 65201 ms: the report comes only once more
    // than 5000 ms have passed, and stays at one however long the silence lasts.
    const Step silence[] = {{4999, 0}, {1, 0}, {1, 1}, {200, 1}, {60000, 1}};
    for (const Step& s : silence) {
        clock.advance(s.advanceMs);
        nav->tEchogramTimer();
        EXPECT_EQ(timesLogged("Sensor TimeOut."), s.reports) << s.advanceMs;
    }
    // A reported timeout also marks the sounder unseen, blanks the depth caption and turns its
    // frame red.
    EXPECT_FALSE(SounderDataSeen);
    EXPECT_EQ(fRealtime->lDepthHi->text(), "--.--");
    EXPECT_EQ(fRealtime->DepthFrameHi->color(), clRed);

    // Data keeps coming: nothing; then a new silence: one more.
    for (int i = 0; i < 10; ++i) {
        sentence(10);
        clock.advance(1000);
        nav->tEchogramTimer();
    }
    EXPECT_EQ(timesLogged("Sensor TimeOut."), 1);
    // The 1000 ms of the last loop pass plus 4001 ms make 5001 ms since the last sentence, just
    // past the limit: a second report.
    clock.advance(4001);
    nav->tEchogramTimer();
    EXPECT_EQ(timesLogged("Sensor TimeOut."), 2);
    EXPECT_EQ(HighDepth, 0);
}

TEST_F(EchogramWindow, NoSessionNoWatchdog)
{
    // No session was started in this test, so even 100 s without a sentence logs no timeout.
    clock.advance(100000);
    nav->tEchogramTimer();
    EXPECT_EQ(timesLogged("Sensor TimeOut."), 0);
}

TEST_F(EchogramWindow, TickCounterWrapIsHarmless)
{
    // 0xFFFFFF00 is 256 ticks before the 32-bit wrap; after 1000 ms the counter reads 744, and the
    // elapsed time must still come out as 1000 ms.
    clock.setTick(0xFFFFFF00u);
    startSession();
    clock.advance(1000); // the counter wrapped
    nav->tEchogramTimer();
    EXPECT_EQ(timesLogged("Sensor TimeOut."), 0);
    // 1000 + 4500 = 5500 ms since the start, past the 5000 ms limit: exactly one report.
    clock.advance(4500);
    nav->tEchogramTimer();
    EXPECT_EQ(timesLogged("Sensor TimeOut."), 1);
}

TEST_F(EchogramWindow, WaterfallShowsWithADepthAndDrawsEachNewOne)
{
    // The waterfall shows only while the sounder port is marked connected.
    nav->ZSENSOR->Connected = true;
    startSession();
    sentence(12.5);
    nav->tEchogramTimer();
    ASSERT_TRUE(fWaterfal->isVisible());
    // The tick that shows the window also consumes the new depth.
    EXPECT_FALSE(NewDepthAvailable);
    nav->tEchogramTimer(); // shown at the tick before; now the new depth is drawn
    sentence(12.7);
    nav->tEchogramTimer();
    const QImage chart = fWaterfal->Chart();
    ASSERT_EQ(chart.size(), fWaterfal->size());
    // The chart matches the window's size; the pixel 4 from the bottom-right corner lies in the
    // yellow depth box.
    EXPECT_EQ(chart.pixel(chart.width() - 4, chart.height() - 4), QColor(Qt::yellow).rgb()) << "the depth box";

    // A depth of 0 counts as no depth: the waterfall hides and the low-frequency caption is
    // blanked too.
    sentence(0);
    nav->tEchogramTimer();
    EXPECT_FALSE(fWaterfal->isVisible()) << "no depth, no waterfall";
    EXPECT_EQ(fRealtime->lDepthLo->text(), "--.--");

    nav->ZSENSOR->Connected = false;
    sentence(9);
    nav->tEchogramTimer();
    EXPECT_FALSE(fWaterfal->isVisible()) << "a closed sounder port shows nothing";
}

TEST_F(EchogramWindow, MenuCommandNeedsTheSounderPort)
{
    // Records each message box and its text instead of showing it.
    plat::TestDialogs dialogs;
    nav->Echogram1Click();
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{"Sensor is not connected. Connect sensor to view waterfall."});
    EXPECT_FALSE(fWaterfal->isVisible());
    nav->ZSENSOR->Connected = true;
    nav->Echogram1Click();
    EXPECT_TRUE(fWaterfal->isVisible());
    // With the port connected the second click shows the window and adds no message.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(EchogramWindow, MenuCommandBringsACoveredWaterfallToTheFront)
{
    nav->ZSENSOR->Connected = true;
    nav->Echogram1Click();
    ASSERT_TRUE(fWaterfal->isVisible());
    Offsets->show();
    Offsets->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Offsets));
    // The activation is counted when it happens: a window another timer shows a
    // moment later may take the focus again before the active window is looked at.
    EventCounter activations(fWaterfal, QEvent::WindowActivate);
    // Goes through the menu action, not the click handler, as the operator would.
    nav->Echogram1->trigger();
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return activations.count > 0; }, 5000));
}

TEST_F(EchogramWindow, SettingsAreKeptWithinTheirLimits)
{
    struct Case {
        const char* settings;
        int dataWidth, interval;
    };
    // Empty settings give the defaults 50 and 100; DataWidth is kept within 1..200 and Interval at
    // 10 or more, so 500 gives 200, -4 and 0 give 1, and 0, -100 and 9 give 10.
    const Case cases[] = {{"", 50, 100},
                          {"[ECHOGRAM]\nDataWidth=120\nInterval=250\n", 120, 250},
                          {"[ECHOGRAM]\nDataWidth=500\nInterval=0\n", 200, 10},
                          {"[ECHOGRAM]\nDataWidth=-4\nInterval=-100\n", 1, 10},
                          {"[ECHOGRAM]\nDataWidth=0\nInterval=9\n", 1, 10}};
    for (const Case& c : cases) {
        fWaterfal->hide();
        // The settings are read when the window is shown, so it is hidden before each write.
        writeSettings(c.settings);
        fWaterfal->show();
        EXPECT_EQ(fWaterfal->DataWidth, c.dataWidth) << c.settings;
        EXPECT_EQ(fWaterfal->Interval, c.interval) << c.settings;
        // The echogram timer runs at the limited interval, not the raw one.
        EXPECT_EQ(nav->tEchogram->interval(), c.interval) << c.settings;
    }
    // Closing writes back the last case's limited values, 1 and 10, not its raw 0 and 9.
    fWaterfal->close();
    const plat::IniFile ini(GetIniFileName());
    EXPECT_EQ(ini.readInteger("ECHOGRAM", "DataWidth", -1), 1);
    EXPECT_EQ(ini.readInteger("ECHOGRAM", "Interval", -1), 10);
}

TEST_F(EchogramWindow, DraggingTheInsideMovesTheWindowAndKeepsItsPlace)
{
    fWaterfal->show();
    fWaterfal->move(100, 100);
    const QPoint before = fWaterfal->pos();
    // A press within a few pixels of the left or right edge leaves resizing to the system and
    // starts no move.
    fWaterfal->FormMouseDown(1, 3, 70); // the left edge: a system resize, no move
    EXPECT_FALSE(fWaterfal->MovingWindow);
    fWaterfal->FormMouseDown(1, fWaterfal->width() - 3, 70);
    EXPECT_FALSE(fWaterfal->MovingWindow);
    fWaterfal->FormMouseDown(1, 200, 70);
    ASSERT_TRUE(fWaterfal->MovingWindow);
    // The window follows the pointer: from (200,70) to (230,60) moves it by (30,-10).
    fWaterfal->FormMouseMove(230, 60);
    EXPECT_EQ(fWaterfal->pos(), before + QPoint(30, -10));
    // The place is saved only on release, not while dragging.
    EXPECT_FALSE(plat::IniFile(GetIniFileName()).sectionExists("fWaterfal"));
    fWaterfal->FormMouseUp(1, 230, 60);
    EXPECT_FALSE(fWaterfal->MovingWindow);
    EXPECT_TRUE(plat::IniFile(GetIniFileName()).sectionExists("fWaterfal"));
}

TEST(WaterfallEdges, EachHitCodeResizesItsEdges)
{
    struct Case {
        int code;
        Qt::Edges edges;
    };
    // Codes 10 to 17 map to the sides and corners; any other code, here 0, gives no edges.
    const Case cases[] = {{13, Qt::TopEdge | Qt::LeftEdge},     {14, Qt::TopEdge | Qt::RightEdge},
                          {16, Qt::BottomEdge | Qt::LeftEdge},  {17, Qt::BottomEdge | Qt::RightEdge},
                          {10, Qt::LeftEdge},                   {11, Qt::RightEdge},
                          {12, Qt::TopEdge},                    {15, Qt::BottomEdge},
                          {0, Qt::Edges()}};
    for (const Case& c : cases)
        EXPECT_EQ(TfWaterfal::EdgesFor(c.code), c.edges) << c.code;
}
