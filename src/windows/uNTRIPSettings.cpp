#include "windows/uNTRIPSettings.h"

#include "windows/Forms.h"

TfrmNTRIPSettings::TfrmNTRIPSettings(QWidget* owner) : QDialog(owner, Qt::Dialog)
{
    frmNTRIPSettings = this;
    setObjectName("frmNTRIPSettings");
    setWindowTitle("Varnek NTRIP Client");
    resize(320, 498);
}
