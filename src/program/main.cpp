// The program's entry: the application object and the program-wide values exist
// before WinMain runs.
#include "values/Shared.h"
#include "program/WinMain.h"
#include "widgets/Application.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    InitSharedValues();
    return WinMain();
}
