/*
 * Reads the start-up settings from the ini file, copies the overlay values into the program-wide
 * variables, applies the style and runs the message loop with all windows created, inside
 * runGuarded.
 */
#include "program/WinMain.h"

#include "values/Shared.h"
#include "widgets/Application.h"
#include "widgets/Fonts.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "widgets/ThemeManager.h"

#include <QApplication>

StartupSettings ReadStartupSettings()
{
    const plat::IniFile ini(GetIniFileName());
    StartupSettings s;
    s.themeStyle = ini.readString("APPLICATION", "ThemeStyle", "Light");
    // FontSize is read as text and converted, so a value that is not a number gives 40, as a
    // missing one does.
    s.fontSize = plat::strToIntDef(ini.readString("OVERLAY_SETTINGS", "FontSize", "40"), 40);
    s.depthColor = ini.readInteger("OVERLAY_SETTINGS", "DepthColor", clNavy);
    s.speedColor = ini.readInteger("OVERLAY_SETTINGS", "SpeedColor", clBlack);
    return s;
}

int WinMain(const std::vector<FormSlot>& forms)
{
    // Declared outside the guard: the windows are freed, in reverse order, after
    // an escaping exception has been shown as well.
    ProgramWindows windows(forms);
    plat::runGuarded([&] {
        const StartupSettings settings = ReadStartupSettings();
        OverlayFontSize = settings.fontSize;
        OverlayDepthColor = settings.depthColor;
        OverlaySpeedColor = settings.speedColor;

        plat::installFontSubstitutes();
        // Only a style name other than the default is applied.
        if (settings.themeStyle != kDefaultStyleName)
            plat::ThemeManager::apply(settings.themeStyle);
        QApplication::setApplicationName("Ostrevan");

        windows.createAll();
        // Reached only when createAll finished, so window 0 exists.
        windows.mainWindow()->show();
        QApplication::exec();
    });
    // The result of exec is not passed on: 0 is returned after a normal end and after a shown
    // exception alike.
    return 0;
}
