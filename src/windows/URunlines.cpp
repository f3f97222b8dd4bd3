#include "windows/URunlines.h"

#include "windows/Forms.h"

TfRunline1::TfRunline1(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    fRunline1 = this;
    setObjectName("fRunline1");
    setWindowTitle("Runline Generator");
    resize(230, 330);
}
