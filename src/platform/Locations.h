#pragma once
// Where the program keeps its files and finds its devices on this system.
//
//  the program's location           default                          override
//  per-user folder ("APPDATA")      $APPDATA, $XDG_CONFIG_HOME,       APPDATA
//                                   ~/.config
//  root of the day data folders     ~/BVN/                           OVX_DATA_ROOT
//  beside the program               the executable's folder          OVX_PROGRAM_DIR
//  serial device COMn               /dev/ttyS(n-1)                   OVX_SERIAL_MAP
//  system list of serial ports      mapped COM names, then /dev      OVX_SERIAL_PORTS
//  map-tile service base address    the public imagery service       OVX_TILE_URL
//  code page of 8-bit file texts    UTF-8                            OVX_CODEPAGE
//
// The environment is read once, at the first call of Locations::get().
// Folder values end with '/'. Texts are UTF-8.
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class CodePage { Utf8, Cp1252, Cp1254 };

struct Locations {
    std::string appData;    // per-user folder
    std::string dataRoot;   // the folder that stands for the data root "c:\BVN\"
    std::string programDir; // the folder "beside the program"
    std::vector<std::pair<std::string, std::string>> serialMap; // COM name -> device path
    bool serialPortsGiven = false;        // OVX_SERIAL_PORTS was set
    std::vector<std::string> serialPorts; // its names, in order
    std::string tileUrl;                  // ends with '/'
    CodePage codePage = CodePage::Utf8;
    bool debug = false;                   // OVX_DEBUG: diagnostic lines on stderr

    static const Locations& get();
    // Reads the environment again; for tests that change it.
    static void reload();
    // Builds the values from the environment as it is now.
    static Locations fromEnvironment();

    // The device path of a port name: a name beginning with '/' is a path; a name
    // listed in OVX_SERIAL_MAP (compared without case) takes its mapping; "COMn"
    // is /dev/ttyS(n-1); any other name is looked up in /dev.
    std::string serialDevice(const std::string& portName) const;
};

// Writes a diagnostic line to stderr when OVX_DEBUG is set.
void debugOutput(const std::string& line);

} // namespace plat
