#pragma once
// The program-wide vessel sensor list (values/Shared.h) in the settings file:
// the section "VESSEL_SENSORS" ("ShowLabels", "ActiveTrackingSensor", "Count")
// and one section "SENSOR_<index>" per sensor.
#include <string>

struct TVesselSensor;

namespace nav {

// Empties VesselSensors and reads the list, ShowSensorLabels and
// ActiveTrackingSensor; a tracked index not below the count becomes -1 (the
// antenna). Unreadable values take their key's default.
void LoadVesselSensors();

// Writes ShowSensorLabels, ActiveTrackingSensor and the list: the sections of the
// stored count are erased first, so no section of an earlier, longer list stays.
void SaveVesselSensors();

// "Echo [1.50, -2.00]", followed by " (hidden)" for a sensor not drawn.
std::string SensorListText(const TVesselSensor& sensor);

} // namespace nav
