#include "windows/Latency.h"

#include "windows/Forms.h"

TfLatency::TfLatency(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    fLatency = this;
    setObjectName("fLatency");
    setWindowTitle("Latency");
    resize(205, 63);
}
