// The RTCM report built by the NTRIP window from real captures served by a
// loopback caster, and the report window's Clear and Save && Close.
#include "NTRIPWindowFixture.h"
#include "devices/RtcmReport.h"
#include "platform/Clock.h"
#include "platform/FileUtil.h"
#include "support/Rtcm3Builder.h"
#include "support/TestData.h"

#include <QScrollBar>
#include <cmath>
#include <map>

using namespace testsupport;

namespace {

// A second reading of a capture, written for these tests: frames are accepted
// only when the bit-serial CRC of the test writer agrees with their check
// bytes, and fields are read bit by bit from the message layouts. The report's
// values are compared with these, so a wrong bit offset, sign or length in the
// program shows as a difference, while the captures bring values from real
// stations that no frame built by hand would.
struct CaptureDecoding {
    std::map<int, int> counts;
    int total = 0;
    int stationId = 0;        // of the last station message of any kind
    int positionStation = -1; // of the last 1005/1006
    double x = 0, y = 0, z = 0, antennaHeight = 0;
    std::string antennaType, antennaSerial, receiverType, receiverFirmware, receiverSerial;

    explicit CaptureDecoding(const std::string& bytes)
    {
        for (std::size_t i = 0; i + 6 <= bytes.size();) {
            const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
            const std::size_t length = (at(i + 1) & 3u) * 256 + at(i + 2);
            if (at(i) != 0xD3 || i + 6 + length > bytes.size()) {
                ++i;
                continue;
            }
            const std::uint32_t stored = at(i + 3 + length) << 16 | at(i + 4 + length) << 8 | at(i + 5 + length);
            if (referenceCrc24q(bytes.substr(i, 3 + length)) != stored) {
                ++i;
                continue;
            }
            take(bytes.substr(i + 3, length));
            i += 6 + length;
        }
    }

    static std::uint64_t field(const std::string& p, std::size_t from, unsigned width)
    {
        std::uint64_t v = 0;
        for (std::size_t b = from; b < from + width; ++b)
            v = v * 2 + ((static_cast<unsigned char>(p[b / 8]) >> (7 - b % 8)) & 1);
        return v;
    }
    static double signed38(const std::string& p, std::size_t from)
    {
        const auto v = static_cast<std::int64_t>(field(p, from, 38));
        return static_cast<double>(v >= (std::int64_t{1} << 37) ? v - (std::int64_t{1} << 38) : v) / 10000;
    }
    static std::string counted(const std::string& p, std::size_t& pos)
    {
        const std::size_t n = static_cast<unsigned char>(p[pos++]);
        std::string s = p.substr(pos, n);
        pos += n;
        return s;
    }

    void take(const std::string& p)
    {
        const int number = static_cast<int>(field(p, 0, 12));
        ++counts[number];
        ++total;
        if (number == 1005 || number == 1006 || number == 1007 || number == 1008 || number == 1033)
            stationId = static_cast<int>(field(p, 12, 12));
        if (number == 1005 || number == 1006) {
            positionStation = stationId;
            x = signed38(p, 34);
            y = signed38(p, 74);
            z = signed38(p, 114);
            if (number == 1006)
                antennaHeight = static_cast<double>(field(p, 152, 16)) / 10000;
        }
        std::size_t pos = 3;
        if (number == 1007 || number == 1008) {
            antennaType = counted(p, pos);
            ++pos; // setup id
            if (number == 1008)
                antennaSerial = counted(p, pos);
        }
        if (number == 1033) {
            antennaType = counted(p, pos);
            ++pos;
            antennaSerial = counted(p, pos);
            receiverType = counted(p, pos);
            receiverFirmware = counted(p, pos);
            receiverSerial = counted(p, pos);
        }
    }
};

struct ReportWindow : NTRIPWindow {
    std::vector<std::string> report() const
    {
        std::vector<std::string> out;
        for (const QString& line : fRTCMParsing->MemoRTCM->lines())
            out.push_back(plat::toAnsi(line));
        return out;
    }
    // The number after the prefix of the report line that begins with it.
    double numberAfter(const std::string& prefix) const
    {
        for (const std::string& line : report())
            if (line.rfind(prefix, 0) == 0)
                return std::stod(line.substr(prefix.size()));
        ADD_FAILURE() << "no line \"" << prefix << "\"";
        return 0;
    }
    bool hasLine(const std::string& line) const
    {
        const auto lines = report();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Receives the capture from a caster and builds the report.
    void reportOf(const std::string& capture, double vesselLat, double vesselLon)
    {
        LoopbackCaster caster({streaming(capture, 700)});
        TfrmNTRIPSettings& w = create();
        aimAt(caster);
        w.btnConnect->Click();
        ASSERT_TRUE(receivedAll(capture.size()));
        w.SetVesselPosition(vesselLat, vesselLon, 3.5);
        w.Button1->Click();
        w.NTRIPClient->Disconnect();
    }
};

} // namespace

TEST(CaptureDecodingCheck, TheTestsOwnReadingFindsTheStationTheCaptureIsDocumentedWith)
{
    const CaptureDecoding d(readTestData("rtcm3/pygpsdata-NTRIP.log"));
    EXPECT_EQ(d.positionStation, 2690);
    EXPECT_EQ(d.counts.at(1006), 8);
    EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 6300000.0);
}

TEST_F(ReportWindow, TheReportOfEachCaptureHoldsWhatTheCaptureHolds)
{
    for (const char* name : {"pygpsdata-NTRIP.log", "pygpsdata-NTRIP-USCL00CHL0.log", "pygpsdata-RTCM3.log"}) {
        SCOPED_TRACE(name);
        const std::string capture = readTestData(std::string("rtcm3/") + name);
        ASSERT_LE(capture.size(), TVarnekNTRIPClient::kHistoryBytes);
        const CaptureDecoding d(capture);
        ASSERT_GE(d.positionStation, 0);

        reportOf(capture, 0, 0);
        ASSERT_TRUE(fRTCMParsing);
        EXPECT_TRUE(fRTCMParsing->isVisible());
        EXPECT_TRUE(hasLine("Buffer size: " + std::to_string(capture.size()) + " bytes"));
        // One capture comes from station 0, which the report does not name.
        EXPECT_EQ(hasLine("Station ID: " + std::to_string(d.stationId)), d.stationId >= 1);
        EXPECT_NEAR(numberAfter("  X: "), d.x, 0.00005);
        EXPECT_NEAR(numberAfter("  Y: "), d.y, 0.00005);
        EXPECT_NEAR(numberAfter("  Z: "), d.z, 0.00005);
        // The geographic position printed lies where the ECEF position is.
        const Ecef back = ecefOf(numberAfter("  Latitude:  "), numberAfter("  Longitude: "),
                                 numberAfter("  Altitude:  "));
        EXPECT_NEAR(back.x, d.x, 0.01);
        EXPECT_NEAR(back.y, d.y, 0.01);
        EXPECT_NEAR(back.z, d.z, 0.01);
        if (d.antennaHeight > 0) {
            EXPECT_NEAR(numberAfter("Antenna Height (ARP to marker): "), d.antennaHeight, 0.00005);
        }
        for (const auto& [prefix, text] : {std::pair{"Antenna Type: ", d.antennaType},
                                           {"Antenna Serial: ", d.antennaSerial},
                                           {"Receiver Type: ", d.receiverType},
                                           {"Receiver Firmware: ", d.receiverFirmware},
                                           {"Receiver Serial: ", d.receiverSerial}}) {
            if (!text.empty()) {
                EXPECT_TRUE(hasLine(prefix + text)) << prefix << text;
            }
        }
        for (const auto& [number, count] : d.counts)
            EXPECT_TRUE(hasLine("  " + std::to_string(number) + " - " + rtcm3::RTCMMessageName(number) + " (x"
                                + std::to_string(count) + ")"))
                << number;
        EXPECT_EQ(report().back(), "Total: " + std::to_string(d.total) + " RTCM messages parsed");
        EXPECT_TRUE(hasLine("(Vessel position not available - cannot calculate distance)"));

        // The report refreshes the window's base station and says so in its log.
        EXPECT_EQ(window->BaseStationId, d.stationId);
        const rtcm3::BaseStation stored{window->BaseStationId, window->BaseStationLatitude,
                                        window->BaseStationLongitude, window->BaseStationHeight};
        EXPECT_TRUE(hasLog("Base " + rtcm3::baseStationText(stored)));
        window.reset();
    }
}

TEST_F(ReportWindow, ProprietaryAndUnknownMessagesAreNamed)
{
    reportOf(readTestData("rtcm3/pygpsdata-RTCM3.log"), 0, 0);
    EXPECT_TRUE(hasLine("  4072 - u-blox Proprietary (x1)"));
    EXPECT_TRUE(hasLine("  1059 - Unknown (x1)"));
    EXPECT_TRUE(hasLine("Antenna Type: ABC"));
}

TEST_F(ReportWindow, DistanceAndBearingFromTheVesselPosition)
{
    const std::string capture = readTestData("rtcm3/pygpsdata-NTRIP.log");
    // The base's own latitude and longitude, from the report of a first pass.
    reportOf(capture, 0, 0);
    const double lat = numberAfter("  Latitude:  ");
    const double lon = numberAfter("  Longitude: ");
    window.reset();

    const double north = 25000.0 / 6371000.0 * 180.0 / M_PI; // 25 km on the report's sphere
    reportOf(capture, lat - north, lon);
    EXPECT_TRUE(hasLine("Distance to Base: 25.00 km"));
    EXPECT_TRUE(hasLine("Bearing to Base: 0.0 deg"));
    EXPECT_TRUE(hasLine("NOTE: Distance > 20 km - Consider using closer base station"));
    EXPECT_TRUE(hasLine("  Altitude:  3.5 m"));
    EXPECT_TRUE(hasLine("  Manual Position: No"));
}

TEST_F(ReportWindow, TheReportOpensAtItsTopAndABearingJustWestOfNorthIsZero)
{
    const std::string capture = readTestData("rtcm3/pygpsdata-NTRIP.log");
    reportOf(capture, 0, 0);
    const double lat = numberAfter("  Latitude:  ");
    const double lon = numberAfter("  Longitude: ");
    window.reset();

    // 25 km south of the base and 5 m east of it: the base bears 359.99 degrees.
    const double north = 25000.0 / 6371000.0 * 180.0 / M_PI;
    const double east = 5.0 / 6371000.0 * 180.0 / M_PI / std::cos(lat * M_PI / 180.0);
    reportOf(capture, lat - north, lon + east);
    EXPECT_TRUE(hasLine("Bearing to Base: 0.0 deg"));
    EXPECT_FALSE(hasLine("Bearing to Base: 360.0 deg"));

    // The station, position and distance are in view, the messages below them.
    QPlainTextEdit* memo = fRTCMParsing->MemoRTCM;
    ASSERT_GT(memo->verticalScrollBar()->maximum(), 0) << "a report longer than the window";
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memo->textCursor().blockNumber(), 0);
}

TEST_F(ReportWindow, NoDataGivesOnlyALogLine)
{
    TfrmNTRIPSettings& w = create();
    w.Button1->Click();
    EXPECT_TRUE(hasLog("No RTCM data to parse"));
    EXPECT_FALSE(fRTCMParsing);
}

TEST_F(ReportWindow, SaveAndCloseKeepsTheDaysLastReport)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    TfRTCMParsing* report = new TfRTCMParsing(nullptr);
    const QString file = TfRTCMParsing::ReportFileName();
    EXPECT_TRUE(file.endsWith("2024-05-07/LOG/2024-05-07 Varnek RTCM Parsing.log")) << file.toStdString();

    report->show();
    report->btnClose->Click();
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(plat::fileExists(file)) << "an empty report writes nothing";

    report->AddReportLine("first report");
    report->AddReportLine("second line");
    report->btnClose->Click();
    EXPECT_EQ(fileText(file), "first report\r\nsecond line\r\n");

    report->btnClear->Click();
    EXPECT_EQ(report->MemoRTCM->lineCount(), 0);
    report->AddReportLine("later report");
    report->show();
    report->btnClose->Click();
    EXPECT_EQ(fileText(file), "later report\r\n");
    EXPECT_FALSE(report->isVisible());
}
