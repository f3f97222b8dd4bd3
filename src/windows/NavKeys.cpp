// The main window's key preview: every key pressed in the window reaches
// FormKeyDown before the control that has the focus. Menu shortcuts are taken
// before it (F10, F12, and Del once the menu item carries it).
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "navigation/MapInput.h"
#include "platform/CodePage.h"
#include "platform/MouseCodes.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kKeyEscape = 27;
constexpr int kKeyF2 = 113;
constexpr int kKeyF3 = 114;
constexpr int kKeyF4 = 115;
constexpr int kKeyF5 = 116;
constexpr int kKeyDelete = 46;

} // namespace

bool TFNav::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // A key goes first to the control with the focus, or to the window itself
    // when none has it; its way up through the parents is not seen again.
    QWidget* first = QApplication::focusWidget();
    if (!first)
        first = this;
    if (watched != first || first->window() != this)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = plat::virtualKeyCode(keyEvent->key());
    if (key == 0)
        return false;
    FormKeyDown(key, plat::shiftCode(keyEvent->modifiers()));
    return key == 0;
}

void TFNav::FormKeyDown(int& key, int)
{
    if (key == kKeyEscape) {
        if (fRealtime && fRealtime->btHideImageIndex() == 1)
            fRealtime->btHide->Click();
        for (bool* mode : {&SelectTracksMode, &SelectShapesMode}) {
            if (*mode) {
                *mode = false;
                fcad->ClearSelection();
                sStatusBar->setPanelText(0, QString());
            }
        }
    }
    if (key == kKeyF2)
        fcad->CycleDepthSpeedDisplayMode();
    if (key == kKeyF3)
        fcad->CycleGGAOverlayPosition();
    if (key == kKeyF4)
        CycleTrackingSensor();
    if (key == kKeyF5)
        ShowSatelliteImage1Click();
    if (key == kKeyDelete) {
        bDelSelectedClick();
        key = 0;
    }
}

// F4: the next vessel sensor is tracked, after the last one the GNSS antenna.
// The choice lasts for the run only.
void TFNav::CycleTrackingSensor()
{
    if (VesselSensors.empty())
        return;
    ActiveTrackingSensor = nav::NextTrackingSensor(ActiveTrackingSensor, int(VesselSensors.size()));
    const bool antenna = ActiveTrackingSensor < 0;
    const std::string name = antenna ? std::string() : VesselSensors[ActiveTrackingSensor].Name;
    const std::string text = antenna ? std::string("Tracking: GPS") : "Tracking: " + name;
    if (antenna)
        SetPanelPattern(sStatusBar, 0, "Tracking: GPS");
    else
        SetPanelPattern(sStatusBar, 0, "Tracking: %1", {plat::fromAnsi(name)});
    AppendEventLog(text, DayEventsLogFile());
}
