#pragma once
// Line speeds through the Linux arbitrary-rate interface, for rates that have
// no standard termios constant (14400 baud, for example). Kept apart from
// SerialPort.cpp because the kernel's termios2 header clashes with <termios.h>.

namespace plat {

// Sets the input and output speed of an open terminal to rate baud.
// Returns false when the driver refuses it.
bool setSerialBaudRate(int fd, int rate);

// The output speed of an open terminal in baud, or -1 when it cannot be read.
int serialBaudRate(int fd);

} // namespace plat
