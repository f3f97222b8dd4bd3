// The survey rows as a surveyor's session writes them through the ports: the
// position of each row, the sound-velocity profile switched off by its own
// window, and a day folder that goes during the session.
#include "NavSessionSupport.h"

#include "windows/unavset.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace navtest;

namespace {

const char* const kHere = "$GPGGA,101500.00,4100.0000,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,";
// 1.6 km north-east of kHere.
const char* const kThere = "$GPGGA,111500.00,4100.8000,N,00301.0000,E,4,12,0.8,10.0,M,30.0,M,,";

struct NavSurveyRows : NavSessionWindow {
    void SetUp() override
    {
        NavSessionWindow::SetUp();
        startWithPorts();
        // The navigation cycle ticks far apart, so every row below is written
        // before a tick after its position.
        Navset->eVesselUpdateRate->setText("5000");
    }
    void TearDown() override
    {
        if (SessionRunning)
            nav->bRealtime->Click();
        NavSessionWindow::TearDown();
    }
    void gga(const std::string& line)
    {
        const std::uint64_t before = gnssHandled;
        ASSERT_TRUE(gnss->write(line + "\r\n"));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return gnssHandled == before + 1; }));
    }
    // Depth lines in one write, handled together.
    void depths(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\r\n";
        const std::uint64_t before = sounderHandled;
        ASSERT_TRUE(sounder->write(all));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return sounderHandled == before + lines.size(); }));
    }
    static std::vector<std::vector<std::string>> rows()
    {
        std::vector<std::vector<std::string>> out;
        const auto lines = fileLines(CoordinatesFile);
        for (std::size_t i = 1; i < lines.size(); ++i)
            out.push_back(splitText(lines[i], ','));
        return out;
    }
    static std::vector<std::string> xyz()
    {
        auto lines = fileLines(xyzFile());
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }
    std::string xyzRow(double lat, double lon, double depth) const
    {
        const auto [e, n] = project(lat, lon);
        return plat::formatFixed(e, 2) + "," + plat::formatFixed(n, 2) + "," + plat::formatFixed(1.25 - depth, 2);
    }
};

} // namespace

// A row's grid position is its own latitude and longitude projected, not the
// navigation cycle's last tick: the first rows after a position are never at
// (0, 0), and a new session never writes the last one's place.
TEST_F(NavSurveyRows, EachRowIsProjectedFromItsOwnPosition)
{
    nav->bRealtime->Click();
    ASSERT_TRUE(SessionRunning);
    gga(kHere);
    depths({"$SDDPT,7.2,0.4", "$SDDPT,7.3,0.4"});
    EXPECT_EQ(VesselEasting, 0) << "no tick has run";
    EXPECT_EQ(xyz(), (std::vector<std::string>{xyzRow(41, 3, 7.7), xyzRow(41, 3, 7.8)}));
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (const auto& row : r) {
        EXPECT_EQ(row[1], "41.0000000000");
        EXPECT_EQ(row[2], "3.0000000000");
        EXPECT_EQ(row[3] + "," + row[4], xyzRow(41, 3, 0).substr(0, xyzRow(41, 3, 0).rfind(',')));
    }
    nav->tMapTimer(); // the vessel on the map at the old place
    nav->bRealtime->Click();

    // The next session, 1.6 km away: before its first position a row has zeros
    // and no XYZ row; after it, the new place.
    nav->bRealtime->Click();
    depths({"$SDDPT,8.0,0.4"});
    gga(kThere);
    depths({"$SDDPT,8.1,0.4"});
    r = rows();
    ASSERT_EQ(r.size(), 4u);
    for (int field = 1; field <= 4; ++field)
        EXPECT_EQ(std::stod(r[2][field]), 0) << field;
    const double lat = 41 + 0.8 / 60, lon = 3 + 1.0 / 60;
    const std::string there = xyzRow(lat, lon, 8.6);
    EXPECT_EQ(r[3][3] + "," + r[3][4], there.substr(0, there.rfind(',')));
    const auto written = xyz();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2], there);
}

// Any step of the sound-velocity window that empties the column switches the
// profile off; a column that gives no velocity for a depth takes the single one.
// No depth line loses its row.
TEST_F(NavSurveyRows, ProfileStepsNeverCostARow)
{
    fSVP->show();
    fSVP->mSVPColumn->setLines({"1450.00", "1451.00", "1452.00"});
    fSVP->cUseSVP->setChecked(true);
    ASSERT_TRUE(fSVP->cUseSVP->isChecked());
    EXPECT_FALSE(Offsets->SV->isEnabled());
    nav->bRealtime->Click();
    gga(kHere);
    depths({"$SDDPT,2.0,0.4"});

    fSVP->mRawSVData->setLines({"no sound velocity here"});
    fSVP->bRawToSVV->Click(); // step 1 with a format that reads nothing
    EXPECT_TRUE(fSVP->mSVPColumn->lines().isEmpty());
    EXPECT_FALSE(fSVP->cUseSVP->isChecked());
    EXPECT_TRUE(Offsets->SV->isEnabled());
    EXPECT_EQ(Offsets->bSVP->text(), "Single SV Used");
    depths({"$SDDPT,2.0,0.4", "$SDDPT,3.0,0.4"});

    // A column the program cannot read while the profile is in use.
    fSVP->mSVPColumn->setLines({"1450.00", "fifteen hundred"});
    fSVP->cUseSVP->setChecked(true);
    ASSERT_TRUE(fSVP->cUseSVP->isChecked());
    depths({"$SDDPT,1.0,0.4", "$SDDPT,1.2,0.4"});

    const auto r = rows();
    ASSERT_EQ(r.size(), 5u);
    // The true depths: the profile's 1452 m/s at 2 m, then the single 1500 m/s.
    const char* const depths[] = {"2.44", "2.50", "3.50", "1.50", "1.70"};
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i][7], depths[i]) << i;
    EXPECT_EQ(xyz().size(), 5u);
    EXPECT_EQ(FMsg->Msg->lines().filter("Sound Velocity > SV Column: no sound velocity for a depth of 1.00 m ('fifteen "
                                        "hundred' is not a valid floating point value); the single sound velocity "
                                        "is used.")
                  .size(),
              1)
        << "reported once, naming the column as shown: " << FMsg->Msg->lines().join('\n').toStdString();
}

// The LOG folder removed during a session is made again for the next row; while
// it cannot be made, the fault is reported once and every row tries again.
TEST_F(NavSurveyRows, DayFolderThatGoesIsMadeAgain)
{
    nav->bRealtime->Click();
    gga(kHere);
    depths({"$SDDPT,5.0,0.4"});
    ASSERT_TRUE(QDir(plat::fromAnsi(LogFolder)).removeRecursively());
    ASSERT_TRUE(QDir(plat::fromAnsi(XyzFolder)).removeRecursively());
    depths({"$SDDPT,5.1,0.4"});
    EXPECT_EQ(rows().size(), 1u) << "the new file has the row after the removal";
    EXPECT_EQ(xyz().size(), 1u);

    // A file where the folder belongs: the folder cannot be made.
    ASSERT_TRUE(QDir(plat::fromAnsi(LogFolder)).removeRecursively());
    QString logPath = plat::fromAnsi(LogFolder);
    logPath.chop(1);
    {
        QFile blocker(logPath);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    FMsg->Msg->clear();
    depths({"$SDDPT,5.2,0.4", "$SDDPT,5.3,0.4"});
    EXPECT_EQ(FMsg->Msg->lines().filter("Cannot write the survey file").size(), 1) << "reported once";
    ASSERT_TRUE(QFile::remove(logPath));
    depths({"$SDDPT,5.4,0.4"});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][9], "5.4");
}

// The logs a session keeps open (the GNSS port's raw log, a sensor's GGA log)
// follow their folder: removed during the session, it is made again for the next
// line; while it cannot be made, each log is reported once and every line tries
// again.
TEST_F(NavSurveyRows, OpenLogsOfAFolderThatGoesAreMadeAgain)
{
    VesselSensors = {{"Transducer", 0, 0}};
    FGPS->NMEALog->setText("True");
    nav->bRealtime->Click();
    gga(kHere);
    nav->tMapTimer(); // the vessel on the grid: sensor sentences from now on
    gga(kHere);
    const std::string sensorLog = LogFolder + GetTodayString() + ".TRA.log";
    const std::string rawLog = nav->ZGPS1->LogFileName;
    ASSERT_EQ(fileLines(sensorLog).size(), 1u);
    ASSERT_EQ(fileLines(rawLog).size(), 2u);

    ASSERT_TRUE(QDir(plat::fromAnsi(LogFolder)).removeRecursively());
    gga(kThere);
    EXPECT_EQ(fileLines(rawLog), std::vector<std::string>{kThere});
    const auto sensorLines = fileLines(sensorLog);
    ASSERT_EQ(sensorLines.size(), 1u);
    EXPECT_NE(sensorLines[0].find("$TRGGA,111500.00,4100.8000"), std::string::npos) << sensorLines[0];

    // A file where the folder belongs: the folder cannot be made.
    ASSERT_TRUE(QDir(plat::fromAnsi(LogFolder)).removeRecursively());
    QString logPath = plat::fromAnsi(LogFolder);
    logPath.chop(1);
    {
        QFile blocker(logPath);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    FMsg->Msg->clear();
    gga(kHere);
    gga(kHere);
    const QStringList reports = FMsg->Msg->lines().filter("Cannot write the log file");
    ASSERT_EQ(reports.size(), 2) << "each log once";
    EXPECT_TRUE(reports[0].contains(plat::fromAnsi(rawLog)) || reports[1].contains(plat::fromAnsi(rawLog)));
    ASSERT_TRUE(QFile::remove(logPath));
    gga(kThere);
    EXPECT_EQ(fileLines(rawLog), std::vector<std::string>{kThere});
    EXPECT_EQ(fileLines(sensorLog).size(), 1u);
}

// A sound velocity typed into the column is taken only once it is one the program
// takes: on the way (1, 15, 153 m/s) and for a slip of the keyboard the single sound
// velocity is used. That is reported once for each change of the column, also while
// the depths alternate between a good line and a bad one.
TEST_F(NavSurveyRows, AColumnValueBeingTypedIsNotUsed)
{
    QStringList column;
    for (int e = 0; e <= 10; ++e)
        column << "1520.00";
    fSVP->show();
    fSVP->mSVPColumn->setLines(column);
    fSVP->cUseSVP->setChecked(true);
    ASSERT_TRUE(fSVP->cUseSVP->isChecked());
    nav->bRealtime->Click();
    gga(kHere);
    const std::string single = plat::formatFixed(SoundVelocity, 2);
    ASSERT_EQ(single, "1500.00");
    auto reports = [] { return FMsg->Msg->lines().filter("Sound Velocity > SV Column: no sound velocity").size(); };

    // The operator selects the value of metre 5 and types 1530 over it.
    plat::Memo* memo = fSVP->mSVPColumn;
    auto selectMetre = [memo](int metre) {
        QTextCursor line(memo->document()->findBlockByNumber(metre));
        line.select(QTextCursor::LineUnderCursor);
        memo->setTextCursor(line);
    };
    selectMetre(5);
    for (const char* key : {"1", "5", "3", "0"}) {
        QTest::keyClicks(memo, key);
        depths({"$SDDPT,5.0,0.4"});
    }
    EXPECT_EQ(memo->line(5), "1530");
    auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i][12], single) << i;
        EXPECT_EQ(r[i][7], "5.50") << i;
        EXPECT_EQ(r[i][5], "-4.25") << i;
    }
    EXPECT_EQ(r[3][12], "1530.00");
    EXPECT_EQ(r[3][7], plat::formatFixed(5.0 * 1530 / 1500 + 0.5, 2));
    EXPECT_EQ(reports(), 3) << "once for each of 1, 15 and 153";

    // A slip of the keyboard.
    selectMetre(5);
    QTest::keyClicks(memo, "153015301530");
    depths({"$SDDPT,5.0,0.4", "$SDDPT,5.1,0.4"});
    r = rows();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[4][12], single);
    EXPECT_EQ(r[5][5], plat::formatFixed(1.25 - 5.6, 2));
    EXPECT_EQ(reports(), 4);

    // A column with a good and a bad line: reported once, whatever the depths.
    column[2] = "15OO.00";
    memo->setLines(column);
    for (int i = 0; i < 6; ++i)
        depths({"$SDDPT,2.0,0.4", "$SDDPT,5.0,0.4"});
    r = rows();
    ASSERT_EQ(r.size(), 18u);
    EXPECT_EQ(r[6][12], single);
    EXPECT_EQ(r[7][12], "1520.00");
    EXPECT_EQ(reports(), 5);
    EXPECT_EQ(xyz().size(), r.size()) << "no row lost";
}

// The two survey files are written each on its own: a log folder that cannot be
// made costs the XYZ file no row.
TEST_F(NavSurveyRows, ACoordinatesFileThatCannotBeWrittenCostsTheXyzFileNoRow)
{
    nav->bRealtime->Click();
    gga(kHere);
    ASSERT_TRUE(QDir(plat::fromAnsi(LogFolder)).removeRecursively());
    QString logPath = plat::fromAnsi(LogFolder);
    logPath.chop(1);
    {
        QFile blocker(logPath);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    depths({"$SDDPT,5.2,0.4", "$SDDPT,5.3,0.4"});
    EXPECT_EQ(xyz(), (std::vector<std::string>{xyzRow(41, 3, 5.7), xyzRow(41, 3, 5.8)}));
    EXPECT_EQ(FMsg->Msg->lines().filter("Cannot write the survey file").size(), 1);
    ASSERT_TRUE(QFile::remove(logPath));
    depths({"$SDDPT,5.4,0.4"});
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(xyz().size(), 3u);
}

// The day folder removed during a session: at the close the project and the
// profile's lists are saved into its folders made again.
TEST_F(NavSurveyRows, ADayFolderThatWentIsMadeAgainForTheSaveAtTheClose)
{
    fSVP->mSVPColumn->setLines({"1500.00", "1500.00"});
    fSVP->cUseSVP->setChecked(true);
    nav->bRealtime->Click();
    gga(kHere);
    depths({"$SDDPT,1.0,0.4"});
    ASSERT_TRUE(QDir(plat::fromAnsi(DayFolder)).removeRecursively());
    depths({"$SDDPT,1.1,0.4"}); // the row makes its log folder again
    ASSERT_EQ(rows().size(), 1u);
    nav->close();
    EXPECT_EQ(projectFiles().size(), 1) << "the automatic save at the close";
    EXPECT_FALSE(eventsLog().contains("Auto-save failed")) << eventsLog().toStdString();
    EXPECT_TRUE(eventsLog().contains("Auto-saved: " + plat::fromAnsi(ProjectFolder)));
    EXPECT_EQ(QDir(plat::fromAnsi(SvpFolder)).entryList({"*.INI"}, QDir::Files).size(), 4);
}
