#pragma once
// The survey settings the session and its sentence handlers take from the set-up
// windows, as plain values: the sounder's message and format, the map colour, the
// sound-velocity profile switch and the GGA forwarding.
#include "platform/Color.h"

#include <string>

namespace nav {

// The sounder's message and the scan format its depths are read with.
struct SounderMessage {
    std::string kind;
    std::string format;
};

// What the depth handler reads for every sounder line.
struct DepthSettings {
    bool sounderEnabled = true;          // open the sounder port at session start
    std::string kind = "Varnek TQM";     // sounder message
    std::string format = "%*8s,%lf,%lf"; // its scan format
    TColor background = clWhite;         // map background outside the alarm
    bool useProfile = false;             // correct with the sound-velocity column
};

// GGA forwarding, copied at session start.
struct ForwardSettings {
    bool enabled = false;
    bool useUdp = true;
    std::string udpAddress = "127.0.0.1";
    int udpPort = 10110;          // the port shown for the selection
    std::string comPort = "COM1";
    int serialBaud = 4800;
    int sensorSelect = -1;        // -1 all, 0 the antenna, n vessel sensor n
};

} // namespace nav
