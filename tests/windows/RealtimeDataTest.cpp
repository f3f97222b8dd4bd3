/*
 * Tests a small always-on-top window of position, speed and depth readings, built together with
 * the main navigation window and its companion windows. The tests cover its designed layout, its
 * start-up timer that frees itself, restoring its place from the settings file, how the
 * low-frequency depth frame changes its height, and the hide button that switches the main window
 * to a frameless full-map layout and back. They also cover forwarding zoom clicks, showing the
 * offsets window, and opening a log folder through a shell that records requests. Each test starts
 * from emptied settings directories, a fixed clock and newly built windows, and tears down by
 * freeing the main window and nulling the global window pointers.
 */
#include "devices/VarnekSerialGPS.h"
#include "platform/FileUtil.h"
#include "platform/IniFile.h"
#include "platform/Clock.h"
#include "app/TranslationManager.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/Shell.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/uCanvas.h"
#include "windows/unavigation.h"
#include "windows/unavset.h"
#include "support/EventLoopWait.h"
#include "support/TestDirs.h"

#include <QMenuBar>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The settings and language files that earlier tests of this process left are
// not this test's: the main window starts in English without a dictionary.
struct FreshStart {
    // Each directory is removed and then made again, so it exists but holds nothing.
    FreshStart()
    {
        for (const std::string& dir : {testsupport::TestDirs::appData(), testsupport::TestDirs::programDir()}) {
            QDir(QString::fromStdString(dir)).removeRecursively();
            QDir().mkpath(QString::fromStdString(dir));
        }
        delete TranslationManager;
        TranslationManager = nullptr;
    }
    // Frees any translation manager that the test created, so the next test also starts without
    // one.
    ~FreshStart()
    {
        delete TranslationManager;
        TranslationManager = nullptr;
    }
};

// The windows the realtime window reaches, created in start-up order, in the
// normal layout with the main window and the realtime window shown.
struct RealtimeWindow : testing::Test, FreshStart {
    // The fixed day is the one the open-log-folder test expects as its folder name.
    plat::TestClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 0))};
    // The other windows are given the main window and are never deleted here; only the main window
    // is freed, in the destructor.
    std::unique_ptr<TFNav> nav{new TFNav};
    TfRealtime* window = nullptr;

    RealtimeWindow()
    {
        InitSharedValues();
        new TNavset(nav.get());
        window = new TfRealtime(nav.get());
        new TOffsets(nav.get());
        new TfWaterfal(nav.get());
        nav->show();
        Navset->show();
        window->show();
    }
    // The main window goes first; the globals are then nulled so that no later test reaches a
    // destroyed window through them.
    ~RealtimeWindow() override
    {
        nav.reset();
        FNav = nullptr;
        Navset = nullptr;
        fRealtime = nullptr;
        Offsets = nullptr;
        fWaterfal = nullptr;
    }
    // True only in the layout that the hide button's full-map state undoes: toolbars, panel and
    // menu shown, a normal frame, and the window itself shown.
    bool mainWindowInNormalLayout() const
    {
        return nav->tRealtime->isVisible() && nav->tDraw->isVisible() && nav->tShape->isVisible()
               && nav->pRealtime->isVisible() && nav->MainMenu1->isVisible()
               && !nav->windowFlags().testFlag(Qt::FramelessWindowHint) && nav->isVisible();
    }
};

} // namespace

TEST_F(RealtimeWindow, StartsWithItsDesignedFieldsAndTheOneShotTimer)
{
    EXPECT_EQ(window->size(), QSize(192, 382));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->btHideImageIndex(), 0);
    const std::pair<plat::ToolButton*, const char*> hints[] = {
        {window->btHide, "Hide Window"},          {window->ToolButton2, "Zoom In"},
        {window->ToolButton3, "Zoom Out"},        {window->btOpenLogFolder, "Open Log Folder"},
        {window->btShowOffsets, "Show Offsets"},
    };
    for (const auto& [button, hint] : hints) {
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(button->size(), QSize(30, 26)) << hint;
        EXPECT_FALSE(button->icon().isNull()) << hint;
    }
    for (plat::Label* value : {window->Fixed, window->Speed, window->SatelliteLabel, window->LAntennaH,
                               window->LTideHt, window->lDepthHi, window->lDepthLo})
        EXPECT_EQ(value->text(), "---") << value->objectName().toStdString();
    // The frames stack with a 6-pixel gap: 186 + 95 + 6 = 287, and the low frame ends at 287 + 95
    // = 382, the window's designed height.
    EXPECT_EQ(window->DepthFrameHi->geometry(), QRect(4, 186, 184, 95));
    EXPECT_EQ(window->DepthFrameLo->geometry(), QRect(4, 287, 184, 95));
    EXPECT_EQ(window->DepthFrameHi->color(), clLime);
    EXPECT_EQ(window->DepthFrameLo->color(), clYellow);
    ASSERT_NE(window->Timer1, nullptr);
    EXPECT_TRUE(window->Timer1->enabled());
    // A 10000 ms first tick is expected; the next test shows that it ticks only once.
    EXPECT_EQ(window->Timer1->interval(), 10000);
}

TEST_F(RealtimeWindow, TheStartUpTimerTicksOnceAndFreesItself)
{
    const QPointer<plat::Timer> timer = window->Timer1;
    // A 1 ms interval lets the tick arrive inside the event wait, and the QPointer turns null once
    // the timer is deleted.
    timer->setInterval(1);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return timer.isNull(); })) << "the timer frees itself";
    EXPECT_EQ(window->Timer1, nullptr);
    EXPECT_TRUE(window->findChildren<plat::Timer*>().isEmpty());
}

TEST_F(RealtimeWindow, ShowingRestoresThePositionButNotTheSize)
{
    window->hide();
    // The values are written while the window is hidden, so the next show reads them; the width
    // and height are expected to be ignored.
    plat::IniFile ini(GetIniFileName());
    ini.writeInteger("fRealtime", "Left", 120);
    ini.writeInteger("fRealtime", "Top", 90);
    ini.writeInteger("fRealtime", "Width", 600);
    ini.writeInteger("fRealtime", "Height", 700);
    window->show();
    EXPECT_EQ(window->pos(), QPoint(120, 90));
    EXPECT_EQ(window->size(), QSize(192, 382));
}

TEST_F(RealtimeWindow, TheLowFrequencyFrameChangesTheHeightOnlyWhenItsStateChanges)
{
    // Hiding the frame takes the height from 382 to 289.
    window->HideLowFrequencyDepth();
    EXPECT_TRUE(window->DepthFrameLo->isHidden());
    EXPECT_EQ(window->height(), 289);

    window->setFixedHeight(300); // a second hide must leave any height alone
    // Hiding an already hidden frame must not touch the height, which the fixed 300 makes visible.
    window->HideLowFrequencyDepth();
    EXPECT_EQ(window->height(), 300);

    window->ShowLowFrequencyDepth();
    EXPECT_FALSE(window->DepthFrameLo->isHidden());
    EXPECT_EQ(window->height(), 387);
    // Showing a frame that is already shown must likewise leave 382 alone.
    window->setFixedHeight(382);
    window->ShowLowFrequencyDepth();
    EXPECT_EQ(window->height(), 382);
}

TEST_F(RealtimeWindow, FullMapHidesEverythingButTheMap)
{
    fWaterfal->show();
    // From image index 0, the click switches to layout 1, the full map.
    window->btHide->Click();

    EXPECT_EQ(window->btHideImageIndex(), 1);
    EXPECT_FALSE(window->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{nav->tRealtime, nav->tDraw, nav->tShape, nav->pRealtime,
                                                      nav->MainMenu1, Navset, fWaterfal})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(nav->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(nav->isVisible()) << "the main window is shown again in its new frame";
}

TEST_F(RealtimeWindow, BtHideAgainReturnsToTheNormalLayoutWithTheRealtimeWindowShown)
{
    window->btHide->Click();
    window->btHide->Click(); // as Esc in the main window does

    EXPECT_EQ(window->btHideImageIndex(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Navset->isVisible());
    EXPECT_TRUE(mainWindowInNormalLayout());
}

TEST_F(RealtimeWindow, TheWaterfallReturnsOnlyWhileTheSounderPortIsOpenAndTheEchogramRuns)
{
    struct Case {
        bool portOpen;
        bool echogramRunning;
        bool waterfallShown;
    };
    // Of the four combinations, only an open port together with a running echogram brings the
    // waterfall back.
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        nav->ZSENSOR->Connected = c.portOpen;
        nav->tEchogram->setEnabled(c.echogramRunning);
        fWaterfal->show();
        window->btHide->Click();
        window->btHide->Click();
        EXPECT_EQ(fWaterfal->isVisible(), c.waterfallShown)
            << "port open " << c.portOpen << ", echogram " << c.echogramRunning;
        EXPECT_TRUE(mainWindowInNormalLayout());
    }
    // Puts the port flag back to closed after the cases.
    nav->ZSENSOR->Connected = false;
}

TEST_F(RealtimeWindow, AnUnknownLayoutNumberSwitchesNothing)
{
    // Index 2 is neither layout, so the click must change neither the index nor any window.
    window->setBtHideImageIndex(2);
    window->btHide->Click();
    EXPECT_EQ(window->btHideImageIndex(), 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(mainWindowInNormalLayout());
}

TEST_F(RealtimeWindow, TheZoomButtonsClickTheMainWindowsZoomButtons)
{
    QStringList clicked;
    // The main window's zoom handlers are replaced with recorders, so the order of forwarded
    // clicks can be checked.
    nav->Zoomin->OnClick = [&] { clicked << "in"; };
    nav->Zoomout->OnClick = [&] { clicked << "out"; };
    window->ToolButton2->Click();
    window->ToolButton3->Click();
    window->ToolButton2->Click();
    EXPECT_EQ(clicked, QStringList({"in", "out", "in"}));
}

TEST_F(RealtimeWindow, ShowOffsetsShowsTheOffsetsWindow)
{
    Offsets->hide(); // the main window's first showing shows it
    ASSERT_FALSE(Offsets->isVisible());
    window->btShowOffsets->Click();
    EXPECT_TRUE(Offsets->isVisible());
}

TEST_F(RealtimeWindow, OpenLogFolderOpensTheDayFolderOfTheLogFolderAndCreatesIt)
{
    // The day folder is removed first, so the click must create it; the expected path ends in a
    // slash.
    const QString day = QString::fromStdString(testsupport::TestDirs::dataRoot()) + "/2024-05-07/";
    QDir(day).removeRecursively();
    // Records each shell request in calls instead of carrying it out.
    plat::TestShell shell;
    window->btOpenLogFolder->Click();

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].what, "openFolder");
    // cleanPath drops the trailing slash, so only the folder itself is compared.
    EXPECT_EQ(QDir::cleanPath(shell.calls[0].target), QDir::cleanPath(day));
    EXPECT_TRUE(plat::directoryExists(day));
}

TEST_F(RealtimeWindow, OpenLogFolderFollowsTheNmeaLogsFolder)
{
    const QString usb = QString::fromStdString(testsupport::TestDirs::root()) + "/usb";
    // With an NMEA log file set, the opened folder is the one above the file's folder:
    // usb/GPS/file gives usb.
    nav->ZGPS1->LogFileName = (usb + "/GPS/2024-05-07 COM1.txt").toStdString();
    plat::TestShell shell;
    window->btOpenLogFolder->Click();

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(shell.calls[0].target), QDir::cleanPath(usb));
    EXPECT_TRUE(plat::directoryExists(usb));
}
