// The sounder watchdog and the echogram: every tick of tEchogram reports a sounder
// that fell silent during a session, shows or hides the acoustic waterfall window
// by the current depth and draws a new depth into its chart.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowShowing.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "windows/RealtimeData.h"
#include "windows/uCanvas.h"

#include <cstdint>

namespace {

// Depths at or below this are no depth.
const double kNoDepth = 0.0001;

void showNoDepth()
{
    if (!fRealtime)
        return;
    fRealtime->lDepthHi->setText("--.--");
    fRealtime->lDepthLo->setText("--.--");
}

} // namespace

void TFNav::tEchogramTimer()
{
    // 1. Once per silence while a session runs with the sounder.
    if (!SounderTimeoutReported && SounderStartTick != 0) {
        const std::uint32_t reference = std::uint32_t(LastSounderTick != 0 ? LastSounderTick : SounderStartTick);
        if (plat::Clock::get().tickCount() - reference > kSounderSilenceMs) {
            SounderTimeoutReported = true;
            if (fWaterfal)
                fWaterfal->hide();
            ForgetDepth();
            SounderDataSeen = false;
            ZSENSORTimeout(ZSENSOR);
        }
    }
    // 2. The waterfall shows while there is a depth.
    if (ZSENSOR && ZSENSOR->Connected) {
        if (HighDepth <= kNoDepth) {
            if (fWaterfal && fWaterfal->isVisible())
                fWaterfal->hide();
            showNoDepth();
        } else if (fWaterfal && fWaterfal->isHidden() && SounderDataSeen) {
            fWaterfal->show();
        }
    }
    // 3, 4.
    if (fWaterfal && fWaterfal->isVisible() && NewDepthAvailable && ZSENSOR && ZSENSOR->Connected)
        DrawDepthProfile(HighDepth, 0, 50, fWaterfal->DataWidth);
    NewDepthAvailable = false;
}

void TFNav::DrawDepthProfile(double depth, double minDepth, double maxDepth, int count)
{
    if (!fWaterfal || !fWaterfal->isVisible() || fWaterfal->width() <= 0 || fWaterfal->height() <= 0)
        return;
    fWaterfal->ShowChart(
        m_depthHistory.Append(depth, minDepth, maxDepth, count, fWaterfal->width(), fWaterfal->height()));
}

void TFNav::Echogram1Click()
{
    if (ZSENSOR && ZSENSOR->Connected) {
        if (fWaterfal) // also to the front when other windows cover it
            plat::showAsked(*fWaterfal);
    } else {
        plat::Dialogs::get().info(TranslatedText("Sensor is not connected. Connect sensor to view waterfall."));
    }
}

// The sounder fell silent: the message window, the events log and red depth frames.
