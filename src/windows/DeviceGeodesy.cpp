// The device settings' geodesy texts for the export and import commands.
#include "windows/DeviceGeodesy.h"

#include "platform/CodePage.h"
#include "widgets/Controls.h"
#include "windows/Forms.h"
#include "windows/NumberBoxReading.h"
#include "windows/UGPS.h"

namespace {

// Points at the texts of the innermost living ScopedDeviceGeodesy; while it is null, the window is
// read.
const TGeodesyTexts* g_override = nullptr;

// While the operator types a text that is not a number, the value in force.
std::string text(const plat::Edit* edit) { return plat::toAnsi(TextInForce(edit)); }

} // namespace

TGeodesyTexts ReadDeviceGeodesy()
{
    // An override wins even when the device settings window exists.
    if (g_override)
        return *g_override;
    TGeodesyTexts t;
    // Without the window, the default-built texts are returned.
    if (!FGPS)
        return t;
    const TFGPS& g = *FGPS;
    t.SMA = text(g.edSMA);
    t.IF = text(g.edIF);
    t.PPM = text(g.edPPM);
    t.RX = text(g.edRX);
    t.RY = text(g.edRY);
    t.RZ = text(g.edRZ);
    t.SX = text(g.edSX);
    t.SY = text(g.edSY);
    t.SZ = text(g.edSZ);
    t.CM = text(g.edCM);
    t.RL = text(g.edRL);
    t.SF = text(g.edSF);
    t.FE = text(g.edFE);
    t.FN = text(g.edFN);
    t.LCCSP1 = text(g.eLCCSP1);
    t.LCCSP2 = text(g.eLCCSP2);
    t.LCCCP = text(g.eLCCCP);
    t.LCCM = text(g.eLCCM);
    t.LCCSF = text(g.eLCCSF);
    t.LCCFE = text(g.eLCCFE);
    t.LCCFN = text(g.eLCCFN);
    t.UseLambert = g.cbUseLCCProjection->isChecked();
    t.Lambert1 = g.cLambert1->isChecked();
    return t;
}

// Keeps its own copy of the texts and the override it replaces, so nested objects restore one
// another when destroyed in reverse order of creation.
ScopedDeviceGeodesy::ScopedDeviceGeodesy(const TGeodesyTexts& texts) : m_texts(texts), m_previous(g_override)
{
    g_override = &m_texts;
}

ScopedDeviceGeodesy::~ScopedDeviceGeodesy() { g_override = m_previous; }
