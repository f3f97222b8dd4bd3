/*
 * Tests the conversion of grid coordinates back to WGS 84 latitude and longitude against the
 * forward projections the survey cycle uses. tmProjection builds the datum, Transverse Mercator
 * and ellipsoid parameter strings. Each test projects known points forward, either through the
 * cycle's functions or the Lambert class directly, and requires GridToWgs84 to bring them back
 * within a small fraction of a degree. The last test builds both directions from one set of device
 * setting edits.
 */
#include "navigation/SensorPosition.h"

#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"
#include "geodesy/NumberScan.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace nav;

namespace {

// Semi-major axis and flattening. The local set adds the seven numbers the last test enters as
// rotations, scale and shifts.
const char* const kWgs = "6378137.0 0.0033528106647474";
const char* const kLocal = "6378388 0.0033670033670034";
const char* const kLocalSet = "6378388 0.0033670033670034 1.5 0.2 -0.3 0.4 -87 -98 -121";

GridProjection tmProjection()
{
    GridProjection p;
    // The first ellipsoid with an all-zero transformation, then the local ellipsoid with its seven
    // numbers.
    p.datumParameters = std::string(kWgs) + "  0.0  0.0  0.0  0.0  0.0  0.0  0.0 " + kLocalSet;
    // The same values the last test's edits give for central meridian, reference latitude, scale,
    // false easting and false northing.
    p.tmParameters = "27 0 0.9996 500000 0";
    p.ellipsoidPair = std::string(kWgs) + " " + kLocal;
    return p;
}

double rad(double d) { return d * M_PI / 180; }

} // namespace

TEST(SensorPosition, ExchangeHalves)
{
    // Tokens are split on any run of blanks, the halves are swapped and the result is joined by
    // single spaces, without blanks at either end.
    EXPECT_EQ(ExchangeHalves("a b  c d"), "c d a b");
    EXPECT_EQ(ExchangeHalves(" 1 2 3 4 5 6 "), "4 5 6 1 2 3");
    EXPECT_EQ(ExchangeHalves(""), "");
}

TEST(SensorPosition, TransverseMercatorInverseOfTheCyclesProjection)
{
    const GridProjection p = tmProjection();
    for (const auto& [lat, lon] : {std::pair{41.0, 29.0}, {40.5123456, 27.987654}, {-12.5, 25.25}}) {
        char point[64];
        std::snprintf(point, sizeof point, "%.10f %.10f", lat, lon);
        double grid[2];
        // GeographicToGrid returns the grid as text; scanNumbers reports how many numbers it read.
        ASSERT_EQ(geodesy::scanNumbers(GeographicToGrid(point, p.datumParameters, p.tmParameters, p.ellipsoidPair),
                                       grid, 2),
                  2);
        const auto back = GridToWgs84(grid[0], grid[1], p);
        ASSERT_TRUE(back);
        // The datum step writes 8 decimals of a degree.
        EXPECT_NEAR(back->latitude, lat, 3e-8);
        EXPECT_NEAR(back->longitude, lon, 3e-8);
    }
}

TEST(SensorPosition, LambertInverseOfTheCyclesProjection)
{
    GridProjection p = tmProjection();
    p.lambert = true;
    // The values setup2SP receives, angles in radians: ellipsoid, origin latitude, central
    // meridian, both parallels, false easting and northing. The last value is not passed to
    // setup2SP.
    p.lcc = LambertParameters{false, 6378388, 0.0033670033670034, rad(40), rad(28), rad(39), rad(42), 500000, 200000, 1};
    for (const auto& [lat, lon] : {std::pair{41.0, 29.0}, {40.2, 27.1}, {42.9, 30.4}}) {
        // The cycle: datum step with the height, then the Lambert forward.
        char point[96];
        std::snprintf(point, sizeof point, "%.10f %.10f %.4f", lat, lon, 35.0);
        double local[3];
        // The "BLH" datum step takes the height along with the position and returns three numbers.
        ASSERT_EQ(geodesy::scanNumbers(DatumTransform("BLH", point, p.datumParameters), local, 3), 3);
        geodesy::LambertConformalConic lcc;
        lcc.setup2SP(p.lcc.a, p.lcc.f, p.lcc.originLatitude, p.lcc.centralMeridian, p.lcc.parallel1,
                     p.lcc.parallel2, p.lcc.falseEasting, p.lcc.falseNorthing);
        double e, n;
        // forward2SP takes radians; the test requires a result of 0.
        ASSERT_EQ(lcc.forward2SP(rad(local[0]), rad(local[1]), e, n), 0);

        const auto back = GridToWgs84(e, n, p);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->latitude, lat, 3e-8);
        EXPECT_NEAR(back->longitude, lon, 3e-8);
        // The Transverse Mercator inverse of the same numbers is somewhere else.
        GridProjection asTm = p;
        asTm.lambert = false;
        const auto wrong = GridToWgs84(e, n, asTm);
        ASSERT_TRUE(wrong);
        // Reading the same easting and northing as Transverse Mercator lands more than 0.01
        // degrees away, so the lambert flag really selects the inverse.
        EXPECT_GT(std::fabs(wrong->latitude - lat) + std::fabs(wrong->longitude - lon), 0.01);
    }
}

TEST(SensorPosition, OneParallelLambert)
{
    GridProjection p = tmProjection();
    p.lambert = true;
    // The one-parallel form: no second parallel, and scale 0.9999 at origin latitude 41.
    p.lcc = LambertParameters{true, 6378388, 0.0033670033670034, rad(41), rad(28), 0, 0, 500000, 200000, 0.9999};
    char point[96];
    std::snprintf(point, sizeof point, "%.10f %.10f %.4f", 41.3, 28.4, 0.0);
    double local[3];
    ASSERT_EQ(geodesy::scanNumbers(DatumTransform("BLH", point, p.datumParameters), local, 3), 3);
    geodesy::LambertConformalConic lcc;
    lcc.setup1SP(p.lcc.a, p.lcc.f, p.lcc.originLatitude, p.lcc.centralMeridian, p.lcc.falseEasting,
                 p.lcc.falseNorthing, p.lcc.scaleFactor);
    double e, n;
    ASSERT_EQ(lcc.forward1SP(rad(local[0]), rad(local[1]), e, n), 0);
    const auto back = GridToWgs84(e, n, p);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->latitude, 41.3, 3e-8);
    EXPECT_NEAR(back->longitude, 28.4, 3e-8);
}

TEST(SensorPosition, UnreadableParametersGiveNothing)
{
    GridProjection p = tmProjection();
    p.tmParameters = "x";
    // An unreadable parameter string yields an empty result instead of a position.
    EXPECT_FALSE(GridToWgs84(500000, 4500000, p));
}

// The cycle projects with parameters built from the device settings' edits; the
// inverse built from the same parameters brings every point back.
TEST(SensorPosition, CycleGridProjectionIsTheInverseOfTheCycle)
{
    GeodesyEdits e;
    e.SemiMajorAxis = "6378388";
    e.Flattening = "0.0033670033670034";
    e.RotationX = "1.5";
    e.RotationY = "0.2";
    e.RotationZ = "-0.3";
    e.ScalePpm = "0.4";
    e.ShiftX = "-87";
    e.ShiftY = "-98";
    e.ShiftZ = "-121";
    e.TmCentralMeridian = "27";
    e.TmReferenceLatitude = "0";
    e.TmScaleFactor = "0.9996";
    e.TmFalseEasting = "500000";
    e.TmFalseNorthing = "0";
    e.LccParallel1 = "36";
    e.LccParallel2 = "42";
    e.LccOriginLatitude = "39";
    e.LccCentralMeridian = "33";
    e.LccScaleFactor = "0.9998";
    e.LccFalseEasting = "500000";
    e.LccFalseNorthing = "300000";
    struct Case {
        const char* name;
        bool lambert;
        bool oneParallel;
    } cases[] = {{"Transverse Mercator", false, false}, {"Lambert, two parallels", true, false},
                 {"Lambert, one parallel", true, true}};
    for (const Case& c : cases) {
        e.UseLambert = c.lambert;
        e.LambertOneParallel = c.oneParallel;
        // Builds the parameters the cycle projects with from the text edits; all three layouts
        // must build.
        const ParametersBuild build = BuildParameters(e);
        ASSERT_TRUE(build.ok()) << c.name;
        // The inverse is derived from the built parameters, not the edits, and must keep the
        // Lambert choice.
        const GridProjection inverse = CycleGridProjection(build.Parameters);
        EXPECT_EQ(inverse.lambert, c.lambert) << c.name;
        for (const auto& [lat, lon] : {std::pair{39.5, 28.2}, std::pair{41.01, 29.97}, std::pair{37.2, 26.4}}) {
            const ProjectedPosition grid = ProjectPosition(build.Parameters, lat, lon, 0);
            ASSERT_TRUE(grid.ok()) << c.name;
            const auto back = GridToWgs84(grid.Easting, grid.Northing, inverse);
            ASSERT_TRUE(back) << c.name;
            // 1e-7 degrees is looser than the 3e-8 of the direct tests.
            EXPECT_NEAR(back->latitude, lat, 1e-7) << c.name;
            EXPECT_NEAR(back->longitude, lon, 1e-7) << c.name;
        }
    }
}
