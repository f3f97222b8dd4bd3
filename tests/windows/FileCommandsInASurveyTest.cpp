// The File menu's commands during a running survey, on a drawing of a chart's size, under a
// real window manager on a private X server: a "background chart" of 30,000 named points and
// 200 lines imported from KML near the survey, then exported, saved and opened while the
// receiver and the sounder go on sending, also with a busy disk. The ports are pseudo-terminals
// fed from a thread of the test at the survey's own rate; the menus are chosen with clicks
// through the X server.
//
// The ports are read on the window thread, so a command that holds that thread holds the
// survey's lines back: they are handled in a burst once it returns, every row of the burst
// stamped within a moment and paired with the last position read. The test looks at the
// rows written while each command runs: their largest gap, how many are stamped within any
// half second, how long after its depth was sent each row was written, and whether its
// position is the one sent with its depth.
#include "NavSessionSupport.h"
#include "SlowDisk.h"
#include "WindowManagerSupport.h"

#include "widgets/FileDialogs.h"
#include "widgets/Shell.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

using namespace navtest;
using testsupport::clickOn;
using wmtest::chooseFromMenu;
using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;

namespace filecommandsinasurvey {

// Half as many again as the chart of 20,000 points that showed the fault: an export that held
// the window thread would hold it about twice as long, several times the bounds below.
constexpr int kNamedPoints = 30000;
constexpr int kLines = 200;
constexpr int kLineVertices = 20;

// The chart: named points on a 200-column grid about 5 m apart around the survey's
// position (41 N 3 E), and named lines across it.
std::string chartKml()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                       "<Document>\n";
    char buf[256];
    for (int i = 0; i < kNamedPoints; ++i) {
        std::snprintf(buf, sizeof buf,
                      "<Placemark><name>Depth %d</name><Point><coordinates>%.7f,%.7f,0</coordinates></Point>"
                      "</Placemark>\n",
                      i, 2.995 + (i % 200) * 6e-5, 40.995 + (i / 200) * 4.5e-5);
        text += buf;
    }
    for (int line = 0; line < kLines; ++line) {
        std::snprintf(buf, sizeof buf, "<Placemark><name>Contour %d</name><LineString><coordinates>", line);
        text += buf;
        for (int v = 0; v < kLineVertices; ++v) {
            std::snprintf(buf, sizeof buf, "%.7f,%.7f,0 ", 2.995 + v * 6e-4, 40.995 + line * 2.2e-5 + (v % 2) * 1e-5);
            text += buf;
        }
        text += "</coordinates></LineString></Placemark>\n";
    }
    return text + "</Document>\n</kml>\n";
}

int msOfDay(const QTime& t) { return t.msecsSinceStartOfDay(); }

// The survey's lines, sent from a thread of their own as the receiver and the sounder send
// them whatever the program does: a GGA line every 200 ms, each a little further north, and
// a DPT line 60 ms after it, each a little deeper. Each depth's time of sending is kept.
class SurveyFeed {
public:
    SurveyFeed(replay::PtyPort& gnss, replay::PtyPort& sounder) : m_gnss(gnss), m_sounder(sounder)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~SurveyFeed() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The epoch of a position's latitude (each is 0.001' north of the one before) and of a
    // depth (each 1 mm deeper).
    static int epochOfLatitude(double degrees) { return int(std::lround((degrees - 41.0) * 60 / 0.001)); }
    static double depthOf(int epoch) { return 5.0 + epoch * 0.001; }
    static int epochOfDepth(double metres) { return int(std::lround((metres - 5.0) / 0.001)); }
    // When the depth of each epoch was sent (milliseconds of the day).
    std::vector<int> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    void run()
    {
        for (int epoch = 0; !m_stop; ++epoch) {
            const double minutes = 0.001 * epoch;
            char gga[128];
            std::snprintf(gga, sizeof gga,
                          "$GPGGA,%02d%02d%05.2f,%02d%07.4f,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n",
                          10 + epoch / 18000, (epoch / 300) % 60, (epoch % 300) * 0.2, 41 + int(minutes / 60),
                          std::fmod(minutes, 60.0));
            m_gnss.write(gga);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            char dpt[64];
            std::snprintf(dpt, sizeof dpt, "$SDDPT,%.3f,0.4\r\n", depthOf(epoch));
            {
                std::lock_guard lock(m_mutex);
                m_sent.push_back(msOfDay(QTime::currentTime()));
            }
            m_sounder.write(dpt);
            std::this_thread::sleep_for(std::chrono::milliseconds(140));
        }
    }

    replay::PtyPort& m_gnss;
    replay::PtyPort& m_sounder;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::vector<int> m_sent;
};

struct Row {
    int ms = 0;            // time of writing, milliseconds of the day
    int depthEpoch = -1;    // the epoch of its depth
    int positionEpoch = -1; // the epoch of its position
};

// The coordinates file's rows stamped from `from` to `to` (milliseconds of the day).
std::vector<Row> rowsBetween(int from, int to)
{
    std::vector<Row> out;
    const auto lines = fileLines(CoordinatesFile);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = splitText(lines[i], ',');
        if (f.size() <= column::RawDepthHi || f[0].size() < 9)
            continue;
        const std::string hhnnsszzz = f[0].substr(f[0].size() - 9);
        const int ms = std::stoi(hhnnsszzz.substr(0, 2)) * 3600000 + std::stoi(hhnnsszzz.substr(2, 2)) * 60000 +
                       std::stoi(hhnnsszzz.substr(4, 2)) * 1000 + std::stoi(hhnnsszzz.substr(6, 3));
        if (ms >= from && ms <= to)
            out.push_back({ms, SurveyFeed::epochOfDepth(std::stod(f[column::RawDepthHi])),
                           SurveyFeed::epochOfLatitude(std::stod(f[1]))});
    }
    return out;
}

// What the rows of one command's time show.
struct RowsDuring {
    std::size_t rows = 0;
    int largestGapMs = 0;      // between two rows one after the other
    int mostInHalfASecond = 0; // rows stamped within any 500 ms
    int latestMs = 0;          // the longest a row was written after its depth was sent
    int positionsOff = 0;      // the most epochs a row's position is from its depth's
};

// The rows stamped from `from` to `to`; a gap counts from `from` and up to `to` too.
RowsDuring look(const std::vector<Row>& rows, const std::vector<int>& sent, int from, int to)
{
    RowsDuring out;
    out.rows = rows.size();
    int previous = from;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out.largestGapMs = std::max(out.largestGapMs, rows[i].ms - previous);
        previous = rows[i].ms;
        std::size_t j = i;
        while (j < rows.size() && rows[j].ms - rows[i].ms < 500)
            ++j;
        out.mostInHalfASecond = std::max(out.mostInHalfASecond, int(j - i));
        if (rows[i].depthEpoch >= 0 && std::size_t(rows[i].depthEpoch) < sent.size())
            out.latestMs = std::max(out.latestMs, rows[i].ms - sent[std::size_t(rows[i].depthEpoch)]);
        out.positionsOff = std::max(out.positionsOff, std::abs(rows[i].positionEpoch - rows[i].depthEpoch));
    }
    out.largestGapMs = std::max(out.largestGapMs, to - previous);
    return out;
}

// What the rows of a command's time show, for the messages of the assertions.
std::string described(const RowsDuring& r)
{
    return std::to_string(r.rows) + " rows, the largest gap " + std::to_string(r.largestGapMs) + " ms, at most " +
           std::to_string(r.mostInHalfASecond) + " rows within 500 ms, written up to " + std::to_string(r.latestMs) +
           " ms after their depth was sent, positions up to " + std::to_string(r.positionsOff) +
           " epochs from their depth's";
}

struct FileCommandsInASurvey : NavSurveyInUse {
    plat::TestFileDialogs files;
    plat::TestShell shell;
    QTemporaryDir folder;
    std::unique_ptr<SurveyFeed> feed;

    void TearDown() override
    {
        if (feed)
            feed->stop();
        NavSurveyInUse::TearDown();
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // The survey windows set up, the session started with the "Start" button, the lines
    // coming, and the chart imported with File > Import....
    void startTheSurveyWithTheChart()
    {
        startWithPorts();
        ASSERT_TRUE(onScreen(nav.get()));
        ASSERT_TRUE(clickOn(nav->bRealtime, middleOf(nav->bRealtime)));
        ASSERT_TRUE(eventually([] { return SessionRunning; }));
        feed = std::make_unique<SurveyFeed>(*gnss, *sounder);
        ASSERT_TRUE(eventually([] { return VesselEasting != 0 && QFile::exists(plat::fromAnsi(CoordinatesFile)); }));
        const QString chart = path("chart.kml");
        QFile f(chart);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string text = chartKml();
        ASSERT_EQ(f.write(text.data(), qint64(text.size())), qint64(text.size()));
        f.close();
        ASSERT_NO_FATAL_FAILURE(expectRowsKept(nav->Import1, chart, 1, "Imported KML/KMZ: "));
        ASSERT_EQ(shapesOn(nav->fcad, "chart"), 2 * kNamedPoints + 2 * kLines);
    }

    // Chooses the command from the File menu, its file dialog answered with the file, and waits
    // until the command has written its line into the events log; rows come for another second
    // and a half. The rows written from the choice to then keep their times and positions.
    //
    // The survey writes a row every 200 ms. A command that holds the window thread holds the
    // rows back for as long: the export of a chart of 20,000 points to KML held them 9 to 11 s
    // on a loaded machine (13 to 19 s where it was first seen), and the 45 to 56 rows of that
    // time were then stamped within half a second and paired with positions up to 38 rows
    // later than their depths'. The chart here is larger. The bounds let the threads of a loaded
    // machine stall for a second or two (the test's own thread that sends the lines was seen to
    // wait 0.9 s) and still fail such a hold several times over: no gap of rows longer than 3 s,
    // no more than 15 rows within any half second (2 or 3 come in one), every row written within
    // 3 s of its depth being sent and paired with a position sent no more than 15 rows (3 s)
    // from its depth.
    void expectRowsKept(QAction* command, const QString& file, int filterIndex, const QString& logLine)
    {
        SCOPED_TRACE(logLine.toStdString());
        if (!file.isEmpty())
            files.results.push_back({true, file, filterIndex});
        const int logged = int(eventsLog().count(logLine));
        const int chosen = msOfDay(QTime::currentTime());
        ASSERT_TRUE(chooseFromMenu(nav->MainMenu1, nav->File1, command));
        ASSERT_TRUE(eventually([&] { return int(eventsLog().count(logLine)) > logged; }, 100000));
        const int done = msOfDay(QTime::currentTime());
        wmtest::settleWindows(1500);
        const RowsDuring rows = look(rowsBetween(chosen, done + 1500), feed->sent(), chosen, done + 1500);
        // Rows every 200 ms from the choice to 1.5 s after the command: at least eight.
        EXPECT_GE(rows.rows, 8u) << described(rows);
        EXPECT_LE(rows.largestGapMs, 3000) << described(rows);
        EXPECT_LE(rows.mostInHalfASecond, 15) << described(rows);
        EXPECT_LE(rows.latestMs, 3000) << described(rows);
        EXPECT_LE(rows.positionsOff, 15) << described(rows);
    }
};

} // namespace filecommandsinasurvey

using namespace filecommandsinasurvey;

// The chart exported to KML while the survey goes on: the rows of that time are written as
// their lines come, each with its own time and position.
TEST_F(FileCommandsInASurvey, UnderAWindowManager_AKmlExportKeepsTheRowsTimesAndPositions)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSurveyWithTheChart());
    ASSERT_NO_FATAL_FAILURE(expectRowsKept(nav->Export1, path("chart.kml"), 1, "Exported: "));
    const QByteArray exported = bytesOf(path("chart.kml"));
    EXPECT_TRUE(exported.contains("<name>Depth 29999</name>") && exported.contains("<name>Contour 199</name>"))
        << "the chart's last placemarks";
    EXPECT_TRUE(SessionRunning);
}

struct Command {
    QAction* TFNav::*command;
    const char* file; // the file the dialog answers with; none for Save
    int filterIndex;
    const char* logLine;
};

const Command kKmz = {&TFNav::Export1, "chart.kmz", 2, "Exported: "};
const Command kDxf = {&TFNav::Export1, "chart.dxf", 3, "Exported DXF: "};
const Command kSave = {&TFNav::Save1, nullptr, 1, "Auto-saved: "};
const Command kSaveAs = {&TFNav::SaveAs1, "chart.bvnx", 1, "Saved As: "};
const Command kOpen = {&TFNav::Open1, "chart.bvnx", 1, "Opened file: "};

// Every other command of the File menu on the chart, one after another, the same.
TEST_F(FileCommandsInASurvey, UnderAWindowManager_EveryFileCommandKeepsTheRowsTimesAndPositions)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSurveyWithTheChart());
    for (const Command& c : {kKmz, kDxf, kSave, kSaveAs, kOpen})
        ASSERT_NO_FATAL_FAILURE(
            expectRowsKept(nav.get()->*c.command, c.file ? path(c.file) : QString(), c.filterIndex, c.logLine));
    for (const char* file : {"chart.kmz", "chart.dxf", "chart.bvnx"})
        EXPECT_TRUE(QFileInfo::exists(path(file))) << file;
    EXPECT_EQ(shapesOn(nav->fcad, "chart"), 2 * (2 * kNamedPoints + 2 * kLines)) << "the project opened onto the chart";
    EXPECT_TRUE(SessionRunning);
}

// The commands that write a file, the same when the disk is busy: putting each of their files
// on the disk takes 10 s, more than three times the longest gap the rows may show (a disk busy
// with others' writes kept a save of the chart waiting almost a second on a loaded machine).
TEST_F(FileCommandsInASurvey, UnderAWindowManager_OnABusyDiskTheCommandsThatWriteKeepTheRowsTimesAndPositions)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSurveyWithTheChart());
    const int slowedBefore = testsupport::SlowDisk::slowed();
    const testsupport::SlowDisk busyDisk(std::chrono::seconds(10), 64 * 1024); // not the settings file
    for (const Command& c : {kKmz, kDxf, kSave, kSaveAs})
        ASSERT_NO_FATAL_FAILURE(
            expectRowsKept(nav.get()->*c.command, c.file ? path(c.file) : QString(), c.filterIndex, c.logLine));
    EXPECT_EQ(testsupport::SlowDisk::slowed() - slowedBefore, 4) << "the KMZ, the DXF, the saved and the saved-as file";
    EXPECT_TRUE(SessionRunning);
}

// Each test above in a child process of its own, on a private X server under openbox.
class FileCommandsInASurveyUnder : public testing::TestWithParam<const char*> {};

TEST_P(FileCommandsInASurveyUnder, Openbox)
{
    testsupport::expectPassOnXvfb(QString("FileCommandsInASurvey.UnderAWindowManager_") + GetParam(), 1,
                                  "1024x768x24", testsupport::WindowManager::Openbox);
}

INSTANTIATE_TEST_SUITE_P(Each, FileCommandsInASurveyUnder,
                         testing::Values("AKmlExportKeepsTheRowsTimesAndPositions",
                                         "EveryFileCommandKeepsTheRowsTimesAndPositions",
                                         "OnABusyDiskTheCommandsThatWriteKeepTheRowsTimesAndPositions"));
