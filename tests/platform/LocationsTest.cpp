/*
 * Checks that plat::Locations::fromEnvironment builds its folders, serial name map, port list and
 * code page from environment variables, and that plat::SerialHandle writes to a pseudo-terminal
 * and refuses writes once closed. Every variable a test touches goes through an EnvGuard, which
 * restores the earlier state when the scope ends, so no test leaves its environment to the next.
 * Guards for the same variable stack: a later guard overrides an earlier one and is destroyed
 * first.
 */
#include "platform/Locations.h"
#include "platform/SerialHandle.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

using plat::Locations;

namespace {
// Sets or removes one environment variable for a scope; a null value means "unset", and the
// destructor puts back whatever was there before.
struct EnvGuard {
    std::string name;
    std::string old;
    bool had;
    EnvGuard(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr)
    {
        // The old text is copied before setenv below, because the pointer getenv returns may not
        // survive a change to the variable.
        if (had)
            old = std::getenv(n);
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~EnvGuard()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};
} // namespace

TEST(Locations, FoldersComeFromTheEnvironmentWithTrailingSlash)
{
    EnvGuard a("APPDATA", "/x/appdata");
    EnvGuard d("OVX_DATA_ROOT", "/x/data");
    EnvGuard p("OVX_PROGRAM_DIR", "/x/prog/");
    const Locations l = Locations::fromEnvironment();
    // A missing trailing slash is added; for programDir, which already ends in one, no second
    // slash appears.
    EXPECT_EQ(l.appData, "/x/appdata/");
    EXPECT_EQ(l.dataRoot, "/x/data/");
    EXPECT_EQ(l.programDir, "/x/prog/");
}

TEST(Locations, PerUserFolderFallsBackToXdgThenHome)
{
    EnvGuard a("APPDATA", nullptr);
    EnvGuard h("HOME", "/home/op");
    {
        EnvGuard x("XDG_CONFIG_HOME", "/cfg");
        // While XDG_CONFIG_HOME is set it wins over HOME for the per-user folder.
        EXPECT_EQ(Locations::fromEnvironment().appData, "/cfg/");
    }
    // The inner guard has already put XDG_CONFIG_HOME back; this one removes it for the rest of
    // the test, so appData falls back to HOME plus ".config/" and dataRoot to HOME plus "BVN/".
    EnvGuard x("XDG_CONFIG_HOME", nullptr);
    EnvGuard d("OVX_DATA_ROOT", nullptr);
    const Locations l = Locations::fromEnvironment();
    EXPECT_EQ(l.appData, "/home/op/.config/");
    EXPECT_EQ(l.dataRoot, "/home/op/BVN/");
}

TEST(Locations, SerialDeviceNames)
{
    // Entries are split at ";" and blanks around names and devices are trimmed; the malformed
    // "bad" entry does not stop the others from being read.
    EnvGuard m("OVX_SERIAL_MAP", "COM1=/dev/ttyUSB0; com3 = pts/7 ;bad");
    const Locations l = Locations::fromEnvironment();
    struct Case { const char* name; const char* device; };
    // Mapped names match regardless of case, and "pts/7" gains "/dev/"; an unmapped COMn becomes
    // /dev/ttyS(n-1), so COM2 gives ttyS1 and COM256 gives ttyS255; bare terminal names gain
    // "/dev/" and full paths pass unchanged.
    const Case cases[] = {
        {"COM1", "/dev/ttyUSB0"}, {"com1", "/dev/ttyUSB0"}, {"COM3", "/dev/pts/7"},
        {"COM2", "/dev/ttyS1"},   {"COM256", "/dev/ttyS255"}, {"ttyACM0", "/dev/ttyACM0"},
        {"/dev/pts/4", "/dev/pts/4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l.serialDevice(c.name), c.device) << c.name;
}

TEST(Locations, SerialPortListAndCodePage)
{
    EnvGuard s("OVX_SERIAL_PORTS", "COM1, COM7,ttyUSB0");
    EnvGuard c("OVX_CODEPAGE", "1254");
    const Locations l = Locations::fromEnvironment();
    EXPECT_TRUE(l.serialPortsGiven);
    // The list is split at commas with the blanks around each name dropped.
    EXPECT_EQ(l.serialPorts, (std::vector<std::string>{"COM1", "COM7", "ttyUSB0"}));
    EXPECT_EQ(l.codePage, plat::CodePage::Cp1254);

    EnvGuard s2("OVX_SERIAL_PORTS", nullptr);
    EnvGuard c2("OVX_CODEPAGE", nullptr);
    const Locations d = Locations::fromEnvironment();
    // serialPortsGiven tells an unset variable apart from a set one, and without OVX_CODEPAGE the
    // code page is UTF-8.
    EXPECT_FALSE(d.serialPortsGiven);
    EXPECT_EQ(d.codePage, plat::CodePage::Utf8);
}

TEST(SerialHandle, WritesReachThePeerAndStopAfterClose)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // The slave end is made raw so the pseudo-terminal passes the bytes unchanged, with no echo or
    // line editing.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);

    auto handle = std::make_shared<plat::SerialHandle>(master);
    EXPECT_EQ(handle->write("abc", 3), 3);
    char buf[8] = {};
    ASSERT_EQ(read(slave, buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf, 3), "abc");

    handle->close();
    EXPECT_FALSE(handle->isOpen());
    EXPECT_EQ(handle->fd(), -1);
    // The number is free again; a file opened now may get it, and must not be written.
    const int reused = open("/dev/null", O_WRONLY);
    EXPECT_EQ(handle->write("xyz", 3), -1);
    close(reused);
    close(slave);
}

TEST(SerialHandle, ConcurrentWritersAndCloseDoNotRace)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // Non-blocking, so the writer thread cannot stall on a full pseudo-terminal buffer that nobody
    // drains.
    fcntl(master, F_SETFL, O_NONBLOCK);
    auto handle = std::make_shared<plat::SerialHandle>(master);
    std::thread writer([handle] {
        for (int i = 0; i < 1000; ++i)
            handle->write("x", 1, 10);
    });
    // close runs while the writer thread may still be in the middle of a write; once both are
    // done, a further write must return -1.
    handle->close();
    writer.join();
    EXPECT_EQ(handle->write("y", 1), -1);
    close(slave);
}
