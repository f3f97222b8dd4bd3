#include "windows/uCanvas.h"

#include "windows/Forms.h"

TfWaterfal::TfWaterfal(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fWaterfal = this;
    setObjectName("fWaterfal");
    setWindowTitle("Acoustic Waterfall");
    resize(388, 147);
}
