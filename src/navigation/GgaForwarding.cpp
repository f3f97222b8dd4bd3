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
    return itemText == "ALL" ? -1 : itemIndex - 1;
}

void CloseForwardChannel()
{
    ForwardSocket.close();
    if (ForwardSerialHandle)
        ForwardSerialHandle->close();
    ForwardSerialHandle.reset();
}

void UpdateForwardChannel()
{
    CloseForwardChannel();
    if (!ForwardEnabled)
        return;
    if (ForwardUseUdp)
        ForwardSocket.open();
    else
        ForwardSerialHandle = plat::openSerialPortForWriting(ForwardComPort, ForwardSerialBaud);
}

} // namespace nav
