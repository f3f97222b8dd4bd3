/*
 * Tests the check of the offsets entered before a survey. It covers which problem a set of
 * offsets, sound velocity, tide and names produces, in what order problems are reported, the
 * English and Turkish messages, and the log block written from the values. good() gives values
 * that pass, and each test changes fields of a fresh copy. The table test picks fields through
 * pointers to members, so one table covers every field. The Turkish block is compared after
 * conversion to the system code page, and one test switches that code page through the
 * environment.
 */
#include "navigation/OffsetsCheck.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using nav::OffsetsProblem;

namespace {

// A start that passes every check.
nav::OffsetsValues good()
{
    // A + C = 2.5 while B = 2.525, so the geometry difference is exactly the 0.025 tolerance and
    // passes at its edge. SV 1500 lies inside 1300 to 1700.
    nav::OffsetsValues v;
    v.Time = "2024-05-07 101500000";
    v.Location = "Harbour";
    v.SurveyBoat = "Tern";
    v.OffsetA = "1.0";
    v.OffsetB = "2.525";
    v.OffsetC = "1.5";
    v.SV = "1500";
    v.TideHt = "0.35";
    v.Surveyor = "D. Marsh";
    return v;
}

struct Case {
    const char* what;
    // Points at one string member of the values, so a case can name the field it overwrites.
    std::string nav::OffsetsValues::*field;
    const char* text;
    OffsetsProblem expected;
};

// Converts a UTF-8 literal to the system code page, the encoding the Turkish log block is compared
// in.
std::string ansi(const char* utf8) { return plat::toAnsi(QString::fromUtf8(utf8)); }

} // namespace

TEST(OffsetsCheck, EachValueAndItsProblem)
{
    using V = nav::OffsetsValues;
    // The tolerance is inclusive on both sides: against A + C = 2.5, a B of 2.475 or 2.525 passes,
    // while 2.47 and 2.53 fail. The SV range is inclusive too. An empty or non-numeric field
    // reports that field, but a tide with trailing text passes because only its leading number is
    // scanned. Only an empty name fails; a single blank counts as given.
    const Case cases[] = {
        {"difference of exactly 0.025", &V::OffsetB, "2.525", OffsetsProblem::None},
        {"difference above 0.025", &V::OffsetB, "2.53", OffsetsProblem::Geometry},
        {"difference below -0.025", &V::OffsetB, "2.47", OffsetsProblem::Geometry},
        {"difference of exactly -0.025", &V::OffsetB, "2.475", OffsetsProblem::None},
        {"SV at the lower end", &V::SV, "1300", OffsetsProblem::None},
        {"SV at the upper end", &V::SV, "1700", OffsetsProblem::None},
        {"SV below", &V::SV, "1299.9", OffsetsProblem::SoundVelocity},
        {"SV above", &V::SV, "1700.1", OffsetsProblem::SoundVelocity},
        {"empty A", &V::OffsetA, "", OffsetsProblem::OffsetA},
        {"empty B", &V::OffsetB, "", OffsetsProblem::OffsetB},
        {"letters in C", &V::OffsetC, "abc", OffsetsProblem::OffsetC},
        {"empty SV", &V::SV, "", OffsetsProblem::SV},
        {"tide without a number", &V::TideHt, "high", OffsetsProblem::TideHt},
        {"a tide with a unit is scanned only", &V::TideHt, "0.35m", OffsetsProblem::None},
        {"leading blanks", &V::OffsetA, "  1.0", OffsetsProblem::None},
        {"empty location", &V::Location, "", OffsetsProblem::Location},
        {"a blank location", &V::Location, " ", OffsetsProblem::None},
        {"empty boat", &V::SurveyBoat, "", OffsetsProblem::SurveyBoat},
        {"empty surveyor", &V::Surveyor, "", OffsetsProblem::Surveyor},
    };
    for (const Case& c : cases) {
        nav::OffsetsValues v = good();
        // Overwrites only the field the case names; every other field stays as good() set it.
        v.*c.field = c.text;
        EXPECT_EQ(nav::CheckOffsets(v), c.expected) << c.what;
    }
}

// Offsets typed to the millimetre whose difference is exactly the tolerance pass,
// also where the binary sum lies a hair above it.
TEST(OffsetsCheck, TheToleranceIsNotUpsetByBinaryFractions)
{
    nav::OffsetsValues v = good();
    v.OffsetA = "0.1";
    v.OffsetB = "0.295";
    v.OffsetC = "0.22";
    // Guards that 0.1 + 0.22 - 0.295 really lands above 0.025 in doubles. The pass that follows
    // shows the check does not compare the raw binary difference.
    ASSERT_GT(std::abs(0.1 + 0.22 - 0.295), 0.025) << "the case this test is about";
    EXPECT_EQ(nav::CheckOffsets(v), OffsetsProblem::None);
    // One millimetre outside: 0.32 - 0.294 = 0.026.
    v.OffsetB = "0.294";
    EXPECT_EQ(nav::CheckOffsets(v), OffsetsProblem::Geometry);
}

TEST(OffsetsCheck, TheFirstProblemInOrderWins)
{
    nav::OffsetsValues v = good();
    v.OffsetB = "";
    v.TideHt = "";
    v.Location = "";
    // OffsetB is reported although tide and location are also empty, so the offset checks come
    // first.
    EXPECT_EQ(nav::CheckOffsets(v), OffsetsProblem::OffsetB);
    v = good();
    v.Surveyor = "";
    v.OffsetB = "9"; // the geometry is checked after the names
    EXPECT_EQ(nav::CheckOffsets(v), OffsetsProblem::Surveyor);
    v = good();
    v.OffsetB = "9";
    v.SV = "10";
    // "10" is a number, so the SV field itself passes but lies out of range. The geometry error is
    // still reported first.
    EXPECT_EQ(nav::CheckOffsets(v), OffsetsProblem::Geometry);
}

TEST(OffsetsCheck, ANumberTheScanTakesButNotTheStrictConversionThrows)
{
    for (auto field : {&nav::OffsetsValues::OffsetA, &nav::OffsetsValues::OffsetB, &nav::OffsetsValues::OffsetC,
                       &nav::OffsetsValues::SV}) {
        nav::OffsetsValues v = good();
        // For example "1.0m": the scan accepts it, but the strict conversion that follows throws
        // ConvertError.
        v.*field += "m";
        EXPECT_THROW(nav::CheckOffsets(v), plat::ConvertError);
    }
}

TEST(OffsetsCheck, MessagesComeInEnglishAndTurkish)
{
    struct Message {
        OffsetsProblem problem;
        const char* english;
        const char* turkish;
    };
    const Message messages[] = {
        {OffsetsProblem::OffsetA, "Failed! Recheck offset A", "Başarısız! A değerini yeniden kontrol ediniz."},
        {OffsetsProblem::OffsetB, "Failed! Recheck offset B", "Başarısız! B değerini yeniden kontrol ediniz."},
        {OffsetsProblem::OffsetC, "Failed! Recheck offset C", "Başarısız! C değerini yeniden kontrol ediniz."},
        {OffsetsProblem::SV, "Failed! Recheck SV value", "Başarısız! SV/SH değerini yeniden kontrol ediniz."},
        {OffsetsProblem::TideHt, "Failed! Recheck tide height", "Başarısız! Su kotunu kontrol ediniz."},
        {OffsetsProblem::Location, "Failed! Location cannot be missing", "Başarısız! Yer adı boş olamaz"},
        {OffsetsProblem::SurveyBoat, "Failed! Name/type of survey boat cannot be missing",
         "Başarısız! Ölçme aracının adı boş olamaz"},
        {OffsetsProblem::Surveyor, "Failed! Name of surveyor cannot be missing",
         "Başarısız! Öçen kişinin adı boş olamaz"},
        {OffsetsProblem::Geometry, "Measurements contains error: A + C must be close enough to B.",
         "Ölçümlerde hata var: A + C toplamı B değerine yakın olması gerekir"},
        {OffsetsProblem::SoundVelocity, "Error in Sound Velocity (SV) value", "SV/SE değerinde hata var"},
    };
    for (const Message& m : messages) {
        // true selects English, false selects Turkish.
        EXPECT_EQ(nav::OffsetsMessage(m.problem, true), QString::fromUtf8(m.english));
        EXPECT_EQ(nav::OffsetsMessage(m.problem, false), QString::fromUtf8(m.turkish));
    }
    // No problem, no message.
    EXPECT_TRUE(nav::OffsetsMessage(OffsetsProblem::None, true).isEmpty());
    EXPECT_TRUE(nav::TimeFormatMessage(true).startsWith("Time format does not fit requirements."));
    EXPECT_TRUE(nav::TimeFormatMessage(false).startsWith(QString::fromUtf8("Tarih ve saat formatı")));
    EXPECT_TRUE(nav::OffsetsLogFailedMessage("/x/a.log", true).endsWith("/x/a.log"));
    EXPECT_NE(nav::OffsetsLogFailedMessage("/x/a.log", true), nav::OffsetsLogFailedMessage("/x/a.log", false));
}

TEST(OffsetsCheck, EnglishLogBlock)
{
    const std::string block = nav::OffsetsLogBlock(good(), true, false);
    // Each label is padded with dots to 34 characters, then comes a tab and "=", then the value
    // copied verbatim. The block starts with two newlines and ends without one.
    const std::string expected = "\n\nOstrevan - offsets essential for post processing"
                                 "\nTime..............................\t=2024-05-07 101500000"
                                 "\nSurvey Location...................\t=Harbour"
                                 "\nSurvey Boat.......................\t=Tern"
                                 "\nTransducer Draft (A)..............\t=1.0"
                                 "\nTransducer - Antenna Offset (B)...\t=2.525"
                                 "\nAntenna Height Above Water (C)....\t=1.5"
                                 "\nSound Velocity....................\t=1500"
                                 "\nTide Height.......................\t=0.35"
                                 "\nSurveyor..........................\t=D. Marsh";
    EXPECT_EQ(block, expected);
}

TEST(OffsetsCheck, TheProfileWordingReplacesTheSoundVelocity)
{
    // With the third argument true, the profile wording replaces the sound velocity value, and the
    // next line's newline follows it.
    EXPECT_NE(nav::OffsetsLogBlock(good(), true, true).find("\nSound Velocity....................\t="
                                                            "Sound velocity profile used\n"),
              std::string::npos);
    const std::string turkish = nav::OffsetsLogBlock(good(), false, true);
    EXPECT_NE(turkish.find("\t=" + ansi("Ses hızı profili kullanıldı") + "\n"), std::string::npos);
    // The number itself is gone from the Turkish block as well.
    EXPECT_EQ(turkish.find("\t=1500"), std::string::npos);
}

// The Turkish block in the system code page, labels padded to 44 characters.
TEST(OffsetsCheck, TurkishLogBlock)
{
    const std::string block = nav::OffsetsLogBlock(good(), false, false);
    const char* const lines[] = {
        "Zaman.......................................\t=2024-05-07 101500000",
        "Yer.........................................\t=Harbour",
        "Ölçme botu..................................\t=Tern",
        "Transduser su kesimi (A)....................\t=1.0",
        "Transduser ile GPS anteni arası mesafe (B)..\t=2.525",
        "Sudan antene olan mesafe (C)................\t=1.5",
        "Ses hızı....................................\t=1500",
        "Su kotu.....................................\t=0.35",
        "Ölçen.......................................\t=D. Marsh",
    };
    // The heading and every line go through the code page conversion, each line preceded by a
    // newline.
    std::string expected = "\n\n" + ansi("Ostrevan - veri işleme için gerekli değerler");
    for (const char* line : lines)
        expected += "\n" + ansi(line);
    EXPECT_EQ(block, expected);
    // Padding counts characters, not bytes: the tab sits at index 44 of the Unicode text, whatever
    // size the code page gives each letter.
    for (const char* line : lines)
        EXPECT_EQ(QString::fromUtf8(line).indexOf('\t'), 44) << line;
}

// The same block written in the Windows Turkish code page, one byte a letter.
TEST(OffsetsCheck, TurkishLogBlockInCodePage1254)
{
    // The new code page takes effect only after Locations reloads. Both steps are undone before
    // the check, so a failure cannot leave the setting to later tests.
    setenv("OVX_CODEPAGE", "1254", 1);
    plat::Locations::reload();
    const std::string block = nav::OffsetsLogBlock(good(), false, false);
    unsetenv("OVX_CODEPAGE");
    plat::Locations::reload();
    // Here each letter is one byte, so the ten-byte label needs 34 dots to reach 44.
    EXPECT_NE(block.find(std::string("\n\xD6l\xE7me botu") + std::string(34, '.') + "\t=Tern"), std::string::npos);
}
