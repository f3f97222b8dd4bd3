/*
 * Builds a QPalette for each named style and applies it to the whole application on the Fusion
 * style. "Windows" takes Fusion's standard palette and every other name takes a palette made from
 * its row in kSchemes. Both pass through withReadableDisabledTexts before use. apply stores the
 * chosen name as a property on the application object, and activeStyleName reads it back from
 * there.
 */
#include "widgets/ThemeManager.h"

#include "widgets/Dialogs.h"
#include "widgets/QtColor.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <array>
#include <memory>
#include <vector>

namespace plat {
namespace {

const char* const kSystemStyle = "Windows";
// The name is stored on qApp, so there is no static state to keep in step with it.
const char* const kActiveProperty = "plat.activeStyleName";

// Colours are 0xRRGGBB; QColor made from a QRgb ignores the alpha byte, so each colour is opaque.
struct Scheme {
    const char* name;
    QRgb window;    // panels and window backgrounds
    QRgb text;      // text on them
    QRgb base;      // edits and lists
    QRgb button;
    QRgb highlight; // selection
};

// In the order of the list, after "Windows".
constexpr std::array<Scheme, 8> kSchemes = {{
    {"Aqua", 0xDDEBF2, 0x0B2A3A, 0xFFFFFF, 0xC8DFEA, 0x1A8CB8},
    {"Carbon", 0x3A3A3A, 0xF0F0F0, 0x262626, 0x4A4A4A, 0xC86A00},
    {"Dark", 0x2B2B2B, 0xE6E6E6, 0x1E1E1E, 0x3C3C3C, 0x2F7FD0},
    {"Emerald", 0xE3F1E8, 0x0F2E1C, 0xFFFFFF, 0xCBE6D4, 0x1E8A4C},
    {"Iceberg", 0xEEF4F9, 0x1C2833, 0xFFFFFF, 0xDCE7F0, 0x3F7CAC},
    {"Light", 0xF0F0F0, 0x000000, 0xFFFFFF, 0xE1E1E1, 0x0078D7},
    {"Sand", 0xEDE4D0, 0x3B2F1E, 0xFFFDF7, 0xE0D3B6, 0xB5813A},
    {"Slate", 0x34414E, 0xE8EEF3, 0x27323C, 0x3A4652, 0x3D7CB8},
}};

QPalette makePalette(const Scheme& s)
{
    const QColor window(s.window), text(s.text), base(s.base), button(s.button),
        highlight(s.highlight);
    // Lightness runs from 0 to 255: "Dark" (0x2B2B2B) gives 43 and is dark, "Light" (0xF0F0F0)
    // gives 240 and is not.
    const bool dark = window.lightness() < 128;
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // The alternate rows move away from the background: lighter on dark schemes, slightly darker
    // on light ones.
    p.setColor(QPalette::AlternateBase, dark ? base.lighter(115) : base.darker(104));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, dark ? window.lighter(130) : QColor(0xFFFFE1));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dark ? text.darker(150) : QColor(0x808080));
    p.setColor(QPalette::Link, dark ? highlight.lighter(140) : highlight.darker(110));
    p.setColor(QPalette::Light, button.lighter(150));
    p.setColor(QPalette::Midlight, button.lighter(115));
    p.setColor(QPalette::Mid, button.darker(130));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    // Only the disabled highlight is set per group; the other roles above apply to every colour
    // group.
    p.setColor(QPalette::Disabled, QPalette::Highlight, dark ? window.lighter(140) : QColor(0xC0C0C0));
    return p;
}

// The texts of disabled controls are muted, yet read on every background a control of
// the style is drawn on: windows, edits and buttons with their lighter face.
QPalette withReadableDisabledTexts(QPalette p)
{
    const auto off = QPalette::Disabled;
    // The disabled background colours of the four surfaces a control can be drawn on.
    const std::vector<QColor> backgrounds{p.color(off, QPalette::Window), p.color(off, QPalette::Base),
                                          p.color(off, QPalette::Button), p.color(off, QPalette::Midlight)};
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(off, role, mutedTextOn(p.color(QPalette::Active, role), backgrounds));
    return p;
}

QStyle* fusion()
{
    // Returns a new style that the caller owns: paletteOf deletes it through unique_ptr, and in
    // apply QApplication::setStyle takes ownership of it.
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

QStringList ThemeManager::styleNames()
{
    QStringList names{QString::fromLatin1(kSystemStyle)};
    for (const Scheme& s : kSchemes)
        names.append(QString::fromLatin1(s.name));
    return names;
}

std::optional<QPalette> ThemeManager::paletteOf(const QString& name)
{
    if (name == QLatin1String(kSystemStyle)) {
        std::unique_ptr<QStyle> style(fusion());
        // The system style is Fusion's own standard palette, adjusted for disabled texts like the
        // other styles.
        return withReadableDisabledTexts(style->standardPalette());
    }
    for (const Scheme& s : kSchemes)
        if (name == QLatin1String(s.name))
            return withReadableDisabledTexts(makePalette(s));
    return std::nullopt;
}

bool ThemeManager::apply(const QString& name)
{
    const std::optional<QPalette> palette = paletteOf(name);
    if (!palette) {
        // An unknown name changes neither the style, the palette nor the stored name.
        Dialogs::get().error(QStringLiteral("Style '%1' not found.").arg(name));
        return false;
    }
    // Fusion is created only when another style is in use, so applying one scheme after another
    // keeps the same style object.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(fusion());
    QApplication::setPalette(*palette);
    qApp->setProperty(kActiveProperty, name);
    return true;
}

QString ThemeManager::activeStyleName()
{
    // Without an application object, or before any apply, the answer is the system style.
    const QVariant v = qApp ? qApp->property(kActiveProperty) : QVariant();
    return v.isValid() ? v.toString() : QString::fromLatin1(kSystemStyle);
}

QColor ThemeManager::panelColor()
{
    return QApplication::palette().color(QPalette::Window);
}

} // namespace plat
