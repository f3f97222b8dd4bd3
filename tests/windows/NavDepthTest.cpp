// The sounder line handler: depths, captions, alarm colours and the survey files.
#include "NavSessionSupport.h"

#include "app/DataFolders.h"
#include "canvas/VarnekCanvas.h"
#include "platform/Clock.h"
#include "widgets/NumberBox.h"

#include <QTest>

using namespace navtest;

namespace {

struct NavDepth : NavSessionWindow {
    void SetUp() override
    {
        NavSessionWindow::SetUp();
        start();
        setSurveyWindows();
        // The corrections a confirmation of the offsets gives.
        TransducerDraft = 0.5;
        SoundVelocity = 1500;
        ManualTide = 1.25;
    }
    void line(const std::string& text) { nav->ZSENSORNewCommand(nav->ZSENSOR, text); }
    std::vector<std::vector<std::string>> rows() const
    {
        std::vector<std::vector<std::string>> out;
        const auto lines = fileLines(CoordinatesFile);
        for (std::size_t i = 1; i < lines.size(); ++i)
            out.push_back(splitText(lines[i], ','));
        return out;
    }
    std::size_t xyzRows() const
    {
        const auto lines = fileLines(xyzFile());
        return lines.empty() ? 0 : lines.size() - 1;
    }
    // The session has had its first position.
    void positioned()
    {
        SessionRunning = true;
        nav->ZGPS1NewCommand(nav->ZGPS1, "$GPGGA,101500.00,4100.0,N,00300.0,E,4,08,0.9,1,M,1,M,,");
        GnssLatitude = 41;
        GnssLongitude = 3;
        std::tie(VesselEasting, VesselNorthing) = project(41, 3);
    }
    void useMessage(const char* kind, const char* format)
    {
        FGPS->cSBESMessage->setText(kind);
        FGPS->eSBESFormat->setText(format);
    }
};

} // namespace

TEST_F(NavDepth, CorrectionAndCaptions)
{
    struct Case {
        double velocity;
        const char* raw;
        const char* caption;
    } cases[] = {{1500, "10.2", "10.70"}, {1480, "10.2", "10.56"}, {1500, "0.00005", "--.--"}};
    for (const Case& c : cases) {
        SoundVelocity = c.velocity;
        line(std::string("$SDDPT,") + c.raw + ",0.4,*79");
        EXPECT_EQ(fRealtime->lDepthHi->text(), c.caption);
        EXPECT_EQ(panelText(5), QString("$SDDPT,") + c.raw + ",0.4,*79");
    }
    EXPECT_EQ(HighDepth, 0);
    EXPECT_TRUE(NewDepthAvailable);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u) << "a raw depth below the limit still writes its row";
    EXPECT_EQ(r[0][7], "10.70");
    EXPECT_EQ(r[0][9], "10.2");
    EXPECT_EQ(r[0][5], plat::formatFixed(1.25 - (10.2 * 1500 / 1500 + 0.5), 2));
    EXPECT_EQ(r[1][7], plat::formatFixed(10.2 * 1480 / 1500 + 0.5, 2));
    EXPECT_EQ(r[1][12], "1480.00");
    EXPECT_EQ(r[2][7], "0.00");
    // Raw 0: no row.
    line("$SDDPT,0.0,0.4");
    EXPECT_EQ(rows().size(), 3u);
    // A line of another kind: ignored.
    fRealtime->lDepthHi->setText("kept");
    line("$SDDBT,17.4,f,5.3,M,2.9,F");
    EXPECT_EQ(fRealtime->lDepthHi->text(), "kept");
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(NavDepth, ProfileVelocityAndItsLastLine)
{
    QStringList column;
    for (int e = 0; e <= 20; ++e)
        column << QString::fromStdString(plat::formatFixed(1450 + e, 2));
    fSVP->mSVPColumn->setLines(column);
    fSVP->cUseSVP->setChecked(true);
    ASSERT_TRUE(fSVP->cUseSVP->isChecked());
    line("$SDDPT,10.6,0.4");
    EXPECT_NEAR(HighDepth, 10.6 * 1461 / 1500 + 0.5, 1e-9);
    line("$SDDPT,35.0,0.4"); // deeper than the profile
    EXPECT_NEAR(HighDepth, 35.0 * 1470 / 1500 + 0.5, 1e-9);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][12], "1461.00");
    EXPECT_EQ(r[1][12], "1470.00");
}

TEST_F(NavDepth, CorruptTqmLine)
{
    useMessage("Varnek TQM", "%*8s,%lf,%lf");
    line("$SBTQM01,12.34,12.6");
    EXPECT_NEAR(HighDepth, 12.84, 1e-9);
    EXPECT_EQ(fJoystick->pBattery->caption(), "12.60");
    line("$SBTQM01,7.5,xx");
    EXPECT_EQ(fJoystick->pBattery->caption(), "12.60") << "one number read: the battery text stays";
    EXPECT_EQ(HighDepth, 0);
    EXPECT_EQ(fRealtime->lDepthHi->text(), "--.--");
    EXPECT_EQ(fRealtime->lDepthLo->text(), "--.--");
    EXPECT_TRUE(panelText(5).startsWith("[CORRUPT] $SBTQM01,7.5,xx"));
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1][9], "7.5");
    EXPECT_EQ(r[1][7], "0.00");
    EXPECT_EQ(r[1][11], "Varnek TQM");
}

TEST_F(NavDepth, LowFrequencyOnlyWritesNoRows)
{
    useMessage("Varnek XDR LO", "%*8s,%*lf,%*8s,%lf");
    line("$SDXDHI1,7.5,$SDXDLO1,7.9");
    EXPECT_NEAR(LowDepth, 8.4, 1e-9);
    EXPECT_EQ(HighDepth, 0);
    EXPECT_TRUE(fRealtime->DepthFrameLo->isVisibleTo(fRealtime));
    EXPECT_TRUE(rows().empty());
}

// Lines of the sounder that the session's message drops although another message
// would read a depth from them are reported once, and only when the message has
// taken no line for the sounder's silence time: a sounder that sends its depth in
// two messages, or other sentences besides, raises nothing.
TEST_F(NavDepth, DroppedDepthLinesAreReportedOnceWhenNoLineIsTakenForTheSilenceTime)
{
    plat::TestClock clock;
    SessionRunning = true;
    const QString report =
        "No depth is recorded: depth lines are arriving that the sounder message \"NMEA DPT\" (scan format "
        "\"%*6s,%lf\") does not take.";
    const auto reports = [&report] { return FMsg->Msg->lines().filter(report).size(); };
    const auto secondsOf = [&](int seconds, std::initializer_list<const char*> lines) {
        for (int ms = 0; ms < seconds * 1000; ms += 250) {
            clock.advance(250);
            for (const char* l : lines)
                line(l);
        }
    };
    secondsOf(8, {"$SDDPT,7.2,0.4", "$SDDBT,23.6,f,7.2,M,3.9,F"});
    secondsOf(8, {"$SDMTW,15.2,C"});
    EXPECT_EQ(reports(), 0) << "a sentence no message takes";
    secondsOf(4, {"$SDDBT,23.6,f,7.2,M,3.9,F"});
    EXPECT_EQ(reports(), 1) << "eight seconds without a line taken, then depth lines dropped";
    secondsOf(8, {"$SDDBT,23.6,f,7.2,M,3.9,F"});
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(eventsLog().count(report), 1);
    SessionRunning = false;
}

// Lines that give no depth for the sounder's silence time, whatever the cause:
// the session's message drops them, or its scan format does not read the lines
// it takes. The watchdog, fed by every line, says nothing; the last depth is no
// longer shown as current, in the realtime window or on the map, and the
// operator is told once, naming the message (and the format when it is the
// format that does not read). A depth read afterwards shows at once.
TEST_F(NavDepth, LinesGivingNoDepthForTheSilenceTimeShowNoDepthAndAreReportedOnce)
{
    struct Case {
        const char* kind;
        const char* goodFormat;
        const char* goodLine; // 12.96 m as sent: 13.46 m
        const char* nextLine; // 13.96 m: 14.46 m
        const char* format;   // the format in force while no depth comes
        const char* captionMeanwhile; // within the silence time
        QString report;
    } cases[] = {
        {"NMEA DPT", "%*6s,%lf", "$SDDPT,12.96,0.4", "$SDDPT,13.96,0.4", "%*6s,%lf", "13.46",
         "No depth is recorded: depth lines are arriving that the sounder message \"NMEA DPT\" (scan format "
         "\"%*6s,%lf\") does not take."},
        {"NMEA DBT", "%*6s,%*lf,%*1s,%lf", "$SDDBT,42.5,f,12.96,M,7.1,F", "$SDDBT,45.8,f,13.96,M,7.6,F", "%*3s,%lf",
         "--.--",
         "No depth is recorded: depth lines are arriving that the sounder message \"NMEA DBT\" takes but its scan "
         "format \"%*3s,%lf\" does not read."},
    };
    plat::TestClock clock;
    positioned();
    const auto caption = [] { return fRealtime->lDepthHi->text().toStdString(); };
    const auto mapReadout = [this] {
        nav->tMapTimer();
        return mapDepthReadout(*nav->fcad);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto reports = [&c] { return FMsg->Msg->lines().filter(c.report).size(); };
        const auto forMs = [&](int ms) {
            for (int t = 0; t < ms; t += 250) {
                clock.advance(250);
                line("$SDDBT,42.5,f,12.96,M,7.1,F");
            }
        };
        useMessage(c.kind, c.goodFormat);
        line(c.goodLine);
        ASSERT_EQ(caption(), "13.46");
        ASSERT_EQ(mapReadout(), "13.46m");
        const std::size_t rowsBefore = rows().size();

        useMessage(c.kind, c.format);
        forMs(4750);
        EXPECT_EQ(caption(), c.captionMeanwhile) << "within the silence time";
        EXPECT_EQ(reports(), 0);
        forMs(1250);
        EXPECT_EQ(HighDepth, 0);
        EXPECT_EQ(caption(), "--.--");
        EXPECT_EQ(mapReadout(), "--.-m");
        EXPECT_EQ(reports(), 1);
        forMs(8000);
        EXPECT_EQ(caption(), "--.--");
        EXPECT_EQ(mapReadout(), "--.-m");
        EXPECT_EQ(reports(), 1) << "once a session";
        EXPECT_EQ(eventsLog().count(c.report), 1);
        EXPECT_EQ(rows().size(), rowsBefore);

        useMessage(c.kind, c.goodFormat);
        line(c.nextLine);
        EXPECT_EQ(caption(), "14.46") << "a depth read shows at once";
        EXPECT_EQ(mapReadout(), "14.46m");
    }
    SessionRunning = false;
}

// Both reports in the language in use.
TEST_F(NavDepth, LinesGivingNoDepthAreReportedInTurkish)
{
    installTurkish();
    nav->Turkish1->trigger();
    plat::TestClock clock;
    SessionRunning = true;
    const auto sixSecondsOf = [&](const char* sounderLine) {
        for (int ms = 0; ms < 6000; ms += 250) {
            clock.advance(250);
            line(sounderLine);
        }
    };
    useMessage("NMEA DPT", "%*6s,%lf");
    sixSecondsOf("$SDDBT,42.5,f,12.96,M,7.1,F");
    useMessage("NMEA DBT", "%*3s,%lf");
    sixSecondsOf("$SDDBT,42.5,f,12.96,M,7.1,F");
    const QStringList expected = {
        QString::fromUtf8("Derinlik kaydedilmiyor: seçili SBES mesajı \"NMEA DPT\" (tarama biçimi \"%*6s,%lf\") "
                          "tarafından alınmayan derinlik satırları geliyor."),
        QString::fromUtf8("Derinlik kaydedilmiyor: seçili SBES mesajı \"NMEA DBT\" tarafından alınan, ancak tarama "
                          "biçimi \"%*3s,%lf\" ile okunamayan derinlik satırları geliyor."),
    };
    for (const QString& text : expected) {
        EXPECT_EQ(FMsg->Msg->lines().filter(text).size(), 1) << FMsg->Msg->lines().join('\n').toStdString();
        EXPECT_EQ(eventsLog().count(text), 1);
    }
    SessionRunning = false;
}

TEST_F(NavDepth, ShallowWaterAlarmWhileRecording)
{
    nav->bRealtime->setDownState(true);
    Navset->fcadColor->setSelected(clCream);
    Navset->edDepthAlert1->setText("1.0");
    line("$SDDPT,0.4,0.4");
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clRed);
    line("$SDDPT,3.0,0.4");
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clCream);
    line("$SDDPT,0.4,0.4");
    line("$SDDPT,0.0,0.4");
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clCream) << "no valid depth: no alarm";
    // With the realtime button up the background is left alone.
    nav->bRealtime->setDownState(false);
    line("$SDDPT,0.4,0.4");
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clCream);
}

// Depth lines come faster than a screen shows them: the map is painted once for all the
// lines that arrived together, and that paint shows the last one's alarm colour.
TEST_F(NavDepth, DepthLinesThatArriveTogetherArePaintedOnce)
{
    nav->bRealtime->setDownState(true);
    Navset->fcadColor->setSelected(clCream);
    Navset->edDepthAlert1->setText("1.0");
    QCoreApplication::processEvents();
    EventCounter paints(nav->fcad, QEvent::Paint);
    for (int i = 0; i < 50; ++i)
        line(i % 2 ? "$SDDPT,3.0,0.4" : "$SDDPT,0.4,0.4");
    line("$SDDPT,0.4,0.4");
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(nav->fcad->grab().toImage().pixelColor(2, 2), QColor(Qt::red)) << "shallow water: the map is red";
}

TEST_F(NavDepth, AnUnreadableAlarmDepthKeepsItsLastValue)
{
    Navset->edDepthAlert1->setText("2");
    line("$SDDPT,5.0,0.4");
    Navset->edDepthAlert1->setText("deep");
    line("$SDDPT,6.0,0.4");
    line("$SDDPT,7.0,0.4");
    EXPECT_EQ(AlarmDepth, 2);
    EXPECT_NEAR(HighDepth, 7.5, 1e-9);
    EXPECT_EQ(rows().size(), 3u) << "no row lost";
    EXPECT_EQ(FMsg->Msg->lines().filter("Shallow Water: the text is not a number").size(), 1);
}

// The operator types a new alarm depth with a decimal comma, as a Turkish keyboard
// gives it. While the box holds a text that cannot be read the alarm keeps the depth
// set before the entry, never the "1" typed on the way; the box shows it in red and
// the message names the box as the window does, in the language in use.
TEST_F(NavDepth, AnAlarmDepthThatCannotBeReadKeepsTheDepthSetBeforeAndShowsAtTheBox)
{
    installTurkish();
    nav->bRealtime->setDownState(true);
    Navset->fcadColor->setSelected(clCream);
    const auto shallow = [this] {
        line("$SDDPT,14.1,0.4"); // 14.6 m with the draft
        return nav->fcad->ViewBackgroundColor == clRed;
    };
    const auto boxIsRed = [] {
        QLineEdit* box = Navset->edDepthAlert1;
        return box->grab().toImage().pixelColor(box->width() - 4, box->height() / 2) == plat::NumberBox::unreadableBase();
    };
    // The alarm set at 20 m, typed and confirmed with Enter: on in 14.6 m of water.
    Navset->show();
    Navset->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Navset));
    Navset->edDepthAlert1->setFocus();
    ASSERT_TRUE(Navset->edDepthAlert1->hasFocus());
    Navset->edDepthAlert1->selectAll();
    QTest::keyClicks(Navset->edDepthAlert1, "20");
    QTest::keyClick(Navset->edDepthAlert1, Qt::Key_Return);
    EXPECT_TRUE(shallow());

    // A new depth typed with a decimal comma.
    Navset->edDepthAlert1->selectAll();
    QTest::keyClicks(Navset->edDepthAlert1, "1");
    EXPECT_FALSE(shallow()) << "a number is used while it is typed";
    EXPECT_FALSE(boxIsRed());
    QTest::keyClicks(Navset->edDepthAlert1, ",5");
    EXPECT_TRUE(shallow()) << "the alarm depth set before the entry";
    EXPECT_EQ(AlarmDepth, 20);
    EXPECT_TRUE(boxIsRed());
    QTest::keyClick(Navset->edDepthAlert1, Qt::Key_Tab); // leaving the box finishes nothing
    EXPECT_TRUE(shallow());
    EXPECT_TRUE(boxIsRed());
    const QString english =
        "Shallow Water: the text is not a number (\".\" separates the decimals); 20 is used until it can be read.";
    EXPECT_EQ(FMsg->Msg->lines().filter(english).size(), 1) << FMsg->Msg->lines().join('\n').toStdString();

    // In Turkish, a number the program puts in, then a text that cannot be read.
    nav->Turkish1->trigger();
    Navset->edDepthAlert1->setText("3");
    EXPECT_FALSE(shallow());
    Navset->edDepthAlert1->setText("3,5");
    EXPECT_FALSE(shallow());
    const QString turkish = QString::fromUtf8(
        "Sığ Su: metin bir sayı değil (ondalık ayırıcı \".\"); okunabilene kadar 3 kullanılıyor.");
    EXPECT_EQ(FMsg->Msg->lines().filter(turkish).size(), 1) << FMsg->Msg->lines().join('\n').toStdString();

    Navset->edDepthAlert1->setFocus();
    Navset->edDepthAlert1->selectAll();
    QTest::keyClicks(Navset->edDepthAlert1, "1.5");
    EXPECT_FALSE(boxIsRed());
    EXPECT_FALSE(shallow());
    EXPECT_EQ(AlarmDepth, 1.5);
}

// The confirmed draft, not one being typed into the offsets window.
TEST_F(NavDepth, DraftColumnIsTheDraftApplied)
{
    TransducerDraft = 0.2;
    Offsets->OffsetA->setText("0.75");
    line("$SDDPT,4.0,0.4");
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][7], "4.20");
    EXPECT_EQ(r[0][13], "0.20");
}

TEST_F(NavDepth, XyzOnlyWithATrueDepthAndAPosition)
{
    line("$SDDPT,4.0,0.4");
    EXPECT_EQ(xyzRows(), 0u) << "no position yet in this session";
    positioned();
    line("$SDDPT,4.0,0.4");
    line("$SDDPT,0.00005,0.4");
    EXPECT_EQ(rows().size(), 3u);
    ASSERT_EQ(xyzRows(), 1u) << "true depth 0 stays out";
    const auto xyz = fileLines(xyzFile());
    EXPECT_EQ(xyz[1], plat::formatFixed(VesselEasting, 2) + "," + plat::formatFixed(VesselNorthing, 2) + ","
                          + plat::formatFixed(1.25 - 4.5, 2));
}

TEST_F(NavDepth, RowsGoToTheFileThatOpened)
{
    // The main name is taken by a folder: the first fallback receives the rows.
    QDir().mkpath(plat::fromAnsi(CoordinatesFile));
    line("$SDDPT,4.0,0.4");
    line("$SDDPT,5.0,0.4");
    const auto fallback = fileLines(nav::FallbackName(CoordinatesFile, 1));
    ASSERT_EQ(fallback.size(), 3u);
    EXPECT_EQ(splitText(fallback[2], ',')[9], "5");
}

TEST_F(NavDepth, FirstLineShowsTheWaterfallAndTheFrames)
{
    fRealtime->DepthFrameHi->hide();
    line("$SDGLL,1");
    EXPECT_TRUE(SounderDataSeen);
    EXPECT_TRUE(fWaterfal->isVisible());
    EXPECT_TRUE(fRealtime->DepthFrameHi->isVisibleTo(fRealtime));
    EXPECT_EQ(fRealtime->DepthFrameHi->color(), clLime);
    EXPECT_NE(LastSounderTick, 0);
}
