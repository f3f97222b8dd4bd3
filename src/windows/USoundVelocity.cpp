#include "windows/USoundVelocity.h"

#include "windows/Forms.h"

TfSVP::TfSVP(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fSVP = this;
    setObjectName("fSVP");
    setWindowTitle("Sound Velocity");
    resize(760, 470);
}
