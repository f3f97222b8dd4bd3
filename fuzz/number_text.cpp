// Number texts: the strict, the lenient and the exception-free conversions of a text
// to a number, and the number formats applied to what was read.
//
// Input: a byte for the decimals and one for the precision of formatFixed, the number
// text up to the first line end, then a picture format for formatFloat.
//
// Checked: the three forms of each conversion agree (a text the exception-free form
// refuses throws ConvertError in the strict form and gives the default in the lenient
// one); the std::string_view, const char* and QString forms agree; a number read back
// from floatToStr and formatFixed is the number written, to the digits kept; formatFixed
// writes exactly the decimals asked for.
#include "FuzzSupport.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::string show(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void checkFloat(const std::string& text)
{
    const std::optional<double> v = plat::tryStrToFloat(text);
    bool threw = false;
    double strict = 0;
    try {
        strict = plat::strToFloat(std::string_view(text));
    } catch (const plat::ConvertError&) {
        threw = true;
    }
    FUZZ_CHECK(threw == !v.has_value(), text);
    if (v) {
        FUZZ_CHECK(!std::isnan(*v), text);
        FUZZ_CHECK(std::memcmp(&strict, &*v, sizeof strict) == 0, text);
    }
    const double def = -0.5;
    const double lenient = plat::strToFloatDef(std::string_view(text), def);
    FUZZ_CHECK(lenient == v.value_or(def), text);
    if (text.find('\0') == std::string::npos)
        FUZZ_CHECK(plat::strToFloatDef(text.c_str(), def) == lenient, text);
    const QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (q.toStdString() == text)
        FUZZ_CHECK(plat::strToFloatDef(q, def) == lenient, text);
}

void checkInt(const std::string& text)
{
    const std::optional<int> v = plat::tryStrToInt(text);
    bool threw = false;
    int strict = 0;
    try {
        strict = plat::strToInt(std::string_view(text));
    } catch (const plat::ConvertError&) {
        threw = true;
    }
    FUZZ_CHECK(threw == !v.has_value(), text);
    if (v)
        FUZZ_CHECK(strict == *v, text);
    const int def = -7;
    const int lenient = plat::strToIntDef(std::string_view(text), def);
    FUZZ_CHECK(lenient == v.value_or(def), text);
    if (text.find('\0') == std::string::npos)
        FUZZ_CHECK(plat::strToIntDef(text.c_str(), def) == lenient, text);
    const QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (q.toStdString() == text)
        FUZZ_CHECK(plat::strToIntDef(q, def) == lenient, text);
}

// The texts the program writes for x read back to x, to the digits they keep.
void checkWritten(double x, int decimals, int precision, std::string_view pattern)
{
    const std::string general = plat::floatToStr(x);
    const std::optional<double> back = plat::tryStrToFloat(general);
    FUZZ_CHECK(back.has_value(), show(x) + " -> " + general);
    FUZZ_CHECK(std::fabs(*back - x) <= 1e-14 * std::fabs(x) + 1e-300, show(x) + " -> " + general);

    const std::string fixed = plat::formatFixed(x, decimals, precision);
    const std::optional<double> fixedBack = plat::tryStrToFloat(fixed);
    const std::string detail = show(x) + " " + std::to_string(decimals) + " " + std::to_string(precision) + " -> " + fixed;
    FUZZ_CHECK(fixedBack.has_value(), detail);
    const double tolerance =
        6 * std::fabs(x) * std::pow(10.0, -precision) + 0.6 * std::pow(10.0, -decimals) + 1e-300;
    FUZZ_CHECK(std::fabs(*fixedBack - x) <= tolerance, detail);
    if (fixed.find('E') == std::string::npos) {
        const size_t point = fixed.find('.');
        const size_t written = point == std::string::npos ? 0 : fixed.size() - point - 1;
        FUZZ_CHECK(written == size_t(decimals), detail);
    }

    (void)plat::formatFloat(pattern, x);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int decimals = in.byte() % 19;
    const int precision = 1 + in.byte() % 18;
    const std::string text(in.line());
    const std::string_view pattern = in.rest();

    checkFloat(text);
    checkInt(text);

    // Texts past the largest double do not read back, whatever the writer does.
    if (const auto v = plat::tryStrToFloat(text); v && std::fabs(*v) < 1e307)
        checkWritten(*v, decimals, precision, pattern);
    if (const auto i = plat::tryStrToInt(text))
        checkWritten(double(*i), decimals, precision, pattern);
    return 0;
}
