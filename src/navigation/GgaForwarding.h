#pragma once
// The GGA forwarding channel and its port numbering, over the program-wide
// forwarding values (values/Shared.h).
//
// Positions: the antenna is position 0, vessel sensor n (counted from 1) is
// position n. A selection code is -1 for all positions, else one position.
// With a base port B, position k goes to B + k, whatever the selection.
#include <string>
#include <vector>

struct TVesselSensor;

namespace nav {

// The port the window shows for a selection: the base for all and for the
// antenna, base + n for vessel sensor n.
int ForwardPortShown(int basePort, int sensorSelect);

// The items of the sensor choice: "ALL", "GPS", then for each vessel sensor in
// list order the first three characters of its name in upper case.
std::vector<std::string> ForwardSensorItems(const std::vector<TVesselSensor>& sensors);

// The selection code of the item shown: -1 for "ALL", else its position - 1.
int ForwardSelectOf(const std::string& itemText, int itemIndex);

// Closes the channel that is open, then, when ForwardEnabled, opens the UDP
// socket (ForwardUseUdp) or the serial port ForwardComPort for writing at
// ForwardSerialBaud. A channel that cannot be opened stays closed silently.
void UpdateForwardChannel();

// Closes the UDP socket and the serial port when open.
void CloseForwardChannel();

} // namespace nav
