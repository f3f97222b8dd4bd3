/*
 * Checks the offsets window's texts before a start and builds that start's block for the offsets
 * log. CheckOffsets runs its checks in a fixed order and stops at the first problem;
 * OffsetsMessage turns that problem into text through twinOf. OffsetsLogBlock pads each label with
 * valueLine and converts the UTF-8 labels to the system code page, while the typed values are
 * appended unchanged. The only shared state is the two static label tables.
 */
#include "navigation/OffsetsCheck.h"

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/ScanFormat.h"

#include <cmath>
#include <utility>

namespace nav {

namespace {

// Whether the text begins with a number as the formatted scan "%lf" reads it.
bool scansNumber(const std::string& text)
{
    // scanFormat gives the count of fields filled, so 1 means a number was read at the start; the
    // value itself is discarded.
    double value = 0;
    return plat::scanFormat(text, "%lf", {&value}) == 1;
}

// The literals in this file are UTF-8, so the Turkish texts go through fromUtf8 before they reach
// QString or the code page.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct Twin {
    const char* english;
    const char* turkish;
};

// None gives two empty texts, which OffsetsMessage returns as an empty QString.
Twin twinOf(OffsetsProblem problem)
{
    switch (problem) {
    case OffsetsProblem::OffsetA:
        return {"Failed! Recheck offset A", "Başarısız! A değerini yeniden kontrol ediniz."};
    case OffsetsProblem::OffsetB:
        return {"Failed! Recheck offset B", "Başarısız! B değerini yeniden kontrol ediniz."};
    case OffsetsProblem::OffsetC:
        return {"Failed! Recheck offset C", "Başarısız! C değerini yeniden kontrol ediniz."};
    case OffsetsProblem::SV:
        return {"Failed! Recheck SV value", "Başarısız! SV/SH değerini yeniden kontrol ediniz."};
    case OffsetsProblem::TideHt:
        return {"Failed! Recheck tide height", "Başarısız! Su kotunu kontrol ediniz."};
    case OffsetsProblem::Location:
        return {"Failed! Location cannot be missing", "Başarısız! Yer adı boş olamaz"};
    case OffsetsProblem::SurveyBoat:
        return {"Failed! Name/type of survey boat cannot be missing", "Başarısız! Ölçme aracının adı boş olamaz"};
    case OffsetsProblem::Surveyor:
        return {"Failed! Name of surveyor cannot be missing", "Başarısız! Öçen kişinin adı boş olamaz"};
    case OffsetsProblem::Geometry:
        return {"Measurements contains error: A + C must be close enough to B.",
                "Ölçümlerde hata var: A + C toplamı B değerine yakın olması gerekir"};
    case OffsetsProblem::SoundVelocity:
        return {"Error in Sound Velocity (SV) value", "SV/SE değerinde hata var"};
    case OffsetsProblem::None:
        break;
    }
    return {"", ""};
}

// A label padded with "." to width characters, a TAB, "=" and the value.
std::string valueLine(const char* label, int width, const std::string& value)
{
    // leftJustified pads with dots on the right and does not shorten a longer label; the padding
    // counts characters before the code-page conversion, so "Time" at width 34 gets 30 dots.
    return "\n" + plat::toAnsi(u(label).leftJustified(width, '.')) + "\t=" + value;
}

} // namespace

OffsetsProblem CheckOffsets(const OffsetsValues& v)
{
    // Pointers into v in the order of the checks, so the first failing edit decides the problem
    // reported.
    const std::pair<const std::string*, OffsetsProblem> numbers[] = {
        {&v.OffsetA, OffsetsProblem::OffsetA}, {&v.OffsetB, OffsetsProblem::OffsetB},
        {&v.OffsetC, OffsetsProblem::OffsetC}, {&v.SV, OffsetsProblem::SV},
        {&v.TideHt, OffsetsProblem::TideHt},
    };
    for (const auto& [text, problem] : numbers) {
        // Only the start of the text is checked, so "1.5m" passes this step.
        if (!scansNumber(*text))
            return problem;
    }
    const std::pair<const std::string*, OffsetsProblem> names[] = {
        {&v.Location, OffsetsProblem::Location},
        {&v.SurveyBoat, OffsetsProblem::SurveyBoat},
        {&v.Surveyor, OffsetsProblem::Surveyor},
    };
    for (const auto& [text, problem] : names) {
        // Only a zero-length text fails; a name of blanks passes.
        if (text->empty())
            return problem;
    }
    // Unlike scansNumber these conversions take the whole text; the tide height is not converted
    // or checked past step 1.
    const double a = plat::strToFloat(v.OffsetA);
    const double b = plat::strToFloat(v.OffsetB);
    const double c = plat::strToFloat(v.OffsetC);
    const double sv = plat::strToFloat(v.SV);
    // Compared on the millimetre grid the offsets are typed in, so that a difference
    // of exactly 0.025 m passes although its binary value lies a hair above it.
    if (std::round(std::fabs(a + c - b) * 1e9) > std::round(kOffsetsTolerance * 1e9))
        return OffsetsProblem::Geometry;
    // Reached only when the geometry passes: with A 1.2, C 0.8 and B 2.03 the difference is 0.03,
    // so Geometry is reported whatever the SV.
    if (sv > 1700 || sv < 1300)
        return OffsetsProblem::SoundVelocity;
    return OffsetsProblem::None;
}

QString OffsetsMessage(OffsetsProblem problem, bool english)
{
    // Both texts come from twinOf; only the selected one is converted.
    const Twin t = twinOf(problem);
    return u(english ? t.english : t.turkish);
}

QString TimeFormatMessage(bool english)
{
    return english ? u("Time format does not fit requirements. The date and time fromat must be YYYY-DD-MM HHmmssfff")
                   : u("Tarih ve saat formatı gereksinimleri karşılamıyor. Bilgisayar tarih ve zaman formatının "
                       "YYYY-DD-MM HHmmssfff olduguna emin olunuz.");
}

QString OffsetsLogFailedMessage(const QString& fileName, bool english)
{
    // The file name is appended unchanged after the prefix.
    return (english ? u("Failed! The offsets log cannot be written: ") : u("Başarısız! Ofset kayıt dosyasına yazılamıyor: "))
           + fileName;
}

std::string OffsetsLogBlock(const OffsetsValues& v, bool english, bool profileUsed)
{
    // Nine label names in the order of the values below; width is the dot padding, wider for the
    // longer Turkish labels.
    struct Labels {
        const char* title;
        int width;
        const char* names[9];
        const char* profile;
    };
    // The static tables are built on first use and only read after that.
    static const Labels kEnglish = {
        "Ostrevan - offsets essential for post processing",
        34,
        {"Time", "Survey Location", "Survey Boat", "Transducer Draft (A)", "Transducer - Antenna Offset (B)",
         "Antenna Height Above Water (C)", "Sound Velocity", "Tide Height", "Surveyor"},
        "Sound velocity profile used",
    };
    static const Labels kTurkish = {
        "Ostrevan - veri işleme için gerekli değerler",
        44,
        {"Zaman", "Yer", "Ölçme botu", "Transduser su kesimi (A)", "Transduser ile GPS anteni arası mesafe (B)",
         "Sudan antene olan mesafe (C)", "Ses hızı", "Su kotu", "Ölçen"},
        "Ses hızı profili kullanıldı",
    };
    const Labels& l = english ? kEnglish : kTurkish;
    // With a profile, the profile label, converted to the code page, takes the place of the typed
    // SV; otherwise the SV text is written as typed.
    const std::string sv = profileUsed ? plat::toAnsi(u(l.profile)) : v.SV;
    // This order must match the order of the names; the local sv stands in for v.SV.
    const std::string* values[9] = {&v.Time,    &v.Location, &v.SurveyBoat, &v.OffsetA, &v.OffsetB,
                                    &v.OffsetC, &sv,         &v.TideHt,     &v.Surveyor};
    // The block opens with two line ends and each value line brings its own leading one, so the
    // last line has no line end after it.
    std::string block = "\n\n" + plat::toAnsi(u(l.title));
    for (int i = 0; i < 9; ++i)
        block += valueLine(l.names[i], l.width, *values[i]);
    return block;
}

} // namespace nav
