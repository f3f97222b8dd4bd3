#include "windows/uRTCMParsing.h"

#include "windows/Forms.h"

TfRTCMParsing::TfRTCMParsing(QWidget* owner) : QDialog(owner, Qt::Dialog)
{
    fRTCMParsing = this;
    setObjectName("fRTCMParsing");
    setWindowTitle("RTCM Message Parser");
    resize(624, 441);
}
