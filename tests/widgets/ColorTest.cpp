/*
 * Checks the colour conversions between TColor and QColor, the parsing and printing of colour
 * names and numbers, and the contrast measures used to pick readable text. Named colours keep red
 * in the lowest byte, while negative values are system colours read from the application palette.
 * contrastRatio runs from 1 for a colour on itself to 21 for black on white. readableTextOn,
 * textColorOn, mutedTextOn and readableShadeOn choose text colours by that ratio, and the tests
 * take 4.5 as the lowest that reads.
 */
#include "widgets/QtColor.h"
#include "platform/Color.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

TEST(Color, NamedValuesKeepRedInTheLowestByte)
{
    struct Case {
        TColor c;
        int r, g, b;
    };
    const Case cases[] = {
        {clRed, 255, 0, 0},        {clLime, 0, 255, 0},      {clBlue, 0, 0, 255},
        {clAqua, 0, 255, 255},     {clYellow, 255, 255, 0},  {clGreen, 0, 128, 0},
        {clNavy, 0, 0, 128},       {clSilver, 192, 192, 192}, {clMaroon, 128, 0, 0},
        {clMoneyGreen, 192, 220, 192}, {clSkyBlue, 166, 202, 240}, {clCream, 255, 251, 240},
        {clMedGray, 160, 160, 164}, {clWhite, 255, 255, 255}, {clBlack, 0, 0, 0},
    };
    for (const Case& k : cases) {
        const QColor q = plat::toQColor(k.c);
        EXPECT_EQ(q.red(), k.r) << plat::colorToString(k.c);
        EXPECT_EQ(q.green(), k.g) << plat::colorToString(k.c);
        EXPECT_EQ(q.blue(), k.b) << plat::colorToString(k.c);
        // Each value makes the round trip both ways, and rgb builds the same value from its three
        // parts.
        EXPECT_EQ(plat::toTColor(q), k.c);
        EXPECT_EQ(plat::rgb(k.r, k.g, k.b), k.c);
    }
}

TEST(Color, SystemColoursFollowThePalette)
{
    // Negative values are not RGB values; the palette supplies their colours.
    EXPECT_LT(clBtnFace, 0);
    EXPECT_LT(clWindow, 0);
    QPalette pal = QApplication::palette();
    // Kept, and set back at the end, so the changed palette does not reach later tests.
    const QPalette saved = pal;
    pal.setColor(QPalette::Button, QColor(1, 2, 3));
    pal.setColor(QPalette::Base, QColor(4, 5, 6));
    pal.setColor(QPalette::Text, QColor(7, 8, 9));
    QApplication::setPalette(pal);
    EXPECT_EQ(plat::toQColor(clBtnFace), QColor(1, 2, 3));
    EXPECT_EQ(plat::toQColor(clWindow), QColor(4, 5, 6));
    EXPECT_EQ(plat::toQColor(clWindowText), QColor(7, 8, 9));
    QApplication::setPalette(saved);
}

TEST(Color, NamesAndNumbersConvertBothWays)
{
    EXPECT_EQ(plat::colorToString(clRed), "clRed");
    // A colour without a name prints as its decimal number, and so does a system colour: clBtnFace
    // prints as -16777201.
    EXPECT_EQ(plat::colorToString(0x123456), std::to_string(0x123456));
    EXPECT_EQ(plat::colorToString(clBtnFace), "-16777201");

    struct Case {
        const char* text;
        bool ok;
        TColor value;
    };
    const Case cases[] = {
        {"clRed", true, clRed},         {"CLMONEYGREEN", true, clMoneyGreen},
        {"255", true, 255},             {"-16777201", true, clBtnFace},
        {"$FF0000", true, clBlue},      {"0x00FF00", true, clLime},
        {"", false, 0},                 {"red", false, 0},
        {"12abc", false, 0},            {"$", false, 0},
    };
    for (const Case& k : cases) {
        // Started off any expected value; it is compared only when the parse succeeds.
        TColor out = -7;
        EXPECT_EQ(plat::stringToColor(k.text, out), k.ok) << k.text;
        if (k.ok) {
            EXPECT_EQ(out, k.value) << k.text;
        }
    }
}

TEST(Color, ContrastRatioOfTwoColours)
{
    struct Case {
        TColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {clBlack, clWhite, 21.0}, {clWhite, clBlack, 21.0}, {clLime, clLime, 1.0},
        {clRed, clWhite, 3.998}, {clGreen, clLime, 3.744}, {clLime, clWhite, 1.372},
        {clNavy, clRed, 4.004},  {clBlack, clRed, 5.252},
    };
    for (const Case& c : cases) {
        // Within 0.001, as the expected ratios are given to three places.
        EXPECT_NEAR(plat::contrastRatio(plat::toQColor(c.a), plat::toQColor(c.b)), c.ratio, 0.001)
            << plat::colorToString(c.a) << " on " << plat::colorToString(c.b);
    }
}

TEST(Color, TextKeepsItsColourWhereItReadsElseBlackOrWhite)
{
    struct Case {
        TColor text, background, shown;
    };
    // Green keeps its colour on yellow at 4.8 but gives way on lime at 3.7; the replacement is
    // black or white, whichever has more contrast on that background.
    const Case cases[] = {
        {clGreen, clLime, clBlack},   // 3.7
        {clGreen, clYellow, clGreen}, // 4.8
        {clTeal, clLime, clBlack},    // 3.5
        {clTeal, clRed, clBlack},     // 1.2; black 5.3 reads better than white 4.0 on red
        {clLime, clWhite, clBlack},
        {clLime, clBlack, clLime},
        {clNavy, clNavy, clWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::readableTextOn(plat::toQColor(c.text), plat::toQColor(c.background)), plat::toQColor(c.shown))
            << plat::colorToString(c.text) << " on " << plat::colorToString(c.background);
    }
}

TEST(Color, BlackOrWhiteWhicheverStandsOutMore)
{
    struct Case {
        TColor background, text;
    };
    const Case cases[] = {
        {clRed, clBlack},   // 5.3 against white's 4.0
        {clGreen, clWhite}, // 5.1 against black's 4.1
        {clLime, clBlack},  {clNavy, clWhite}, {clGray, clBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::textColorOn(plat::toQColor(c.background)), plat::toQColor(c.text))
            << plat::colorToString(c.background);
    }
}

TEST(Color, MutedTextGoesTowardTheBackgroundAsFarAsItReadsOnEach)
{
    struct Case {
        const char* what;
        QColor text;
        std::vector<QColor> backgrounds;
    };
    const Case cases[] = {
        {"black on light faces", Qt::black, {QColor(0xF0F0F0), QColor(0xFFFFFF), QColor(0xE1E1E1)}},
        {"light grey on dark faces", QColor(0xE6E6E6), {QColor(0x2B2B2B), QColor(0x1E1E1E), QColor(0x3C3C3C)}},
        {"white on green", Qt::white, {QColor(0x008000)}},
    };
    for (const Case& c : cases) {
        const QColor muted = plat::mutedTextOn(c.text, c.backgrounds);
        // Starts at 21, the highest ratio there is, and keeps the lowest over all backgrounds,
        // since the muted colour must read on each of them.
        double worst = 21;
        for (const QColor& b : c.backgrounds)
            worst = std::min(worst, plat::contrastRatio(muted, b));
        EXPECT_NE(muted, c.text) << c.what;
        EXPECT_GE(worst, 4.5) << c.what;
        EXPECT_LT(worst, 4.8) << c.what << ": muted no further than reading allows";
    }
    // A text that does not read there is not muted further.
    EXPECT_EQ(plat::mutedTextOn(QColor(0x808080), {QColor(0x707070)}), QColor(0x808080));
}

TEST(Color, AColourThatDoesNotReadIsShadedOnlyAsFarAsReadingNeeds)
{
    struct Case {
        const char* what;
        QColor text, background;
    };
    const Case cases[] = {
        {"green on a dark face", QColor(0x008000), QColor(0x2B2B2B)},
        {"blue on a dark face", QColor(0x0000FF), QColor(0x3A4652)},
        {"green on a light face", QColor(0x008000), QColor(0xE1E1E1)},
        {"red on grey", QColor(0xFF0000), QColor(0x808080)},
    };
    for (const Case& c : cases) {
        const QColor shade = plat::readableShadeOn(c.text, c.background);
        EXPECT_GE(plat::contrastRatio(shade, c.background), 4.5) << c.what;
        EXPECT_LT(plat::contrastRatio(shade, c.background), 5.0) << c.what << ": no further than reading needs";
        // The hue stays the text's own; only how light or dark the colour is may change.
        EXPECT_EQ(shade.hsvHue(), c.text.hsvHue()) << c.what << ": still its colour";
    }
    EXPECT_EQ(plat::readableShadeOn(QColor(0x008000), QColor(0xFFFF00)), QColor(0x008000)) << "reads as it is";
}
