/*
 * Builds the offsets dialog, which stays on top, and stores it in its program-wide reference as
 * its first step.
 */
#include "setup/Bathymetry.h"

#include "app/Shared.h"

TOffsets::TOffsets(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    Offsets = this;
    setObjectName("Offsets");
    setWindowTitle("Offsets Essential for Post Processing / Recovery");
    resize(489, 185);
}
