#pragma once
// The echo-sounder messages the device settings window offers, with the scan
// format each one reads its depths with and whether the realtime window shows
// the low-frequency depth for it. "OTHER" has no format of its own: the
// operator types one.
#include <string>
#include <vector>

enum class LowFrequencyDepth { Hidden, Shown, Unchanged };

struct TSounderMessage {
    const char* Name;
    const char* Format;
    LowFrequencyDepth LowFrequency;
};

// The messages in the order the window lists them, "OTHER" last.
const std::vector<TSounderMessage>& SounderMessages();

// The message of that exact name; null for a text that names none.
const TSounderMessage* FindSounderMessage(const std::string& name);

// The name of the message that asks for an operator's own format.
inline constexpr const char* kOtherSounderMessage = "OTHER";
// The message whose second number is the sounder's battery voltage.
inline constexpr const char* kBatterySounderMessage = "Varnek TQM";
