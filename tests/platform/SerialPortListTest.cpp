/*
 * Tests plat::serialPortNames against fake /dev and /sys folders under the test root. Names from
 * the serial map come first, in map order, followed by existing terminal names grouped as ttyS,
 * ttyUSB, ttyACM and sorted by number within each group; a given port list replaces all of these.
 * Among the files, ttyS1, whose type file holds 0, is left out, while ttyS10, which has no type
 * file, is kept.
 */
#include "platform/SerialPortList.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "support/TestDirs.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

struct FakeSystem {
    std::string dev = testsupport::TestDirs::root() + "/dev/";
    std::string sys = testsupport::TestDirs::root() + "/sys/";
    FakeSystem()
    {
        fs::create_directories(dev);
        fs::create_directories(sys);
        for (const char* n : {"ttyS10", "ttyS2", "ttyS0", "ttyS1", "ttyS", "ttySx", "ttyUSB1",
                              "ttyUSB0", "ttyACM0", "ttyAMA0", "tty1", "null"})
            std::ofstream(dev + n) << "";
        uartType("ttyS0", 4);
        uartType("ttyS1", 0); // a node without hardware
        uartType("ttyS2", 4);
    }
    void uartType(const std::string& name, int type)
    {
        fs::create_directories(sys + name);
        // Writes the number into sys/<name>/type.
        std::ofstream(sys + name + "/type") << type << "\n";
    }
};

} // namespace

TEST(SerialPortList, MappedNamesThenExistingTerminalsInNumericOrder)
{
    FakeSystem fake;
    plat::Locations loc;
    loc.serialMap = {{"COM5", "/dev/pts/3"}, {"COM1", "ttyUSB0"}};
    EXPECT_EQ(plat::serialPortNames(loc, fake.dev, fake.sys),
              (Names{"COM5", "COM1", "ttyS0", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1", "ttyACM0"}));

    loc.serialMap.clear();
    // With no map and a dev folder that does not exist, the list is empty.
    EXPECT_EQ(plat::serialPortNames(loc, fake.dev + "none/", fake.sys), Names{});
}

TEST(SerialPortList, GivenListReplacesEverything)
{
    FakeSystem fake;
    plat::Locations loc;
    loc.serialMap = {{"COM5", "/dev/pts/3"}};
    // Once set, the given list is returned even though a map exists.
    loc.serialPortsGiven = true;
    loc.serialPorts = {"COM7", "ttyUSB3"};
    EXPECT_EQ(plat::serialPortNames(loc, fake.dev, fake.sys), (Names{"COM7", "ttyUSB3"}));
    loc.serialPorts.clear(); // set but empty: no ports at all
    EXPECT_EQ(plat::serialPortNames(loc, fake.dev, fake.sys), Names{});
}
