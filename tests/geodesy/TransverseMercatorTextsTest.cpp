/*
 * Checks the text-in, text-out wrappers around the Transverse Mercator projection. Points,
 * projection parameters and an ellipsoid pair are passed as blank-separated number strings, and
 * results come back as fixed-notation text, or as the string "0" on failure. Results are parsed
 * back with the local numbers helper and compared with the reference Krüger projection, so each
 * test checks both the text format and the numbers. Further cases cover which point and parameter
 * strings are accepted and which ellipsoid of the pair each direction uses. The convergence/scale
 * helper, picked by an exact kind name, and the angle converter, picked by one letter, are checked
 * last.
 */
#include "geodesy/GeodesyTexts.h"

#include "ReferenceProjections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// WGS 84 semi-major axis in metres and its flattening: the two words the text functions read for
// one ellipsoid.
const std::string kWgs84 = "6378137.0 0.0033528106647474";
// The same ellipsoid twice; the forward projection uses the second one and the inverse the first,
// so repeating it lets both directions agree.
const std::string kWgs84Pair = kWgs84 + " " + kWgs84;
// Five numbers in the order of TransverseMercatorParams: central meridian 33°, origin latitude 0,
// scale 0.9996, false easting 500000 m, false northing 0.
const std::string kTm33 = "33 0 0.9996 500000 0";

struct Pair {
    double first;
    double second;
};

Pair numbers(const std::string& text)
{
    char* end = nullptr;
    const double first = std::strtod(text.c_str(), &end);
    const double second = std::strtod(end, nullptr);
    return {first, second};
}

} // namespace

TEST(TransverseMercatorTexts, OriginOnTheCentralMeridian)
{
    // At the equator on the central meridian the easting is the false easting alone and the
    // northing is zero. Grid results carry four decimals and geographic results ten.
    EXPECT_EQ(TransverseMercatorForward("0 33", kTm33, kWgs84Pair), "500000.0000 0.0000");
    EXPECT_EQ(TransverseMercatorInverse("500000.0000 0.0000", kTm33, kWgs84Pair), "0.0000000000 33.0000000000");
}

TEST(TransverseMercatorTexts, ResultsAreFixedNotationJoinedByOneBlank)
{
    const std::string grid = TransverseMercatorForward("-41.25 34.5", kTm33, kWgs84Pair);
    EXPECT_TRUE(std::regex_match(grid, std::regex(R"(-?\d+\.\d{4} -?\d+\.\d{4})"))) << grid;
    const std::string geographic = TransverseMercatorInverse(grid, kTm33, kWgs84Pair);
    EXPECT_TRUE(std::regex_match(geographic, std::regex(R"(-?\d+\.\d{10} -?\d+\.\d{10})"))) << geographic;
    // The texts carry the numbers: the exact projection to 1 mm, back to 1e-8 degrees.
    const reference::Grid exact = reference::kruegerForward(6378137.0, 0.0033528106647474, 0.9996, -41.25, 1.5);
    const Pair g = numbers(grid);
    EXPECT_NEAR(g.first, 500000 + exact.x, 0.001);
    EXPECT_NEAR(g.second, exact.y, 0.001);
    const Pair back = numbers(geographic);
    EXPECT_NEAR(back.first, -41.25, 1e-8);
    EXPECT_NEAR(back.second, 34.5, 1e-8);
}

TEST(TransverseMercatorTexts, PointTexts)
{
    struct Case {
        const char* point;
        bool accepted;
    };
    const Case cases[] = {
        {"40.5 34", true},
        {"40.5\t34", true},           // a tab separates as a blank does
        {"  40.5   34 ", true},
        {"40.5 34 17 abc", true},     // numbers after the first two are ignored
        {"abc", false},
        {"40.5", false},
        {"40.5 x34", false},
        {"", false},
    };
    // Every accepted spelling must give exactly these strings; every rejected one must give "0".
    const std::string reference = TransverseMercatorForward("40.5 34", kTm33, kWgs84Pair);
    const std::string referenceBack = TransverseMercatorInverse("600000 4500000", kTm33, kWgs84Pair);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const std::string forward = TransverseMercatorForward(c.point, kTm33, kWgs84Pair);
        EXPECT_EQ(forward, c.accepted ? reference : "0");
        // The grid text reuses each point's spacing and trailing words, so separators are tested
        // the same way in both directions. In accepted cases 40.5 becomes easting 600000 and 34
        // becomes northing 4500000.
        std::string gridPoint = c.point;
        // Rejected cases keep 40.5, so "40.5" alone stays a single number and "40.5 x34" becomes
        // "40.5 x4500000", which is still malformed.
        if (c.accepted)
            gridPoint = std::regex_replace(gridPoint, std::regex("40.5"), "600000");
        gridPoint = std::regex_replace(gridPoint, std::regex("34"), "4500000");
        EXPECT_EQ(TransverseMercatorInverse(gridPoint, kTm33, kWgs84Pair), c.accepted ? referenceBack : "0");
    }
}

// Parameter strings that do not hold their numbers fail instead of computing with garbage.
TEST(TransverseMercatorTexts, ShortParameterStringsFail)
{
    // Too few fields, a non-number in the last field and an empty string must each fail in both
    // directions.
    const char* shortTm[] = {"33 0 0.9996 500000", "33 0 0.9996 500000 x", ""};
    for (const char* tm : shortTm) {
        EXPECT_EQ(TransverseMercatorForward("40 34", tm, kWgs84Pair), "0") << tm;
        EXPECT_EQ(TransverseMercatorInverse("600000 4500000", tm, kWgs84Pair), "0") << tm;
    }
    // Pair strings holding three, two, one and no numbers; each must fail.
    const std::string shortPairs[] = {kWgs84 + " 6378137.0", kWgs84, "6378137.0", ""};
    for (const std::string& pair : shortPairs) {
        EXPECT_EQ(TransverseMercatorForward("40 34", kTm33, pair), "0") << pair;
        EXPECT_EQ(TransverseMercatorInverse("600000 4500000", kTm33, pair), "0") << pair;
    }
}

// The forward projection skips the pair's first two words whatever their length and works on
// the second ellipsoid; the inverse works on the first.
TEST(TransverseMercatorTexts, EllipsoidPairOrder)
{
    // A flattening of 0 gives a sphere with the WGS 84 axis. Its grid differs from the WGS 84
    // grid, so the output shows which ellipsoid was read.
    const std::string sphere = "6378137.0 0";
    const std::string wgsThenSphere = kWgs84 + " " + sphere;
    const std::string sphereGrid = TransverseMercatorForward("40 34", kTm33, sphere + " " + sphere);
    EXPECT_EQ(TransverseMercatorForward("40 34", kTm33, wgsThenSphere), sphereGrid);
    EXPECT_NE(TransverseMercatorForward("40 34", kTm33, kWgs84Pair), sphereGrid);

    // Words of 40 and 25 letters show that the first two words are skipped by count, not by a
    // fixed width.
    const std::string longWords = std::string(40, 'a') + " " + std::string(25, 'b') + " " + sphere;
    EXPECT_EQ(TransverseMercatorForward("40 34", kTm33, longWords), sphereGrid);

    // The sphere's grid inverted on WGS 84 lands more than 0.1° from 40, so equal results here
    // prove that the inverse read the first ellipsoid.
    const std::string wgsGeographic = TransverseMercatorInverse(sphereGrid, kTm33, kWgs84Pair);
    EXPECT_EQ(TransverseMercatorInverse(sphereGrid, kTm33, wgsThenSphere), wgsGeographic);
    const Pair back = numbers(wgsGeographic);
    EXPECT_GT(std::fabs(back.first - 40), 0.1);  // not the starting point
}

TEST(TransverseMercatorTexts, ResultThatIsNotANumberFails)
{
    // A flattening of 1 has no eccentricity that the series can use.
    EXPECT_EQ(TransverseMercatorForward("40 34", kTm33, "6378137 1 6378137 1"), "0");
    EXPECT_EQ(TransverseMercatorInverse("600000 4500000", kTm33, "6378137 1 6378137 1"), "0");
}

TEST(TransverseMercatorTexts, ConvergenceAndScaleKinds)
{
    const double a = 6378137.0, f = 0.0033528106647474;
    // On the central meridian the convergence is 0 and the scale equals k0. At 2° east and 40°
    // latitude the convergence is below −1.2° and the scale is above k0.
    EXPECT_EQ(TMConvergenceScale("GrdConv", a, f, 40, 33, 33, 0.9996), 0.0);
    EXPECT_EQ(TMConvergenceScale("PtScFac", a, f, 40, 33, 33, 0.9996), 0.9996);
    EXPECT_LT(TMConvergenceScale("GrdConv", a, f, 40, 35, 33, 0.9996), -1.2);
    EXPECT_GT(TMConvergenceScale("PtScFac", a, f, 40, 35, 33, 0.9996), 0.9996);
    EXPECT_NEAR(TMConvergenceScale("GrdConv", a, f, 40, 35, 33, 0.9996),
                reference::convergenceByDifferences(a, f, 40, 2), 1e-8);
    // Kind names match only exactly; a change of case, a trailing blank or a prefix gives 0.
    for (const char* other : {"grdconv", "PTSCFAC", "", "GrdConv ", "Grd"})
        EXPECT_EQ(TMConvergenceScale(other, a, f, 40, 35, 33, 0.9996), 0.0) << other;
}

TEST(TransverseMercatorTexts, ConvertAngleUnits)
{
    // R turns degrees into radians and D turns radians into degrees, in either case. A longer
    // word, a leading blank or an empty unit gives 0.
    EXPECT_EQ(ConvertAngle(180, "R"), 3.141592653589793);
    EXPECT_EQ(ConvertAngle(180, "r"), 3.141592653589793);
    EXPECT_EQ(ConvertAngle(3.141592653589793, "D"), 180.0);
    EXPECT_EQ(ConvertAngle(3.141592653589793, "d"), 180.0);
    EXPECT_EQ(ConvertAngle(-90, "R"), -3.141592653589793 / 2);
    for (const char* other : {"x", "", "RR", "rad", " R"})
        EXPECT_EQ(ConvertAngle(180, other), 0.0) << other;
}
