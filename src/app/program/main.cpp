// The program's entry: the program-wide values exist before the windows.
#include "app/Shared.h"
#include "app/program/FormList.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    InitSharedValues();
    QApplication::setApplicationName("Ostrevan");
    ProgramWindows windows(ProgramForms());
    windows.createAll();
    windows.mainWindow()->show();
    return app.exec();
}
