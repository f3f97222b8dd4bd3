#pragma once
// The GGA forwarding channel and its port numbering, over the program-wide
// forwarding values (values/Shared.h).
//
// Positions: the antenna is position 0, vessel sensor n (counted from 1) is
// position n. A selection code is -1 for all positions, else one position.
// With a base port B, position k goes to B + k, whatever the selection.
#include "navigation/SurveyInputs.h"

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

// The forwarding values as they are now.
ForwardSettings CurrentForwardSettings();

// The events-log line of a channel that is open for these settings:
// "UDP forwarding started: " + address + ":" + port, or "Serial forwarding
// started: " + port + " @ " + baud; empty when forwarding is off or its channel
// did not open.
std::string ForwardStartedLine(const ForwardSettings& settings);

// Sends one text down the channel of the settings: a datagram to their address
// at udpPort, or the bytes down the serial port. The count of bytes sent, or -1
// when that channel is not open or the send failed.
long SendForwarded(const ForwardSettings& settings, const std::string& text, int udpPort);

} // namespace nav
