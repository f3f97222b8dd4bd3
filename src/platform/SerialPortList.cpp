/*
 * Builds the list of serial port names offered for selection. An explicit list from Locations is
 * returned as it stands; otherwise the mapped COM names come first, then numbered terminals found
 * in the device folder. ttyS entries are filtered by the UART type in the kernel's terminal class
 * folder, while USB and ACM entries are listed whenever their node exists.
 */
#include "platform/SerialPortList.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>

namespace plat {
namespace {

// Names in dir that are prefix followed by decimal digits only, in numeric order.
std::vector<std::string> numberedEntries(const std::string& dir, const std::string& prefix)
{
    // Pairs of number and name, so sorting orders by number; equal numbers such as "ttyS01" and
    // "ttyS1" fall back to name order.
    std::vector<std::pair<long, std::string>> found;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string digits = name.substr(prefix.size());
            // Six digits at most keeps std::stol far inside the range of long, so it cannot throw
            // here.
            if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            found.emplace_back(std::stol(digits), name);
        }
        ::closedir(d);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found)
        names.push_back(std::move(f.second));
    return names;
}

// A ttyS node exists for every possible port; the driver reports the UART
// type 0 for those without hardware.
bool hasHardware(const std::string& sysTtyDir, const std::string& name)
{
    std::ifstream in(sysTtyDir + name + "/type");
    int type = -1;
    // A missing or unreadable type file lists the port instead of hiding it.
    if (!(in >> type))
        return true; // no such information: list it
    return type != 0;
}

} // namespace

std::vector<std::string> serialPortNames(const Locations& locations, const std::string& devDir,
                                         const std::string& sysTtyDir)
{
    // The given list is returned unchanged, with no device check.
    if (locations.serialPortsGiven)
        return locations.serialPorts;
    std::vector<std::string> names;
    for (const auto& mapped : locations.serialMap)
        names.push_back(mapped.first);
    for (const auto& name : numberedEntries(devDir, "ttyS")) {
        if (hasHardware(sysTtyDir, name))
            names.push_back(name);
    }
    for (const char* prefix : {"ttyUSB", "ttyACM"}) {
        for (auto& name : numberedEntries(devDir, prefix))
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> serialPortNames()
{
    return serialPortNames(Locations::get(), "/dev/", "/sys/class/tty/");
}

} // namespace plat
