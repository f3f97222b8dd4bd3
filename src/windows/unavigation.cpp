#include "windows/unavigation.h"

#include "windows/Forms.h"
#include "canvas/VarnekCanvas.h"

TFNav::TFNav(QWidget* owner) : QMainWindow(owner)
{
    FNav = this;
    setObjectName("FNav");
    setWindowTitle("Ostrevan");
    resize(987, 541);
    fcad = new TVarnekCanvas(this);
    setCentralWidget(fcad);
}
