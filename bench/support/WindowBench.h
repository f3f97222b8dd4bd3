#pragma once
// What the window benchmarks share, so that each times what it set up itself and gives
// the same figure alone and among the others.
//
// FreshWindows: the program's windows for one benchmark, every one created in start-up's
// order with the main window as owner (none shown), after the program-wide values were
// made afresh and the settings file and the day's folder were removed. When the
// benchmark ends the windows are freed and the window references hold again what they
// held before, so none is left pointing at a freed window.
//
// The application object and the temporary folders that stand for the per-user folder
// and the data root are main's (SurveyHandlersBench.cpp).
#include "platform/CodePage.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "windows/About.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/Latency.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/UMsg.h"
#include "windows/URunlines.h"
#include "windows/USVPGraph.h"
#include "windows/UShape.h"
#include "windows/USoundVelocity.h"
#include "windows/uCanvas.h"
#include "windows/uJoystick.h"
#include "windows/uNTRIPSettings.h"
#include "windows/uRTCMParsing.h"
#include "windows/uTheme.h"
#include "windows/unavigation.h"
#include "windows/unavset.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <tuple>
#include <utility>
#include <vector>

namespace benchsupport {

// The device settings' geodesy of the chart benchmarks: European Datum 1950 on the
// international ellipsoid with its seven parameters to WGS 84, Transverse Mercator zone 35
// (the charts lie off 40.9 N 29 E).
inline void setDeviceGeodesy()
{
    const std::pair<plat::Edit*, const char*> edits[] = {
        {FGPS->edSMA, "6378388.0"}, {FGPS->edIF, "0.003367003367003"}, {FGPS->edPPM, "-1.5"},
        {FGPS->edRX, "0.2"},        {FGPS->edRY, "-0.1"},              {FGPS->edRZ, "0.3"},
        {FGPS->edSX, "-84.1"},      {FGPS->edSY, "-101.8"},            {FGPS->edSZ, "-129.7"},
        {FGPS->edCM, "27"},         {FGPS->edRL, "0"},                 {FGPS->edSF, "0.9996"},
        {FGPS->edFE, "500000"},     {FGPS->edFN, "0"},
    };
    for (const auto& [edit, text] : edits)
        edit->setText(text);
    FGPS->cbUseLCCProjection->setChecked(false);
}

// The program-wide window references, to be read or written at once.
inline auto windowReferences()
{
    return std::tie(FNav, Navset, FShape, FGPS, fRealtime, FMsg, Offsets, formAbout, fSVP, fRunline1, fLatency,
                    fWaterfal, fTheme, fJoystick, fSVPGraph, frmNTRIPSettings, fRTCMParsing);
}

class FreshWindows {
public:
    FreshWindows() : m_saved(windowReferences())
    {
        InitSharedValues();
        QFile::remove(plat::fromAnsi(GetIniFileName()));
        QDir(plat::fromAnsi(DayFolder)).removeRecursively();
        nav = new TFNav(nullptr);
        m_created.push_back(nav);
        add<TNavset>();
        add<TFShape>();
        add<TFGPS>();
        add<TfRealtime>();
        add<TFMsg>();
        add<TOffsets>();
        add<TformAbout>();
        add<TfSVP>();
        add<TfRunline1>();
        add<TfLatency>();
        add<TfWaterfal>();
        add<TfTheme>();
        add<TfJoystick>();
        add<TfSVPGraph>();
        add<TfrmNTRIPSettings>();
        add<TfRTCMParsing>();
    }
    ~FreshWindows()
    {
        for (auto w = m_created.rbegin(); w != m_created.rend(); ++w)
            delete *w;
        windowReferences() = m_saved;
    }
    FreshWindows(const FreshWindows&) = delete;
    FreshWindows& operator=(const FreshWindows&) = delete;

    TFNav* nav = nullptr;

private:
    template <class Window>
    void add()
    {
        QWidget* w = new Window(nav);
        w->setAttribute(Qt::WA_QuitOnClose, false);
        m_created.push_back(w);
    }

    std::tuple<TFNav*, TNavset*, TFShape*, TFGPS*, TfRealtime*, TFMsg*, TOffsets*, TformAbout*, TfSVP*, TfRunline1*,
               TfLatency*, TfWaterfal*, TfTheme*, TfJoystick*, TfSVPGraph*, TfrmNTRIPSettings*, TfRTCMParsing*>
        m_saved;
    std::vector<QWidget*> m_created;
};

} // namespace benchsupport
