#pragma once
// The visual styles. "Windows" is the system style: the plain look of the
// toolkit (Fusion with its own palette). The other styles are palettes of our
// own on the same look, "Light" among them.
//
// A style is applied to the whole application by name; a name the manager does
// not know shows the error box "Style '<name>' not found." and the current
// look stays. Before any style is applied the active style is "Windows".
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

namespace plat {

class ThemeManager {
public:
    // Every style name, "Windows" first.
    static QStringList styleNames();
    // Applies the style of that name. False (after the error box) when the
    // name is unknown.
    static bool apply(const QString& name);
    static QString activeStyleName();
    // The colour of panels and window backgrounds in the active style.
    static QColor panelColor();
    // The palette of a style; nothing for an unknown name.
    static std::optional<QPalette> paletteOf(const QString& name);
};

} // namespace plat
