#include "devices/PortSetup.h"
#include "devices/SounderMessages.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/Exceptions.h"
#include "support/PtyPair.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <termios.h>

namespace {

int itemOf(const std::vector<std::string>& list, const std::string& text)
{
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : int(it - list.begin());
}

// The texts the device settings window shows on a first run.
TPortSetupTexts designTexts()
{
    TPortSetupTexts t;
    t.Port = "COM1";
    t.BaudRate = "9600";
    t.DataWidthItem = itemOf(PortDataWidths(), "8");
    t.StopBitsItem = itemOf(PortStopBits(), "1");
    t.PriorityItem = itemOf(PortPriorities(), "Normal");
    t.Delay = "5";
    t.NMEALog = "False";
    t.LogTime = "False";
    t.EnableDTR = "True";
    t.EnableRTS = "True";
    return t;
}

} // namespace

TEST(PortSetup, DesignTextsGiveAValidPort)
{
    TVarnekSerialGPS gps;
    ApplyPortSetup(gps, designTexts(), "/log/2024-05-07 OVX_GNSS_V3.log");
    EXPECT_EQ(gps.CommPort, cpCOM1);
    EXPECT_EQ(gps.CommPortName, "");
    EXPECT_EQ(gps.Baud, 9600);
    EXPECT_EQ(gps.DataBitsCode + 4, 8);
    EXPECT_EQ(gps.StopBitsCode, 1);
    EXPECT_EQ(gps.ParityCode, 0);
    EXPECT_EQ(gps.PriorityCode, 6);
    EXPECT_EQ(gps.ReadInterval, 5);
    EXPECT_FALSE(gps.LogNMEA);
    EXPECT_FALSE(gps.LogTimestamps);
    EXPECT_TRUE(gps.DTREnabled);
    EXPECT_TRUE(gps.RTSEnabled);
    EXPECT_EQ(gps.LogFileName, "/log/2024-05-07 OVX_GNSS_V3.log");
}

TEST(PortSetup, ListChoicesBecomeTheComponentsCodes)
{
    struct Case {
        const char* stopBits;
        int stopBitsCode;
        const char* dataWidth;
        int dataBits;
        const char* parity;
        const char* dtr;
        bool dtrEnabled;
    };
    const Case cases[] = {
        {"1", 1, "8", 8, "None", "True", true},  {"1.5", 2, "7", 7, "Even", "False", false},
        {"2", 3, "5", 5, "Odd", "True", true},   {"2", 3, "6", 6, "Mark", "False", false},
        {"1", 1, "8", 8, "Space", "False", false},
    };
    for (const Case& c : cases) {
        TPortSetupTexts t = designTexts();
        t.StopBitsItem = itemOf(PortStopBits(), c.stopBits);
        t.DataWidthItem = itemOf(PortDataWidths(), c.dataWidth);
        t.EnableDTR = c.dtr;
        ASSERT_GE(itemOf(PortParities(), c.parity), 0);
        TVarnekSerialGPS gps;
        gps.ParityCode = 2;
        ApplyPortSetup(gps, t, "");
        EXPECT_EQ(gps.StopBitsCode, c.stopBitsCode) << c.stopBits;
        EXPECT_EQ(gps.DataBitsCode + 4, c.dataBits) << c.dataWidth;
        EXPECT_EQ(gps.ParityCode, 0) << c.parity << ": the port opens without parity";
        EXPECT_EQ(gps.DTREnabled, c.dtrEnabled) << c.dtr;
    }
}

TEST(PortSetup, PortShownIsThePortOpened)
{
    struct Case {
        const char* shown;
        TVGPSCommPort port;
        const char* name;
    };
    const Case cases[] = {{"COM1", cpCOM1, ""},         {"COM20", cpCOM20, ""},
                          {"COM21", TVGPSCommPort(21), ""}, {"COM256", cpCOMLast, ""},
                          {"com7", cpCOM7, ""},         {"ttyUSB0", cpCOM1, "ttyUSB0"},
                          {"/dev/pts/3", cpCOM1, "/dev/pts/3"}, {"COM300", cpCOMLast, "COM300"}};
    for (const Case& c : cases) {
        TPortSetupTexts t = designTexts();
        t.Port = c.shown;
        TVarnekSerialGPS gps;
        gps.CommPortName = "stale";
        ApplyPortSetup(gps, t, "");
        EXPECT_EQ(gps.CommPort, c.port) << c.shown;
        EXPECT_EQ(gps.CommPortName, c.name) << c.shown;
    }

    // A device name of the system's list opens that device.
    testsupport::PtyPair pty;
    TPortSetupTexts t = designTexts();
    t.Port = pty.path();
    TVarnekSerialGPS gps;
    ApplyPortSetup(gps, t, "");
    gps.Open();
    ASSERT_TRUE(gps.Connected);
    termios tio{};
    ASSERT_EQ(tcgetattr(gps.Handle->fd(), &tio), 0);
    EXPECT_EQ(tio.c_cflag & PARENB, 0u);
    gps.Send("x");
    EXPECT_EQ(pty.read(1), "x");
}

TEST(PortSetup, RatesOutsideTheComponentsSetBecome9600)
{
    for (const char* rate : {"4800", "115200", "14400", "110"}) {
        TPortSetupTexts t = designTexts();
        t.BaudRate = rate;
        TVarnekSerialGPS gps;
        ApplyPortSetup(gps, t, "");
        EXPECT_EQ(gps.Baud, std::stoi(rate)) << rate;
    }
    for (const char* rate : {"56000", "128000", "256000", "12345"}) {
        TPortSetupTexts t = designTexts();
        t.BaudRate = rate;
        TVarnekSerialGPS gps;
        ApplyPortSetup(gps, t, "");
        EXPECT_EQ(gps.Baud, 9600) << rate;
    }
}

TEST(PortSetup, UnreadableNumbersAndSwitchesStopTheTransferBeforeAnyField)
{
    struct Case {
        const char* what;
        void (*spoil)(TPortSetupTexts&);
    };
    const Case cases[] = {
        {"rate", [](TPortSetupTexts& t) { t.BaudRate = "fast"; }},
        {"empty rate", [](TPortSetupTexts& t) { t.BaudRate = ""; }},
        {"delay", [](TPortSetupTexts& t) { t.Delay = "5 ms"; }},
        {"log", [](TPortSetupTexts& t) { t.NMEALog = "Yes"; }},
        {"log time", [](TPortSetupTexts& t) { t.LogTime = ""; }},
    };
    for (const Case& c : cases) {
        TPortSetupTexts t = designTexts();
        t.Port = "COM9";
        c.spoil(t);
        TVarnekSerialGPS gps;
        EXPECT_THROW(ApplyPortSetup(gps, t, "x.log"), plat::ConvertError) << c.what;
        EXPECT_EQ(gps.CommPort, cpCOM1) << c.what;
        EXPECT_EQ(gps.LogFileName, "") << c.what;
    }
}

TEST(PortSetup, BooleanTexts)
{
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {{"True", true}, {"FALSE", false}, {"true", true}, {"0", false}, {"1", true}, {"-1", true}};
    for (const Case& c : cases)
        EXPECT_EQ(TextToBool(c.text), c.value) << c.text;
    for (const char* bad : {"", "Yes", "T", "1.5"})
        EXPECT_THROW(TextToBool(bad), plat::ConvertError) << bad;
}

TEST(PortSetup, ListsOfTheWindow)
{
    EXPECT_EQ(PortBaudRates().front(), "110");
    EXPECT_EQ(PortBaudRates().back(), "256000");
    EXPECT_EQ(PortBaudRates().size(), 15u);
    const std::vector<std::string> delays = PortDelays();
    EXPECT_EQ(delays, (std::vector<std::string>{"1", "5", "10", "100", "200", "300", "400", "500", "600", "700",
                                                "800", "900", "1000", "2000", "3000", "5000", "10000", "20000",
                                                "50000", "100000"}));
    EXPECT_EQ(PortPriorities().size(), 7u);
    EXPECT_EQ(itemOf(PortParities(), "None"), 2);
}

TEST(PortSetup, PortChoicesAreAllComNumbersThenTheOtherSystemPorts)
{
    const std::vector<std::string> ports = PortChoices({"COM3", "COM40", "ttyS0", "ttyUSB0", "/dev/pts/4"});
    ASSERT_EQ(ports.size(), 256u + 3u);
    EXPECT_EQ(ports[0], "COM1");
    EXPECT_EQ(ports[255], "COM256");
    EXPECT_EQ(std::vector<std::string>(ports.begin() + 256, ports.end()),
              (std::vector<std::string>{"ttyS0", "ttyUSB0", "/dev/pts/4"}));
}

TEST(SounderMessages, TableInTheWindowsOrder)
{
    struct Case {
        const char* name;
        const char* format;
        LowFrequencyDepth low;
    };
    const Case cases[] = {
        {"Varnek TQM", "%*8s,%lf,%lf", LowFrequencyDepth::Hidden},
        {"NMEA DPT", "%*6s,%lf", LowFrequencyDepth::Hidden},
        {"NMEA DBT", "%*6s,%*lf,%*1s,%lf", LowFrequencyDepth::Hidden},
        {"Varnek XDR HI", "%*8s,%lf", LowFrequencyDepth::Hidden},
        {"Varnek XDR LO", "%*8s,%*lf,%*8s,%lf", LowFrequencyDepth::Shown},
        {"Varnek XDR H/L", "%*8s,%lf,%*8s,%lf", LowFrequencyDepth::Shown},
        {"ODC HI", "%*42s,%lf", LowFrequencyDepth::Hidden},
        {"OTHER", "", LowFrequencyDepth::Unchanged},
    };
    ASSERT_EQ(SounderMessages().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TSounderMessage& m = SounderMessages()[i];
        EXPECT_STREQ(m.Name, cases[i].name);
        EXPECT_STREQ(m.Format, cases[i].format) << m.Name;
        EXPECT_EQ(m.LowFrequency, cases[i].low) << m.Name;
        EXPECT_EQ(FindSounderMessage(cases[i].name), &m);
    }
    for (const char* none : {"", "varnek tqm", "Varnek TQM ", "Custom"})
        EXPECT_EQ(FindSounderMessage(none), nullptr) << none;
}
