/*
 * Checks the Lambert conformal conic module, both through LambertConformalConic objects and
 * through the free functions that share one program-wide state, against the published examples and
 * the closed-form reference in ReferenceProjections.h. Each set-up returns the cone constant n
 * and, on rejection, returns the current n and leaves every stored value as it was. Conversions
 * return error bits (1 latitude, 2 longitude, 4 easting, 8 northing, as the cases below show) and
 * leave their outputs untouched when any bit is set. The two-parallel conversions work through a
 * one-parallel equivalent that get1SP exposes and that they rebuild on each call.
 */
#include "geodesy/LambertConformalConic.h"

#include "ReferenceProjections.h"

#include <gtest/gtest.h>

#include <cmath>

using geodesy::LambertConformalConic;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kWgsA = 6378137.0;
constexpr double kWgsF = 0.0033528106647474805;
// Clarke 1866 as the published examples give it.
constexpr double kClarkeA = 6378206.400;
constexpr double kClarkeF = 1 / 294.9786982;
// The US survey foot in metres; 2 000 000 US ft is about 609 601.22 m, so feet from the published
// example are multiplied in and results divided back out.
constexpr double kUsFoot = 1200.0 / 3937.0;

// Returns radians, with the sign of the degrees applied to the whole value: dms(-76, 56, 37.26) is
// -(76 + 56/60 + 37.26/3600)° in radians.
double dms(double degrees, double minutes, double seconds)
{
    const double sign = degrees < 0 ? -1 : 1;
    return sign * (std::fabs(degrees) + minutes / 60 + seconds / 3600) * kPi / 180;
}

double rad(double degrees)
{
    return degrees * kPi / 180;
}

// Holds what get1SP reports; the defaulted == compares every member exactly, so any change to the
// state, however small, fails a test.
struct OneParallelState {
    double a, f, origin, meridian, fe, fn, k0;
    bool operator==(const OneParallelState&) const = default;
};

// After a two-parallel set-up this reads the one-parallel equivalent, not the two-parallel
// parameters.
OneParallelState state1(const LambertConformalConic& l)
{
    OneParallelState s{};
    l.get1SP(s.a, s.f, s.origin, s.meridian, s.fe, s.fn, s.k0);
    return s;
}

} // namespace

// The values before any set-up are those the same parameters give when set up.
TEST(Lambert, StartValues)
{
    LambertConformalConic fresh;
    double e = 1, n = 1;
    // A fresh object has its origin at 45° on the zero meridian with no false origin, so that
    // point maps to easting 0 and northing near 0.
    EXPECT_EQ(fresh.forward1SP(kPi / 4, 0, e, n), 0);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(n, 0, 1e-6);
    EXPECT_EQ(state1(fresh), (OneParallelState{kWgsA, kWgsF, 0.7853981633974483, 0, 0, 0, 1.0}));

    LambertConformalConic setUp;
    // With one parallel, n is sin(origin), here sin 45°.
    EXPECT_NEAR(setUp.setup1SP(kWgsA, kWgsF, kPi / 4, 0, 0, 0, 1.0), 0.70710678118655, 1e-14);
    for (double latitude : {0.1, 0.7, 1.2}) {
        double e1, n1, e2, n2;
        fresh.forward1SP(latitude, 0.3, e1, n1);
        setUp.forward1SP(latitude, 0.3, e2, n2);
        EXPECT_NEAR(e1, e2, 1e-6);
        EXPECT_NEAR(n1, n2, 1e-6);
    }

    // The two-parallel start values (40° and 50°) and their one-parallel equivalents.
    LambertConformalConic two;
    // The equivalent origin is asin(n), about 45.07°, north of the 45° false origin, so the
    // equivalent false northing comes out at a positive 8204 m.
    EXPECT_NEAR(two.setup2SP(kWgsA, kWgsF, kPi / 4, 0, rad(40), rad(50), 0, 0), 0.70802074516364, 1e-13);
    const OneParallelState equivalent = state1(two);
    EXPECT_NEAR(equivalent.origin, 0.78669154042193, 1e-13);
    EXPECT_NEAR(equivalent.k0, 0.99620424745181, 1e-13);
    EXPECT_NEAR(equivalent.fn, 8204.2214438468, 1e-9);
    // A fresh object also starts with the 40° and 50° two-parallel parameters, so it converts like
    // the explicit set-up above.
    LambertConformalConic freshTwo;
    for (double latitude : {0.1, 0.7, 1.2}) {
        double e1, n1, e2, n2;
        freshTwo.forward2SP(latitude, -0.2, e1, n1);
        two.forward2SP(latitude, -0.2, e2, n2);
        EXPECT_NEAR(e1, e2, 1e-6);
        EXPECT_NEAR(n1, n2, 1e-6);
    }
}

// Published worked examples: IOGP Publication 373-7-2, "Geomatics Guidance Note 7, part 2:
// Coordinate Conversions and Transformations including Formulas" (printed to the centimetre):
// - one parallel, Jamaica National Grid: Clarke 1866, origin 18° N 77° W, k0 = 1,
//   FE = 250 000 m, FN = 150 000 m; 17°55'55.80" N, 76°56'37.26" W gives
//   E = 255 966.58 m, N = 142 493.51 m;
// - two parallels, Texas South Central: Clarke 1866, false origin 27°50' N 99° W,
//   parallels 28°23' N and 30°17' N, FE = 2 000 000 US ft, FN = 0; 28°30' N, 96° W gives
//   E = 2 963 503.91 US ft, N = 254 759.80 US ft.
TEST(Lambert, MatchesThePublishedWorkedExamples)
{
    LambertConformalConic l;
    l.setup1SP(kClarkeA, kClarkeF, rad(18), rad(-77), 250000, 150000, 1.0);
    double e = 0, n = 0;
    ASSERT_EQ(l.forward1SP(dms(17, 55, 55.80), dms(-76, 56, 37.26), e, n), 0);
    EXPECT_NEAR(e, 255966.58, 0.006);
    EXPECT_NEAR(n, 142493.51, 0.006);
    double latitude = 0, longitude = 0;
    ASSERT_EQ(l.inverse1SP(255966.58, 142493.51, latitude, longitude), 0);
    EXPECT_NEAR(latitude, dms(17, 55, 55.80), 1e-9);  // the printed centimetre
    EXPECT_NEAR(longitude, dms(-76, 56, 37.26), 1e-9);

    // The false easting is given in US feet and converted to metres; the module itself works only
    // in metres.
    l.setup2SP(kClarkeA, kClarkeF, dms(27, 50, 0), rad(-99), dms(28, 23, 0), dms(30, 17, 0), 2000000 * kUsFoot, 0);
    ASSERT_EQ(l.forward2SP(rad(28.5), rad(-96), e, n), 0);
    EXPECT_NEAR(e / kUsFoot, 2963503.91, 0.006);
    EXPECT_NEAR(n / kUsFoot, 254759.80, 0.006);
    ASSERT_EQ(l.inverse2SP(2963503.91 * kUsFoot, 254759.80 * kUsFoot, latitude, longitude), 0);
    EXPECT_NEAR(latitude, rad(28.5), 1e-9);
    EXPECT_NEAR(longitude, rad(-96), 1e-9);
}

// Against the closed-form projection written apart from the module, over the whole cone; the
// two agree to rounding (1e-6 m), in both hemispheres (n < 0 in the south).
TEST(Lambert, ForwardAgreesWithTheClosedForm)
{
    struct Setup {
        double phiF, lambdaF, phi1, phi2, fe, fn;
    };
    // The second set-up lies in the south with a negative n; the third spans a 50° band with its
    // false origin on the equator.
    const Setup setups[] = {
        {rad(45), rad(3), rad(44), rad(49), 700000, 6600000},
        {rad(-10), rad(-60), rad(-20), rad(-35), 1000000, 2000000},
        {rad(0), rad(25), rad(10), rad(60), 0, 0},
    };
    for (const Setup& s : setups) {
        LambertConformalConic l;
        l.setup2SP(kWgsA, kWgsF, s.phiF, s.lambdaF, s.phi1, s.phi2, s.fe, s.fn);
        const reference::Lambert r = reference::lambert2SP(kWgsA, kWgsF, s.phiF, s.lambdaF, s.phi1, s.phi2, s.fe, s.fn);
        // Latitudes cross the equator, so the projection is checked well outside its standard
        // parallels.
        for (double latitude = -60; latitude <= 60; latitude += 10) {
            for (double offset = -30; offset <= 30; offset += 7.5) {
                const double phi = rad(latitude);
                const double lambda = s.lambdaF + rad(offset);
                double e = 0, n = 0;
                ASSERT_EQ(l.forward2SP(phi, lambda, e, n), 0);
                const reference::Grid g = reference::lambertForward(r, phi, lambda);
                EXPECT_NEAR(e, g.x, 1e-6) << latitude << " " << offset;
                EXPECT_NEAR(n, g.y, 1e-6) << latitude << " " << offset;
            }
        }
    }
    LambertConformalConic one;
    // setup1SP takes FE and FN before k0, while reference::lambert1SP takes k0 first; the
    // arguments are the same values in a different order.
    one.setup1SP(kWgsA, kWgsF, rad(-36), rad(147), 500000, 1e7, 0.9999);
    const reference::Lambert r = reference::lambert1SP(kWgsA, kWgsF, rad(-36), rad(147), 0.9999, 500000, 1e7);
    for (double latitude = -70; latitude <= 10; latitude += 10) {
        double e = 0, n = 0;
        ASSERT_EQ(one.forward1SP(rad(latitude), rad(150), e, n), 0);
        const reference::Grid g = reference::lambertForward(r, rad(latitude), rad(150));
        EXPECT_NEAR(e, g.x, 1e-6);
        EXPECT_NEAR(n, g.y, 1e-6);
    }
}

TEST(Lambert, InverseUndoesForward)
{
    LambertConformalConic north;
    north.setup1SP(kWgsA, kWgsF, rad(46.8), rad(2.337), 600000, 2200000, 0.99987742);
    LambertConformalConic south;
    south.setup2SP(kWgsA, kWgsF, rad(-32), rad(-64), rad(-24), rad(-40), 0, 0);
    // Both objects are driven through the one-parallel calls; for the southern one these use the
    // equivalent that setup2SP stored.
    for (LambertConformalConic* l : {&north, &south}) {
        for (double latitude = -60; latitude <= 80; latitude += 7) {
            for (double offset = -40; offset <= 40; offset += 9) {
                // The 0.123° and 0.456° offsets keep samples off round values such as the equator
                // and the central meridian.
                const double phi = rad(latitude + 0.123);
                const double lambda = rad(offset + 0.456);
                double e, n, backPhi, backLambda;
                // Only points that forward accepts are round-tripped.
                if (l->forward1SP(phi, lambda, e, n) != 0)
                    continue;
                ASSERT_EQ(l->inverse1SP(e, n, backPhi, backLambda), 0);
                EXPECT_NEAR(backPhi, phi, 1e-9) << latitude << " " << offset;
                EXPECT_NEAR(backLambda, lambda, 1e-9) << latitude << " " << offset;
            }
        }
    }
}

TEST(Lambert, InverseKeepsSmallAnglesNearZero)
{
    // Points a few decimetres from the equator or from the zero meridian come back
    // where they were, not on the zero line.
    LambertConformalConic l;
    l.setup2SP(kWgsA, kWgsF, rad(-5), 0, rad(-10), rad(10), 500000, 1000000);
    for (double phi : {-1.5e-7, -3e-8, 0.0, 4e-8, 1.9e-7, 2.5e-7}) {
        for (double lambda : {-1.9e-7, -5e-8, 0.0, 6e-8, 1.5e-7}) {
            double e, n, backPhi, backLambda;
            ASSERT_EQ(l.forward2SP(phi, lambda, e, n), 0);
            ASSERT_EQ(l.inverse2SP(e, n, backPhi, backLambda), 0);
            // 1e-11 rad is about 0.06 mm on the ground, far below the 1e-7 rad (about 0.6 m)
            // offsets being tested.
            EXPECT_NEAR(backPhi, phi, 1e-11) << phi << " " << lambda;
            EXPECT_NEAR(backLambda, lambda, 1e-11) << phi << " " << lambda;
        }
    }
}

TEST(Lambert, OneParallelSetupRejections)
{
    struct Case {
        const char* what;
        double a, f, origin, meridian, k0;
    };
    const Case cases[] = {
        {"origin latitude 0", kWgsA, kWgsF, 0, 0, 1},
        {"origin beyond 89°59'59\"", kWgsA, kWgsF, 1.5707914786580854 + 1e-12, 0, 1},
        {"flattening 0", kWgsA, 0, 0.7, 0, 1},
        {"1/f below 250", kWgsA, 1 / 249.9, 0.7, 0, 1},
        {"1/f above 350", kWgsA, 1 / 350.1, 0.7, 0, 1},
        {"semi-major axis 0", 0, kWgsF, 0.7, 0, 1},
        {"scale factor 0.2", kWgsA, kWgsF, 0.7, 0, 0.2},
        {"scale factor 3.1", kWgsA, kWgsF, 0.7, 0, 3.1},
        {"central meridian 7 rad", kWgsA, kWgsF, 0.7, 7, 1},
        {"central meridian below -pi", kWgsA, kWgsF, 0.7, -3.2, 1},
        {"no number", NAN, kWgsF, 0.7, 0, 1},
    };
    LambertConformalConic l;
    // FE 5 and FN 6 in the rejected calls below would appear in the state if any of them were
    // accepted.
    const double n = l.setup1SP(kWgsA, kWgsF, rad(40), rad(10), 1000, 2000, 0.9996);
    const OneParallelState before = state1(l);
    for (const Case& c : cases) {
        // A rejected set-up returns the n of the last accepted set-up, not an error code.
        EXPECT_EQ(l.setup1SP(c.a, c.f, c.origin, c.meridian, 5, 6, c.k0), n) << c.what;
        EXPECT_EQ(state1(l), before) << c.what;
    }
}

TEST(Lambert, CentralMeridianIsKeptWithinPi)
{
    LambertConformalConic l;
    l.setup1SP(kWgsA, kWgsF, 0.7, 4, 0, 0, 1);
    // A meridian beyond π is stored shifted by 2π: 4 becomes about -2.283 rad.
    EXPECT_EQ(state1(l).meridian, 4 - 2 * kPi);
    double e, n;
    l.forward1SP(0.7, 4 - 2 * kPi, e, n);
    EXPECT_NEAR(e, 0, 1e-9);
    l.forward1SP(0.7, 4, e, n);  // the same meridian written beyond pi
    // The looser tolerance allows for the rounding in 4 - 2π.
    EXPECT_NEAR(e, 0, 1e-6);
}

TEST(Lambert, ConversionErrorsLeaveTheOutputs)
{
    LambertConformalConic l;
    l.setup1SP(kWgsA, kWgsF, rad(50), 0, 100, 200, 1);
    struct Case {
        double latitude, longitude;
        int errors;
    };
    // Case 3 is latitude and longitude both out of range, so bits 1 and 2 are set; the south pole
    // is rejected for this northern cone.
    const Case forward[] = {{1.6, 0, 1}, {0.5, -3.2, 2}, {-1.6, 6.3, 3}, {NAN, 0, 1}, {-kPi / 2, 0, 1}};
    for (const Case& c : forward) {
        double e = 7, n = 8;
        EXPECT_EQ(l.forward1SP(c.latitude, c.longitude, e, n), c.errors) << c.latitude << " " << c.longitude;
        EXPECT_EQ(l.forward2SP(c.latitude, c.longitude, e, n), c.errors) << c.latitude << " " << c.longitude;
        EXPECT_EQ(e, 7);
        EXPECT_EQ(n, 8);
    }
    // Here the Case fields carry an easting and a northing: 5e7 m out gives bit 4 for easting and
    // 8 for northing, 12 for both.
    const Case inverse[] = {{100 + 5e7, 200, 4}, {100, 200 - 5e7, 8}, {-5e7, 5e7, 12}};
    for (const Case& c : inverse) {
        double phi = 7, lambda = 8;
        EXPECT_EQ(l.inverse1SP(c.latitude, c.longitude, phi, lambda), c.errors);
        EXPECT_EQ(phi, 7);
        EXPECT_EQ(lambda, 8);
    }
}

TEST(Lambert, Poles)
{
    LambertConformalConic l;
    l.setup1SP(kWgsA, kWgsF, rad(50), rad(10), 100, 200, 0.999);
    // The apex lies one origin radius north of the origin, a·k0·m0/sin φ0, since the radius
    // shrinks to zero at the pole.
    const double rhoOrigin = kWgsA * 0.999 * reference::lambertM(std::sqrt(kWgsF * (2 - kWgsF)), rad(50)) / std::sin(rad(50));
    double e = 0, n = 0;
    ASSERT_EQ(l.forward1SP(kPi / 2, rad(33), e, n), 0);
    EXPECT_NEAR(e, 100, 1e-9);
    EXPECT_NEAR(n, 200 + rhoOrigin, 1e-6);
    double phi = 0, lambda = 0;
    ASSERT_EQ(l.inverse1SP(e, n, phi, lambda), 0);
    // The apex comes back as exactly π/2, on the central meridian.
    EXPECT_EQ(phi, kPi / 2);
    EXPECT_NEAR(lambda, rad(10), 1e-15);
    EXPECT_EQ(l.forward1SP(-kPi / 2, 0, e, n), 1);
}

// Equal parallels are the one-parallel projection with scale factor 1 on that parallel.
TEST(Lambert, EqualParallelsAreTheOneParallelProjection)
{
    LambertConformalConic two;
    LambertConformalConic one;
    // With both parallels at 30°, n is sin 30° = 0.5.
    EXPECT_NEAR(two.setup2SP(kWgsA, kWgsF, rad(30), rad(20), rad(30), rad(30), 1000, 2000), 0.5, 1e-15);
    one.setup1SP(kWgsA, kWgsF, rad(30), rad(20), 1000, 2000, 1.0);
    EXPECT_EQ(state1(two), state1(one));
    for (double latitude : {-10.0, 15.0, 30.0, 62.0}) {
        double e1, n1, e2, n2;
        ASSERT_EQ(one.forward1SP(rad(latitude), rad(27), e1, n1), 0);
        ASSERT_EQ(two.forward2SP(rad(latitude), rad(27), e2, n2), 0);
        // Exact equality: the two set-ups hold identical state, so they compute identical results.
        EXPECT_EQ(e1, e2);
        EXPECT_EQ(n1, n2);
    }
}

TEST(Lambert, TwoParallelSetupRejections)
{
    struct Case {
        const char* what;
        double a, f, origin, meridian, parallel1, parallel2;
    };
    const Case cases[] = {
        {"parallels 20° and -20°", kWgsA, kWgsF, 0.5, 0, rad(20), rad(-20)},
        {"both parallels 0", kWgsA, kWgsF, 0.5, 0, 0, 0},
        {"parallel beyond 89°59'59\"", kWgsA, kWgsF, 0.5, 0, 1.5708, 0.5},
        {"origin beyond 89°59'59\"", kWgsA, kWgsF, -1.5708, 0, 0.6, 0.5},
        {"1/f above 350", kWgsA, 1 / 400.0, 0.5, 0, 0.6, 0.5},
        {"central meridian 7 rad", kWgsA, kWgsF, 0.5, 7, 0.6, 0.5},
        {"equivalent scale factor below 0.3", kWgsA, kWgsF, 0.5, 0, 1.5707914786580854, -1.0},
    };
    LambertConformalConic l;
    const double n = l.setup1SP(kWgsA, kWgsF, rad(40), rad(10), 1000, 2000, 0.9996);
    const OneParallelState before = state1(l);
    double a, f, origin, meridian, p1, p2, fe, fn;
    l.get2SP(a, f, origin, meridian, p1, p2, fe, fn);
    for (const Case& c : cases) {
        EXPECT_EQ(l.setup2SP(c.a, c.f, c.origin, c.meridian, c.parallel1, c.parallel2, 5, 6), n) << c.what;
        // A rejected two-parallel set-up keeps both the one-parallel state and the stored
        // two-parallel parameters.
        EXPECT_EQ(state1(l), before) << c.what;
        double a2, f2, origin2, meridian2, q1, q2, fe2, fn2;
        l.get2SP(a2, f2, origin2, meridian2, q1, q2, fe2, fn2);
        EXPECT_EQ(q1, p1) << c.what;
        EXPECT_EQ(fe2, fe) << c.what;
    }
}

// The two-parallel conversions re-establish their one-parallel equivalent on every call, over
// any one-parallel set-up made in between.
TEST(Lambert, TwoParallelConversionsRestoreTheirState)
{
    LambertConformalConic l;
    const double n = l.setup2SP(kWgsA, kWgsF, rad(42), rad(-5), rad(40), rad(44), 500000, 300000);
    double a, f, origin, meridian, p1, p2, fe, fn;
    l.get2SP(a, f, origin, meridian, p1, p2, fe, fn);
    // get2SP returns the two-parallel parameters as they were given, not the equivalent ones.
    EXPECT_EQ(origin, rad(42));
    EXPECT_EQ(p2, rad(44));
    const OneParallelState equivalent = state1(l);
    EXPECT_NEAR(equivalent.origin, std::asin(n), 1e-15);
    // The equivalent false northing differs from FN because the equivalent origin is not the false
    // origin.
    EXPECT_NE(equivalent.fn, 300000);

    double e2, n2, e1, n1;
    ASSERT_EQ(l.forward2SP(rad(43.3), rad(-3.1), e2, n2), 0);
    ASSERT_EQ(l.forward1SP(rad(43.3), rad(-3.1), e1, n1), 0);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(n1, n2);

    // This one-parallel set-up overwrites the equivalent; the next forward2SP must rebuild it from
    // the stored two-parallel parameters.
    l.setup1SP(kWgsA, kWgsF, rad(10), 0, 0, 0, 1);
    double e3, n3;
    ASSERT_EQ(l.forward2SP(rad(43.3), rad(-3.1), e3, n3), 0);
    EXPECT_EQ(e3, e2);
    EXPECT_EQ(n3, n2);
    EXPECT_EQ(state1(l), equivalent);

    l.setup1SP(kWgsA, kWgsF, rad(10), 0, 0, 0, 1);
    double phi, lambda;
    ASSERT_EQ(l.inverse2SP(e2, n2, phi, lambda), 0);
    EXPECT_NEAR(phi, rad(43.3), 1e-9);
    EXPECT_NEAR(lambda, rad(-3.1), 1e-9);
    // The rebuilt state still reports bit 8 for a northing 5e7 m out.
    EXPECT_EQ(l.inverse2SP(e2, 300000 + 5e7, phi, lambda), 8);
}

// The program's one state behind the free functions.
TEST(Lambert, ProgramWideState)
{
    const double n = LambertSetup2SP(kWgsA, kWgsF, rad(42), rad(-5), rad(40), rad(44), 500000, 300000);
    // The free functions share one state, so this rejected set-up returns the n from the line
    // above.
    EXPECT_EQ(LambertSetup2SP(kWgsA, kWgsF, rad(42), rad(-5), rad(20), rad(-20), 0, 0), n);
    double e2, n2, e1, n1;
    ASSERT_EQ(LambertForward2SP(rad(43.3), rad(-3.1), e2, n2), 0);
    ASSERT_EQ(LambertForward1SP(rad(43.3), rad(-3.1), e1, n1), 0);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(n1, n2);
    double a, f, origin, meridian, fe, fn, k0;
    LambertGet1SP(a, f, origin, meridian, fe, fn, k0);
    EXPECT_NEAR(origin, std::asin(n), 1e-15);
    double phi, lambda;
    ASSERT_EQ(LambertInverse1SP(e1, n1, phi, lambda), 0);
    ASSERT_EQ(LambertInverse2SP(e1, n1, phi, lambda), 0);
    EXPECT_NEAR(phi, rad(43.3), 1e-9);
    double p1, p2;
    LambertGet2SP(a, f, origin, meridian, p1, p2, fe, fn);
    EXPECT_EQ(p1, rad(40));
    // Origin latitude 0 is rejected, as in the one-parallel rejection cases.
    EXPECT_EQ(LambertSetup1SP(kWgsA, kWgsF, 0, 0, 0, 0, 1), n);  // rejected: n stays
    EXPECT_NEAR(LambertSetup1SP(kWgsA, kWgsF, rad(30), 0, 0, 0, 1), 0.5, 1e-15);
}
