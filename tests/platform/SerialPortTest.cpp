/*
 * Tests plat::applySerialSettings on plain termios records, then plat::openSerialDevice,
 * openSerialPort and openSerialPortForWriting on pseudo-terminals from PtyPair. They cover raw
 * mode, speed, reads that return at once, emptying of stale input, exclusive use until close, and
 * failed opens that leave the terminal free. otherProcessCanOpen checks exclusive use from a
 * forked child.
 */
#include "platform/Locations.h"
#include "platform/SerialBaud.h"
#include "platform/SerialPort.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

using plat::SerialSettings;
using plat::StopBits;
using testsupport::PtyPair;

namespace {

// Whether another, unprivileged process can open path now (the administrator
// may always open an exclusive terminal, so a root test drops its rights in a
// child first).
bool otherProcessCanOpen(const std::string& path)
{
    ::chmod(path.c_str(), 0666);
    // The chmod above lets an unprivileged child open the terminal at all. Child exit codes: 0
    // opened, 1 refused as busy, 2 failed otherwise, 3 could not drop to user and group 65534.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(3);
        // O_NOCTTY keeps the terminal from becoming the child's controlling terminal, and
        // O_NONBLOCK keeps open from waiting.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        _exit(fd >= 0 ? 0 : (errno == EBUSY ? 1 : 2));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "cannot drop rights for the check";
    EXPECT_NE(WEXITSTATUS(status), 2) << "open failed for another reason than exclusive use";
    // Only a successful open counts; the expectations above report any other kind of failure.
    return WEXITSTATUS(status) == 0;
}

} // namespace

TEST(SerialPort, SettingsMapToTerminalAttributes)
{
    struct Case {
        int baud, dataBits;
        StopBits stop;
        int parity;
        tcflag_t size;
        bool twoStops;
        tcflag_t parityBits; // of PARENB | PARODD | CMSPAR
        speed_t speed;       // B0: set apart through the arbitrary-rate interface
    };
    const Case cases[] = {
        {9600, 8, StopBits::One, plat::ParityNone, CS8, false, 0, B9600},
        {4800, 7, StopBits::Two, plat::ParityOdd, CS7, true, PARENB | PARODD, B4800},
        {115200, 6, StopBits::OneAndHalf, plat::ParityEven, CS6, true, PARENB, B115200},
        {14400, 5, StopBits::One, plat::ParityMark, CS5, false, PARENB | PARODD | CMSPAR, B0},
        {230400, 8, StopBits::One, plat::ParitySpace, CS8, false, PARENB | CMSPAR, B230400},
    };
    // OneAndHalf sets CSTOPB, as termios offers only one or two stop bits; Mark parity is
    // PARENB|PARODD|CMSPAR and Space is PARENB|CMSPAR.
    for (const auto& c : cases) {
        termios t{};
        // The record starts with canonical mode, echo, signals, CR mapping, XON and hardware flow
        // control all on, so the expectations show applySerialSettings turning each off.
        t.c_lflag = ICANON | ECHO | ISIG;
        t.c_iflag = ICRNL | IXON;
        t.c_cflag = CRTSCTS | CS8 | B0;
        SerialSettings s;
        s.baud = c.baud;
        s.dataBits = c.dataBits;
        s.stopBits = c.stop;
        s.parity = c.parity;
        ASSERT_TRUE(plat::applySerialSettings(t, s)) << c.baud;
        EXPECT_EQ(t.c_cflag & CSIZE, c.size) << c.baud;
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.baud;
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parityBits) << c.baud;
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parity != plat::ParityNone) << c.baud;
        // Modem lines are ignored and the receiver is enabled in every case.
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
    }

    // An unknown parity code keeps what the port had, checking included.
    termios t{};
    t.c_cflag = PARENB | PARODD;
    t.c_iflag = INPCK;
    SerialSettings s;
    // 9 is none of the known parity codes.
    s.parity = 9;
    ASSERT_TRUE(plat::applySerialSettings(t, s));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), tcflag_t(PARENB | PARODD));
    EXPECT_NE(t.c_iflag & INPCK, 0u);
}

TEST(SerialPort, OpenedTerminalIsRawAtTheAskedSpeed)
{
    // Pseudo-terminals keep 8 bits without parity whatever is asked, so only
    // the rest is checked on a real descriptor here.
    for (int baud : {9600, 14400, 230400}) {
        PtyPair pty;
        SerialSettings s;
        s.baud = baud;
        s.stopBits = StopBits::OneAndHalf;
        auto h = plat::openSerialDevice(pty.path(), s);
        ASSERT_TRUE(h) << baud;
        termios t{};
        ASSERT_EQ(tcgetattr(h->fd(), &t), 0);
        EXPECT_NE(t.c_cflag & CSTOPB, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u);
        // serialBaudRate reads the rate back from the descriptor, and this works for 14400 too.
        EXPECT_EQ(plat::serialBaudRate(h->fd()), baud);
    }
}

TEST(SerialPort, BytesPassBothWaysAndReadsNeverWait)
{
    PtyPair pty;
    auto h = plat::openSerialDevice(pty.path(), {});
    ASSERT_TRUE(h);
    char buf[64];
    EXPECT_EQ(h->queued(), 0);
    EXPECT_EQ(h->read(buf, sizeof buf), 0); // nothing there: returns at once

    const std::string sentence("$GPGGA,1\r\n\0x\xff", 13);
    pty.write(sentence);
    // Waits until all 13 bytes are queued, so the checks below do not depend on timing.
    ASSERT_TRUE(testsupport::waitQueued(h->fd(), 13));
    EXPECT_EQ(h->queued(), 13);
    ASSERT_EQ(h->read(buf, sizeof buf), 13);
    EXPECT_EQ(std::string(buf, 13), sentence); // raw: CR, LF, zero and 8-bit bytes unchanged

    EXPECT_EQ(h->write("out\n", 4), 4);
    EXPECT_EQ(pty.read(4), "out\n");
}

TEST(SerialPort, OpenEmptiesWhatWasWaiting)
{
    PtyPair pty;
    pty.write("stale data\n");
    auto h = plat::openSerialDevice(pty.path(), {});
    ASSERT_TRUE(h);
    // Bytes written before the open are gone afterwards.
    EXPECT_EQ(h->queued(), 0);
}

TEST(SerialPort, UseIsExclusiveUntilClosed)
{
    PtyPair pty;
    ASSERT_TRUE(otherProcessCanOpen(pty.path()));
    auto h = plat::openSerialDevice(pty.path(), {});
    ASSERT_TRUE(h);
    EXPECT_FALSE(otherProcessCanOpen(pty.path()));
    h->close();
    EXPECT_TRUE(otherProcessCanOpen(pty.path()));
    char buf[4];
    // After close, both read and queued report -1.
    EXPECT_EQ(h->read(buf, sizeof buf), -1);
    EXPECT_EQ(h->queued(), -1);
}

TEST(SerialPort, FailuresGiveNoHandleAndLeaveTheTerminalFree)
{
    PtyPair pty;
    EXPECT_FALSE(plat::openSerialDevice(pty.path() + "-missing", {}));
    EXPECT_FALSE(plat::openSerialDevice("/dev/null", {})); // not a terminal
    SerialSettings bad;
    // 4 and 9 data bits are refused; the cases above show 5 to 8 accepted.
    for (int bits : {4, 9}) {
        bad.dataBits = bits;
        EXPECT_FALSE(plat::openSerialDevice(pty.path(), bad)) << bits;
    }
    bad = {};
    bad.baud = 0;
    EXPECT_FALSE(plat::openSerialDevice(pty.path(), bad));
    // None of the failed opens above keeps the terminal locked.
    EXPECT_TRUE(otherProcessCanOpen(pty.path()));
}

TEST(SerialPort, ComNamesOpenTheirMappedDevice)
{
    PtyPair pty;
    setenv("OVX_SERIAL_MAP", ("COM25=" + pty.path()).c_str(), 1);
    // reload makes the changed OVX_SERIAL_MAP take effect; the map is removed and reloaded before
    // any assert, so a failure cannot leave it set for later tests.
    plat::Locations::reload();
    auto h = plat::openSerialPort("COM25", {});
    unsetenv("OVX_SERIAL_MAP");
    plat::Locations::reload();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->write("x", 1), 1);
    EXPECT_EQ(pty.read(1), "x");
}

// ---- the write-only port of the GGA forwarding

TEST(SerialPortForWriting, OpensWriteOnlyAtTheRateWithEightBitsNoParityOneStopBit)
{
    for (int baud : {4800, 115200, 14400}) {
        PtyPair pty;
        setenv("OVX_SERIAL_MAP", ("COM30=" + pty.path()).c_str(), 1);
        plat::Locations::reload();
        auto h = plat::openSerialPortForWriting("COM30", baud);
        unsetenv("OVX_SERIAL_MAP");
        plat::Locations::reload();
        ASSERT_TRUE(h) << baud;
        // O_ACCMODE isolates the access mode from the other status flags.
        EXPECT_EQ(fcntl(h->fd(), F_GETFL) & O_ACCMODE, O_WRONLY);
        termios t{};
        ASSERT_EQ(tcgetattr(h->fd(), &t), 0);
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(t.c_cflag & (CSTOPB | PARENB), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u); // line ends go out as written
        EXPECT_EQ(plat::serialBaudRate(h->fd()), baud);
        EXPECT_EQ(h->write("$GPGGA\r\n", 8), 8);
        EXPECT_EQ(pty.read(8), "$GPGGA\r\n");
    }
}

TEST(SerialPortForWriting, IsExclusiveAndFailsSilentlyForMissingPorts)
{
    PtyPair pty;
    // A plain device path is accepted as well as a COM name.
    auto h = plat::openSerialPortForWriting(pty.path(), 4800);
    ASSERT_TRUE(h);
    EXPECT_FALSE(otherProcessCanOpen(pty.path()));
    h->close();
    EXPECT_TRUE(otherProcessCanOpen(pty.path()));

    EXPECT_FALSE(plat::openSerialPortForWriting(pty.path() + "-missing", 4800));
    EXPECT_FALSE(plat::openSerialPortForWriting("/dev/null", 4800)); // not a terminal
    // A rate of 0 is refused.
    EXPECT_FALSE(plat::openSerialPortForWriting(pty.path(), 0));
    EXPECT_TRUE(otherProcessCanOpen(pty.path()));
}
