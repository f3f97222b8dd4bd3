/*
 * Builds the fixed list of window descriptions and creates, owns and frees those windows. Each
 * slot is made from a window class and a reference variable given as template arguments, so its
 * lambdas capture nothing. ProgramWindows keeps the created windows in m_created at the same
 * indices as m_forms, which lets createAll and the destructor pair each window with its
 * description.
 */
#include "program/FormList.h"

#include <utility>

#include "windows/About.h"
#include "windows/Forms.h"
#include "windows/UMsg.h"
#include "windows/UGPS.h"
#include "windows/uJoystick.h"
#include "windows/uNTRIPSettings.h"
#include "windows/uRTCMParsing.h"
#include "windows/Latency.h"
#include "windows/RealtimeData.h"
#include "windows/uCanvas.h"
#include "windows/unavigation.h"
#include "windows/Bathymetry.h"
#include "windows/URunlines.h"
#include "windows/USVPGraph.h"
#include "windows/UShape.h"
#include "windows/USoundVelocity.h"
#include "windows/uTheme.h"
#include "windows/unavset.h"

namespace {

// Ref is a reference to a pointer variable, so the lambdas of each instantiation read and empty
// that variable directly.
template <class T, T*& Ref>
FormSlot slot(const char* name, bool visibleAtCreation = false)
{
    return FormSlot{name,
                    [](QWidget* owner) -> QWidget* { return new T(owner); },
                    []() -> QWidget* { return Ref; },
                    [] { Ref = nullptr; },
                    visibleAtCreation};
}

} // namespace

const std::vector<FormSlot>& ProgramForms()
{
    static const std::vector<FormSlot> forms = {
        slot<TFNav, FNav>("FNav"),
        slot<TNavset, Navset>("Navset", true),
        slot<TFShape, FShape>("FShape"),
        slot<TFGPS, FGPS>("FGPS"),
        slot<TfRealtime, fRealtime>("fRealtime"),
        slot<TFMsg, FMsg>("FMsg"),
        slot<TOffsets, Offsets>("Offsets"),
        slot<TformAbout, formAbout>("formAbout"),
        slot<TfSVP, fSVP>("fSVP"),
        slot<TfRunline1, fRunline1>("fRunline1"),
        slot<TfLatency, fLatency>("fLatency"),
        slot<TfWaterfal, fWaterfal>("fWaterfal"),
        slot<TfTheme, fTheme>("fTheme"),
        slot<TfJoystick, fJoystick>("fJoystick", true),
        slot<TfSVPGraph, fSVPGraph>("fSVPGraph"),
        slot<TfrmNTRIPSettings, frmNTRIPSettings>("frmNTRIPSettings"),
        slot<TfRTCMParsing, fRTCMParsing>("fRTCMParsing"),
    };
    return forms;
}

ProgramWindows::ProgramWindows(std::vector<FormSlot> forms) : m_forms(std::move(forms)) {}

ProgramWindows::~ProgramWindows()
{
    // Counts down so the window created last is freed first; only created windows are visited, so
    // after a creation that stopped part way only those are freed.
    for (size_t i = m_created.size(); i-- > 0;) {
        delete m_created[i];
        m_forms[i].clearReference();
    }
}

void ProgramWindows::createAll(const std::function<void(size_t)>& afterEach)
{
    // Starting at the number already created lets a second call go on after the last window made
    // instead of making windows again.
    for (size_t i = m_created.size(); i < m_forms.size(); ++i) {
        QWidget* w = nullptr;
        try {
            // Window 0 gets no owner, since mainWindow() is still null; every later window gets
            // window 0 as its owner.
            w = m_forms[i].create(mainWindow());
        } catch (...) {
            // The constructor set the reference before it failed.
            m_forms[i].clearReference();
            throw;
        }
        // Stored before show and afterEach, so a throw from either still leaves the window owned.
        m_created.push_back(w);
        if (i > 0)
            // A secondary window never keeps the program running on its own.
            w->setAttribute(Qt::WA_QuitOnClose, false);
        if (m_forms[i].visibleAtCreation)
            w->show();
        if (afterEach)
            afterEach(i);
    }
}
