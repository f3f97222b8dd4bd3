/*
 * Sets and reads a terminal's line speed with termios2 ioctls, which carry any integer baud rate.
 */
#include "platform/SerialBaud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace plat {

bool setSerialBaudRate(int fd, int rate)
{
    if (rate <= 0)
        return false;
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    // Clearing both speed fields and setting BOTHER makes the driver take c_ispeed and c_ospeed as
    // plain numbers.
    tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = static_cast<speed_t>(rate);
    tio.c_ospeed = static_cast<speed_t>(rate);
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

int serialBaudRate(int fd)
{
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return -1;
    return static_cast<int>(tio.c_ospeed);
}

} // namespace plat
