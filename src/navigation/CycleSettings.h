#pragma once
// The settings the navigation cycle reads from the settings windows at every tick,
// as plain values: the vessel symbol, the track options, the heading source and
// the sounder. The values given here are the windows' design values.
#include "navigation/VesselDrawing.h"
#include "platform/Color.h"

#include <string>

namespace nav {

struct CycleSettings {
    // Vessel geometry window: number of rings, ring interval, first radius, side and bow arrow.
    VesselSizeTexts VesselSizes{"2", "10", "10", "0", "100"};
    // Navigation settings window.
    TColor VesselColor = clNavy;
    std::string VesselWidth = "2";
    TColor FixTrackColor = clGreen;
    TColor FloatTrackColor = clYellow;
    std::string TrackWidth = "2";
    std::string TrackDistance = "20";
    bool DrawTrackAsLine = false;
    // Device settings window.
    bool GyroEnabled = true;
    bool SensorEnabled = true;
    std::string SounderFormat = "Varnek TQM";
};

} // namespace nav
