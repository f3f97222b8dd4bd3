// Pictures of every monitor at the screenshot interval, into the day folder's
// "PNG/" folder: "OVX <date> <time> <monitor label>.png".
#include "windows/unavigation.h"

#include "navigation/MonitorLabels.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/Exceptions.h"
#include "platform/FileUtil.h"
#include "values/Shared.h"
#include "widgets/ScreenGrabber.h"

#include <QGuiApplication>
#include <QScreen>

void TFNav::tScreenshotTimer()
{
    // 1. The day folder is the log folder's parent.
    const QString folder = plat::fromAnsi(DayFolder) + "PNG/";
    if (!plat::directoryExists(folder) && !plat::forceDirectories(folder))
        throw plat::FileCreateError("Cannot create the folder " + folder.toStdString());
    // 2. One date and time for the whole round.
    const QDateTime now = plat::Clock::get().now();
    const std::string stamp = plat::formatDateTime("yyyy-mm-dd", now) + " " + plat::formatDateTime("hhnnss", now);
    // 3.
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QPoint> corners;
    for (const QScreen* s : screens)
        corners.push_back(s->geometry().topLeft());
    const std::vector<std::string> labels = nav::MonitorLabels(corners);
    for (int i = 0; i < screens.size(); ++i) {
        const QImage picture =
            plat::ScreenGrabber::get().grab(screens[i]->geometry()).convertToFormat(QImage::Format_RGB888);
        const QString file = folder + plat::fromAnsi("OVX " + stamp + " " + labels[i] + ".png");
        // Quality 0 is the PNG writer's highest compression.
        if (picture.isNull() || !picture.save(file, "PNG", 0))
            throw plat::FileCreateError("Cannot write the screenshot " + file.toStdString());
    }
}
