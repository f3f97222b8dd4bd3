// Texts an operator types: the runline generator's spacing and length over a drawn
// route, and the offsets window's values checked at a survey's start and written to
// the day's offsets log.
//
// Input: a byte of switches (bit 0: perpendicular lines; bit 1: English), the spacing,
// the length and the route's coordinates ("x y x y ...", at most 16 points) on one line
// each, then the nine offsets texts (time, location, boat, A, B, C, SV, tide,
// surveyor), one per line.
//
// Checked: the spacing and length used are greater than 0; a generation makes exactly
// the lines it counts, or none when they are more than the bound, each of two points
// (across) or of the route's points (alongside); an offsets check that passes had
// numbers for A, B, C and SV, A + C within the tolerance of B and a sound velocity
// in 1300 .. 1700; only a conversion error escapes the check; a problem has its
// message in both languages; the log block has its eleven lines.
#include "FuzzSupport.h"
#include "navigation/OffsetsCheck.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "setup/RunlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

setup::RunlinePath routeOf(const std::string& text)
{
    setup::RunlinePath route;
    const char* p = text.c_str();
    while (route.size() < 16) {
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        if (end == p)
            break;
        p = end;
        const double y = std::strtod(p, &end);
        if (end == p)
            break;
        p = end;
        route.push_back({x, y});
    }
    return route;
}

void checkRunlines(const std::string& spacingText, const std::string& lengthText, const std::string& routeText,
                   bool perpendicular)
{
    const double spacing = setup::RunlineDistance(spacingText, 10);
    const double length = setup::RunlineDistance(lengthText, 100);
    FUZZ_CHECK(spacing > 0 && length > 0, spacingText + " | " + lengthText);
    const setup::RunlinePath route = routeOf(routeText);
    const double count = setup::RunlineCount(route, spacing, length, perpendicular);
    FUZZ_CHECK(count >= 0, routeText);
    const std::vector<setup::RunlinePath> lines = perpendicular ? setup::PerpendicularRunlines(route, spacing, length)
                                                                : setup::ParallelRunlines(route, spacing, length);
    const size_t expected = count <= setup::kMaxRunlines ? size_t(count) : 0;
    FUZZ_CHECK(lines.size() == expected, "made " + std::to_string(lines.size()) + ", counted " +
                                             std::to_string(count) + " | " + spacingText + " | " + lengthText);
    for (const setup::RunlinePath& line : lines)
        FUZZ_CHECK(line.size() == (perpendicular ? 2 : route.size()), "a line of " + std::to_string(line.size()));
}

void checkOffsets(const nav::OffsetsValues& v, bool english)
{
    nav::OffsetsProblem problem = nav::OffsetsProblem::None;
    try {
        problem = nav::CheckOffsets(v);
    } catch (const plat::ConvertError&) {
        return;
    }
    if (problem != nav::OffsetsProblem::None) {
        FUZZ_CHECK(!nav::OffsetsMessage(problem, true).isEmpty() && !nav::OffsetsMessage(problem, false).isEmpty(),
                   "a problem without its message");
        return;
    }
    const double a = plat::strToFloat(v.OffsetA);
    const double b = plat::strToFloat(v.OffsetB);
    const double c = plat::strToFloat(v.OffsetC);
    const double sv = plat::strToFloat(v.SV);
    FUZZ_CHECK(std::isfinite(a) && std::isfinite(b) && std::isfinite(c), v.OffsetA + " " + v.OffsetB + " " + v.OffsetC);
    FUZZ_CHECK(std::fabs(a + c - b) <= nav::kOffsetsTolerance + 1e-9, v.OffsetA + " " + v.OffsetB + " " + v.OffsetC);
    FUZZ_CHECK(sv >= 1300 && sv <= 1700, v.SV);
    FUZZ_CHECK(!v.Location.empty() && !v.SurveyBoat.empty() && !v.Surveyor.empty(), "an empty name passed");
    for (const bool profile : {false, true}) {
        const std::string block = nav::OffsetsLogBlock(v, english, profile);
        FUZZ_CHECK(std::count(block.begin(), block.end(), '\n') >= 10, block);
    }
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
    const uint8_t switches = in.byte();
    const std::string spacing(in.line());
    const std::string length(in.line());
    const std::string route(in.line());
    checkRunlines(spacing, length, route, switches & 1);

    nav::OffsetsValues v;
    for (std::string* field : {&v.Time, &v.Location, &v.SurveyBoat, &v.OffsetA, &v.OffsetB, &v.OffsetC, &v.SV,
                               &v.TideHt, &v.Surveyor})
        *field = std::string(in.line());
    checkOffsets(v, switches & 2);
    return 0;
}
