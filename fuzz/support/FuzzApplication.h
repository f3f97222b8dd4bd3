#pragma once
// For the targets whose code paints, measures text or may show a message box: the
// program's application object on the offscreen platform, and message boxes that show
// nothing. Header only: only targets that link the widgets include it.
#include "FuzzSupport.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"

namespace fuzz {

// Message boxes that show nothing and answer No or Cancel; counts the boxes asked for.
class QuietDialogs : public plat::Dialogs {
public:
    int shown = 0;
    void info(const QString&) override { ++shown; }
    plat::Answer warnYesNo(const QString&) override { return ++shown, plat::Answer::No; }
    plat::Answer confirmYesNoCancel(const QString&) override { return ++shown, plat::Answer::Cancel; }
    plat::Answer warnOkCancel(const QString&) override { return ++shown, plat::Answer::Cancel; }
    void error(const QString&) override { ++shown; }
};

// Once per process: the scratch folder and environment (prepareProcess), the program's
// application object and the quiet message boxes, installed for the whole run.
inline QuietDialogs& startApplication()
{
    prepareProcess();
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static plat::Application* app = new plat::Application(argc, argv);
    static QuietDialogs* dialogs = [] {
        auto* d = new QuietDialogs;
        plat::Dialogs::install(d);
        return d;
    }();
    (void)app;
    return *dialogs;
}

} // namespace fuzz
