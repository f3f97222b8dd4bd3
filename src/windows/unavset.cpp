#include "windows/unavset.h"

#include "windows/Forms.h"

TNavset::TNavset(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    Navset = this;
    setObjectName("Navset");
    setWindowTitle("Navigation Settings");
    resize(185, 296);
}
