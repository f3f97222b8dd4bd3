/*
 * Tests plat::toAnsi and plat::fromAnsi, which convert between QString and byte strings in code
 * page 1252, code page 1254 or UTF-8. Characters a code page cannot hold become '?', and every
 * byte from 1 to 255 survives a round trip. Without a code page argument the conversion follows
 * the OVX_CODEPAGE environment variable once plat::Locations::reload() has read it; the last test
 * changes that process-wide setting and sets it back at the end.
 */
#include "platform/CodePage.h"

#include <cstdlib>
#include <gtest/gtest.h>

using plat::CodePage;

TEST(CodePage, TurkishAndWesternLettersInEachCodePage)
{
    struct Case {
        CodePage cp;
        const char* utf8;
        std::string bytes;
    };
    // The same bytes stand for different letters in 1254 and 1252, so the chosen code page decides
    // the text.
    const Case cases[] = {
        {CodePage::Cp1254, "ĞğİıŞş", "\xD0\xF0\xDD\xFD\xDE\xFE"},
        {CodePage::Cp1254, "Çç Öö Üü €", "\xC7\xE7 \xD6\xF6 \xDC\xFC \x80"},
        {CodePage::Cp1252, "Ðð Ýý Þþ € Ž ž", "\xD0\xF0 \xDD\xFD \xDE\xFE \x80 \x8E \x9E"},
        {CodePage::Cp1252, "“quoted” – ok", "\x93quoted\x94 \x96 ok"},
        {CodePage::Utf8, "Ğüé", "Ğüé"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(plat::toAnsi(text, c.cp), c.bytes) << c.utf8;
        EXPECT_EQ(plat::fromAnsi(c.bytes, c.cp), text) << c.utf8;
    }
}

TEST(CodePage, CharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    // Turkish letters are not in 1252, Icelandic ones not in 1254; a character
    // outside the basic plane is one character and one '?'.
    EXPECT_EQ(plat::toAnsi(QString::fromUtf8("şİ"), CodePage::Cp1252), "??");
    EXPECT_EQ(plat::toAnsi(QString::fromUtf8("Ðž"), CodePage::Cp1254), "??");
    // The emoji takes two UTF-16 units in the QString but still turns into a single '?'.
    EXPECT_EQ(plat::toAnsi(QString::fromUtf8("a😀b"), CodePage::Cp1254), "a?b");
    EXPECT_EQ(plat::toAnsi(QString::fromUtf8("日本"), CodePage::Cp1252), "??");
}

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Byte 0 is left out; each of the 255 other bytes becomes exactly one character and comes back
    // unchanged.
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    for (CodePage cp : {CodePage::Cp1252, CodePage::Cp1254}) {
        const QString text = plat::fromAnsi(all, cp);
        EXPECT_EQ(text.size(), 255);
        EXPECT_EQ(plat::toAnsi(text, cp), all);
    }
}

TEST(CodePage, LeadingZeroWidthNoBreakSpaceSurvivesUtf8)
{
    const QString text = QString(QChar(0xFEFF)) + "a";
    const std::string bytes = "\xEF\xBB\xBF" "a";
    // The leading U+FEFF is written as its three UTF-8 bytes and read back, not dropped.
    EXPECT_EQ(plat::toAnsi(text, CodePage::Utf8), bytes);
    EXPECT_EQ(plat::fromAnsi(bytes, CodePage::Utf8), text);
}

TEST(CodePage, SystemCodePageFollowsTheLocations)
{
    const QString text = QString::fromUtf8("İş");
    unsetenv("OVX_CODEPAGE");
    plat::Locations::reload();
    // With the variable unset, the system code page is UTF-8.
    EXPECT_EQ(plat::toAnsi(text), "İş");
    EXPECT_EQ(plat::fromAnsi(std::string("\xC4\xB0\xC5\x9F")), text);

    setenv("OVX_CODEPAGE", "1254", 1);
    plat::Locations::reload();
    EXPECT_EQ(plat::toAnsi(text), "\xDD\xFE");
    EXPECT_EQ(plat::fromAnsi(std::string("\xDD\xFE")), text);

    setenv("OVX_CODEPAGE", "1252", 1);
    plat::Locations::reload();
    // Code page 1252 holds neither letter, so both become '?'.
    EXPECT_EQ(plat::toAnsi(text), "??");
    // Unsetting and reloading restores the default for the tests that run afterwards.
    unsetenv("OVX_CODEPAGE");
    plat::Locations::reload();
}
