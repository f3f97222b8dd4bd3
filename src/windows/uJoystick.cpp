#include "windows/uJoystick.h"

#include "windows/Forms.h"

TfJoystick::TfJoystick(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fJoystick = this;
    setObjectName("fJoystick");
    setWindowTitle("Battery");
    resize(131, 42);
}
