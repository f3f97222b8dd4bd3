// The session's GGA forwarding: the channel opened at session start from the
// device settings' forwarding controls, the send of each forwarded position with
// the forwarding values as they are at that moment (the device settings change
// them at once), and the channel's release at session stop.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "navigation/GgaForwarding.h"
#include "navigation/SensorGga.h"
#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"

void TFNav::StartForwarding()
{
    if (FGPS)
        FGPS->CopyForwardControls();
    ForwardSend = [](const std::string& text, int udpPort) {
        return int(nav::SendForwarded(nav::CurrentForwardSettings(), text, udpPort));
    };
    if (!ForwardEnabled)
        return;
    nav::UpdateForwardChannel();
    const std::string started = nav::ForwardStartedLine(nav::CurrentForwardSettings());
    if (!started.empty())
        AppendEventLog(started, DayEventsLogFile());
}

void TFNav::StopForwarding()
{
    nav::CloseForwardChannel();
    ForwardSend = nullptr;
}

// Position 0 is the antenna's received sentence, n vessel sensor n as the list
// stands (what the forwarding choice names); with all positions forwarded, the
// port is that of the sensor's portPosition, the position it has in the session.
void TFNav::ForwardPosition(const std::string& text, int position, int portPosition)
{
    const nav::ForwardSettings forwarding = nav::CurrentForwardSettings();
    if (!forwarding.enabled || !ForwardSend || !nav::ForwardsPosition(forwarding.sensorSelect, position))
        return;
    const int port = nav::ForwardPort(forwarding.sensorSelect, forwarding.udpPort, portPosition);
    const int result = ForwardSend(text, port);
    if (position > 0 && forwarding.useUdp && !UdpSendLogged) {
        AppendEventLog("UDP send to " + forwarding.udpAddress + ":" + std::to_string(port)
                           + " result=" + std::to_string(result),
                       DayEventsLogFile());
        UdpSendLogged = true;
    }
}
