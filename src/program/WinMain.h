#pragma once
// Start-up: reads the start-up settings, applies the visual style, sets the
// application title, creates the program's windows in their fixed order, runs the
// message loop until the main window closes and frees the windows in reverse
// order. An exception that escapes these steps is shown with the application's
// standard exception display. The application object and the program-wide values
// exist before it runs.
#include "program/FormList.h"
#include "platform/Color.h"

#include <QString>
#include <vector>

// The settings read before any window exists.
struct StartupSettings {
    QString themeStyle;         // "ThemeStyle", default "Light"
    int fontSize = 40;          // "FontSize" as a number, 40 when it is not one
    TColor depthColor = clNavy; // "DepthColor"
    TColor speedColor = clBlack; // "SpeedColor"
};

StartupSettings ReadStartupSettings();

// The style name that means the platform's plain look: no style is applied.
inline constexpr const char* kDefaultStyleName = "Ostrevan - Default";

int WinMain(const std::vector<FormSlot>& forms = ProgramForms());
