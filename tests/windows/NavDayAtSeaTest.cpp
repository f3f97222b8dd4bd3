// A day at sea, shortened: a synthetic survey of more than half a million GNSS
// and sounder lines played as fast as the ports take them. No row may be lost
// and the process must not grow once the survey is under way. The map holds as many
// soundings as it keeps from the start, most of them in view, as late in a real day.
#include "NavSessionSupport.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <vector>
#include <iostream>
#include <thread>
#include <unistd.h>

using namespace navtest;

namespace {

// Resident set size of this process in bytes.
long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct CsvCounts {
    std::size_t rows = 0;
    std::size_t positioned = 0;
};

CsvCounts countCoordinates(const std::string& path)
{
    CsvCounts c;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        ++c.rows;
        const auto f = splitText(line, ',');
        if (f.size() > 2 && (std::stod(f[1]) != 0 || std::stod(f[2]) != 0))
            ++c.positioned;
    }
    return c;
}

std::size_t fileLineCount(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::size_t n = 0;
    std::string line;
    while (std::getline(in, line))
        ++n;
    return n;
}

// When the lines handled first reached each tenth of the day, for the pace of the first,
// middle and last tenth (reported, as the memory is).
struct Pace {
    using Clock = std::chrono::steady_clock;
    std::uint64_t total = 0;
    std::vector<std::optional<Clock::time_point>> reached = std::vector<std::optional<Clock::time_point>>(11);

    void note(std::uint64_t handled)
    {
        const auto now = Clock::now();
        for (std::size_t tenth = 0; tenth < reached.size(); ++tenth)
            if (!reached[tenth] && handled * 10 >= tenth * total)
                reached[tenth] = now;
    }
    // Lines a second from one tenth mark to the next; 0 when not both were reached.
    double linesPerSecond(std::size_t from) const
    {
        if (!reached[from] || !reached[from + 1])
            return 0;
        const double seconds = std::chrono::duration<double>(*reached[from + 1] - *reached[from]).count();
        return seconds > 0 ? double(total) / 10 / seconds : 0;
    }
};

struct NavDayAtSea : NavSessionWindow {};

} // namespace

TEST_F(NavDayAtSea, HalfAMillionLinesWithoutALostRow)
{
    replay::SyntheticRun run;
    run.longitude = 3.2; // near the test survey's central meridian
    run.depthsPerSecond = 4;
    run.seconds = 62600; // 9 lines a second
    const std::uint64_t gnssLines = std::uint64_t(run.seconds) * 5; // GGA, RMC, VTG, HDT, ZDA
    const std::uint64_t depthLines = std::uint64_t(run.seconds) * run.depthsPerSecond;
    ASSERT_GE(gnssLines + depthLines, 500000u);

    startWithPorts();
    VesselSensors = {{"Transducer", 0, 0}};
    // The GGA lines that come once the navigation cycle has put the vessel on the
    // grid, with a time that is not midnight and a position of their own.
    std::uint64_t onGrid = 0;
    auto gnssLine = nav->ZGPS1->OnNewCommand;
    nav->ZGPS1->OnNewCommand = [&](TVarnekSerialGPS* s, const std::string& l) {
        const auto f = splitText(l, ',');
        if (f[0] == "$GPGGA" && VesselEasting != 0 && VesselNorthing != 0 && f.size() >= 10 && !f[1].empty() && std::stod(f[1]) > 0 && !f[2].empty()
            && !f[4].empty() && !f[6].empty() && nmeaDegrees(f[2], f[3], 2) != 0)
            ++onGrid;
        gnssLine(s, l);
    };
    nav->bRealtime->Click();
    ASSERT_TRUE(nav->ZGPS1->Connected);
    ASSERT_TRUE(nav->ZSENSOR->Connected);

    // Once the vessel is on the grid: the soundings of the day so far, a square of them at
    // more than the spacing apart about the vessel, and the view on that square.
    bool filled = false;
    const auto fillSoundings = [&] {
        if (filled || (VesselEasting == 0 && VesselNorthing == 0))
            return;
        filled = true;
        const int side = 100;
        const double pitch = nav->fcad->SoundingSpacing + 2;
        const double half = side * pitch / 2;
        nav->fcad->SetWorldWindow(VesselEasting - half, VesselNorthing + half, VesselEasting + half,
                                  VesselNorthing - half);
        for (int i = 0; i < side * side; ++i)
            nav->fcad->AddSounding(VesselEasting - half + (i % side + 0.5) * pitch,
                                   VesselNorthing - half + (i / side + 0.5) * pitch, 5 + (i % 397) * 0.1);
    };
    Pace pace;
    pace.total = gnssLines + depthLines;
    const auto handled = [&] {
        fillSoundings();
        pace.note(gnssHandled + sounderHandled);
        return gnssHandled + sounderHandled;
    };
    handled();
    replay::PlayCounts played;
    std::thread player([&] { played = replay::Play(replay::Synthetic(run), *gnss, *sounder, 0); });
    long earlyBytes = 0;
    const bool early =
        testsupport::runEventsUntil([&] { return handled() >= (gnssLines + depthLines) / 10; }, 280000);
    earlyBytes = residentBytes();
    const bool all = early && testsupport::runEventsUntil(
                                  [&] {
                                      handled();
                                      return gnssHandled == gnssLines && sounderHandled == depthLines;
                                  },
                                  280000);
    if (!all) {
        // Let the player end so the test can report.
        gnss.reset();
        sounder.reset();
    }
    player.join();
    const long lateBytes = residentBytes();
    // The log's own pace is 9 lines a second.
    const double first = pace.linesPerSecond(0), middle = pace.linesPerSecond(4), last = pace.linesPerSecond(9);
    std::cout << "lines a second in the first, middle and last tenth: " << long(first) << ", " << long(middle)
              << ", " << long(last) << " (" << long(first / 9) << "x, " << long(middle / 9) << "x, "
              << long(last / 9) << "x the log's own pace); soundings kept: " << nav->fcad->SoundingPoints().size()
              << std::endl;
    RecordProperty("LinesPerSecondFirstTenth", std::to_string(long(first)));
    RecordProperty("LinesPerSecondMiddleTenth", std::to_string(long(middle)));
    RecordProperty("LinesPerSecondLastTenth", std::to_string(long(last)));
    ASSERT_TRUE(all) << "handled " << gnssHandled << " GNSS and " << sounderHandled << " sounder lines";
    EXPECT_GE(nav->fcad->SoundingPoints().size(), kMaxSoundings - kSoundingsDropped) << "the map's soundings at the cap";
    nav->bRealtime->Click();

    EXPECT_EQ(played.gnss, gnssLines);
    EXPECT_EQ(played.sounder, depthLines);
    const CsvCounts csv = countCoordinates(CoordinatesFile);
    EXPECT_EQ(csv.rows, depthLines) << "one coordinates row per depth";
    const std::size_t xyz = fileLineCount(xyzFile());
    ASSERT_GT(xyz, 0u);
    EXPECT_EQ(xyz - 1, csv.positioned) << "one XYZ row per positioned depth";
    EXPECT_GT(csv.positioned, depthLines - 100);
    // One sensor line per GGA with a position once the vessel is on the grid; the
    // cycle's timer put it there early in the survey.
    EXPECT_GT(onGrid, std::uint64_t(run.seconds) / 2);
    EXPECT_EQ(fileLineCount(LogFolder + GetTodayString() + ".TRA.log"), onGrid);

    std::cout << "resident memory after 10% of the lines: " << earlyBytes / 1024 << " KiB, at the end: "
              << lateBytes / 1024 << " KiB" << std::endl;
    RecordProperty("ResidentEarlyKiB", std::to_string(earlyBytes / 1024));
    RecordProperty("ResidentEndKiB", std::to_string(lateBytes / 1024));
    // Only a leak grows this much over the remaining 90 % of the day.
    EXPECT_LT(lateBytes - earlyBytes, 64L * 1024 * 1024);
}
