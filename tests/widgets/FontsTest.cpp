/*
 * Checks font helpers that turn point sizes into pixels at 96 dpi and map Windows face names to
 * installed families, either directly through fontFamilyFor and makeFont or through Qt's
 * substitution table.
 */
#include "widgets/Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(Fonts, PointsBecomePixelsAt96Dpi)
{
    const struct {
        double pt;
        int px;
    } cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {14, 19}, {72, 96}, {7.5, 10}};
    for (const auto& k : cases) {
        // Pixels are points times 96/72, rounded to nearest: 8 pt is 10.67 px, giving 11, and 7.5
        // pt is exactly 10.
        EXPECT_EQ(plat::pointsToPixels(k.pt), k.px) << k.pt;
        EXPECT_EQ(plat::makeFont("Arial", k.pt).pixelSize(), k.px) << k.pt;
    }
}

TEST(Fonts, WindowsFacesResolveToInstalledStandIns)
{
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},   {"arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "DejaVu Sans"},
        {"Segoe UI", "DejaVu Sans"},    {"Consolas", "DejaVu Sans Mono"},
        {"Arial Black", "Liberation Sans"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(plat::fontFamilyFor(k.face), QString::fromLatin1(k.family)) << k.face;
        // The family is really installed: Qt matches it exactly.
        const QFontInfo info(plat::makeFont(k.face, 10));
        EXPECT_EQ(info.family(), QString::fromLatin1(k.family)) << k.face;
    }
    // A face with no entry passes through unchanged.
    EXPECT_EQ(plat::fontFamilyFor("Some Other Face"), "Some Other Face");
    EXPECT_EQ(plat::makeFont("Arial Black", 10).weight(), QFont::Black);
    const QFont boldItalic = plat::makeFont("Tahoma", 8, true, true);
    EXPECT_TRUE(boldItalic.bold());
    EXPECT_TRUE(boldItalic.italic());
}

TEST(Fonts, SubstitutionTableServesWidgetsThatNameAWindowsFace)
{
    plat::installFontSubstitutes();
    QFont f("Tahoma");
    f.setPixelSize(13);
    EXPECT_EQ(QFontInfo(f).family(), "DejaVu Sans");
}
