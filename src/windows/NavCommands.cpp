// The main window's commands that show other windows, exit and restart, remote
// support, and the on-screen keypad and keyboard it opens for other windows.
#include "windows/unavigation.h"

#include "app/RuntimeTranslation.h"
#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/Locations.h"
#include "platform/ProcessExit.h"
#include "widgets/Controls.h"
#include "widgets/ModalWindows.h"
#include "widgets/Shell.h"
#include "widgets/WindowShowing.h"
#include "windows/About.h"
#include "windows/Bathymetry.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/Latency.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/URunlines.h"
#include "windows/UShape.h"
#include "windows/USoundVelocity.h"
#include "windows/uNTRIPSettings.h"
#include "windows/uTheme.h"
#include "windows/unavset.h"

#include <QCoreApplication>

namespace {

// The remote-support program, looked for beside the program's own executable.
const char* const kRemoteSupportProgram = "VarnekUD";
// Distance of the keypad and keyboard from the window's edges.
constexpr int kKeypadMargin = 10;

void showWindow(QWidget* window)
{
    if (window)
        plat::showAsked(*window);
}

} // namespace

void TFNav::VesselShape1Click() { showWindow(FShape); }
void TFNav::LatencyWatchSet1Click() { showWindow(fLatency); }
void TFNav::NavigationSettings1Click() { showWindow(Navset); }
void TFNav::RealtimeWindow1Click() { showWindow(fRealtime); }
void TFNav::Offsets1Click() { showWindow(Offsets); }
void TFNav::ThemeSelection1Click() { showWindow(fTheme); }
void TFNav::SoundVelocityProfile1Click() { showWindow(fSVP); }
void TFNav::tbRunlineClick() { showWindow(fRunline1); }

void TFNav::OpenLogFolder1Click()
{
    if (fRealtime)
        fRealtime->btOpenLogFolder->Click();
}

void TFNav::DeviceSettings1Click()
{
    showWindow(FGPS);
}

void TFNav::About1Click()
{
    if (formAbout)
        plat::execAboveToolWindows(*formAbout);
}

void TFNav::VarnekNTRIPClient1Click()
{
    if (!frmNTRIPSettings)
        new TfrmNTRIPSettings(this);
    if (ZGPS1->Connected) {
        HandOverGpsPort();
        frmNTRIPSettings->SetVesselPosition(ZGPS1->GetLatitude(), ZGPS1->GetLongitude(), ZGPS1->GetAltitude());
    }
    showWindow(frmNTRIPSettings);
}

// The corrections go to the receiver's port while that port is open; each opening
// of the port is a new handle, which the NTRIP window must have.
void TFNav::HandOverGpsPort()
{
    if (frmNTRIPSettings && ZGPS1->Connected)
        frmNTRIPSettings->SetGPSPort(ZGPS1->Handle, TVarnekSerialGPS::PortName(ZGPS1->CommPort));
}

// The automatic save first, so the runline generator starts from a saved drawing.
void TFNav::Generate1Click()
{
    Save1Click();
    if (!fRunline1)
        return;
    LoadFormPlacement(fRunline1, false);
    showWindow(fRunline1);
}

// Ends the process at once: no automatic save, no placements.
void TFNav::bExitClick() { plat::endProcess(-1); }

void TFNav::bRestartClick()
{
    plat::Shell::get().startProgram(QCoreApplication::applicationFilePath(), {});
    close();
}

// The program beside this one, by its full name: never one that happens to lie in
// the current folder. A missing program is no error to report.
void TFNav::RemoteSupport1Click()
{
    const QString program = QString::fromStdString(plat::Locations::get().programDir) + kRemoteSupportProgram;
    plat::Shell::get().startProgram(program, {});
}

// ---- on-screen input

void TFNav::ShowNumericKeypad(QWidget* target)
{
    if (!NumericKeypad) {
        NumericKeypad = new TVarnekNumericKeypad(this);
        TranslateControlTree(NumericKeypad); // made after the language was applied
    }
    NumericKeypad->Target = target;
    NumericKeypad->showOver(Qt::AlignRight | Qt::AlignBottom, kKeypadMargin);
}

void TFNav::ShowSimpleKeyboard(QWidget* target)
{
    if (!SimpleKeyboard) {
        SimpleKeyboard = new TVarnekSimpleKeyboard(this);
        TranslateControlTree(SimpleKeyboard);
    }
    SimpleKeyboard->Target = target;
    SimpleKeyboard->showOver(Qt::AlignHCenter | Qt::AlignBottom, kKeypadMargin);
}
