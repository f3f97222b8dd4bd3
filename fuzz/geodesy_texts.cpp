// The geodesy functions as the program calls them with parameter and point texts an
// operator typed: projections, datum transformation, Helmert transformation and the
// number scanner behind them.
//
// Input: a byte choosing the function, then its texts, one per line (the last text is
// the rest of the input). Numbers that a function takes as doubles are read from the
// first text.
//
// Checked: every result text is "0" (the failure text), or for the geodetic results also
// the empty text, or else exactly the numbers the function gives and nothing else, so
// never "NAN" or "INF"; the number scanner reads no more than asked and leaves a rest
// that is the end of its text; skipWords gives an end of its text; a number passed
// through the general format once does not change when passed again.
#include "FuzzSupport.h"
#include "geodesy/GeodesyTexts.h"
#include "geodesy/NumberScan.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

bool isEndOf(std::string_view part, std::string_view whole)
{
    return part.data() + part.size() == whole.data() + whole.size() && part.data() >= whole.data();
}

bool onlyBlanks(std::string_view s) { return s.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos; }

// A result of `count` numbers, or the failure text (or the empty text where allowed).
void checkResult(const std::string& result, int count, bool emptyAllowed, const char* what)
{
    if (result == "0" || (emptyAllowed && result.empty()))
        return;
    double v[8];
    std::string_view rest;
    const int read = geodesy::scanNumbers(result, v, count + 1, &rest);
    FUZZ_CHECK(read == count && onlyBlanks(rest), std::string(what) + ": " + result);
    for (int i = 0; i < read; ++i)
        FUZZ_CHECK(std::isfinite(v[i]), std::string(what) + ": " + result);
}

void checkScanner(std::string_view text)
{
    double v[6];
    std::string_view rest;
    const int read = geodesy::scanNumbers(text, v, 6, &rest);
    FUZZ_CHECK(read >= 0 && read <= 6, std::string(text));
    FUZZ_CHECK(isEndOf(rest, text), std::string(text));
    for (int i = 0; i < read; ++i) {
        FUZZ_CHECK(!std::isnan(v[i]) && !std::isinf(v[i]), std::string(text));
        const double once = geodesy::roundToGeneralFormat(v[i]);
        const double twice = geodesy::roundToGeneralFormat(once);
        FUZZ_CHECK(std::memcmp(&once, &twice, sizeof once) == 0 || once == twice, std::string(text));
    }
    for (int words = 0; words < 4; ++words)
        FUZZ_CHECK(isEndOf(geodesy::skipWords(text, words), text), std::string(text));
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
    const uint8_t choice = in.byte();
    const std::string_view t1 = in.line();
    const std::string_view t2 = in.line();
    const std::string_view t3 = in.line();
    const std::string_view t4 = in.rest();
    checkScanner(t1);

    double n[6] = {0, 0, 0, 0, 0, 0};
    geodesy::scanNumbers(t1, n, 6);

    switch (choice % 9) {
    case 0: checkResult(TransverseMercatorInverse(t1, t2, t3), 2, false, "TM inverse"); break;
    case 1: checkResult(TransverseMercatorForward(t1, t2, t3), 2, false, "TM forward"); break;
    case 2: checkResult(DatumTransform("XYZ", t2, t3), 3, false, "datum XYZ"); break;
    case 3: checkResult(DatumTransform("LLH", t2, t3), 3, true, "datum geodetic"); break;
    case 4: checkResult(HelmertTransform(choice & 0x10 ? "WGS" : "LOCAL", t2), 3, false, "Helmert"); break;
    case 5: checkResult(GridToGeographic(t1, t2, t3, t4), 2, false, "grid to geographic"); break;
    case 6: checkResult(GeographicToGrid(t1, t2, t3, t4), 2, false, "geographic to grid"); break;
    case 7:
        checkResult(GeodeticToECEF(n[0], n[1], n[2], n[3], n[4]), 3, false, "geodetic to ECEF");
        checkResult(ECEFToGeodetic(n[0], n[1], n[2], n[3], n[4]), 3, true, "ECEF to geodetic");
        break;
    case 8:
        (void)TMConvergenceScale(choice & 0x10 ? "PtScFac" : "GrdConv", n[0], n[1], n[2], n[3], n[4], n[5]);
        (void)ConvertAngle(n[0], choice & 0x20 ? "r" : "d");
        break;
    }
    return 0;
}
