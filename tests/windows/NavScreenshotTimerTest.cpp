// Pictures of every monitor into the day folder's PNG folder.
#include "NavCycleSupport.h"

#include "navigation/MonitorLabels.h"
#include "widgets/ScreenGrabber.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

using namespace navtest;

TEST_F(NavWindow, EveryMonitorIsSavedUnderItsLabel)
{
    // The fixed test clock names the files: 09:05:07.300 on 2024-05-07 gives "OVX 2024-05-07
    // 090507", so the milliseconds are dropped.
    plat::TestClock clock{QDateTime(QDate(2024, 5, 7), QTime(9, 5, 7, 300))};
    plat::TestScreenGrabber grabber;
    start();
    nav->tScreenshotTimer();

    std::vector<QPoint> corners;
    for (const QScreen* s : QGuiApplication::screens())
        corners.push_back(s->geometry().topLeft());
    // Labels come from each screen's top-left corner, and the check below pairs labels[i] with
    // grabbed[i] by index.
    const std::vector<std::string> labels = nav::MonitorLabels(corners);
    ASSERT_EQ(grabber.grabbed.size(), labels.size());
    const QString folder = plat::fromAnsi(DayFolder) + "PNG/";
    for (size_t i = 0; i < labels.size(); ++i) {
        const QString file = folder + "OVX 2024-05-07 090507 " + QString::fromStdString(labels[i]) + ".png";
        QImageReader reader(file);
        ASSERT_TRUE(reader.canRead()) << file.toStdString();
        const QImage picture = reader.read();
        EXPECT_EQ(picture.size(), grabber.grabbed[i].size());
        // Comparing the corner pixel with the grabber's fill colour shows that the PNG holds the
        // grabbed picture.
        EXPECT_EQ(picture.pixelColor(0, 0), grabber.fill);
    }
}
