/*
 * Supplies the fixed choice lists of the serial-port setup as texts and turns the chosen texts
 * into a TVarnekSerialGPS's settings. Each list is built once, on first use, and returned by
 * reference. ApplyPortSetup reads the texts and item indexes of a TPortSetupTexts, using
 * TextToBool for the two logging choices.
 */
#include "devices/PortSetup.h"

#include "devices/VarnekSerialGPS.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

#include <strings.h>

const std::vector<std::string>& PortBaudRates()
{
    static const std::vector<std::string> list = {"110",   "300",   "600",   "1200",   "2400",
                                                  "4800",  "9600",  "14400", "19200",  "38400",
                                                  "56000", "57600", "115200", "128000", "256000"};
    return list;
}

const std::vector<std::string>& PortDataWidths()
{
    static const std::vector<std::string> list = {"5", "6", "7", "8"};
    return list;
}

const std::vector<std::string>& PortStopBits()
{
    static const std::vector<std::string> list = {"1", "1.5", "2"};
    return list;
}

const std::vector<std::string>& PortParities()
{
    static const std::vector<std::string> list = {"Even", "Mark", "None", "Odd", "Space"};
    return list;
}

const std::vector<std::string>& PortPriorities()
{
    static const std::vector<std::string> list = {"Higher", "Highest", "Idle",        "Lower",
                                                  "Lowest", "Normal",  "TimeCritical"};
    return list;
}

const std::vector<std::string>& PortDelays()
{
    // Twenty entries: 1, 5 and 10, the hundreds from 100 to 1000, then seven larger values up to
    // 100000.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> delays = {"1", "5", "10"};
        for (int ms = 100; ms <= 1000; ms += 100)
            delays.push_back(std::to_string(ms));
        for (const char* ms : {"2000", "3000", "5000", "10000", "20000", "50000", "100000"})
            delays.push_back(ms);
        return delays;
    }();
    return list;
}

const std::vector<std::string>& TrueFalse()
{
    static const std::vector<std::string> list = {"True", "False"};
    return list;
}

std::vector<std::string> PortChoices(const std::vector<std::string>& systemPorts)
{
    std::vector<std::string> ports;
    // The numbered names come first, in number order. System ports that IsComName accepts are left
    // out, so only the numbered list offers those names.
    for (int n = cpCOM1; n <= cpCOMLast; ++n)
        ports.push_back(TVarnekSerialGPS::PortName(n));
    for (const std::string& name : systemPorts) {
        if (!TVarnekSerialGPS::IsComName(name))
            ports.push_back(name);
    }
    return ports;
}

bool TextToBool(const std::string& text)
{
    // Case is ignored, so "TRUE" and "False" are accepted. Any other text must be a whole number,
    // where only 0 is false: "2" gives true and "yes" throws ConvertError.
    if (strcasecmp(text.c_str(), "true") == 0)
        return true;
    if (strcasecmp(text.c_str(), "false") == 0)
        return false;
    if (const std::optional<int> n = plat::tryStrToInt(text))
        return *n != 0;
    throw plat::ConvertError("'%1' is not a valid boolean value", text);
}

void ApplyPortSetup(TVarnekSerialGPS& gps, const TPortSetupTexts& texts, const std::string& logFileName)
{
    // All four texts are converted before gps is changed, so a text that TextToBool rejects leaves
    // gps as it was.
    const int baud = plat::strToInt(texts.BaudRate);
    const int delay = plat::strToInt(texts.Delay);
    const bool logNmea = TextToBool(texts.NMEALog);
    const bool logTime = TextToBool(texts.LogTime);

    gps.CommPort = TVarnekSerialGPS::PortFromName(texts.Port);
    // A COM name is carried by CommPort alone; only other port names are kept as text.
    gps.CommPortName = TVarnekSerialGPS::IsComName(texts.Port) ? std::string() : texts.Port;
    gps.Baud = TVarnekSerialGPS::ValidBaudRate(baud);
    // The zero-based item indexes become codes that start at 1, so item 3 gives DataBitsCode 4.
    gps.DataBitsCode = texts.DataWidthItem + 1;
    gps.StopBitsCode = texts.StopBitsItem + 1;
    gps.ParityCode = 0; // the ports run without parity; the choice is only kept
    gps.PriorityCode = static_cast<unsigned char>(texts.PriorityItem + 1);
    gps.ReadInterval = delay;
    gps.LogNMEA = logNmea;
    gps.LogTimestamps = logTime;
    // An exact, case-sensitive comparison, unlike TextToBool: "true" gives false here.
    gps.DTREnabled = texts.EnableDTR == "True";
    gps.RTSEnabled = texts.EnableRTS == "True";
    gps.LogFileName = logFileName;
}
