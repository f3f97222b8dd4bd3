#pragma once
// The serial ports of this system, as the windows that offer ports list them.
//
// When OVX_SERIAL_PORTS is set, its names in its order. Otherwise the COM
// names mapped by OVX_SERIAL_MAP, in their order, then the terminals that exist
// in /dev: ttyS* (only those the serial driver found hardware for), ttyUSB*
// and ttyACM*, each group in numeric order ("ttyS2" before "ttyS10").
// Names from /dev are given without the folder ("ttyUSB0"); opening a port by
// such a name finds it in /dev again (Locations::serialDevice).
#include "platform/Locations.h"

#include <string>
#include <vector>

namespace plat {

std::vector<std::string> serialPortNames();

// The same from given locations and folders (tests use their own folders).
// devDir and sysTtyDir end with '/'; sysTtyDir is the kernel's terminal
// class folder, where "<name>/type" is 0 for a ttyS without hardware.
std::vector<std::string> serialPortNames(const Locations& locations, const std::string& devDir,
                                         const std::string& sysTtyDir);

} // namespace plat
