// What the navigation cycle reads from the settings windows. The device settings,
// vessel geometry and navigation settings windows do not hold their controls yet,
// so their design values stand here: the geodetic edits start empty, the rest as
// nav::CycleSettings gives them.
#include "windows/unavigation.h"

#include "windows/uCanvas.h"

nav::CycleSettings TFNav::ReadCycleSettings() const { return {}; }

nav::GeodesyEdits TFNav::ReadGeodesyEdits() const { return {}; }

TColor WaterfallBackgroundColor() { return clWhite; }
