#include "windows/UShape.h"

#include "windows/Forms.h"

TFShape::TFShape(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FShape = this;
    setObjectName("FShape");
    setWindowTitle("Vessel Geometry");
    resize(330, 470);
}
