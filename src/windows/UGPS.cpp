#include "windows/UGPS.h"

#include "windows/Forms.h"

TFGPS::TFGPS(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FGPS = this;
    setObjectName("FGPS");
    setWindowTitle("Settings");
    resize(754, 458);
}
