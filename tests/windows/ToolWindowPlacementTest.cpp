// Where the tool windows open when no placement of theirs is stored.
#include "NavTestSupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

using namespace navtest;

TEST_F(NavWindow, WindowsWithoutAPlacementOpenOverTheMapInsideTheScreen)
{
    create();
    // The navigation settings show during start-up, before the main window.
    Navset->show();
    nav->show();
    QApplication::processEvents();
    const QRect map(nav->Panel4->mapToGlobal(QPoint(0, 0)), nav->Panel4->size());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QWidget* bars[] = {nav->MainMenu1, nav->tRealtime, nav->tDraw};
    for (QWidget* w : std::initializer_list<QWidget*>{Navset, Offsets, fRealtime, fRunline1, fWaterfal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        const QPoint at = w->pos();
        EXPECT_TRUE(map.contains(at)) << at.x() << "," << at.y();
        EXPECT_TRUE(screen.contains(QRect(at, w->size()))) << "whole on the screen";
        for (const QWidget* bar : bars)
            EXPECT_FALSE(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).contains(at));
    }
}
