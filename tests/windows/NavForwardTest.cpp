// GGA forwarding through the session: the device settings' forwarding controls,
// the Realtime button, GGA lines on the receiver's port, and what arrives at
// the receivers of the forwarded positions.
#include "NavSessionSupport.h"

#include "support/PtyPair.h"
#include "support/UdpReceivers.h"

using namespace navtest;

namespace {

const char* const kGga1 = "$GPGGA,101500.00,4100.0000,N,00300.0000,E,4,12,0.8,10.0,M,30.0,M,,";
const char* const kGga2 = "$GPGGA,101501.00,4100.0010,N,00300.0010,E,4,12,0.8,10.0,M,30.0,M,,";

struct NavForward : NavSessionWindow {
    // Two vessel sensors; the device settings shown once, as the operator opens
    // them, with forwarding on.
    void setUpForwarding()
    {
        startWithPorts();
        VesselSensors = {{"Sb", 2, 0}, {"Pt", -2, 0}};
        FGPS->show();
        FGPS->cbEnableSensorForward->setChecked(true);
    }
    // One GGA line through the receiver's port, handled, then the navigation
    // cycle's tick that puts the vessel on the grid.
    void receive(const std::string& gga)
    {
        const std::uint64_t before = gnssHandled;
        ASSERT_TRUE(gnss->write(gga + "\r\n"));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return gnssHandled == before + 1; }));
        nav->tMapTimer();
    }
    static std::vector<std::string> addresses(const std::vector<std::string>& datagrams)
    {
        std::vector<std::string> out;
        for (const std::string& d : datagrams) {
            EXPECT_EQ(d.substr(d.size() - 2), "\r\n") << d;
            out.push_back(d.substr(0, 6));
        }
        return out;
    }
};

struct Selection {
    const char* item;  // the item picked in the sensor choice
    int shownOffset;   // the port shown: base + this
    // The sentence addresses each port receives for two GGA lines, base first.
    std::vector<std::vector<std::string>> received;
};

void PrintTo(const Selection& s, std::ostream* out) { *out << s.item; }

struct NavForwardSelection : NavForward, testing::WithParamInterface<Selection> {};

} // namespace

TEST_P(NavForwardSelection, EachPositionArrivesOnItsPort)
{
    const Selection& c = GetParam();
    testsupport::UdpReceivers udp(3);
    ASSERT_NE(udp.base(), 0);
    setUpForwarding();
    FGPS->cbSensorSelect->setItemIndex(0); // "ALL": the port typed is the base
    FGPS->cbSensorSelectChange();
    FGPS->edUDPPort->setText(QString::number(udp.base()));
    FGPS->cbSensorSelect->setText(c.item);
    FGPS->cbSensorSelectChange();
    ASSERT_EQ(FGPS->edUDPPort->text().toInt(), udp.base() + c.shownOffset);

    nav->bRealtime->Click();
    EXPECT_TRUE(eventsLog().contains(
        QString("UDP forwarding started: 127.0.0.1:%1").arg(udp.base() + c.shownOffset)));
    receive(kGga1); // the vessel is on the grid after it
    receive(kGga2);
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(addresses(udp.take(port)), c.received[port]) << c.item << " at base + " << port;

    nav->bRealtime->Click();
    EXPECT_FALSE(ForwardSocket.isOpen()) << "the stop releases the channel";
    nav->ZGPS1NewCommand(nav->ZGPS1, kGga1); // a line still on its way
    for (int port = 0; port < 3; ++port)
        EXPECT_TRUE(udp.take(port).empty()) << "nothing after the stop";
}

INSTANTIATE_TEST_SUITE_P(
    Selections, NavForwardSelection,
    testing::Values(Selection{"ALL", 0, {{"$GPGGA", "$GPGGA"}, {"$SBGGA"}, {"$PTGGA"}}},
                    Selection{"GPS", 0, {{"$GPGGA", "$GPGGA"}, {}, {}}},
                    Selection{"SB", 1, {{}, {"$SBGGA"}, {}}}, Selection{"PT", 2, {{}, {}, {"$PTGGA"}}}),
    [](const testing::TestParamInfo<Selection>& info) { return std::string(info.param.item); });

TEST_F(NavForward, SerialForwarding)
{
    testsupport::PtyPair out;
    setUpForwarding();
    setenv("OVX_SERIAL_MAP", (std::string(getenv("OVX_SERIAL_MAP")) + ";COM5=" + out.path()).c_str(), 1);
    plat::Locations::reload();
    FGPS->rbForwardSerial->setChecked(true);
    FGPS->cbSerialPort->setText("COM5");
    FGPS->cbSerialBaud->setText("9600");
    FGPS->cbSensorSelect->setText("GPS");
    FGPS->cbSensorSelectChange();

    nav->bRealtime->Click();
    EXPECT_TRUE(eventsLog().contains("Serial forwarding started: COM5 @ 9600"));
    EXPECT_FALSE(eventsLog().contains("UDP forwarding started"));
    receive(kGga1);
    const std::string expected = std::string(kGga1) + "\r\n";
    EXPECT_EQ(out.read(expected.size()), expected);

    nav->bRealtime->Click();
    EXPECT_FALSE(ForwardSerialHandle) << "the stop releases the port";
}

TEST_F(NavForward, NothingWhenForwardingIsOff)
{
    testsupport::UdpReceivers udp(1);
    ASSERT_NE(udp.base(), 0);
    setUpForwarding();
    FGPS->edUDPPort->setText(QString::number(udp.base()));
    FGPS->cbEnableSensorForward->setChecked(false);
    nav->bRealtime->Click();
    receive(kGga1);
    receive(kGga2);
    EXPECT_TRUE(udp.take(0).empty());
    EXPECT_FALSE(ForwardSocket.isOpen());
    EXPECT_FALSE(eventsLog().contains("forwarding started"));
}
