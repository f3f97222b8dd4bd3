#include "geodesy/Geocentric.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

constexpr double kA = 6378137.0;
constexpr double kF = 0.0033528106647474;

double dms(double degrees, double minutes, double seconds)
{
    return degrees + minutes / 60 + seconds / 3600;
}

} // namespace

// Published worked example: IOGP Publication 373-7-2, "Geomatics Guidance Note 7, part 2:
// Coordinate Conversions and Transformations including Formulas", geographic/geocentric
// conversion on WGS 84: 53°48'33.820" N, 2°07'46.380" E, 73.0 m gives
// X = 3 771 793.968 m, Y = 140 253.342 m, Z = 5 124 304.349 m (printed to the millimetre).
TEST(Geocentric, MatchesThePublishedGeocentricExample)
{
    const double latitude = dms(53, 48, 33.820);
    const double longitude = dms(2, 7, 46.380);
    const Ecef g = geodeticToEcef(latitude, longitude, 73.0, kA, kF);
    EXPECT_NEAR(g.x, 3771793.968, 0.0006);
    EXPECT_NEAR(g.y, 140253.342, 0.0006);
    EXPECT_NEAR(g.z, 5124304.349, 0.0006);

    Geodetic back;
    ASSERT_EQ(ecefToGeodetic({3771793.968, 140253.342, 5124304.349}, kA, kF, back), GeodeticResult::Ok);
    EXPECT_NEAR(back.latitude, latitude, 1e-8);   // the printed millimetres: 1e-8° is 1.1 mm
    EXPECT_NEAR(back.longitude, longitude, 1e-8);
    EXPECT_NEAR(back.height, 73.0, 0.001);
}

// The iteration stops at 1e-12 rad between steps: the point comes back to 1e-10° and 0.1 mm
// from the deep sea to aircraft heights and at every longitude.
TEST(Geocentric, GeodeticRoundTrip)
{
    for (double latitude = -89.5; latitude <= 89.5; latitude += 8.5) {
        for (double longitude = -179; longitude <= 180; longitude += 37) {
            for (double height : {-11000.0, 0.0, 45.3, 12000.0}) {
                SCOPED_TRACE(testing::Message() << latitude << " " << longitude << " " << height);
                Geodetic back;
                ASSERT_EQ(ecefToGeodetic(geodeticToEcef(latitude, longitude, height, kA, kF), kA, kF, back),
                          GeodeticResult::Ok);
                EXPECT_NEAR(back.latitude, latitude, 1e-10);
                EXPECT_NEAR(back.longitude, longitude, 1e-10);
                EXPECT_NEAR(back.height, height, 1e-4);
            }
        }
    }
}

TEST(Geocentric, LongitudeRange)
{
    struct Case {
        Ecef point;
        double longitude;
    };
    const Case cases[] = {
        {{0, -6378137, 0}, -90},
        {{0, 6378137, 0}, 90},
        {{-6378137, 0.0, 0}, 180},
        {{-6378137, -0.0, 0}, 180},  // the range is (-180, 180]
    };
    for (const Case& c : cases) {
        Geodetic g;
        ASSERT_EQ(ecefToGeodetic(c.point, kA, kF, g), GeodeticResult::Ok);
        EXPECT_EQ(g.longitude, c.longitude);
        EXPECT_NEAR(g.height, 0, 1e-6);
    }
}

TEST(Geocentric, PointsWithoutAGeodeticSolution)
{
    struct Case {
        Ecef point;
        GeodeticResult result;
    };
    const Case cases[] = {
        {{0, 0, 6356752.314245}, GeodeticResult::NorthPole},
        {{0, 0, 1}, GeodeticResult::NorthPole},
        {{0, 0, -6356752.314245}, GeodeticResult::NoSolution},  // the polar axis below the equator
        {{0, 0, 0}, GeodeticResult::NoSolution},                // the centre
        {{1, 0, -40000}, GeodeticResult::NoSolution},           // the iteration does not converge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.point.y << " " << c.point.z);
        Geodetic g{1, 2, 3};
        EXPECT_EQ(ecefToGeodetic(c.point, kA, kF, g), c.result);
    }
}

// Published worked example: IOGP Publication 373-7-2 (as above), coordinate frame rotation,
// WGS 72 to WGS 84: tZ = +4.5 m, rZ = -0.554", dS = +0.219 ppm; (3 657 660.66, 255 768.55,
// 5 201 382.11) m gives (3 657 660.78, 255 778.43, 5 201 387.75) m (printed to the centimetre).
TEST(Helmert, MatchesThePublishedCoordinateFrameExample)
{
    const HelmertParams wgs72{0.219, 0, 0, -0.554, 0, 0, 4.5};
    const Ecef wgs84 = helmertForward({3657660.66, 255768.55, 5201382.11}, wgs72);
    EXPECT_NEAR(wgs84.x, 3657660.78, 0.006);
    EXPECT_NEAR(wgs84.y, 255778.43, 0.006);
    EXPECT_NEAR(wgs84.z, 5201387.75, 0.006);
}

TEST(Helmert, OneArcSecondAboutZ)
{
    const Ecef moved = helmertForward({6378137, 0, 0}, {0, 0, 0, 1, 0, 0, 0});
    EXPECT_NEAR(moved.y, -6378137 * std::sin(3.141592653589793 / 648000), 1e-9);
    EXPECT_NEAR(moved.y, -30.92, 0.005);
    EXPECT_NEAR(moved.x, 6378137, 1e-3);
    EXPECT_EQ(moved.z, 0);
}

TEST(Helmert, InverseUndoesForward)
{
    const HelmertParams sets[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {-8.3, 0.398, -0.655, 0.176, -84.1, -101.8, -129.7},
        {100, 1000, -2000, 3000, 500, -500, 250},
        {-50, 36000, 18000, -72000, 0, 0, 0},  // rotations of 10, 5 and 20 degrees
    };
    const Ecef points[] = {{4208830.7, 2334850.0, 4171267.3}, {-6378137, 0, 0}, {1000, -2000, -6356000}};
    for (const HelmertParams& p : sets) {
        for (const Ecef& point : points) {
            const Ecef back = helmertInverse(helmertForward(point, p), p);
            EXPECT_NEAR(back.x, point.x, 1e-6);
            EXPECT_NEAR(back.y, point.y, 1e-6);
            EXPECT_NEAR(back.z, point.z, 1e-6);
        }
    }
}

// Gauss–Jordan elimination without pivoting inverts any matrix whose leading minors are not
// zero, not only rotations.
TEST(Helmert, MatrixInversion)
{
    const Matrix3 matrices[] = {
        helmertMatrix({25, 3600, -7200, 1800, 0, 0, 0}),
        {{{4, -2, 1}, {3, 6, -4}, {2, 1, 8}}},
        {{{0.5, 0, 0}, {0, 2, 0}, {0, 0, -4}}},
    };
    for (const Matrix3& m : matrices) {
        Matrix3 inverse = m;
        invertInPlace(inverse);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                double sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += m.m[i][k] * inverse.m[k][j];
                EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-14) << i << j;
            }
        }
    }
}
