#include "windows/uTheme.h"

#include "windows/Forms.h"

TfTheme::TfTheme(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    fTheme = this;
    setObjectName("fTheme");
    setWindowTitle("Theme Selection");
    resize(320, 612);
}
