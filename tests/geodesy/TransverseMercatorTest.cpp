#include "geodesy/TransverseMercator.h"

#include "ReferenceProjections.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

constexpr Ellipsoid kWgs84{6378137.0, 0.0033528106647474};

} // namespace

// The e⁶ meridian-arc series against the integrated arc: its truncation (e⁸ terms) stays
// below 1 mm at every latitude.
TEST(TransverseMercator, MeridianArcAgreesWithTheIntegratedArc)
{
    const double e2 = kWgs84.f * (2 - kWgs84.f);
    for (double latitude = 0; latitude <= 90; latitude += 5) {
        SCOPED_TRACE(latitude);
        const double phi = reference::rad(latitude);
        EXPECT_NEAR(meridianArc(kWgs84.a, e2, phi), reference::meridianArcIntegrated(kWgs84.a, kWgs84.f, phi), 1e-3);
    }
}

// Forward projection against the exact projection; the tolerance of each band is what the
// series' truncation leaves there (the arc's 1 mm, then the A⁸ terms growing with the
// distance from the central meridian).
TEST(TransverseMercator, ForwardAgreesWithTheExactProjection)
{
    struct Band {
        double maxOffset;  // degrees from the central meridian
        double tolerance;  // metres
    };
    const Band bands[] = {{3, 0.001}, {5, 0.004}, {6, 0.012}};
    const TransverseMercatorParams p{33, 0, 0.9996, 500000, 0};
    for (const Band& band : bands) {
        for (double latitude = -70; latitude <= 70; latitude += 5) {
            for (double offset = -band.maxOffset; offset <= band.maxOffset; offset += band.maxOffset / 4) {
                SCOPED_TRACE(testing::Message() << latitude << " " << offset);
                const GridPoint g = transverseMercatorForward({latitude, 33 + offset}, p, kWgs84);
                const reference::Grid exact = reference::kruegerForward(kWgs84.a, kWgs84.f, 0.9996, latitude, offset);
                EXPECT_NEAR(g.easting, 500000 + exact.x, band.tolerance);
                EXPECT_NEAR(g.northing, exact.y, band.tolerance);
            }
        }
    }
}

// Inverse projection of exact grid coordinates; within 3 degrees of the central meridian the
// series return the point to 1e-8 degrees (1 mm).
TEST(TransverseMercator, InverseAgreesWithTheExactProjection)
{
    const TransverseMercatorParams p{-3, 0, 0.9996, 500000, 0};
    for (double latitude = -70; latitude <= 70; latitude += 5) {
        for (double offset = -3; offset <= 3; offset += 0.5) {
            SCOPED_TRACE(testing::Message() << latitude << " " << offset);
            const reference::Grid exact = reference::kruegerForward(kWgs84.a, kWgs84.f, 0.9996, latitude, offset);
            const GeoPoint g = transverseMercatorInverse({500000 + exact.x, exact.y}, p, kWgs84);
            EXPECT_NEAR(g.latitude, latitude, 1e-8);
            EXPECT_NEAR(g.longitude, -3 + offset, 1e-8);
        }
    }
}

// Published worked example: J. P. Snyder, "Map Projections — A Working Manual" (USGS
// Professional Paper 1395, 1987), ellipsoidal Transverse Mercator: Clarke 1866
// (a = 6378206.4 m, e² = 0.00676866), k0 = 0.9996, central meridian 75° W, origin on the
// equator; 40°30' N, 73°30' W gives x = 127 106.5 m, y = 4 484 124.4 m (printed to 0.1 m).
TEST(TransverseMercator, MatchesThePublishedWorkedExample)
{
    const Ellipsoid clarke1866{6378206.4, 1 - std::sqrt(1 - 0.00676866)};
    const GridPoint g = transverseMercatorForward({40.5, -73.5}, {-75, 0, 0.9996, 0, 0}, clarke1866);
    EXPECT_NEAR(g.easting, 127106.5, 0.05);
    EXPECT_NEAR(g.northing, 4484124.4, 0.05);
}

TEST(TransverseMercator, RoundTripsWithinThreeDegreesOfTheCentralMeridian)
{
    const TransverseMercatorParams params[] = {{33, 0, 0.9996, 500000, 0}, {27, 36.5, 1.0, 200000, 10000000}};
    for (const TransverseMercatorParams& p : params) {
        for (double latitude = -70; latitude <= 70; latitude += 2.5) {
            for (double offset = -3; offset <= 3; offset += 0.25) {
                const GeoPoint start{latitude, p.centralMeridian + offset};
                const GeoPoint back = transverseMercatorInverse(transverseMercatorForward(start, p, kWgs84), p, kWgs84);
                EXPECT_NEAR(back.latitude, start.latitude, 1e-8) << latitude << " " << offset;
                EXPECT_NEAR(back.longitude, start.longitude, 1e-8) << latitude << " " << offset;
            }
        }
    }
}

// Redfearn's series against the convergence and scale of the exact projection, measured by
// finite differences: up to 6° from the central meridian the series' truncation stays below
// 2e-8 degrees (1.3e-8 at 20° latitude, 6° off) and 1e-8 in the scale.
TEST(TransverseMercator, ConvergenceAndScaleAgreeWithTheExactProjection)
{
    for (double latitude = -70; latitude <= 70; latitude += 10) {
        for (double offset = -6; offset <= 6; offset += 1.5) {
            SCOPED_TRACE(testing::Message() << latitude << " " << offset);
            EXPECT_NEAR(gridConvergence(kWgs84, latitude, 21 + offset, 21),
                        reference::convergenceByDifferences(kWgs84.a, kWgs84.f, latitude, offset), 2e-8);
            EXPECT_NEAR(pointScaleFactor(kWgs84, latitude, 21 + offset, 21, 0.9996),
                        reference::scaleByDifferences(kWgs84.a, kWgs84.f, 0.9996, latitude, offset), 1e-8);
        }
    }
}
