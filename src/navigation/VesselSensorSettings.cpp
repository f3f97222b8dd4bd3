#include "navigation/VesselSensorSettings.h"

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "values/Shared.h"

namespace nav {

namespace {

const char* const kSensors = "VESSEL_SENSORS";

QString sensorSection(int index) { return "SENSOR_" + QString::number(index); }

} // namespace

void LoadVesselSensors()
{
    VesselSensors.clear();
    const plat::IniFile ini(GetIniFileName());
    ShowSensorLabels = ini.readBool(kSensors, "ShowLabels", true);
    ActiveTrackingSensor = ini.readInteger(kSensors, "ActiveTrackingSensor", -1);
    const int count = ini.readInteger(kSensors, "Count", 0);
    for (int i = 0; i < count; ++i) {
        const QString section = sensorSection(i);
        TVesselSensor s;
        s.Name = plat::toAnsi(ini.readString(section, "Name", "Sensor" + QString::number(i)));
        s.OffsetX = ini.readFloat(section, "OffsetX", 0);
        s.OffsetY = ini.readFloat(section, "OffsetY", 0);
        s.Color = ini.readInteger(section, "Color", clBlue);
        s.Visible = ini.readBool(section, "Visible", true);
        s.MarkerSize = ini.readInteger(section, "MarkerSize", 6);
        VesselSensors.push_back(s);
    }
    if (ActiveTrackingSensor >= int(VesselSensors.size()))
        ActiveTrackingSensor = -1;
}

void SaveVesselSensors()
{
    plat::IniFile ini(GetIniFileName());
    ini.writeBool(kSensors, "ShowLabels", ShowSensorLabels);
    ini.writeInteger(kSensors, "ActiveTrackingSensor", ActiveTrackingSensor);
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
    std::string text = sensor.Name + " [" + plat::formatFixed(sensor.OffsetX, 2) + ", "
                       + plat::formatFixed(sensor.OffsetY, 2) + "]";
    if (!sensor.Visible)
        text += " (hidden)";
    return text;
}

} // namespace nav
