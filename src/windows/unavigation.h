#pragma once
// The main navigation window: the map, the survey session and the menus.
// The first window start-up creates; closing it ends the program.
#include "devices/VarnekSerialGPS.h"
#include "platform/Timer.h"
#include "widgets/Controls.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

class TFNav : public QMainWindow {
    Q_OBJECT
public:
    explicit TFNav(QWidget* owner = nullptr);

    // Tool bars and the status panel that the full-map layout hides.
    QToolBar* tRealtime;
    QToolBar* tDraw;
    QToolBar* tShape;
    plat::Panel* pRealtime;
    QMenuBar* MainMenu1;
    // Zoom in and out of the map.
    plat::ToolButton* Zoomin;
    plat::ToolButton* Zoomout;
    // The GNSS receiver's and the echo sounder's serial ports.
    TVarnekSerialGPS* ZGPS1;
    TVarnekSerialGPS* ZSENSOR;
    // Runs the echogram while sounder data comes in.
    plat::Timer* tEchogram;
};
