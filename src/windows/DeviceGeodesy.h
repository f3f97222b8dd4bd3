#pragma once
// The geodesy settings of the device settings window as the export and import commands read
// them: the texts of its datum, Transverse Mercator and Lambert edits and the chosen projection.
#include "navigation/GridGeographic.h"

// The texts in force: the window's, but for a box whose text is not a number while the
// operator types it, the number it held before; empty texts and Transverse Mercator while
// the window does not exist.
TGeodesyTexts ReadDeviceGeodesy();

// While an object lives, ReadDeviceGeodesy gives its texts instead (tests set the parameters
// of a survey this way).
class ScopedDeviceGeodesy {
public:
    explicit ScopedDeviceGeodesy(const TGeodesyTexts& texts);
    ~ScopedDeviceGeodesy();
    ScopedDeviceGeodesy(const ScopedDeviceGeodesy&) = delete;
    ScopedDeviceGeodesy& operator=(const ScopedDeviceGeodesy&) = delete;

private:
    TGeodesyTexts m_texts;
    const TGeodesyTexts* m_previous;
};
