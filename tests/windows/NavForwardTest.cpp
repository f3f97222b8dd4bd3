// GGA forwarding through the session: the device settings' forwarding controls,
// the Realtime button, GGA lines on the receiver's port, and what arrives at
// the receivers of the forwarded positions.
#include "NavSessionSupport.h"

#include "support/PtyPair.h"
#include "support/UdpReceivers.h"

#include <cmath>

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

// Ticking the box, choosing another sensor or unticking during a session acts
// on the next sentence, not at the next session start.
TEST_F(NavForward, ChangesDuringTheSessionActAtOnce)
{
    testsupport::UdpReceivers udp(3);
    ASSERT_NE(udp.base(), 0);
    startWithPorts();
    VesselSensors = {{"Sb", 2, 0}, {"Pt", -2, 0}};
    FGPS->show();
    FGPS->edUDPPort->setText(QString::number(udp.base()));
    nav->bRealtime->Click();
    receive(kGga1);
    for (int port = 0; port < 3; ++port)
        EXPECT_TRUE(udp.take(port).empty()) << "forwarding is off";

    FGPS->cbEnableSensorForward->setChecked(true);
    receive(kGga2);
    EXPECT_EQ(addresses(udp.take(0)), std::vector<std::string>{"$GPGGA"});
    EXPECT_EQ(addresses(udp.take(1)), std::vector<std::string>{"$SBGGA"});
    EXPECT_EQ(addresses(udp.take(2)), std::vector<std::string>{"$PTGGA"});

    FGPS->cbSensorSelect->setText("PT");
    emit FGPS->cbSensorSelect->activated(FGPS->cbSensorSelect->currentIndex());
    ASSERT_EQ(FGPS->edUDPPort->text().toInt(), udp.base() + 2);
    receive(kGga1);
    EXPECT_TRUE(udp.take(0).empty());
    EXPECT_TRUE(udp.take(1).empty());
    EXPECT_EQ(addresses(udp.take(2)), std::vector<std::string>{"$PTGGA"});

    FGPS->cbEnableSensorForward->setChecked(false);
    receive(kGga2);
    for (int port = 0; port < 3; ++port)
        EXPECT_TRUE(udp.take(port).empty()) << "unticked";
}

// Two sensors whose names begin alike show the same item; the one chosen stays
// chosen after the settings are saved and the window is opened again, and its
// own position goes out.
TEST_F(NavForward, SensorsThatBeginAlikeKeepTheirSelection)
{
    testsupport::UdpReceivers udp(3);
    ASSERT_NE(udp.base(), 0);
    startWithPorts();
    VesselSensors = {{"Echo", 0, 0}, {"Echo2", 7, 0}};
    FGPS->show();
    FGPS->cbEnableSensorForward->setChecked(true);
    FGPS->edUDPPort->setText(QString::number(udp.base()));
    FGPS->cbSensorSelect->setItemIndex(3); // the second "ECH"
    emit FGPS->cbSensorSelect->activated(3);
    ASSERT_EQ(FGPS->edUDPPort->text().toInt(), udp.base() + 2);
    FGPS->LockStateCheck1->setChecked(true); // saves every section
    FGPS->LockStateCheck1->setChecked(false);
    FGPS->hide();
    FGPS->show();
    EXPECT_EQ(FGPS->cbSensorSelect->itemIndex(), 3);
    EXPECT_EQ(ForwardSensorSelect, 2);

    nav->bRealtime->Click();
    receive(kGga2); // the vessel is on the grid after it
    receive(kGga1);
    const auto datagrams = udp.take(2);
    ASSERT_EQ(datagrams.size(), 1u);
    const auto f = splitText(datagrams[0].substr(0, datagrams[0].find('*')), ',');
    EXPECT_EQ(f[0], "$ECGGA");
    // Echo2, 7 m to starboard of the antenna heading north: 7 m east.
    EXPECT_NEAR(nmeaDegrees(f[2], f[3], 2), 41.0, 1e-7);
    EXPECT_NEAR((nmeaDegrees(f[4], f[5], 3) - 3.0) * 111320 * std::cos(41.0 * M_PI / 180), 7.0, 0.05);
    EXPECT_TRUE(udp.take(1).empty());
}
