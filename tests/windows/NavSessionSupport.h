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
#include "widgets/Dialogs.h"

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

// The test survey's projection, as the geodesy library takes it: WGS 84,
// Transverse Mercator at 3 degrees east; the expected grid positions are
// computed with it here.
struct TestProjection {
    std::string datum = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 "
                        "6378137.0 0.0033528106647474 0 0 0 0 0 0 0";
    std::string tm = "3 0 0.9996 500000 0";
    std::string pair = "6378137.0 0.0033528106647474 6378137.0 0.0033528106647474";
};

// Sets the device settings' geodesy edits, one edit and its text a pair.
inline void setGeodesyEdits(const std::vector<std::pair<plat::Edit*, std::string>>& edits)
{
    for (const auto& [edit, text] : edits)
        edit->setText(QString::fromStdString(text));
}

// The offsets A, SV, C and Tide Ht as an earlier confirmation left them: stored in
// the settings, where a session's start takes them, and in the offsets window's
// edits, as its showing puts them.
inline void setOffsets(const char* draft, const char* soundVelocity, const char* antennaHeight, const char* tide)
{
    plat::IniFile ini(GetIniFileName());
    const std::pair<const char*, const char*> stored[] = {
        {"Offset A", draft}, {"SV", soundVelocity}, {"Offset C", antennaHeight}, {"Tide Height", tide}};
    for (const auto& [key, value] : stored)
        ini.writeString("ECHOSOUNDER_OFFSETS", key, value);
    Offsets->OffsetA->setText(draft);
    Offsets->SV->setText(soundVelocity);
    Offsets->OffsetC->setText(antennaHeight);
    Offsets->TideHt->setText(tide);
}

// The test survey in the set-up windows: the projection of TestProjection in the
// device settings' geodesy edits, the sounder reading NMEA DPT, and the offsets
// draft 0.5, sound velocity 1500, antenna height 1.5, tide 1.25.
inline void setSurveyWindows()
{
    setGeodesyEdits({{FGPS->edSMA, "6378137.0"}, {FGPS->edIF, "0.0033528106647474"}, {FGPS->edRX, "0"},
                     {FGPS->edRY, "0"}, {FGPS->edRZ, "0"}, {FGPS->edSX, "0"}, {FGPS->edSY, "0"},
                     {FGPS->edSZ, "0"}, {FGPS->edPPM, "0"}, {FGPS->edCM, "3"}, {FGPS->edRL, "0"},
                     {FGPS->edSF, "0.9996"}, {FGPS->edFE, "500000"}, {FGPS->edFN, "0"}});
    FGPS->cbUseTMProjection->setChecked(true);
    FGPS->cSBESMessage->setText("NMEA DPT");
    FGPS->eSBESFormat->setText("%*6s,%lf");
    setOffsets("0.5", "1500", "1.5", "1.25");
}

// Columns of a coordinates row, from 0.
namespace column {
constexpr std::size_t ElevationHi = 5, TrueDepthHi = 7, RawDepthHi = 9, MessageFormat = 11, SoundVelocity = 12,
                      Draft = 13, ManualTide = 16, RtkTide = 17;
} // namespace column

struct NavSessionWindow : NavWindow {
    std::unique_ptr<replay::PtyPort> gnss;
    std::unique_ptr<replay::PtyPort> sounder;
    std::uint64_t gnssHandled = 0;
    std::uint64_t sounderHandled = 0;
    TestProjection projection;

    // The window with the test survey set up, its device settings naming the
    // ports COM3 (GNSS) and COM4 (sounder) polled every millisecond.
    void startWithPorts()
    {
        gnss = std::make_unique<replay::PtyPort>();
        sounder = std::make_unique<replay::PtyPort>();
        setenv("OVX_SERIAL_MAP", replay::SerialMapValue("COM3", gnss->path(), "COM4", sounder->path()).c_str(), 1);
        plat::Locations::reload();
        start();
        FGPS->Port->setText("COM3");
        FGPS->SPort->setText("COM4");
        FGPS->Delay->setText("1");
        FGPS->SDelay->setText("1");
        setSurveyWindows();
        countLines();
    }

    // Counts the lines each handler took.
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
    }

    // One position (RTK fixed, the antenna 40 m above the ellipsoid) and one depth
    // (7.2 m as the sounder sends it) through the ports, each handled: a survey row.
    void positionAndDepth()
    {
        const std::uint64_t gnssBefore = gnssHandled, sounderBefore = sounderHandled;
        ASSERT_TRUE(gnss->write("$GPGGA,101500.00,4100.0000,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,\r\n"));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return gnssHandled == gnssBefore + 1; }));
        ASSERT_TRUE(sounder->write("$SDDPT,7.2,0.4\r\n"));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return sounderHandled == sounderBefore + 1; }));
    }
    // The fields of the coordinates file's last row; empty before the first.
    static std::vector<std::string> lastRow()
    {
        const auto lines = fileLines(CoordinatesFile);
        return lines.size() < 2 ? std::vector<std::string>{} : splitText(lines.back(), ',');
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
    // With `tickAfterGnss` every GNSS line is handled alone and followed by a
    // tick of the navigation cycle, as though its timer ran after each line.
    replay::PlayCounts playInOrder(const replay::Source& source, bool tickAfterGnss = false)
    {
        replay::PlayCounts written;
        std::optional<replay::Port> last;
        std::uint64_t sameRun = 0;
        auto caughtUp = [&] { return gnssHandled == written.gnss && sounderHandled == written.sounder; };
        const auto counts = replay::Play(source, *gnss, *sounder, 0, [&](const replay::Sentence& s) {
            const bool tick = tickAfterGnss && last == replay::Port::Gnss;
            if (last != s.port || ++sameRun >= 16 || tick) {
                EXPECT_TRUE(testsupport::runEventsUntil(caughtUp)) << "lines not handled";
                sameRun = 0;
            }
            if (tick)
                nav->tMapTimer();
            last = s.port;
            ++(s.port == replay::Port::Gnss ? written.gnss : written.sounder);
        });
        EXPECT_TRUE(testsupport::runEventsUntil(caughtUp)) << "lines not handled";
        return counts;
    }
};

// A survey the operator runs through the windows: message boxes are kept, not
// waited for, and a session still running is stopped after the test.
struct NavSurveyInUse : NavSessionWindow {
    plat::TestDialogs dialogs;

    void TearDown() override
    {
        if (SessionRunning && nav)
            nav->bRealtime->Click();
        NavSessionWindow::TearDown();
    }
    // The texts of the message boxes shown, one a line.
    std::string messages() const
    {
        std::string all;
        for (const QString& text : dialogs.texts())
            all += (all.empty() ? "" : "\n") + text.toStdString();
        return all;
    }
};

} // namespace navtest
