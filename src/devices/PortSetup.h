#pragma once
// The port settings the device settings window offers for a serial component,
// and their transfer into the component (TVarnekSerialGPS) before it opens its
// port.
#include <string>
#include <vector>

class TVarnekSerialGPS;

// The lists of the port settings, in the order the window offers them.
const std::vector<std::string>& PortBaudRates();
const std::vector<std::string>& PortDataWidths(); // "5" .. "8"
const std::vector<std::string>& PortStopBits();   // "1", "1.5", "2"
const std::vector<std::string>& PortParities();
const std::vector<std::string>& PortPriorities();
const std::vector<std::string>& PortDelays();
const std::vector<std::string>& TrueFalse();

// The ports offered: "COM1" to "COM256", then the names of the system's port
// list that are not among them.
std::vector<std::string> PortChoices(const std::vector<std::string>& systemPorts);

// What the window shows for one port: the texts, and the positions of the items
// shown in the lists of fixed choices (-1 for none).
struct TPortSetupTexts {
    std::string Port;
    std::string BaudRate;
    int DataWidthItem = -1;
    int StopBitsItem = -1;
    int PriorityItem = -1;
    std::string Delay;
    std::string NMEALog;
    std::string LogTime;
    std::string EnableDTR;
    std::string EnableRTS;
};

// Copies the settings into the component: the port shown (a COM name by its
// number, any other name as it is), the rate through the component's rate check,
// data bits and stop bits by their list positions, no parity whatever is shown,
// the read interval, the two log switches, DTR and RTS ("True" raises them) and
// the raw log's file name. A rate or delay that is no whole number, or a log
// switch that is no boolean, throws plat::ConvertError before anything is copied.
void ApplyPortSetup(TVarnekSerialGPS& gps, const TPortSetupTexts& texts, const std::string& logFileName);

// A boolean text as the settings write it: "True" or "False" in any case, or a
// whole number (0 false, any other true); anything else throws plat::ConvertError.
bool TextToBool(const std::string& text);
