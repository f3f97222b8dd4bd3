#include "windows/unavigation.h"

#include "windows/Forms.h"

TFNav::TFNav(QWidget* owner) : QMainWindow(owner)
{
    FNav = this;
    setObjectName("FNav");
    setWindowTitle("Ostrevan");
    resize(987, 541);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    setMenuBar(MainMenu1);
    tRealtime = addToolBar("tRealtime");
    tRealtime->setObjectName("tRealtime");
    tDraw = addToolBar("tDraw");
    tDraw->setObjectName("tDraw");
    tShape = addToolBar("tShape");
    tShape->setObjectName("tShape");
    Zoomin = new plat::ToolButton(this);
    Zoomin->setObjectName("Zoomin");
    tDraw->addWidget(Zoomin);
    Zoomout = new plat::ToolButton(this);
    Zoomout->setObjectName("Zoomout");
    tDraw->addWidget(Zoomout);
    pRealtime = new plat::Panel(this);
    pRealtime->setObjectName("pRealtime");
    setCentralWidget(pRealtime);
    ZGPS1 = new TVarnekSerialGPS(this);
    ZGPS1->setObjectName("ZGPS1");
    ZSENSOR = new TVarnekSerialGPS(this);
    ZSENSOR->setObjectName("ZSENSOR");
    tEchogram = new plat::Timer(this);
    tEchogram->setObjectName("tEchogram");
}
