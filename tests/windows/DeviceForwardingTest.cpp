/*
 * Tests how the device settings window forwards sensor positions. A selector lists two fixed items
 * ahead of one item per sensor, and that item is the sensor name's first three letters
 * upper-cased. A port edit follows a base port, and a checkbox opens a UDP socket or a serial
 * handle. Each test fills the vessel's sensor list with sensors(), builds the window with make()
 * and shows it. It then checks the globals that hold the forwarding state, such as
 * ForwardSensorSelect, ForwardUdpPort and ForwardUdpBasePort. Stored forwarding keys take effect
 * at showing, not at creation, so show() must come before any check that depends on them.
 */
#include "DeviceSettingsSupport.h"

#include "navigation/SensorGga.h"
#include "support/PtyPair.h"
#include "widgets/Dialogs.h"

#include <fcntl.h>

using namespace devtest;

TEST_F(DeviceSettings, ShowingListsTheSensorsAndTheirPortsFollowTheBase)
{
    sensors({"Echo", "Bow", "Stern"});
    make();
    gps->show();
    // Three sensors give five items. Echo, Bow and Stern become ECH, BOW and STE at indexes 2 to
    // 4, after the two fixed items.
    EXPECT_EQ(gps->cbSensorSelect->count(), 5);
    EXPECT_EQ(gps->cbSensorSelect->itemText(2), "ECH");
    EXPECT_EQ(gps->cbSensorSelect->itemText(4), "STE");
    EXPECT_EQ(ForwardUdpBasePort, 10110);

    struct Case {
        const char* item;
        int select;
        const char* port;
    };
    // GPS selects 0, sensor n selects n, and ALL selects -1. A single position shows base +
    // select, so BOW is 10110 + 2 = 10112, while ALL shows the base itself.
    const Case cases[] = {{"BOW", 2, "10112"}, {"GPS", 0, "10110"}, {"STE", 3, "10113"},
                          {"ECH", 1, "10111"}, {"ALL", -1, "10110"}};
    for (const Case& c : cases) {
        pick(gps->cbSensorSelect, c.item);
        EXPECT_EQ(gps->edUDPPort->text(), c.port) << c.item;
        EXPECT_EQ(ForwardSensorSelect, c.select) << c.item;
        EXPECT_EQ(ForwardUdpPort, gps->edUDPPort->text().toInt()) << c.item;
    }
    // Under "ALL" the antenna goes to the base and sensor n to base + n.
    for (int n = 0; n <= 3; ++n)
        EXPECT_EQ(nav::ForwardPortShown(ForwardUdpBasePort, n), 10110 + n);
}

TEST_F(DeviceSettings, PortTypedForOnePositionLeavesTheBase)
{
    sensors({"Echo"});
    make();
    gps->show();
    // A port typed under a single position sets only ForwardUdpPort. A port typed under ALL sets
    // the base, and later choices derive from it, so ECH then shows 30000 + 1 = 30001.
    pick(gps->cbSensorSelect, "GPS");
    gps->edUDPPort->setText("20000");
    EXPECT_EQ(ForwardUdpPort, 20000);
    EXPECT_EQ(ForwardUdpBasePort, 10110);
    pick(gps->cbSensorSelect, "ALL");
    EXPECT_EQ(gps->edUDPPort->text(), "10110");
    gps->edUDPPort->setText("30000");
    EXPECT_EQ(ForwardUdpBasePort, 30000);
    pick(gps->cbSensorSelect, "ECH");
    EXPECT_EQ(gps->edUDPPort->text(), "30001");
    // A text that is no number leaves the port in force as it was.
    gps->edUDPPort->setText("port");
    EXPECT_EQ(ForwardUdpPort, 30001);
    EXPECT_EQ(ForwardUdpBasePort, 30000);
}

TEST_F(DeviceSettings, TwoSensorsWithTheSameLettersAreToldApartByPosition)
{
    sensors({"Echo fore", "Echo aft"});
    make();
    gps->show();
    // Both names give "ECH", so picking by text would be ambiguous. The test picks the second one
    // by index and emits activated() as a user choice would, which gives select 2 and port 10110 +
    // 2.
    gps->cbSensorSelect->setItemIndex(3);
    emit gps->cbSensorSelect->activated(3);
    EXPECT_EQ(ForwardSensorSelect, 2);
    EXPECT_EQ(gps->edUDPPort->text(), "10112");
}

TEST_F(DeviceSettings, StoredSensorSelectionCountsOnceTheSensorsAreListed)
{
    sensors({"Echo", "Bow"});
    // The stored item text BOW resolves to position 2 only once the sensor list is there at
    // showing.
    navtest::writeSettings("[SENSOR_FORWARD]\r\nSensorSelect=BOW\r\nUDPPort=10112\r\n");
    make();
    gps->show();
    EXPECT_EQ(gps->cbSensorSelect->text(), "BOW");
    EXPECT_EQ(ForwardSensorSelect, 2);

    // A stored sensor that is no longer listed gives "ALL".
    sensors({"Echo"});
    // Hiding and showing again re-reads the stored choice against the new list, where BOW no
    // longer exists.
    gps->hide();
    gps->show();
    EXPECT_EQ(gps->cbSensorSelect->text(), "ALL");
    EXPECT_EQ(ForwardSensorSelect, -1);
}

// Sensors deleted, added or renamed while the window is hidden: the choice names
// the sensor it named, at its new place, and a chosen sensor deleted leaves nothing
// chosen, so no other sensor goes out in its place. The port shown stays.
TEST_F(DeviceSettings, TheChosenSensorFollowsItsSensorWhenTheListChanges)
{
    sensors({"Echo", "Bow", "Stern"});
    make();
    gps->show();
    pick(gps->cbSensorSelect, "STE");
    ASSERT_EQ(ForwardSensorSelect, 3);
    gps->hide();

    VesselSensors.erase(VesselSensors.begin()); // Echo
    // Called with the erased sensor's index, and with -1 after an addition or a rename, as this
    // test uses it. STE moves from position 3 to 2 while the port shown stays 10113.
    gps->SensorListChanged(0);
    EXPECT_EQ(gps->cbSensorSelect->text(), "STE");
    EXPECT_EQ(ForwardSensorSelect, 2);
    EXPECT_EQ(gps->edUDPPort->text(), "10113");
    VesselSensors.push_back({"Keel", 0, 1});
    gps->SensorListChanged(-1);
    // Renaming the second sensor, Stern, to Aft changes its item text, but the choice stays on it
    // at select 2.
    VesselSensors[1].Name = "Aft";
    gps->SensorListChanged(-1);
    EXPECT_EQ(gps->cbSensorSelect->itemText(3), "AFT");
    EXPECT_EQ(gps->cbSensorSelect->itemIndex(), 3);
    EXPECT_EQ(ForwardSensorSelect, 2);

    // Erasing the chosen sensor leaves no item chosen, and neither GPS nor either remaining sensor
    // is forwarded.
    VesselSensors.erase(VesselSensors.begin() + 1); // the chosen one
    gps->SensorListChanged(1);
    EXPECT_EQ(gps->cbSensorSelect->itemIndex(), -1);
    for (int position = 0; position <= 2; ++position)
        EXPECT_FALSE(nav::ForwardsPosition(ForwardSensorSelect, position)) << position;
}

TEST_F(DeviceSettings, TickingOpensTheChannelAndUntickingClosesIt)
{
    make();
    gps->show();
    // UDP is the default channel, so ticking opens the socket and no serial handle.
    gps->cbEnableSensorForward->setChecked(true);
    EXPECT_TRUE(ForwardEnabled);
    EXPECT_TRUE(ForwardSocket.isOpen());
    EXPECT_FALSE(ForwardSerialHandle);
    gps->cbEnableSensorForward->setChecked(false);
    EXPECT_FALSE(ForwardEnabled);
    EXPECT_FALSE(ForwardSocket.isOpen());
    gps->cbEnableSensorForward->setChecked(true);
    EXPECT_TRUE(ForwardSocket.isOpen()) << "ticking again opens a new socket";
}

TEST_F(DeviceSettings, TickingWithASerialPortThatDoesNotExistForwardsNothingSilently)
{
    // COM9 maps to a path that does not exist. reload() must follow setenv so that the mapping is
    // picked up.
    setenv("OVX_SERIAL_MAP", "COM9=/nonexistent/ttyX", 1);
    plat::Locations::reload();
    plat::TestDialogs dialogs;
    make();
    gps->show();
    gps->rbForwardSerial->setChecked(true);
    gps->cbSerialPort->setText("COM9");
    gps->cbEnableSensorForward->setChecked(true);
    EXPECT_TRUE(ForwardEnabled);
    EXPECT_FALSE(ForwardUseUdp);
    EXPECT_EQ(ForwardComPort, "COM9");
    EXPECT_FALSE(ForwardSerialHandle);
    EXPECT_FALSE(ForwardSocket.isOpen());
    // The failed open shows no dialog and leaves forwarding enabled with no open channel.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DeviceSettings, StoredSerialForwardingOpensThatPortAtShowing)
{
    testsupport::PtyPair pty;
    // COM4 maps to one end of a pseudo-terminal, so whatever is written through the handle can be
    // read back at the other end.
    setenv("OVX_SERIAL_MAP", ("COM4=" + pty.path()).c_str(), 1);
    plat::Locations::reload();
    navtest::writeSettings("[SENSOR_FORWARD]\r\nEnabled=1\r\nUseUDP=0\r\nSerialPort=COM4\r\nSerialBaud=9600\r\n");
    make();
    EXPECT_FALSE(ForwardSerialHandle) << "read at showing, not at creation";
    gps->show();
    EXPECT_TRUE(gps->rbForwardSerial->isChecked());
    ASSERT_TRUE(ForwardSerialHandle);
    EXPECT_FALSE(ForwardSocket.isOpen());
    // The handle is opened write-only.
    EXPECT_EQ(fcntl(ForwardSerialHandle->fd(), F_GETFL) & O_ACCMODE, O_WRONLY);
    EXPECT_EQ(ForwardSerialBaud, 9600);
    EXPECT_EQ(ForwardSerialHandle->write("$GPGGA\r\n", 8), 8);
    EXPECT_EQ(pty.read(8), "$GPGGA\r\n");
}

TEST_F(DeviceSettings, ForwardingValuesHoldTheDesignValuesUntilTheFirstShowing)
{
    navtest::writeSettings("[SENSOR_FORWARD]\r\nEnabled=1\r\nUDPIP=10.1.1.1\r\nUDPPort=20000\r\n");
    make();
    // Until the first showing, the controls keep their design values and forwarding stays off,
    // although Enabled=1 is stored.
    EXPECT_FALSE(gps->cbEnableSensorForward->isChecked());
    EXPECT_EQ(gps->edUDPIP->text(), "127.0.0.1");
    EXPECT_FALSE(ForwardEnabled);
    gps->show();
    EXPECT_TRUE(ForwardEnabled);
    EXPECT_EQ(ForwardUdpAddress, "10.1.1.1");
    EXPECT_EQ(ForwardUdpPort, 20000);
    // The stored UDPPort sets both the port in force and the base.
    EXPECT_EQ(ForwardUdpBasePort, 20000);
    EXPECT_TRUE(ForwardSocket.isOpen());
}
