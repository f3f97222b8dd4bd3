// The device settings' geodesy texts for the export and import commands.
#include "windows/DeviceGeodesy.h"

namespace {

const TGeodesyTexts* g_override = nullptr;

} // namespace

TGeodesyTexts ReadDeviceGeodesy()
{
    if (g_override)
        return *g_override;
    return TGeodesyTexts{};
}

ScopedDeviceGeodesy::ScopedDeviceGeodesy(const TGeodesyTexts& texts) : m_texts(texts), m_previous(g_override)
{
    g_override = &m_texts;
}

ScopedDeviceGeodesy::~ScopedDeviceGeodesy() { g_override = m_previous; }
