#include "windows/RealtimeData.h"

#include "windows/Forms.h"

TfRealtime::TfRealtime(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fRealtime = this;
    setObjectName("fRealtime");
    setWindowTitle("Realtime Data");
    resize(192, 382);
}
