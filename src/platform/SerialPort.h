#pragma once
// Opening and configuring a serial port on termios.
//
// A port is opened for reading and writing, exclusively (no other process may
// open it while it is ours; the system administrator can override this), never
// becomes the controlling terminal, and never blocks: reads return at once
// with what is queued, writes wait at most the handle's write time-out.
// The line is raw 8-bit binary without flow control.
//
// Differences from the settings a port offers elsewhere:
//  - termios has no 1.5 stop bits; a port set to 1.5 stop bits uses 2.
//  - Rates without a standard termios constant (14400 baud, for example) are
//    set through the Linux arbitrary-rate interface.
//  - Pseudo-terminals accept but ignore speed, parity and modem lines.
#include "platform/SerialHandle.h"

#include <string>
#include <termios.h>

namespace plat {

enum class StopBits { One, OneAndHalf, Two };

// Parity numbers as the settings store them.
enum SerialParity { ParityNone = 0, ParityOdd = 1, ParityEven = 2, ParityMark = 3, ParitySpace = 4 };

struct SerialSettings {
    int baud = 9600;
    int dataBits = 8; // 5 to 8
    StopBits stopBits = StopBits::One;
    // 0 none, 1 odd, 2 even, 3 mark, 4 space; any other value keeps the parity
    // the port had. Parity checking is on for every value but 0.
    int parity = ParityNone;
    bool dtr = false; // DTR raised while open, else lowered
    bool rts = false; // RTS raised while open, else lowered
};

// Applies the framing, parity, raw mode and the standard-rate speed of settings
// to a terminal's attributes, as read from the port. Rates without a termios
// constant leave the speed alone (openSerialDevice sets them afterwards).
// Returns false for settings no port accepts (data bits outside 5 to 8, a rate
// below 1).
bool applySerialSettings(termios& tio, const SerialSettings& settings);

// Opens the device of a port name (COM names map through the program's
// locations; a path is used as is), applies the settings and empties both
// directions. Returns null when the device cannot be opened or configured; the
// device is then closed again.
SerialHandlePtr openSerialPort(const std::string& portName, const SerialSettings& settings);

// The same for a device path.
SerialHandlePtr openSerialDevice(const std::string& devicePath, const SerialSettings& settings);

// Opens a port for writing only, exclusively, with the rate and 8 data bits, no
// parity and one stop bit; the modem lines are left as they are. Returns null
// when the device cannot be opened or configured (the device is then closed).
SerialHandlePtr openSerialPortForWriting(const std::string& portName, int baud);

} // namespace plat
