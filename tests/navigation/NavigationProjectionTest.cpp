// The navigation cycle's projection parameters and one position to the grid, checked
// against the projections of the geodesy library called directly.
#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"
#include "geodesy/NumberScan.h"
#include "geodesy/TransverseMercator.h"
#include "navigation/NavigationProjection.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>

using nav::GeodesyEdits;
using Outcome = nav::ProjectedPosition::Outcome;

namespace {

// WGS84 semi-major axis in metres and flattening, the same values wgs84Edits types as text, so
// direct library calls see the same ellipsoid as the navigation cycle.
const double kA = 6378137.0;
const double kF = 0.0033528106647474;

// A local datum equal to WGS84 (no shift), so the datum step changes nothing.
GeodesyEdits wgs84Edits()
{
    GeodesyEdits e;
    e.SemiMajorAxis = "6378137.0";
    e.Flattening = "0.0033528106647474";
    // Zero scale, rotations and shifts make the local datum identical to WGS84, so any difference
    // from the library comes from the projection alone.
    e.ScalePpm = e.RotationX = e.RotationY = e.RotationZ = e.ShiftX = e.ShiftY = e.ShiftZ = "0";
    return e;
}

// Transverse Mercator on the given central meridian with scale 0.9996, false easting 500000 and no
// false northing; 27 is the default meridian.
GeodesyEdits tmEdits(const std::string& cm = "27")
{
    GeodesyEdits e = wgs84Edits();
    e.TmCentralMeridian = cm;
    e.TmReferenceLatitude = "0";
    e.TmScaleFactor = "0.9996";
    e.TmFalseEasting = "500000";
    e.TmFalseNorthing = "0";
    return e;
}

// Both Lambert variants get every field filled. The one-parallel set-up reads the scale 0.9998 and
// the two-parallel set-up reads the parallels 36 and 42, with origin 39 and meridian 33 in
// degrees.
GeodesyEdits lambertEdits(bool oneParallel)
{
    GeodesyEdits e = wgs84Edits();
    e.UseLambert = true;
    e.LambertOneParallel = oneParallel;
    e.LccParallel1 = "36";
    e.LccParallel2 = "42";
    e.LccOriginLatitude = "39";
    e.LccCentralMeridian = "33";
    e.LccScaleFactor = "0.9998";
    e.LccFalseEasting = "500000";
    e.LccFalseNorthing = "300000";
    return e;
}

// Degrees to radians, the unit the Lambert class and the Lambert fields of NavigationParameters
// use.
double rad(double d) { return d * geodesy::kPi / 180; }

} // namespace

TEST(NavigationParameters, TextsJoinTheEditsAsTyped)
{
    GeodesyEdits e = tmEdits();
    e.ShiftX = "-87.5";
    const nav::ParametersBuild b = nav::BuildParameters(e);
    ASSERT_TRUE(b.ok());
    // The datum text holds eighteen numbers. First comes the WGS84 block: axis, flattening and
    // seven zeros written as 0.0 with double spaces. Then comes the local block exactly as typed,
    // with ShiftX -87.5 in seventh place of its nine.
    const std::string local = e.SemiMajorAxis + " " + e.Flattening + " 0 0 0 0 -87.5 0 0";
    EXPECT_EQ(b.Parameters.DatumParameters, "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 " + local);
    // EllipsoidPair names WGS84 first and the local ellipsoid second. TMParameters keeps the five
    // TM edits as typed text, while the numeric fields hold them parsed.
    EXPECT_EQ(b.Parameters.EllipsoidPair, "6378137.0 0.0033528106647474 " + e.SemiMajorAxis + " " + e.Flattening);
    EXPECT_EQ(b.Parameters.TMParameters, "27 0 0.9996 500000 0");
    EXPECT_EQ(b.Parameters.TmCentralMeridian, 27);
    EXPECT_EQ(b.Parameters.TmScaleFactor, 0.9996);
}

TEST(NavigationParameters, OnlyTheSelectedProjectionMustHoldNumbers)
{
    struct Case {
        const char* name;
        GeodesyEdits edits;
        std::vector<std::string> unreadable;
    };
    GeodesyEdits tmOnly = tmEdits();          // Lambert edits empty
    GeodesyEdits lambertOnly = lambertEdits(false);  // TM edits empty
    GeodesyEdits tmBroken = tmEdits();
    // The fields are broken in one order but reported in the checking order (edRL before edFN). An
    // empty text counts as unreadable just as 4l does.
    tmBroken.TmFalseNorthing = "";
    tmBroken.TmReferenceLatitude = "4l";
    GeodesyEdits lambertBroken = lambertEdits(true);
    lambertBroken.LccScaleFactor = "x";
    GeodesyEdits noEllipsoid = tmEdits();
    noEllipsoid.SemiMajorAxis = "";
    GeodesyEdits oneParallel = lambertEdits(true); // the parallels are not used
    oneParallel.LccParallel1 = oneParallel.LccParallel2 = "";
    GeodesyEdits twoParallels = lambertEdits(false); // nor the scale
    twoParallels.LccScaleFactor = "";
    GeodesyEdits badDatum = tmEdits();
    badDatum.RotationY = "";
    badDatum.ShiftZ = "abc";
    // A default GeodesyEdits selects TM. With every edit empty, all ellipsoid, datum and TM fields
    // are reported but no Lambert field, because only the selected projection is checked.
    const Case cases[] = {
        {"TM only", tmOnly, {}},
        {"Lambert only", lambertOnly, {}},
        {"TM with bad edits", tmBroken, {"edRL", "edFN"}},
        {"Lambert with a bad edit", lambertBroken, {"eLCCSF"}},
        {"no ellipsoid", noEllipsoid, {"edSMA"}},
        {"Lambert, one parallel", oneParallel, {}},
        {"Lambert, two parallels", twoParallels, {}},
        {"datum parameters", badDatum, {"edRY", "edSZ"}},
        {"fresh device settings",
         GeodesyEdits{},
         {"edSMA", "edIF", "edPPM", "edRX", "edRY", "edRZ", "edSX", "edSY", "edSZ", "edCM", "edRL", "edSF", "edFE",
          "edFN"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nav::BuildParameters(c.edits).Unreadable, c.unreadable) << c.name;
}

TEST(NavigationParameters, LambertAnglesAreTakenToRadians)
{
    // Lambert angles are stored in radians, so rad(36) is about 0.6283, while the false northing
    // stays in metres.
    const nav::NavigationParameters p = nav::BuildParameters(lambertEdits(false)).Parameters;
    EXPECT_DOUBLE_EQ(p.LccParallel1, rad(36));
    EXPECT_DOUBLE_EQ(p.LccParallel2, rad(42));
    EXPECT_DOUBLE_EQ(p.LccOriginLatitude, rad(39));
    EXPECT_DOUBLE_EQ(p.LccCentralMeridian, rad(33));
    EXPECT_EQ(p.LccFalseNorthing, 300000);
}

TEST(NavigationProjection, TransverseMercatorAgreesWithTheProjectionItself)
{
    const nav::NavigationParameters p = nav::BuildParameters(tmEdits("27")).Parameters;
    const geodesy::Ellipsoid wgs{kA, kF};
    const geodesy::TransverseMercatorParams tm{27, 0, 0.9996, 500000, 0};
    // With an identity datum the cycle must match the library's forward TM on WGS84 to 1 mm. The
    // points include one on the meridian itself and one south of the equator 8.6 degrees west of
    // it.
    for (const auto& [lat, lon] : {std::pair{41.0, 29.0}, {38.5, 26.2}, {40.9, 27.0}, {-33.9, 18.4}}) {
        const nav::ProjectedPosition r = nav::ProjectPosition(p, lat, lon, 12.5);
        ASSERT_TRUE(r.ok()) << lat << " " << lon;
        const geodesy::GridPoint expected = geodesy::transverseMercatorForward({lat, lon}, tm, wgs);
        EXPECT_NEAR(r.Easting, expected.easting, 1e-3) << lat << " " << lon;
        EXPECT_NEAR(r.Northing, expected.northing, 1e-3) << lat << " " << lon;
        // Convergence is in degrees and equals gridConvergence for central meridian 27.
        EXPECT_NEAR(r.Convergence, geodesy::gridConvergence(wgs, lat, lon, 27), 1e-9);
    }
}

TEST(NavigationProjection, LambertAgreesWithItsOwnProjectionAndGivesTheConeConvergence)
{
    for (bool oneParallel : {true, false}) {
        const nav::NavigationParameters p = nav::BuildParameters(lambertEdits(oneParallel)).Parameters;
        geodesy::LambertConformalConic own;
        // Each set-up returns the cone constant n, which the expected convergence below uses.
        const double n = oneParallel ? own.setup1SP(kA, kF, rad(39), rad(33), 500000, 300000, 0.9998)
                                     : own.setup2SP(kA, kF, rad(39), rad(33), rad(36), rad(42), 500000, 300000);
        const nav::ProjectedPosition r = nav::ProjectPosition(p, 40.2, 30.0, 50);
        ASSERT_TRUE(r.ok()) << oneParallel;
        double e = 0, north = 0;
        // Zero from forward means success; easting and northing land in e and north in metres.
        ASSERT_EQ(oneParallel ? own.forward1SP(rad(40.2), rad(30.0), e, north)
                              : own.forward2SP(rad(40.2), rad(30.0), e, north),
                  0);
        EXPECT_NEAR(r.Easting, e, 1e-3) << oneParallel;
        EXPECT_NEAR(r.Northing, north, 1e-3) << oneParallel;
        // For the cone, convergence is -n times the longitude offset from the central meridian in
        // degrees: at 30 against 33 that is -n × -3 = 3n.
        EXPECT_NEAR(r.Convergence, -n * (30.0 - 33.0), 1e-7) << oneParallel;
    }
}

TEST(NavigationProjection, FailuresAreToldApart)
{
    GeodesyEdits badScale = lambertEdits(true);
    badScale.LccScaleFactor = "0.1"; // outside what the one-parallel set-up accepts
    GeodesyEdits sameParallelsOpposite = lambertEdits(false);
    // Parallels at -30 and 30 make the two-parallel set-up refuse, which is reported as
    // LambertRejected rather than as a per-point error.
    sameParallelsOpposite.LccParallel1 = "-30";
    sameParallelsOpposite.LccParallel2 = "30";
    GeodesyEdits shortDatum = tmEdits();
    shortDatum.ShiftZ = "abc"; // the datum text then holds fewer than 18 numbers

    struct Case {
        const char* name;
        GeodesyEdits edits;
        double lat, lon;
        Outcome outcome;
    };
    const Case cases[] = {
        {"rejected one-parallel set-up", badScale, 40, 30, Outcome::LambertRejected},
        {"rejected two-parallel set-up", sameParallelsOpposite, 40, 30, Outcome::LambertRejected},
        {"south pole on a northern cone", lambertEdits(true), -90, 30, Outcome::LambertError},
        {"unreadable datum text", shortDatum, 40, 29, Outcome::Unreadable},
    };
    for (const Case& c : cases) {
        // BuildParameters still fills Parameters when fields are unreadable, so ProjectPosition
        // must detect the short datum text itself. The one-parallel set-up that is accepted
        // elsewhere still fails at the south pole, giving LambertError.
        const nav::ProjectedPosition r = nav::ProjectPosition(nav::BuildParameters(c.edits).Parameters, c.lat, c.lon, 0);
        EXPECT_EQ(r.Result, c.outcome) << c.name;
    }
}

// A vessel steering true north moves along its meridian: on the grid that line
// points convergence degrees from grid north, for either projection.
TEST(NavigationProjection, ConvergenceTurnsTrueNorthOntoTheProjectedMeridian)
{
    const GeodesyEdits setUps[] = {tmEdits("27"), lambertEdits(true), lambertEdits(false)};
    for (const GeodesyEdits& edits : setUps) {
        const nav::NavigationParameters p = nav::BuildParameters(edits).Parameters;
        for (const auto& [lat, lon] : {std::pair{40.0, 29.5}, {41.0, 24.5}, {39.5, 36.0}}) {
            const nav::ProjectedPosition here = nav::ProjectPosition(p, lat, lon, 0);
            const nav::ProjectedPosition north = nav::ProjectPosition(p, lat + 0.001, lon, 0);
            ASSERT_TRUE(here.ok() && north.ok());
            // atan2(dE, dN) gives the grid direction of a 0.001 degree step north along the
            // meridian, clockwise from grid north in degrees. Convergence must match it to 0.01
            // degree.
            const double meridian = std::atan2(north.Easting - here.Easting, north.Northing - here.Northing) * 180
                / geodesy::kPi;
            EXPECT_NEAR(here.Convergence, meridian, 0.01) << edits.UseLambert << " " << lat << " " << lon;
        }
    }
}

namespace {

// A local datum with a shift, rotations and scale, so the datum step counts.
GeodesyEdits shiftedEdits(GeodesyEdits e)
{
    // A different ellipsoid plus nonzero scale, rotations and shifts, so grid coordinates and
    // WGS84 differ through a real datum change.
    e.SemiMajorAxis = "6378388";
    e.Flattening = "0.0033670033670034";
    e.ScalePpm = "1.5";
    e.RotationX = "0.2";
    e.RotationY = "-0.3";
    e.RotationZ = "0.4";
    e.ShiftX = "-87";
    e.ShiftY = "-98";
    e.ShiftZ = "-121";
    return e;
}

} // namespace

TEST(NavigationProjection, ExchangeHalves)
{
    // Whitespace-separated words are split into two halves and swapped, then rejoined with single
    // spaces. Runs of spaces and outer spaces vanish, and empty text stays empty.
    EXPECT_EQ(nav::ExchangeHalves("a b  c d"), "c d a b");
    EXPECT_EQ(nav::ExchangeHalves(" 1 2 3 4 5 6 "), "4 5 6 1 2 3");
    EXPECT_EQ(nav::ExchangeHalves(""), "");
}

// Back from the grid: the pipelines of the geodesy library called directly put
// a position on the grid; the one conversion brings it back, for every projection.
TEST(NavigationProjection, GridToWgs84IsTheInverseOfTheProjection)
{
    const GeodesyEdits setUps[] = {shiftedEdits(tmEdits("27")), shiftedEdits(lambertEdits(true)),
                                   shiftedEdits(lambertEdits(false))};
    for (const GeodesyEdits& edits : setUps) {
        const nav::ParametersBuild build = nav::BuildParameters(edits);
        ASSERT_TRUE(build.ok());
        const nav::NavigationParameters& p = build.Parameters;
        const double meridian = edits.UseLambert ? 33 : 27;
        // Offsets are measured from the set-up's central meridian; the middle point carries many
        // decimals so rounding in the text steps would show.
        for (const auto& [lat, fromMeridian] : {std::pair{41.0, 2.0}, {40.5123456, 0.987654}, {39.5, -0.8}}) {
            const double lon = meridian + fromMeridian;
            double e = 0, n = 0;
            char point[96];
            if (!edits.UseLambert) {
                // TM reference: the library's text pipeline takes latitude and longitude with ten
                // decimals and returns easting and northing as two numbers.
                std::snprintf(point, sizeof point, "%.10f %.10f", lat, lon);
                double grid[2];
                ASSERT_EQ(geodesy::scanNumbers(GeographicToGrid(point, p.DatumParameters, p.TMParameters,
                                                                p.EllipsoidPair),
                                               grid, 2),
                          2);
                e = grid[0];
                n = grid[1];
            } else {
                // Lambert reference: shift to the local datum at height 35 m, then project on the
                // local ellipsoid with the same cone as the edits.
                std::snprintf(point, sizeof point, "%.10f %.10f %.4f", lat, lon, 35.0);
                double local[3];
                ASSERT_EQ(geodesy::scanNumbers(DatumTransform("BLH", point, p.DatumParameters), local, 3), 3);
                geodesy::LambertConformalConic own;
                if (edits.LambertOneParallel) {
                    own.setup1SP(6378388, 0.0033670033670034, rad(39), rad(33), 500000, 300000, 0.9998);
                    ASSERT_EQ(own.forward1SP(rad(local[0]), rad(local[1]), e, n), 0);
                } else {
                    own.setup2SP(6378388, 0.0033670033670034, rad(39), rad(33), rad(36), rad(42), 500000, 300000);
                    ASSERT_EQ(own.forward2SP(rad(local[0]), rad(local[1]), e, n), 0);
                }
            }
            const nav::ProjectedPosition forward = nav::ProjectPosition(p, lat, lon, 35.0);
            ASSERT_TRUE(forward.ok());
            EXPECT_NEAR(forward.Easting, e, 1e-3);
            EXPECT_NEAR(forward.Northing, n, 1e-3);
            // GridToWgs84 takes no height and gives an empty result on failure; 3e-8 degree is
            // about 3 mm of latitude.
            const auto back = nav::GridToWgs84(p, e, n);
            ASSERT_TRUE(back) << edits.UseLambert;
            // The datum step writes 8 decimals of a degree.
            EXPECT_NEAR(back->latitude, lat, 3e-8) << edits.UseLambert << edits.LambertOneParallel;
            EXPECT_NEAR(back->longitude, lon, 3e-8) << edits.UseLambert << edits.LambertOneParallel;
        }
    }
}

TEST(NavigationProjection, GridToWgs84FailsWithoutAResult)
{
    nav::NavigationParameters tm = nav::BuildParameters(tmEdits()).Parameters;
    // A NaN easting, unreadable TM text, and a Lambert set-up the library refuses each give no
    // result. ProjectionAccepts reports that refusal without converting any point.
    EXPECT_FALSE(nav::GridToWgs84(tm, NAN, 4500000));
    tm.TMParameters = "x";
    EXPECT_FALSE(nav::GridToWgs84(tm, 500000, 4500000));
    GeodesyEdits refused = lambertEdits(true);
    refused.LccScaleFactor = "0.1";
    const nav::NavigationParameters lambert = nav::BuildParameters(refused).Parameters;
    EXPECT_FALSE(nav::ProjectionAccepts(lambert));
    EXPECT_FALSE(nav::GridToWgs84(lambert, 500000, 300000));
    EXPECT_TRUE(nav::ProjectionAccepts(nav::BuildParameters(lambertEdits(true)).Parameters));
}
