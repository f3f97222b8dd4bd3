/*
 * Tests how position sentences are forwarded over UDP or a serial port, driven by shared Forward*
 * values that the fixture sets up through InitSharedValues. UpdateForwardChannel reads those
 * values and opens the socket or the serial handle, or closes both. CurrentForwardSettings
 * snapshots the values, and SendForwarded writes through whichever channel is open. A
 * pseudo-terminal pair is mapped to a COM name through OVX_SERIAL_MAP so that serial output can be
 * read back, and local UDP receivers catch datagrams. Menu helpers turn a sensor list into short
 * items and an item back into a selection code.
 */
#include "navigation/GgaForwarding.h"
#include "platform/Locations.h"
#include "support/PtyPair.h"
#include "support/UdpReceivers.h"
#include "values/Shared.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

// Builds a sensor with just a name set.
TVesselSensor sensor(const char* name)
{
    TVesselSensor s;
    s.Name = name;
    return s;
}

struct Forwarding : testing::Test {
    Forwarding() { InitSharedValues(); }
    // Closing the channel and dropping the map after each test keeps an open port or a mapped COM
    // name out of the next test.
    ~Forwarding() override
    {
        nav::CloseForwardChannel();
        unsetenv("OVX_SERIAL_MAP");
        plat::Locations::reload();
    }
    // Maps COMn to a device through the environment; the reload makes the new mapping visible.
    static void mapCom(int n, const std::string& device)
    {
        setenv("OVX_SERIAL_MAP", ("COM" + std::to_string(n) + "=" + device).c_str(), 1);
        plat::Locations::reload();
    }
};

} // namespace

TEST_F(Forwarding, EachPositionGoesToTheBasePlusItsNumber)
{
    struct Case {
        int base;
        int select;
        int shown;
    };
    // The shown port is the base plus the selection, but −1 and 0 both show the base itself.
    const Case cases[] = {{10110, -1, 10110}, {10110, 0, 10110}, {10110, 1, 10111},
                          {10110, 2, 10112}, {10110, 3, 10113}, {20000, 5, 20005}};
    for (const Case& c : cases)
        EXPECT_EQ(nav::ForwardPortShown(c.base, c.select), c.shown) << c.base << " " << c.select;
}

TEST_F(Forwarding, SensorItemsAreAllGpsAndThreeUpperCaseLetters)
{
    const std::vector<TVesselSensor> sensors = {sensor("Echo"), sensor("echo two"), sensor("Bo"), sensor("")};
    // The list starts with ALL and GPS, then has one item per sensor: the first three letters in
    // upper case. Shorter names are kept whole, and an empty name gives an empty item.
    EXPECT_EQ(nav::ForwardSensorItems(sensors), (std::vector<std::string>{"ALL", "GPS", "ECH", "ECH", "BO", ""}));
    EXPECT_EQ(nav::ForwardSensorItems({}), (std::vector<std::string>{"ALL", "GPS"}));
}

TEST_F(Forwarding, SelectionCodeIsThePositionOfTheItemShown)
{
    struct Case {
        const char* text;
        int index;
        int select;
    };
    // Two sensors with equal items are told apart by their position.
    const Case cases[] = {{"ALL", 0, -1}, {"GPS", 1, 0}, {"ECH", 2, 1}, {"ECH", 3, 2}, {"BO", 4, 3}};
    // The selection is the item's position minus one, so ALL maps to −1 and GPS to 0.
    for (const Case& c : cases)
        EXPECT_EQ(nav::ForwardSelectOf(c.text, c.index), c.select) << c.text << " at " << c.index;
}

TEST_F(Forwarding, ChannelFollowsTheValues)
{
    testsupport::PtyPair pty;
    mapCom(3, pty.path());
    ForwardComPort = "COM3";
    ForwardSerialBaud = 9600;

    ForwardEnabled = true;
    ForwardUseUdp = true;
    // With UDP chosen only the socket opens.
    nav::UpdateForwardChannel();
    EXPECT_TRUE(ForwardSocket.isOpen());
    EXPECT_FALSE(ForwardSerialHandle);

    // Switching to serial closes the socket and opens the mapped pty.
    ForwardUseUdp = false;
    nav::UpdateForwardChannel();
    EXPECT_FALSE(ForwardSocket.isOpen());
    ASSERT_TRUE(ForwardSerialHandle);
    const plat::SerialHandlePtr first = ForwardSerialHandle;
    // The port is opened write-only, and the bytes written arrive on the pty's other end.
    EXPECT_EQ(fcntl(first->fd(), F_GETFL) & O_ACCMODE, O_WRONLY);
    EXPECT_EQ(ForwardSerialHandle->write("$GPGGA\r\n", 8), 8);
    EXPECT_EQ(pty.read(8), "$GPGGA\r\n");

    // Opening again closes the earlier port first (the port is exclusive).
    nav::UpdateForwardChannel();
    ASSERT_TRUE(ForwardSerialHandle);
    EXPECT_NE(ForwardSerialHandle, first);
    EXPECT_FALSE(first->isOpen());

    // Disabling forwarding closes both channels.
    ForwardEnabled = false;
    nav::UpdateForwardChannel();
    EXPECT_FALSE(ForwardSocket.isOpen());
    EXPECT_FALSE(ForwardSerialHandle);
}

TEST_F(Forwarding, SerialPortThatDoesNotExistLeavesTheChannelClosedSilently)
{
    mapCom(9, "/nonexistent/ttyX");
    ForwardEnabled = true;
    ForwardUseUdp = false;
    ForwardComPort = "COM9";
    // The socket is opened first to show that switching to a missing serial port still closes it,
    // and leaves no handle.
    ASSERT_TRUE(ForwardSocket.open());
    nav::UpdateForwardChannel();
    EXPECT_FALSE(ForwardSerialHandle);
    EXPECT_FALSE(ForwardSocket.isOpen());
}

TEST_F(Forwarding, SettingsAreTheValuesAsTheyAre)
{
    ForwardEnabled = true;
    ForwardUseUdp = false;
    ForwardUdpAddress = "10.0.0.7";
    ForwardUdpPort = 20002;
    ForwardComPort = "COM4";
    ForwardSerialBaud = 38400;
    ForwardSensorSelect = 2;
    // The snapshot holds each shared value exactly as set.
    const nav::ForwardSettings s = nav::CurrentForwardSettings();
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.useUdp);
    EXPECT_EQ(s.udpAddress, "10.0.0.7");
    EXPECT_EQ(s.udpPort, 20002);
    EXPECT_EQ(s.comPort, "COM4");
    EXPECT_EQ(s.serialBaud, 38400);
    EXPECT_EQ(s.sensorSelect, 2);
}

TEST_F(Forwarding, StartedLineNamesTheChannelThatOpened)
{
    testsupport::PtyPair pty;
    mapCom(3, pty.path());
    struct Case {
        bool enabled;
        bool useUdp;
        const char* comPort;
        const char* line;
    };
    // A started line appears only when a channel actually opened; unmapped COM7 and disabled
    // forwarding both give an empty line.
    const Case cases[] = {
        {true, true, "COM3", "UDP forwarding started: 127.0.0.1:10113"},
        {true, false, "COM3", "Serial forwarding started: COM3 @ 9600"},
        {true, false, "COM7", ""}, // no such port
        {false, true, "COM3", ""},
    };
    for (const Case& c : cases) {
        ForwardEnabled = c.enabled;
        ForwardUseUdp = c.useUdp;
        ForwardUdpPort = 10113;
        ForwardComPort = c.comPort;
        ForwardSerialBaud = 9600;
        nav::UpdateForwardChannel();
        EXPECT_EQ(nav::ForwardStartedLine(nav::CurrentForwardSettings()), c.line) << c.comPort << c.useUdp;
    }
}

TEST_F(Forwarding, SendGoesDownTheOpenChannel)
{
    testsupport::UdpReceivers udp(2);
    ASSERT_NE(udp.base(), 0);
    ForwardEnabled = true;
    ForwardUseUdp = true;
    nav::UpdateForwardChannel();
    nav::ForwardSettings s = nav::CurrentForwardSettings();
    // The datagram goes to the port passed in, not to the base: receiver 1 gets it and receiver 0
    // stays empty. The call returns the 10 bytes sent.
    EXPECT_EQ(nav::SendForwarded(s, "$GPGGA,1\r\n", udp.base() + 1), 10);
    EXPECT_TRUE(udp.take(0).empty());
    EXPECT_EQ(udp.take(1), std::vector<std::string>{"$GPGGA,1\r\n"});

    testsupport::PtyPair pty;
    mapCom(3, pty.path());
    ForwardUseUdp = false;
    ForwardComPort = "COM3";
    nav::UpdateForwardChannel();
    s = nav::CurrentForwardSettings();
    // On serial the port argument plays no part; the bytes reach the pty and no datagram is sent.
    EXPECT_EQ(nav::SendForwarded(s, "$SBGGA,2\r\n", udp.base()), 10);
    EXPECT_EQ(pty.read(10), "$SBGGA,2\r\n");
    EXPECT_TRUE(udp.take(0).empty());

    nav::CloseForwardChannel();
    // With the channel closed, sending returns −1 whether the settings say serial or UDP.
    EXPECT_EQ(nav::SendForwarded(s, "x", udp.base()), -1);
    s.useUdp = true;
    EXPECT_EQ(nav::SendForwarded(s, "x", udp.base()), -1);
}
