/*
 * Builds the Latency tool window, kept above other windows, and stores it in fLatency.
 */
#include "navigation/Latency.h"

#include "app/Shared.h"

TfLatency::TfLatency(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    fLatency = this;
    setObjectName("fLatency");
    setWindowTitle("Latency");
    resize(205, 63);
}
