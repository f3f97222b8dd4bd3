/*
 * Builds the always-on-top waterfall dialog and registers it as the shared fWaterfal.
 */
#include "navigation/uCanvas.h"

#include "app/Shared.h"

TfWaterfal::TfWaterfal(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fWaterfal = this;
    setObjectName("fWaterfal");
    setWindowTitle("Acoustic Waterfall");
    resize(388, 147);
}
