// Event marks: numbering kept in the settings file, markers and the events log line.
#include "NavCycleSupport.h"

#include "widgets/Dialogs.h"

using namespace navtest;

namespace {

struct EventWindow : NavWindow {
    // Starts 30 s before midnight so a one-minute advance puts the next mark on the following day.
    plat::TestClock clock{QDateTime(QDate(2024, 5, 7), QTime(23, 59, 30))};
    void SetUp() override
    {
        NavWindow::SetUp();
        start();
    }
    // Gives -1 when the counter key is absent.
    int storedNumber() { return plat::IniFile(GetIniFileName()).readInteger("EVENTS", "Event Number", -1); }
};

} // namespace

TEST_F(EventWindow, FirstMarkIsNumberOneAtTheVessel)
{
    VesselEasting = 512345.678;
    VesselNorthing = 4545000.5;
    // A heading above 360 is logged as given, not wrapped.
    VesselHeading = 365.25;
    fRealtime->lDepthHi->setText("12.34");
    fRealtime->lDepthLo->setText("--.--");
    nav->btEventAddClick();
    EXPECT_EQ(storedNumber(), 1);
    ASSERT_EQ(nav->fcad->EventMarkers().size(), 1u);
    EXPECT_EQ(nav->fcad->EventMarkers()[0].X, VesselEasting);
    EXPECT_EQ(nav->fcad->EventMarkers()[0].Number, 1);
    EXPECT_EQ(EventLayer, nav->fcad->LayerByName("event_number"));
    // The two depth fields are the captions' texts as shown, "--.--" included, and the time
    // carries milliseconds after the seconds.
    EXPECT_TRUE(eventsLog().endsWith("\r\nEvent No:1,Date & Time:2024-05-07 235930000,Easting:512345.68,"
                                     "Northing:4545000.50,True Depth:12.34,True Depth:--.--,Heading:365.25"));
}

TEST_F(EventWindow, NumberingGoesOnAcrossDaysIntoEachDaysLog)
{
    // The stored value is the last number used, so the two marks are 42 and 43.
    writeSettings("[EVENTS]\nEvent Number=41\n");
    nav->btEventAddClick();
    const QString firstDay = eventsLog();
    // 23:59:30 plus 60 s is 00:00:30 on 8 May, so mark 43 goes into that day's log only.
    clock.advance(60 * 1000); // past midnight
    nav->btEventAddClick();
    EXPECT_EQ(storedNumber(), 43);
    EXPECT_TRUE(firstDay.contains("Event No:42,")) << firstDay.toStdString();
    EXPECT_FALSE(firstDay.contains("Event No:43,"));
    EXPECT_TRUE(eventsLog().contains("Event No:43,Date & Time:2024-05-08 ")) << "the new day's log";
    EXPECT_FALSE(eventsLog().contains("Event No:42,"));
}

TEST_F(EventWindow, UnreadableCounterCountsAsZero)
{
    // A counter that cannot be read counts as 0, so the mark is number 1.
    writeSettings("[EVENTS]\nEvent Number=lots\n");
    nav->btEventAddClick();
    EXPECT_EQ(storedNumber(), 1);
}

TEST_F(EventWindow, ResetAsksFirst)
{
    writeSettings("[EVENTS]\nEvent Number=7\n");
    plat::TestDialogs dialogs;
    // The first confirmation is refused and changes nothing; the second sets the stored number to
    // 0, so the next mark is 1.
    dialogs.answers = {plat::Answer::No, plat::Answer::Yes};
    nav->btEventResetClick();
    EXPECT_EQ(storedNumber(), 7);
    EXPECT_EQ(timesLogged("Event number was reset."), 0);
    nav->btEventResetClick();
    EXPECT_EQ(storedNumber(), 0);
    EXPECT_EQ(timesLogged("Event number was reset."), 1);
    EXPECT_EQ(dialogs.texts(), std::vector<QString>(2, "Event ID will restart from 1 again. Continue?"));
    nav->btEventAddClick();
    EXPECT_TRUE(eventsLog().contains("Event No:1,"));
}

TEST_F(EventWindow, ButtonsAndMenuItemMarkEvents)
{
    // The button and the menu item each add one mark.
    nav->btEventAdd->click();
    nav->MarkEvent1->trigger();
    EXPECT_EQ(storedNumber(), 2);
    EXPECT_TRUE(nav->btEventReset->isEnabled());
}
