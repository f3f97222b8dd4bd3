/*
 * Creates the realtime data dialog, kept above other windows, and registers it in fRealtime.
 */
#include "navigation/RealtimeData.h"

#include "app/Shared.h"

TfRealtime::TfRealtime(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fRealtime = this;
    setObjectName("fRealtime");
    setWindowTitle("Realtime Data");
    resize(192, 382);
}
