// The program's entry: the application object and the program-wide values exist
// before WinMain runs.
#include "app/Shared.h"
#include "app/program/WinMain.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    InitSharedValues();
    return WinMain();
}
