#include "values/Shared.h"
#include "canvas/NavigationOverlays.h"
#include "canvas/VarnekCanvas.h"
#include "widgets/Fonts.h"

#include "support/XvfbChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A survey view with every overlay: soundings, event markers, the depth and speed box at
// the bottom left, the info box at the top right with its heading part highlighted, and a
// measure line.
void fillSurveyView(TVarnekCanvas& c)
{
    c.resize(800, 600);
    c.SetWorldWindow(500000, 4512600, 500800, 4512000);
    c.AddLine(500050, 4512050, 500750, 4512550, 0);
    c.SetSoundingStyle(true, 10, "Arial", 12, clBlack);
    for (int i = 0; i < 12; ++i)
        c.AddSounding(500100 + i * 50, 4512300 + (i % 3) * 40, 8.25 + i * 0.7);
    EventLabelFontSize = 24;
    EventLabelColor = clRed;
    c.AddEventMarker(500200, 4512450, 1);
    c.AddEventMarker(500600, 4512150, 2);
    OverlayFontSize = 40;
    OverlayDepthColor = clNavy;
    OverlaySpeedColor = clBlack;
    c.SetDepthReadout(12.34, 15.67, true);
    c.SetSpeedReadout(4.2, true);
    GgaOverlayText = "RTK Fix | Spd: 4.2 kn | SV: 14 | Ant: 1.23 m | THdg: 87.5";
    GgaFixQuality = 4;
    NoValidPosition = false;
    c.GGAOverlayPosition = 1;
    c.SetInfoBoxPlain(false);
    c.BeginMeasure(500300, 4512100);
    c.UpdateMeasure(500500, 4512250, 250, 53.1);
}

} // namespace

// The control as shown in a window: every overlay where its rules put it.
TEST(OverlaysOnScreen, EveryOverlayInItsPlace)
{
    TVarnekCanvas c;
    fillSurveyView(c);
    c.show();
    const QImage img = c.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(800, 600));
    if (const QByteArray dir = qgetenv("OVX_SCREENSHOT_DIR"); !dir.isEmpty())
        img.save(QDir(QString::fromLocal8Bit(dir)).filePath("overlays-" + QGuiApplication::platformName() + ".png"));

    // Info box top right, lime, with the red heading part at its end.
    const OverlayBox info = InfoBoxLayout(QString::fromStdString(GgaOverlayText), 1, 800, 600);
    EXPECT_EQ(info.X + info.W, 800 - 8);
    EXPECT_EQ(img.pixelColor(info.X - 3, info.Y + info.H / 2), QColor(Qt::green));
    const QFontMetrics infoFont(InfoBoxFont());
    const int headingEnd = info.X + infoFont.horizontalAdvance("RTK Fix | Spd: 4.2 kn | SV: 14 | Ant: 1.23 m | ") +
                           infoFont.horizontalAdvance("THdg: 87.5");
    EXPECT_EQ(img.pixelColor(headingEnd + 1, info.Y + info.H + 1), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(headingEnd + 2, info.Y + info.H + 1), QColor(Qt::green));
    EXPECT_TRUE(c.IsInInfoBox(info.X + info.W + 6, info.Y - 6));
    // Depth and speed box bottom left, white with a black frame.
    const OverlayBox box = DepthSpeedBoxLayout(DepthSpeedTextsFor(12.34, 15.67, true, 4.2, true), 40, 0, 800, 600);
    EXPECT_EQ(box.Y + box.H, 600 - 10);
    EXPECT_EQ(img.pixelColor(box.X - 3, box.Y + box.H / 2), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(box.X - 6, box.Y + box.H / 2), QColor(Qt::black));
    // The measure line's yellow label box about its midpoint.
    int sx = 0, sy = 0, ex = 0, ey = 0;
    c.WorldToScreen(500300, 4512100, sx, sy);
    c.WorldToScreen(500500, 4512250, ex, ey);
    const QFontMetrics label(plat::makeFont("Tahoma", 11, true));
    const int hw = std::max(label.horizontalAdvance("250.00 m"), label.horizontalAdvance(QString("53.1") + QChar(0xB0))) / 2;
    EXPECT_EQ(img.pixelColor((sx + ex) / 2 - hw - 8, (sy + ey) / 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor((sx + ex) / 2 - hw - 6, (sy + ey) / 2), QColor(Qt::yellow));
    EXPECT_EQ(img.pixelColor(ex + 8, ey), QColor(Qt::blue));
    GgaOverlayText.clear(); // no info box in the maps of later tests
}

// The same on a real X server, whose fonts are those an operator sees.
TEST(OverlaysOnScreen, AlsoOnAnXServer)
{
    testsupport::expectPassOnXvfb("OverlaysOnScreen.EveryOverlayInItsPlace", 1);
}
