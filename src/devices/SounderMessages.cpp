/*
 * A fixed table of sounder message kinds, each a name, a scanf-style format whose %* conversions
 * skip fields and whose %lf ones read values, and a low-frequency-depth setting;
 * FindSounderMessage returns a pointer into the static table by exact name, or null.
 */
#include "devices/SounderMessages.h"

const std::vector<TSounderMessage>& SounderMessages()
{
    static const std::vector<TSounderMessage> table = {
        {"Varnek TQM", "%*8s,%lf,%lf", LowFrequencyDepth::Hidden},
        {"NMEA DPT", "%*6s,%lf", LowFrequencyDepth::Hidden},
        {"NMEA DBT", "%*6s,%*lf,%*1s,%lf", LowFrequencyDepth::Hidden},
        {"Varnek XDR HI", "%*8s,%lf", LowFrequencyDepth::Hidden},
        {"Varnek XDR LO", "%*8s,%*lf,%*8s,%lf", LowFrequencyDepth::Shown},
        {"Varnek XDR H/L", "%*8s,%lf,%*8s,%lf", LowFrequencyDepth::Shown},
        {"ODC HI", "%*42s,%lf", LowFrequencyDepth::Hidden},
        {kOtherSounderMessage, "", LowFrequencyDepth::Unchanged},
    };
    return table;
}

const TSounderMessage* FindSounderMessage(const std::string& name)
{
    for (const TSounderMessage& m : SounderMessages()) {
        if (name == m.Name)
            return &m;
    }
    return nullptr;
}
