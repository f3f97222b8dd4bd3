/*
 * Builds the program's folders, serial-port settings, tile address, code page and debug switch
 * from environment variables, with a default for each one that is missing. One process-wide copy
 * is made at the first get() and replaced by reload(). serialDevice turns a port name into a
 * device path, and debugOutput prints only when that copy has debug set.
 */
#include "platform/Locations.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace plat {
namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string executableDir()
{
    char buf[4096];
    // readlink does not end the text with a zero byte, so its length comes from n; on failure the
    // current folder is used.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string path(buf, static_cast<size_t>(n));
    // Keeps the path up to and including the last slash, so "/opt/x/bin/app" gives "/opt/x/bin/".
    return path.substr(0, path.rfind('/') + 1);
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string& s, const std::string& separators)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        // Each part is trimmed and blank ones are dropped, so " a ;; b " split on ";" gives "a"
        // and "b".
        if (separators.find(c) != std::string::npos) {
            if (!trim(cur).empty())
                parts.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!trim(cur).empty())
        parts.push_back(trim(cur));
    return parts;
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters are folded to upper case; other bytes must match exactly.
        const auto up = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
        if (up(a[i]) != up(b[i]))
            return false;
    }
    return true;
}

std::unique_ptr<Locations>& instance()
{
    static std::unique_ptr<Locations> loc;
    return loc;
}

} // namespace

Locations Locations::fromEnvironment()
{
    Locations l;
    // Without HOME, the default folders fall under /tmp.
    const std::string home = env("HOME").empty() ? std::string("/tmp") : env("HOME");

    // APPDATA wins over XDG_CONFIG_HOME, which wins over ~/.config.
    if (!env("APPDATA").empty())
        l.appData = withSlash(env("APPDATA"));
    else if (!env("XDG_CONFIG_HOME").empty())
        l.appData = withSlash(env("XDG_CONFIG_HOME"));
    else
        l.appData = withSlash(home + "/.config");

    l.dataRoot = withSlash(env("OVX_DATA_ROOT").empty() ? home + "/BVN" : env("OVX_DATA_ROOT"));
    l.programDir = withSlash(env("OVX_PROGRAM_DIR").empty() ? executableDir()
                                                            : env("OVX_PROGRAM_DIR"));

    // Pairs are separated by ";"; items without "=" or with an empty side are skipped, so "gps =
    // ttyUSB0" maps "gps" to "ttyUSB0".
    for (const auto& item : split(env("OVX_SERIAL_MAP"), ";")) {
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = trim(item.substr(0, eq));
        const std::string dev = trim(item.substr(eq + 1));
        if (!name.empty() && !dev.empty())
            l.serialMap.emplace_back(name, dev);
    }

    // Tested with getenv rather than env so a variable set to an empty text still counts as given,
    // with an empty port list.
    if (std::getenv("OVX_SERIAL_PORTS")) {
        l.serialPortsGiven = true;
        l.serialPorts = split(env("OVX_SERIAL_PORTS"), ",;");
    }

    l.tileUrl = withSlash(env("OVX_TILE_URL").empty()
                              ? std::string("https://server.arcgisonline.com/ArcGIS/rest/services/"
                                            "World_Imagery/MapServer/tile/")
                              : env("OVX_TILE_URL"));

    const std::string cp = env("OVX_CODEPAGE");
    // Only 1254 and 1252 are recognised; any other value leaves codePage at its default.
    if (cp == "1254")
        l.codePage = CodePage::Cp1254;
    else if (cp == "1252")
        l.codePage = CodePage::Cp1252;

    l.debug = !env("OVX_DEBUG").empty();
    return l;
}

const Locations& Locations::get()
{
    auto& loc = instance();
    if (!loc)
        loc = std::make_unique<Locations>(fromEnvironment());
    return *loc;
}

void Locations::reload()
{
    instance() = std::make_unique<Locations>(fromEnvironment());
}

std::string Locations::serialDevice(const std::string& portName) const
{
    const std::string name = trim(portName);
    // An absolute path is used as it is; only names go through the aliases and the COM mapping.
    if (!name.empty() && name.front() == '/')
        return name;
    for (const auto& [alias, dev] : serialMap) {
        if (equalNoCase(alias, name))
            return dev.front() == '/' ? dev : "/dev/" + dev;
    }
    if (name.size() > 3 && equalNoCase(name.substr(0, 3), "COM")) {
        const std::string digits = name.substr(3);
        // COM names with one to four digits map to the ttyS number one lower: "COM1" gives
        // "/dev/ttyS0" and "COM12" gives "/dev/ttyS11", while "COM0" falls through to "/dev/COM0".
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 4) {
            const int n = std::stoi(digits);
            if (n >= 1)
                return "/dev/ttyS" + std::to_string(n - 1);
        }
    }
    return "/dev/" + name;
}

void debugOutput(const std::string& line)
{
    // The cached copy is read, so a change to OVX_DEBUG takes effect only after reload().
    if (Locations::get().debug)
        std::cerr << line << std::endl;
}

} // namespace plat
