#include "windows/unavigation.h"

#include "windows/Forms.h"

TFNav::TFNav(QWidget* owner) : QMainWindow(owner)
{
    FNav = this;
    setObjectName("FNav");
    setWindowTitle("Ostrevan");
    resize(987, 541);
}
