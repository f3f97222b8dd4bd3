#include "windows/Bathymetry.h"

#include "windows/Forms.h"

TOffsets::TOffsets(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    Offsets = this;
    setObjectName("Offsets");
    setWindowTitle("Offsets Essential for Post Processing / Recovery");
    resize(489, 185);
}
