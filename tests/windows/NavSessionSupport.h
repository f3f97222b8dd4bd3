#pragma once
// The main window with its GNSS and sounder ports on pseudo-terminals played by
// the replay library, and readers of the day's survey files.
#include "NavTestSupport.h"

#include "Replay.h"
#include "devices/VarnekSerialGPS.h"
#include "geodesy/GeodesyTexts.h"
#include "navigation/SurveyFiles.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "support/EventLoopWait.h"

#include <QFile>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace navtest {

inline std::vector<std::string> splitText(const std::string& s, char by)
{
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == by)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The lines of a day file, without line ends; the file's bytes must use CR LF.
inline std::vector<std::string> fileLines(const std::string& ansiPath)
{
    const QByteArray all = bytesOf(plat::fromAnsi(ansiPath));
    std::vector<std::string> lines;
    for (const std::string& l : splitText(all.toStdString(), '\n'))
        if (!l.empty()) {
            EXPECT_EQ(l.back(), '\r') << "line without CR LF: " << l;
            lines.push_back(l.substr(0, l.size() - 1));
        }
    return lines;
}

inline std::string xyzFile() { return XyzFolder + DateStamp + " Simple XYZ.csv"; }

// Degrees of an NMEA angle field pair, computed here from the text.
inline double nmeaDegrees(const std::string& value, const std::string& hemisphere, int degreeDigits)
{
    if (value.empty())
        return 0;
    const double d = std::stod(value.substr(0, degreeDigits)) + std::stod(value.substr(degreeDigits)) / 60;
    return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

// The test's stand-in for the navigation cycle's Transverse Mercator projection.
struct TestProjection {
    std::string datum = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 "
                        "6378137.0 0.0033528106647474 0 0 0 0 0 0 0";
    std::string tm = "3 0 0.9996 500000 0";
    std::string pair = "6378137.0 0.0033528106647474 6378137.0 0.0033528106647474";
};

struct NavSessionWindow : NavWindow {
    std::unique_ptr<replay::PtyPort> gnss;
    std::unique_ptr<replay::PtyPort> sounder;
    std::uint64_t gnssHandled = 0;
    std::uint64_t sounderHandled = 0;
    TestProjection projection;

    // The window with its ports on COM3 (GNSS) and COM4 (sounder), polled every
    // millisecond, the sounder reading NMEA DPT, draft 0.5, sound velocity 1500.
    void startWithPorts()
    {
        gnss = std::make_unique<replay::PtyPort>();
        sounder = std::make_unique<replay::PtyPort>();
        setenv("OVX_SERIAL_MAP", replay::SerialMapValue("COM3", gnss->path(), "COM4", sounder->path()).c_str(), 1);
        plat::Locations::reload();
        start();
        nav->ZGPS1->CommPort = cpCOM3;
        nav->ZSENSOR->CommPort = cpCOM4;
        nav->ZGPS1->ReadInterval = 1;
        nav->ZSENSOR->ReadInterval = 1;
        nav->DepthInputs.kind = "NMEA DPT";
        nav->DepthInputs.format = "%*6s,%lf";
        nav->OffsetInputs = {"0.5", "1500", "1.5", "1.25"};
        countLines();
    }

    // Counts the lines each handler took; the GNSS position also moves the
    // vessel on the grid at once, as the navigation cycle does at its next tick.
    void countLines()
    {
        auto gnssLine = nav->ZGPS1->OnNewCommand;
        nav->ZGPS1->OnNewCommand = [this, gnssLine](TVarnekSerialGPS* s, const std::string& l) {
            ++gnssHandled;
            gnssLine(s, l);
        };
        auto sounderLine = nav->ZSENSOR->OnNewCommand;
        nav->ZSENSOR->OnNewCommand = [this, sounderLine](TVarnekSerialGPS* s, const std::string& l) {
            ++sounderHandled;
            sounderLine(s, l);
        };
        nav->DatumParameters = projection.datum;
        TMParameters = projection.tm;
        EllipsoidPair = projection.pair;
        auto position = nav->ZGPS1->OnPosition3DChange;
        nav->ZGPS1->OnPosition3DChange = [this, position](TVarnekSerialGPS* s, double lat, double lon, double alt) {
            position(s, lat, lon, alt);
            const auto grid = project(lat, lon);
            VesselEasting = grid.first;
            VesselNorthing = grid.second;
        };
    }

    std::pair<double, double> project(double lat, double lon) const
    {
        char point[64];
        std::snprintf(point, sizeof point, "%.10f %.10f", lat, lon);
        const auto f = splitText(GeographicToGrid(point, projection.datum, projection.tm, projection.pair), ' ');
        return {std::stod(f.at(0)), std::stod(f.at(1))};
    }

    // Plays the sentences in order: a sentence goes out only when the other port
    // has handled everything written to it, so the handlers see them in order.
    replay::PlayCounts playInOrder(const replay::Source& source)
    {
        replay::PlayCounts written;
        std::optional<replay::Port> last;
        std::uint64_t sameRun = 0;
        auto caughtUp = [&] { return gnssHandled == written.gnss && sounderHandled == written.sounder; };
        const auto counts = replay::Play(source, *gnss, *sounder, 0, [&](const replay::Sentence& s) {
            if (last != s.port || ++sameRun >= 16) {
                EXPECT_TRUE(testsupport::runEventsUntil(caughtUp)) << "lines not handled";
                sameRun = 0;
            }
            last = s.port;
            ++(s.port == replay::Port::Gnss ? written.gnss : written.sounder);
        });
        EXPECT_TRUE(testsupport::runEventsUntil(caughtUp)) << "lines not handled";
        return counts;
    }
};

} // namespace navtest
