/*
 * Builds the main navigation window and registers it as the shared FNav.
 */
#include "navigation/unavigation.h"

#include "app/Shared.h"

TFNav::TFNav(QWidget* owner) : QMainWindow(owner)
{
    FNav = this;
    setObjectName("FNav");
    setWindowTitle("Ostrevan");
    resize(987, 541);
}
