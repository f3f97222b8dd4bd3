/*
 * Checks the text-in, text-out geodesy functions: geocentric coordinates, the datum transform
 * between two parameter sets, the Helmert step, the inverse geocentric conversion and the grid
 * pipelines that chain a datum step with a projection. An ellipsoid text is semi-major axis then
 * flattening, and a set appends seven parameters. A datum transform takes the source set followed
 * by the target set, and the projections take a pair of ellipsoids. Most unreadable input gives
 * the text "0". Round trips and comparisons with the steps composed by hand pin down the rounding
 * of each text.
 */
#include "geodesy/GeodesyTexts.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kWgs84 = "6378137.0 0.0033528106647474";
// Seven zero parameters leave the point where it is, so two copies of this set act as an identity
// transform.
const std::string kWgs84Set = kWgs84 + "  0.0  0.0  0.0  0.0  0.0  0.0  0.0";
const std::string kWgs84Pair = kWgs84 + " " + kWgs84;
// A local datum on the International 1924 ellipsoid with a realistic seven-parameter set.
const std::string kLocal = "6378388 0.003367003367003367";
const std::string kLocalSet = kLocal + " -8.3 0.398 -0.655 0.176 -84.1 -101.8 -129.7";
const std::string kWgs84ToLocal = kWgs84Set + " " + kLocalSet;
const std::string kLocalToWgs84 = kLocalSet + " " + kWgs84Set;
const std::string kTm = "27 0 0.9996 500000 0";

// Collects leading numbers until strtod stops, skipping spaces and tabs: "41 28 x" gives {41, 28}
// and "" gives none.
std::vector<double> numbers(const std::string& text)
{
    std::vector<double> v;
    const char* p = text.c_str();
    char* end = nullptr;
    for (double x = std::strtod(p, &end); end != p; x = std::strtod(p, &end)) {
        v.push_back(x);
        p = end;
    }
    return v;
}

} // namespace

TEST(DatumTexts, GeocentricTextIsTabSeparatedGeneralFormat)
{
    // The arguments are latitude, longitude, height, semi-major axis and flattening. The output is
    // tab-separated with trailing zeros dropped.
    EXPECT_EQ(GeodeticToECEF(0, 0, 0, 6378137, 0.0033528106647474), "6378137\t0\t0");
    // cos(pi/2) in doubles is 6.123233995736766e-17: X is 3.905e-10 m, written in exponent form.
    EXPECT_EQ(GeodeticToECEF(0, 90, 0, 6378137, 0), "3.90548253078665E-10\t6378137\t0");
}

TEST(DatumTexts, SameDatumKeepsThePoint)
{
    const std::string twice = kWgs84Set + " " + kWgs84Set;
    const std::string blh = DatumTransform("BLH", "41 29 0", twice);
    // Latitude and longitude come out with 8 decimals and height with 2. The height may be written
    // as -0.00, which the pattern allows.
    ASSERT_TRUE(std::regex_match(blh, std::regex(R"(41\.00000000\t29\.00000000\t-?0\.0\d)"))) << blh;
    EXPECT_NEAR(numbers(blh)[2], 0, 0.01);
    // XYZ mode gives the geocentric text of the target datum, here the same as GeodeticToECEF.
    EXPECT_EQ(DatumTransform("XYZ", "41 29 0", twice), GeodeticToECEF(41, 29, 0, 6378137.0, 0.0033528106647474));

    // std::to_string writes "120.000000" and so on. Longitude 180 comes back exactly, without
    // being wrapped to -180.
    for (double longitude : {120.0, -150.0, 180.0}) {
        const std::string point = "-33.5 " + std::to_string(longitude) + " 12.5";
        const std::vector<double> v = numbers(DatumTransform("BLH", point, twice));
        ASSERT_EQ(v.size(), 3u) << point;
        EXPECT_EQ(v[0], -33.5);
        EXPECT_EQ(v[1], longitude);
        EXPECT_NEAR(v[2], 12.5, 0.01);
    }
}

// Datum 1 to datum 2 and back with the sets exchanged returns the point to the 8 decimals
// of the geodetic text (plus the 2-decimal height's effect, far below that).
TEST(DatumTexts, RealisticDatumThereAndBack)
{
    for (const char* point : {"41.0123456 29.0234567 35.2", "-12.5 -75.25 0", "64.1 -21.9 1500"}) {
        SCOPED_TRACE(point);
        const std::string local = DatumTransform("BLH", point, kWgs84ToLocal);
        ASSERT_TRUE(std::regex_match(local, std::regex(R"(-?\d+\.\d{8}\t-?\d+\.\d{8}\t-?\d+\.\d{2})"))) << local;
        const std::vector<double> start = numbers(point);
        const std::vector<double> moved = numbers(local);
        // The shift of this set is of the order of 100 m.
        EXPECT_GT(std::hypot(moved[0] - start[0], moved[1] - start[1]), 1e-4);
        const std::vector<double> back = numbers(DatumTransform("BLH", local, kLocalToWgs84));
        ASSERT_EQ(back.size(), 3u);
        // 1.5e-8 degrees is one and a half units in the 8th written decimal. The 0.011 m limit is
        // likewise one unit of the 2-decimal height plus a margin.
        EXPECT_NEAR(back[0], start[0], 1.5e-8);
        EXPECT_NEAR(back[1], start[1], 1.5e-8);
        EXPECT_NEAR(back[2], start[2], 0.011);
    }
}

TEST(DatumTexts, TextsThatCannotBeRead)
{
    const std::string seventeen = kWgs84Set + " " + kLocal + " -8.3 0.398 -0.655 0.176 -84.1 -101.8";
    EXPECT_EQ(DatumTransform("BLH", "41 29", kWgs84ToLocal), "0");  // no height
    EXPECT_EQ(DatumTransform("XYZ", "41 29 x", kWgs84ToLocal), "0");
    // kWgs84Set has 9 numbers and the second part has 8, one parameter short, so the transform
    // gets 17 numbers instead of 18.
    EXPECT_EQ(DatumTransform("BLH", "41 29 0", seventeen), "0");
    EXPECT_EQ(DatumTransform("BLH", "41 29 0", ""), "0");
}

TEST(DatumTexts, HelmertTexts)
{
    const std::string point = "4208830.7 2334850.0 4171267.3";
    const std::string params = "-8.3 0.398 -0.655 0.176 -84.1 -101.8 -129.7";
    const std::string forward = HelmertTransform("WGS", point + " " + params);
    // The input is X Y Z followed by the seven parameters, 10 numbers in all. Nine numbers give
    // "0" and an eleventh is ignored.
    ASSERT_TRUE(std::regex_match(forward, std::regex(R"([-\d.E]+\t[-\d.E]+\t[-\d.E]+)"))) << forward;
    EXPECT_EQ(HelmertTransform("WGS", point + " " + params + " 99"), forward);  // an eleventh number is ignored
    EXPECT_EQ(HelmertTransform("WGS", point + " -8.3 0.398 -0.655 0.176 -84.1 -101.8"), "0");

    const std::string back = HelmertTransform("Local", forward + " " + params);
    // Only the exact text "WGS" selects the forward direction. "wgs", "" and "Local" all run the
    // inverse, which brings the point back within 1e-6 m.
    EXPECT_EQ(HelmertTransform("wgs", forward + " " + params), back);  // only "WGS" is forward
    EXPECT_EQ(HelmertTransform("", forward + " " + params), back);
    const std::vector<double> start = numbers(point);
    const std::vector<double> end = numbers(back);
    ASSERT_EQ(end.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(end[i], start[i], 1e-6);

    // 6378137 m times one arc-second (4.848e-6 rad) is 30.92 m, so the fourth parameter acts as a
    // rotation about Z in arc-seconds, moving the X-axis point onto Y.
    const std::vector<double> rotated = numbers(HelmertTransform("WGS", "6378137 0 0 0 0 0 1 0 0 0"));
    EXPECT_NEAR(rotated[1], -30.92, 0.005);
}

TEST(DatumTexts, GeodeticTexts)
{
    const double a = 6378137.0, f = 0.0033528106647474;
    EXPECT_EQ(ECEFToGeodetic(6378137, 0, 0, a, f), "0.00000000\t0.00000000\t0.00");
    EXPECT_EQ(ECEFToGeodetic(0, -6378137, 0, a, f), "0.00000000\t-90.00000000\t0.00");
    // 6356752.314245 is a(1 - f) for these values of a and f. The north pole gives "" while the
    // south pole gives "0".
    EXPECT_EQ(ECEFToGeodetic(0, 0, 6356752.314245, a, f), "");   // exactly +90 degrees
    EXPECT_EQ(ECEFToGeodetic(0, 0, -6356752.314245, a, f), "0");  // polar axis below the equator
    EXPECT_EQ(ECEFToGeodetic(0, 0, 0, a, f), "0");                // the centre
    EXPECT_EQ(ECEFToGeodetic(1, 0, -40000, a, f), "0");           // no convergence in 100 steps
    EXPECT_EQ(ECEFToGeodetic(NAN, 0, 0, a, f), "0");
}

TEST(DatumTexts, GeographicToGridPipeline)
{
    // With one datum on both sides the pipeline is the projection of the point as the datum
    // step writes it (8 decimals).
    const std::string twice = kWgs84Set + " " + kWgs84Set;
    // The datum step writes 8 decimals, so 40.123456789 reaches the projection as 40.12345679.
    EXPECT_EQ(GeographicToGrid("40.123456789 27.5", twice, kTm, kWgs84Pair),
              TransverseMercatorForward("40.12345679 27.5", kTm, kWgs84Pair));

    const std::string localPair = kWgs84 + " " + kLocal;
    const std::string grid = GeographicToGrid("41.0123456 28.0234567", kWgs84ToLocal, kTm, localPair);
    // Grid output is two numbers with 4 decimals, separated by a space.
    ASSERT_TRUE(std::regex_match(grid, std::regex(R"(\d+\.\d{4} \d+\.\d{4})"))) << grid;
    const std::string local = DatumTransform("BLH", "41.0123456 28.0234567 0", kWgs84ToLocal);
    const std::vector<double> l = numbers(local);
    char localPoint[64];
    std::snprintf(localPoint, sizeof localPoint, "%.8f %.8f", l[0], l[1]);
    EXPECT_EQ(grid, TransverseMercatorForward(localPoint, kTm, localPair));
}

TEST(DatumTexts, GridToGeographicPipeline)
{
    const std::string localPair = kLocal + " " + kWgs84;
    const std::string geographic = GridToGeographic("581234.5678 4540123.4567", kLocalToWgs84, kTm, localPair);
    // Each coordinate shows 10 decimals ending in "00", because the 8-decimal datum step is
    // rewritten at 10.
    ASSERT_TRUE(std::regex_match(geographic, std::regex(R"(\d+\.\d{8}00 \d+\.\d{8}00)"))) << geographic;

    // Back to the grid through the opposite arrangement: the 8 decimals of the datum step
    // (1.1 mm) bound the difference.
    const std::string grid = GeographicToGrid(geographic, kWgs84ToLocal, kTm, kWgs84 + " " + kLocal);
    const std::vector<double> g = numbers(grid);
    ASSERT_EQ(g.size(), 2u);
    // 3 mm covers the 1.1 mm of the 8-decimal datum step and the 4-decimal grid text.
    EXPECT_NEAR(g[0], 581234.5678, 0.003);
    EXPECT_NEAR(g[1], 4540123.4567, 0.003);
}

TEST(DatumTexts, PipelinesPassFailuresOn)
{
    const std::string localPair = kLocal + " " + kWgs84;
    for (const char* point : {"", "abc", "581234.5"}) {
        EXPECT_EQ(GridToGeographic(point, kLocalToWgs84, kTm, localPair), "0") << point;
        EXPECT_EQ(GeographicToGrid(point, kWgs84ToLocal, kTm, localPair), "0") << point;
    }
    // Projection parameters with only three numbers and a datum text of "1 2 3" both make each
    // pipeline return "0".
    EXPECT_EQ(GridToGeographic("581234 4540123", kLocalToWgs84, "27 0 0.9996", localPair), "0");
    EXPECT_EQ(GeographicToGrid("41 28", kWgs84ToLocal, "27 0 0.9996", localPair), "0");
    EXPECT_EQ(GridToGeographic("581234 4540123", "1 2 3", kTm, localPair), "0");
    EXPECT_EQ(GeographicToGrid("41 28", "1 2 3", kTm, localPair), "0");
}

// The pipelines give exactly the texts of their steps composed as texts: the datum step on the
// point with " 0" appended, its latitude and longitude read and written with 10 decimals, the
// projection of that text.
TEST(DatumTexts, PipelinesEqualTheirStepsComposedAsTexts)
{
    // Mirrors the pipeline's middle text: a "0" from the datum step has fewer than two numbers and
    // passes on as "0", and otherwise the first two numbers are rewritten with 10 decimals.
    auto firstTwo = [](const std::string& text) {
        const std::vector<double> v = numbers(text);
        return v.size() < 2 ? std::string("0")
                            : plat::formatFixed(v[0], 10) + " " + plat::formatFixed(v[1], 10);
    };
    const std::string toLocalPair = kWgs84 + " " + kLocal;
    const std::string toWgsPair = kLocal + " " + kWgs84;
    // The expected text comes from the same steps, so extra whitespace, a height or stray tokens
    // must give the same result from the pipeline as from the steps chained by hand.
    std::vector<std::string> geographic = {"41 28", " 41\t28 ", "41 28 12.5", "41 28 x", "41 28 0 x", "41"};
    std::vector<std::string> grid = {"581234 4540123", "581234\t4540123 9", "581234 x"};
    for (int i = 0; i < 200; ++i) {
        char text[64];
        // Latitudes run from 36 to about 43.39 and longitudes from 24 to about 29.80. Eastings run
        // from 300000 to about 684692 and northings from 4000000 to about 4820563.
        std::snprintf(text, sizeof text, "%.10f %.10f", 36.0 + i * 0.0371234567, 24.0 + i * 0.0291234567);
        geographic.push_back(text);
        std::snprintf(text, sizeof text, "%.4f %.4f", 300000.0 + i * 1933.1234, 4000000.0 + i * 4123.4321);
        grid.push_back(text);
    }
    for (const std::string& point : geographic) {
        const std::string datumStep = firstTwo(DatumTransform("BLH", point + " 0", kWgs84ToLocal));
        const std::string expected = datumStep == "0" ? "0" : TransverseMercatorForward(datumStep, kTm, toLocalPair);
        EXPECT_EQ(GeographicToGrid(point, kWgs84ToLocal, kTm, toLocalPair), expected) << point;
    }
    for (const std::string& point : grid) {
        // In the grid direction the projection runs first and the datum step second, on the
        // projected text with " 0" appended.
        const std::string projected = TransverseMercatorInverse(point, kTm, toWgsPair);
        const std::string expected = firstTwo(DatumTransform("BLH", projected + " 0", kLocalToWgs84));
        EXPECT_EQ(GridToGeographic(point, kLocalToWgs84, kTm, toWgsPair), expected) << point;
    }
}
