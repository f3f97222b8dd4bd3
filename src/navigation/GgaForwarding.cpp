/*
 * Manages the GGA forwarding channel over the program-wide forwarding values. UpdateForwardChannel
 * closes whatever is open and then opens either the UDP socket or a serial port.
 * CurrentForwardSettings copies the values into a snapshot. ForwardStartedLine and SendForwarded
 * combine that snapshot with the shared socket and serial handle. SendForwarded does not test the
 * enabled flag, so the channel has to be updated after the values change.
 */
#include "navigation/GgaForwarding.h"

#include "platform/CodePage.h"
#include "platform/SerialPort.h"
#include "values/Shared.h"

namespace nav {

int ForwardPortShown(int basePort, int sensorSelect)
{
    return sensorSelect > 0 ? basePort + sensorSelect : basePort;
}

std::vector<std::string> ForwardSensorItems(const std::vector<TVesselSensor>& sensors)
{
    std::vector<std::string> items = {"ALL", "GPS"};
    for (const TVesselSensor& sensor : sensors)
        items.push_back(plat::toAnsi(plat::fromAnsi(sensor.Name).left(3).toUpper()));
    return items;
}

int ForwardSelectOf(const std::string& itemText, int itemIndex)
{
    // Example: item 0 "ALL" gives -1, item 1 "GPS" gives 0 (the antenna), and item 2, the first
    // vessel sensor, gives 1.
    return itemText == "ALL" ? -1 : itemIndex - 1;
}

void CloseForwardChannel()
{
    ForwardSocket.close();
    if (ForwardSerialHandle)
        ForwardSerialHandle->close();
    // The handle is reset after closing, so a later test of ForwardSerialHandle sees no port.
    ForwardSerialHandle.reset();
}

void UpdateForwardChannel()
{
    // Closing first means a switch from serial to UDP, or disabling, leaves no channel from before
    // open.
    CloseForwardChannel();
    if (!ForwardEnabled)
        return;
    if (ForwardUseUdp)
        ForwardSocket.open();
    else
        ForwardSerialHandle = plat::openSerialPortForWriting(ForwardComPort, ForwardSerialBaud);
}

ForwardSettings CurrentForwardSettings()
{
    ForwardSettings s;
    s.enabled = ForwardEnabled;
    s.useUdp = ForwardUseUdp;
    s.udpAddress = ForwardUdpAddress;
    s.udpPort = ForwardUdpPort;
    s.comPort = ForwardComPort;
    s.serialBaud = ForwardSerialBaud;
    s.sensorSelect = ForwardSensorSelect;
    return s;
}

std::string ForwardStartedLine(const ForwardSettings& s)
{
    if (!s.enabled)
        return {};
    if (s.useUdp)
        return ForwardSocket.isOpen()
            ? "UDP forwarding started: " + s.udpAddress + ":" + std::to_string(s.udpPort)
            : std::string();
    return ForwardSerialHandle && ForwardSerialHandle->isOpen()
        ? "Serial forwarding started: " + s.comPort + " @ " + std::to_string(s.serialBaud)
        : std::string();
}

long SendForwarded(const ForwardSettings& s, const std::string& text, int udpPort)
{
    if (s.useUdp)
        return ForwardSocket.sendTo(s.udpAddress, udpPort, text);
    // There is no serial handle after a failed open, so the send returns -1.
    if (!ForwardSerialHandle)
        return -1;
    return ForwardSerialHandle->write(text.data(), text.size());
}

} // namespace nav
