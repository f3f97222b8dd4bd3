// A simulated survey run on a real X server: the map with the track, soundings and
// the vessel, the realtime window and the waterfall, after ticks driven as the
// GNSS and depth handlers drive them. With OVX_SCREENSHOT_DIR set, the pictures
// are kept there as survey-run-*.png to be looked at.
#include "NavCycleSupport.h"

#include "support/XvfbChild.h"

#include <QApplication>
#include <QPixmap>
#include <cmath>

using namespace navtest;

namespace {

// Pixels of the colour in the picture.
int pixelsOf(const QPixmap& picture, QColor colour)
{
    const QImage img = picture.toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colour;
    return n;
}

} // namespace

TEST_F(CycleWindow, SurveyRunPicturesOnAnXServer)
{
    if (!testsupport::onPrivateXServer())
        GTEST_SKIP() << "runs on a private X server";
    Offsets->hide();
    fJoystick->hide();
    nav->resize(1100, 700);
    nav->BuildNavigationParameters(tmEdits());
    VesselSensors = {{"Transducer", 1.5, -3, clBlue, true, 6}, {"Echo", -1.5, -3, clFuchsia, true, 6}};
    ShowSensorLabels = true;
    ActiveTrackingSensor = 0;
    settings.VesselSizes = {"2", "10", "10", "6", "30"};
    settings.TrackDistance = "5";
    nav->ZSENSOR->Connected = true;
    SounderStartTick = int(clock.tickCount());
    fRealtime->show();
    GyroHeading = 60;
    for (int i = 0; i < 120; ++i) {
        nav->ZGPS1->DataReceived(ggaLine(i < 80 ? 4 : 5));
        // Along a run line to the north-east, 3 m a tick.
        at(41.0 + i * 3 * 0.5 / 111000, 29.0 + i * 3 * 0.866 / (111000 * std::cos(41 * geodesy::kPi / 180)));
        HighDepth = 12 + 3 * std::sin(i / 15.0);
        LowDepth = HighDepth + 0.4;
        NewDepthAvailable = SounderDataSeen = true;
        LastSounderTick = int(clock.tickCount());
        SpeedKnots = 5.8;
        fRealtime->Speed->setText("5.8");
        fRealtime->lDepthHi->setText(QString::number(HighDepth, 'f', 2));
        fRealtime->lDepthLo->setText(QString::number(LowDepth, 'f', 2));
        tick();
        nav->tEchogramTimer();
        clock.advance(200);
    }
    nav->fcad->SetWorldWindow(VesselEasting - 380, VesselNorthing + 60, VesselEasting + 60, VesselNorthing - 230);
    QApplication::processEvents();
    EXPECT_GT(shapes("track_fix"), 20);
    EXPECT_GT(nav->fcad->SoundingPoints().size(), 10u);
    ASSERT_TRUE(fWaterfal->isVisible());

    const QPixmap map = nav->grab();
    testsupport::keepPicture(map, "survey-run-map");
    EXPECT_GT(pixelsOf(map, QColor(0, 128, 0)), 50) << "the fixed track in green";
    // Yellow float track points on a white map are drawn black by the map's contrast rule.
    testsupport::keepPicture(fRealtime->grab(), "survey-run-realtime");
    const QPixmap waterfall = fWaterfal->grab();
    testsupport::keepPicture(waterfall, "survey-run-waterfall");
    EXPECT_GT(pixelsOf(waterfall, QColor(0x64, 0xB4, 0xFF)), 1000) << "the water columns";
}

TEST(NavScreenshots, SurveyRunPicturesOnAnXServer)
{
    testsupport::expectPassOnXvfb("CycleWindow.SurveyRunPicturesOnAnXServer", 1, "1280x800x24");
}
