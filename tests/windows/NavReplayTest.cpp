// A recorded survey played into the main window's ports: the day's files row by
// row against values computed here from the recording.
#include "NavSessionSupport.h"

#include "support/TestData.h"

#include <cmath>
#include <fstream>
#include <optional>

using namespace navtest;

namespace {

struct ExpectedRow {
    double lat = 0, lon = 0, easting = 0, northing = 0, raw = 0, depth = 0;
    int quality = 0;
    bool xyz = false;
};

struct ExpectedSensorLine {
    std::string time;
    double lat = 0, lon = 0;
    int quality = 0;
};

struct Expected {
    std::vector<ExpectedRow> rows;
    std::vector<ExpectedSensorLine> sensor;
};

// Walks the sentences as the window meets them: a line handler sees the values
// of the sentences before it; a GGA then moves the antenna, and the navigation
// cycle's tick after it puts the antenna on the grid.
Expected expectedFrom(const std::vector<replay::Sentence>& sentences, const NavSessionWindow& w)
{
    Expected e;
    double lat = 0, lon = 0, easting = 0, northing = 0;
    int quality = 0;
    bool positioned = false;
    for (const replay::Sentence& s : sentences) {
        const auto f = splitText(s.text.substr(0, s.text.find('*')), ',');
        if (s.port == replay::Port::Sounder) {
            if (f[0] != "$SDDPT" || std::stod(f[1]) == 0)
                continue;
            ExpectedRow r{lat, lon, easting, northing, std::stod(f[1]), std::stod(f[1]) * 1500 / 1500 + 0.5, quality};
            r.xyz = positioned && !(lat == 0 && lon == 0);
            e.rows.push_back(r);
            continue;
        }
        if (f[0] != "$GPGGA")
            continue;
        const bool valid = !f[1].empty() && std::stod(f[1]) > 0 && !f[6].empty();
        const double newLat = nmeaDegrees(f[2], f[3], 2);
        const double newLon = nmeaDegrees(f[4], f[5], 3);
        if (valid) {
            positioned = true;
            // Once the cycle has put the vessel on the grid, a sensor's sentence
            // carries the time and the position of its GGA.
            if (easting != 0 && northing != 0 && !(newLat == 0 && newLon == 0))
                e.sensor.push_back({f[1] + ".00", newLat, newLon, std::stoi(f[6])});
        }
        if (!f[6].empty())
            quality = std::stoi(f[6]);
        if (newLat != lat || newLon != lon) {
            lat = newLat;
            lon = newLon;
            std::tie(easting, northing) = w.project(lat, lon);
        }
    }
    return e;
}

// Degrees clockwise from north of the way between two positions a few metres
// apart, where the earth may be taken as flat.
double courseBetween(std::pair<double, double> from, std::pair<double, double> to)
{
    const double east = (to.second - from.second) * std::cos(from.first * M_PI / 180);
    const double degrees = std::atan2(east, to.first - from.first) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

double angleApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

struct NavReplay : NavSessionWindow {};

} // namespace

TEST_F(NavReplay, RecordedSurveyReachesTheDayFiles)
{
    std::ifstream log(testsupport::testDataDir() + "/nmea/bundg_zeus_9.log");
    ASSERT_TRUE(log);
    // The sounder starts two seconds before the receiver.
    const std::vector<replay::Sentence> sentences = replay::LoadRecording(log, 2.0);
    ASSERT_EQ(sentences.front().port, replay::Port::Sounder);

    // The survey set up in the windows as the operator does: the device settings'
    // ports, geodesy and sounder message, the offsets; then the Realtime button.
    startWithPorts();
    VesselSensors = {{"Transducer", 0, 0}, {"a/b", 2, 0}};
    nav->bRealtime->Click();
    ASSERT_TRUE(SessionRunning);
    ASSERT_TRUE(nav->ZGPS1->Connected);
    ASSERT_TRUE(nav->ZSENSOR->Connected);
    const Expected expected = expectedFrom(sentences, *this);
    const replay::PlayCounts played = playInOrder(replay::FromRecording(sentences), true);
    EXPECT_EQ(played.gnss + played.sounder, sentences.size());
    nav->bRealtime->Click();
    ASSERT_FALSE(SessionRunning);

    // The coordinates CSV, row by row.
    const auto rows = fileLines(CoordinatesFile);
    ASSERT_EQ(rows.size(), expected.rows.size() + 1);
    EXPECT_EQ(rows[0], "Date,Lat,Lon,Easting,Northing,Elevation (Hi),Elevation (Lo),True Depth (Hi),True Depth (Lo),"
                       "Raw Depth (Hi),Raw Depth (Lo),Message Format,Sound Velocity,Transducer Draft,GPS, RTK "
                       "Antenna Height,Manual Tide,RTK Tide");
    std::vector<std::string> xyzExpected;
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        const ExpectedRow& x = expected.rows[i];
        const auto f = splitText(rows[i + 1], ',');
        ASSERT_EQ(f.size(), 18u) << rows[i + 1];
        EXPECT_NEAR(std::stod(f[1]), x.lat, 1e-9) << i;
        EXPECT_NEAR(std::stod(f[2]), x.lon, 1e-9) << i;
        EXPECT_NEAR(std::stod(f[3]), x.easting, 0.0051) << i;
        EXPECT_NEAR(std::stod(f[4]), x.northing, 0.0051) << i;
        EXPECT_NEAR(std::stod(f[5]), 1.25 - x.depth, 0.0051) << i;
        EXPECT_NEAR(std::stod(f[7]), x.depth, 0.0051) << i;
        EXPECT_DOUBLE_EQ(std::stod(f[9]), x.raw) << i;
        EXPECT_EQ(f[11], "NMEA DPT");
        EXPECT_EQ(f[12], "1500.00");
        EXPECT_EQ(f[13], "0.50");
        EXPECT_EQ(std::stoi(f[14]), x.quality) << i;
        EXPECT_EQ(f[16], "1.25");
        if (x.xyz) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "%s,%s,%s", f[3].c_str(), f[4].c_str(), f[5].c_str());
            xyzExpected.push_back(buf);
        }
    }
    // The depths before the receiver's first position are in the coordinates
    // file with a zero position and not in the XYZ file.
    ASSERT_GT(expected.rows.size(), 2u);
    EXPECT_EQ(expected.rows[0].lat, 0);
    EXPECT_FALSE(expected.rows[0].xyz);
    const auto xyz = fileLines(xyzFile());
    ASSERT_EQ(xyz.size(), xyzExpected.size() + 1);
    EXPECT_EQ(xyz[0], "Easting,Northing,Elevation");
    for (std::size_t i = 0; i < xyzExpected.size(); ++i)
        EXPECT_EQ(xyz[i + 1], xyzExpected[i]) << i;
    const auto firstXyz = std::find_if(expected.rows.begin(), expected.rows.end(), [](auto& r) { return r.xyz; });
    ASSERT_NE(firstXyz, expected.rows.end());
    EXPECT_NE(firstXyz->lat, 0);

    // The sensor logs: one line per GGA with a position.
    const auto sensorLines = fileLines(LogFolder + GetTodayString() + ".TRA.log");
    ASSERT_EQ(sensorLines.size(), expected.sensor.size());
    for (std::size_t i = 0; i < sensorLines.size(); ++i) {
        const std::string sentence = sensorLines[i].substr(24);
        const auto f = splitText(sentence.substr(0, sentence.find('*')), ',');
        EXPECT_EQ(f[0], "$TRGGA");
        EXPECT_EQ(f[1], expected.sensor[i].time);
        EXPECT_NEAR(nmeaDegrees(f[2], f[3], 2), expected.sensor[i].lat, 1e-7) << i;
        EXPECT_NEAR(nmeaDegrees(f[4], f[5], 3), expected.sensor[i].lon, 1e-7) << i;
        EXPECT_EQ(std::stoi(f[6]), expected.sensor[i].quality);
    }
    EXPECT_EQ(fileLines(LogFolder + GetTodayString() + ".A_B.log").size(), expected.sensor.size());

    // The events and geodesy logs.
    const QString events = eventsLog();
    for (const char* line : {"Realtime STARTED", "Connected to GPS on COM3", "Disconnected from GPS on COM3",
                             "Realtime STOPPED"})
        EXPECT_TRUE(events.contains(line)) << line;
    EXPECT_FALSE(events.contains("Could not open"));
    const auto geodesy = fileLines(LogFolder + GetTodayString() + " Geodesy.txt");
    ASSERT_GE(geodesy.size(), 4u);
    EXPECT_EQ(geodesy[0], "GEODETIC PARAMETERS LOG - " + GetTodayString());
    EXPECT_EQ(geodesy[1], std::string(40, '='));
    EXPECT_EQ(geodesy[2], "");
    EXPECT_EQ(geodesy[3].rfind("=== SESSION START: ", 0), 0u);
}

TEST_F(NavReplay, SyntheticSurveyTurnsTheVesselAlongItsTrack)
{
    replay::SyntheticRun run;
    run.longitude = 3.2; // near the test survey's central meridian
    run.lineLength = 100; // five lines, east and west, and the four turns between them
    run.seconds = 200;
    run.depthsPerSecond = 1;
    startWithPorts();
    VesselSensors = {{"Transducer", 0, 0}};
    ASSERT_TRUE(FGPS->GyroEnabled->isChecked()) << "Enable Gyro is ticked on a fresh settings file";
    // At each GGA: the heading the cycle turned the vessel by on the grid, less
    // the grid's convergence, and the course from the GGA before to this one.
    std::vector<std::pair<double, double>> headingAndCourse;
    std::optional<std::pair<double, double>> previous;
    auto gnssLine = nav->ZGPS1->OnNewCommand;
    nav->ZGPS1->OnNewCommand = [&](TVarnekSerialGPS* s, const std::string& l) {
        const auto f = splitText(l, ',');
        if (f[0] == "$GPGGA") {
            const std::pair<double, double> here{nmeaDegrees(f[2], f[3], 2), nmeaDegrees(f[4], f[5], 3)};
            if (previous)
                headingAndCourse.emplace_back(VesselHeading - GridConvergence, courseBetween(*previous, here));
            previous = here;
        }
        gnssLine(s, l);
    };
    nav->bRealtime->Click();
    ASSERT_TRUE(SessionRunning);
    playInOrder(replay::Synthetic(run), true);
    nav->bRealtime->Click();

    ASSERT_EQ(headingAndCourse.size(), std::size_t(run.seconds) - 1);
    int east = 0, west = 0;
    for (std::size_t i = 0; i < headingAndCourse.size(); ++i) {
        const auto [heading, course] = headingAndCourse[i];
        EXPECT_LT(angleApart(heading, course), 0.2) << "second " << i << ": heading " << heading << ", course "
                                                    << course;
        east += angleApart(course, 90) < 0.1;
        west += angleApart(course, 270) < 0.1;
    }
    EXPECT_GT(east, 90);
    EXPECT_GT(west, 90);
}
