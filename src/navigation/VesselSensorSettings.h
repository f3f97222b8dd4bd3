#pragma once
// The program-wide vessel sensor list (values/Shared.h) in the settings file:
// the section "VESSEL_SENSORS" ("ShowLabels", "ActiveTrackingSensor", "Count")
// and one section "SENSOR_<index>" per sensor.
#include <string>
#include <vector>

struct TVesselSensor;

namespace nav {

// A sensor's number stored by hand that is no number ("27,5"): the sensor takes
// the key's default in its place, and the window tells the operator.
struct UnreadableSensorNumber {
    int Index = 0;      // the sensor's place in the list
    std::string Sensor; // its name
    std::string Key;    // "OffsetX", "OffsetY" or "MarkerSize"
    std::string Stored; // the text in the settings file
    double Used = 0;    // the key's default
};

// Empties VesselSensors and reads the list, ShowSensorLabels and
// ActiveTrackingSensor; a tracked index not below the count becomes -1 (the
// antenna). Unreadable values take their key's default; the sensors' offsets
// and marker sizes that are stored but are no numbers are returned, in list order.
std::vector<UnreadableSensorNumber> LoadVesselSensors();

// Writes ShowSensorLabels, ActiveTrackingSensor and the list: the sections of the
// stored count are erased first, so no section of an earlier, longer list stays.
void SaveVesselSensors();

// "Echo [1.50, -2.00]", followed by " (hidden)" for a sensor not drawn.
std::string SensorListText(const TVesselSensor& sensor);

} // namespace nav
