/*
 * Loads and saves the shared vessel sensor list, the label switch and the tracked sensor index in
 * the settings file, and formats a sensor's list entry. Loading clears VesselSensors and rebuilds
 * it one section at a time. Offsets and marker sizes are read through storedNumber, so a stored
 * text that is no number is reported instead of silently becoming a value. Saving erases the
 * sections of the previously stored count before writing the current ones.
 */
#include "navigation/VesselSensorSettings.h"

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "values/Shared.h"

#include <optional>
#include <type_traits>

namespace nav {

namespace {

const char* const kSensors = "VESSEL_SENSORS";

// Sections are numbered from 0, so the first sensor is "SENSOR_0".
QString sensorSection(int index) { return "SENSOR_" + QString::number(index); }

// A sensor's stored number; the default for a missing key, and for a text that
// is no number, which goes into `unreadable`.
template <class Number>
Number storedNumber(const plat::IniFile& ini, int index, const TVesselSensor& sensor, const char* key, Number def,
                    std::vector<UnreadableSensorNumber>& unreadable)
{
    const QString section = sensorSection(index);
    // A missing key is not reported; only a stored text that fails to parse is.
    if (!ini.valueExists(section, key))
        return def;
    const std::string text = plat::toAnsi(ini.readString(section, key, QString()));
    // An integral Number such as MarkerSize parses as a whole number, so "6.5" is reported and the
    // default 6 is used. The offsets parse as decimals.
    if constexpr (std::is_integral_v<Number>) {
        if (const std::optional<int> whole = plat::tryStrToInt(text))
            return *whole;
    } else {
        if (const std::optional<double> number = plat::tryStrToFloat(text))
            return *number;
    }
    // The name is read before the numbers, so the report can name the sensor.
    unreadable.push_back({index, sensor.Name, key, text, double(def)});
    return def;
}

} // namespace

std::vector<UnreadableSensorNumber> LoadVesselSensors()
{
    std::vector<UnreadableSensorNumber> unreadable;
    VesselSensors.clear();
    const plat::IniFile ini(GetIniFileName());
    ShowSensorLabels = ini.readBool(kSensors, "ShowLabels", true);
    ActiveTrackingSensor = ini.readInteger(kSensors, "ActiveTrackingSensor", -1);
    // Count decides how many sections are read. A section beyond it is ignored, and a missing
    // section within it gives the defaults and the name "Sensor" followed by the index.
    const int count = ini.readInteger(kSensors, "Count", 0);
    for (int i = 0; i < count; ++i) {
        const QString section = sensorSection(i);
        TVesselSensor s;
        s.Name = plat::toAnsi(ini.readString(section, "Name", "Sensor" + QString::number(i)));
        s.OffsetX = storedNumber(ini, i, s, "OffsetX", 0.0, unreadable);
        s.OffsetY = storedNumber(ini, i, s, "OffsetY", 0.0, unreadable);
        s.Color = ini.readInteger(section, "Color", clBlue);
        s.Visible = ini.readBool(section, "Visible", true);
        s.MarkerSize = storedNumber(ini, i, s, "MarkerSize", 6, unreadable);
        VesselSensors.push_back(s);
    }
    // The tracked index is read before the list, so it can only be checked now: index 3 with three
    // sensors becomes -1.
    if (ActiveTrackingSensor >= int(VesselSensors.size()))
        ActiveTrackingSensor = -1;
    return unreadable;
}

void SaveVesselSensors()
{
    plat::IniFile ini(GetIniFileName());
    ini.writeBool(kSensors, "ShowLabels", ShowSensorLabels);
    ini.writeInteger(kSensors, "ActiveTrackingSensor", ActiveTrackingSensor);
    // The old count is read before it is overwritten, so shrinking a list from 5 sensors to 3
    // still erases SENSOR_3 and SENSOR_4.
    const int stored = ini.readInteger(kSensors, "Count", 0);
    for (int i = 0; i < stored; ++i)
        ini.eraseSection(sensorSection(i));
    ini.writeInteger(kSensors, "Count", int(VesselSensors.size()));
    for (int i = 0; i < int(VesselSensors.size()); ++i) {
        const TVesselSensor& s = VesselSensors[std::size_t(i)];
        const QString section = sensorSection(i);
        ini.writeString(section, "Name", plat::fromAnsi(s.Name));
        ini.writeFloat(section, "OffsetX", s.OffsetX);
        ini.writeFloat(section, "OffsetY", s.OffsetY);
        ini.writeInteger(section, "Color", s.Color);
        ini.writeBool(section, "Visible", s.Visible);
        ini.writeInteger(section, "MarkerSize", s.MarkerSize);
    }
}

std::string SensorListText(const TVesselSensor& sensor)
{
    // Offsets are shown with two decimals.
    std::string text = sensor.Name + " [" + plat::formatFixed(sensor.OffsetX, 2) + ", "
                       + plat::formatFixed(sensor.OffsetY, 2) + "]";
    if (!sensor.Visible)
        text += " (hidden)";
    return text;
}

} // namespace nav
