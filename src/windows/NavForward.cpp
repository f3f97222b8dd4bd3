// The session's GGA forwarding: the channel opened at session start from the
// device settings' forwarding controls, the send of each forwarded position, and
// the channel's release at session stop.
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
    Forwarding = nav::CurrentForwardSettings();
    if (!Forwarding.enabled)
        return;
    nav::UpdateForwardChannel();
    const std::string started = nav::ForwardStartedLine(Forwarding);
    if (started.empty())
        return;
    AppendEventLog(started, DayEventsLogFile());
    ForwardSend = [this](const std::string& text, int udpPort) {
        return int(nav::SendForwarded(Forwarding, text, udpPort));
    };
}

void TFNav::StopForwarding()
{
    nav::CloseForwardChannel();
    ForwardSend = nullptr;
}

// Position 0 is the antenna's received sentence, n vessel sensor n.
void TFNav::ForwardPosition(const std::string& text, int position)
{
    if (!Forwarding.enabled || !ForwardSend || !nav::ForwardsPosition(Forwarding.sensorSelect, position))
        return;
    const int port = nav::ForwardPort(Forwarding.sensorSelect, Forwarding.udpPort, position);
    const int result = ForwardSend(text, port);
    if (position > 0 && Forwarding.useUdp && !UdpSendLogged) {
        AppendEventLog("UDP send to " + Forwarding.udpAddress + ":" + std::to_string(port)
                           + " result=" + std::to_string(result),
                       DayEventsLogFile());
        UdpSendLogged = true;
    }
}
