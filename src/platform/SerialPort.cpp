/*
 * Opens a serial device without blocking, in exclusive mode and never as the controlling terminal,
 * then configures it through termios and wraps the descriptor in a SerialHandle.
 * applySerialSettings turns SerialSettings into terminal attributes. configure applies them, sets
 * a rate that has no termios constant with setSerialBaudRate, sets the modem lines and empties
 * both queues. openSerialPort resolves a port name through Locations first.
 * openSerialPortForWriting is a write-only variant that neither touches the modem lines nor
 * flushes. On any configuration failure the exclusive mode is released and the descriptor closed
 * before null is returned.
 */
#include "platform/SerialPort.h"

#include "platform/Locations.h"
#include "platform/SerialBaud.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace plat {
namespace {

// The rates termios names; any other rate goes through setSerialBaudRate.
speed_t standardSpeed(int baud)
{
    // B0 is the "no constant" answer that every caller tests for, so 14400 gives B0 and is later
    // set through setSerialBaudRate; a baud of 0 itself never reaches here as a rate, being
    // rejected first.
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    default: return B0;
    }
}

} // namespace

bool applySerialSettings(termios& tio, const SerialSettings& s)
{
    // Indexed by dataBits - 5 once the range check passes: 8 data bits gives index 3, CS8.
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    if (s.dataBits < 5 || s.dataBits > 8)
        return false;
    // Saved before cfmakeraw clears them, so that an unknown parity number (7, say) can put the
    // port's old parity and checking back in the default branch.
    const tcflag_t keptParity = tio.c_cflag & (PARENB | PARODD | CMSPAR);
    const tcflag_t keptCheck = tio.c_iflag & INPCK;

    cfmakeraw(&tio);
    // CLOCAL ignores the modem status lines and CREAD enables the receiver; raw mode alone sets
    // neither.
    tio.c_cflag |= CLOCAL | CREAD;
    // Every framing field is cleared first so no bit of the old setting survives the ORs below.
    tio.c_cflag &= ~(CSIZE | CSTOPB | CRTSCTS | PARENB | PARODD | CMSPAR);
    tio.c_cflag |= sizes[s.dataBits - 5];
    // OneAndHalf also sets CSTOPB, because termios offers only one or two stop bits.
    if (s.stopBits != StopBits::One)
        tio.c_cflag |= CSTOPB;
    // Software flow control is turned off; input checking is set again below for any parity but
    // none.
    tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);

    switch (s.parity) {
    case ParityNone: break;
    case ParityOdd: tio.c_cflag |= PARENB | PARODD; break;
    case ParityEven: tio.c_cflag |= PARENB; break;
    case ParityMark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case ParitySpace: tio.c_cflag |= PARENB | CMSPAR; break;
    default: tio.c_cflag |= keptParity; tio.c_iflag |= keptCheck; break;
    }
    if (s.parity != ParityNone)
        tio.c_iflag |= INPCK;
    // VMIN 0 and VTIME 0 make a read return at once with whatever is queued, matching the
    // non-blocking descriptor.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;

    // tio has already been changed by now; callers drop it when false comes back.
    if (s.baud <= 0)
        return false;
    const speed_t speed = standardSpeed(s.baud);
    // B0 means the rate is set later through setSerialBaudRate, so the speed in tio is left as
    // read and the result is true.
    return speed == B0 || (::cfsetispeed(&tio, speed) == 0 && ::cfsetospeed(&tio, speed) == 0);
}

namespace {

bool configure(int fd, const SerialSettings& s)
{
    // Exclusive mode makes any further open of the terminal fail with EBUSY, except for a
    // privileged process.
    if (::ioctl(fd, TIOCEXCL) != 0)
        return false;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    if (!applySerialSettings(tio, s) || ::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    // A non-standard rate is set on the descriptor after tcsetattr, once the other attributes are
    // in place.
    if (standardSpeed(s.baud) == B0 && !setSerialBaudRate(fd, s.baud))
        return false;

    // Modem lines: pseudo-terminals have none, so a refusal is not an error.
    int dtr = TIOCM_DTR;
    int rts = TIOCM_RTS;
    ::ioctl(fd, s.dtr ? TIOCMBIS : TIOCMBIC, &dtr);
    ::ioctl(fd, s.rts ? TIOCMBIS : TIOCMBIC, &rts);

    ::tcflush(fd, TCIOFLUSH);
    return true;
}

} // namespace

SerialHandlePtr openSerialDevice(const std::string& devicePath, const SerialSettings& settings)
{
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads and writes
    // non-blocking.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // configure may already have set exclusive mode, so it is released before the descriptor is
    // closed.
    if (!configure(fd, settings)) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<SerialHandle>(fd);
}

SerialHandlePtr openSerialPortForWriting(const std::string& portName, int baud)
{
    const std::string device = Locations::get().serialDevice(portName);
    const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    SerialSettings settings;
    settings.baud = baud;
    termios tio{};
    // The chain stops at its first failure; its last term calls setSerialBaudRate only when
    // standardSpeed has no constant for baud.
    const bool configured = ::ioctl(fd, TIOCEXCL) == 0 && ::tcgetattr(fd, &tio) == 0
                            && applySerialSettings(tio, settings) && ::tcsetattr(fd, TCSANOW, &tio) == 0
                            && (standardSpeed(baud) != B0 || setSerialBaudRate(fd, baud));
    if (!configured) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<SerialHandle>(fd);
}

SerialHandlePtr openSerialPort(const std::string& portName, const SerialSettings& settings)
{
    return openSerialDevice(Locations::get().serialDevice(portName), settings);
}

} // namespace plat
