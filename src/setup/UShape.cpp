/*
 * Constructs the always-on-top vessel geometry dialog and records it in FShape.
 */
#include "setup/UShape.h"

#include "app/Shared.h"

TFShape::TFShape(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FShape = this;
    setObjectName("FShape");
    setWindowTitle("Vessel Geometry");
    resize(330, 470);
}
