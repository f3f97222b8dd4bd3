/*
 * Lambert Conformal Conic projection on an ellipsoid, with one standard parallel or with two
 * reduced to an equivalent single-parallel set-up. setup1SP checks its input and caches the
 * derived constants (e, n, t0, rho0) in one_, and forward1SP and inverse1SP read only one_.
 * setup2SP computes the equivalent origin, scale and false northing, stores them with its own
 * inputs in two_, then calls setup1SP. forward2SP and inverse2SP rebuild one_ from two_ before
 * each point, so a later single-parallel set-up cannot leak into them. Errors are bit flags OR-ed
 * together, zero meaning success; the free functions at the end send every call to one shared
 * instance.
 */
#include "geodesy/LambertConformalConic.h"

#include <algorithm>
#include <cmath>

namespace geodesy {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 2 * kPi;
constexpr double kMaxLatitude = 1.5707914786580854;  // 89°59'59"
constexpr double kMaxOffset = 40000000.0;            // metres from the false origin
constexpr double kLatitudeTolerance = 4.85e-10;
constexpr int kMaxRefinements = 29;

// m(φ) = cos φ / √(1 − e² sin² φ); for e = 0 this is cos φ.
double coneM(double e, double phi)
{
    const double s = e * std::sin(phi);
    return std::cos(phi) / std::sqrt(1.0 - s * s);
}

// t(φ) = tan(π/4 − φ/2) / ((1 − e sin φ)/(1 + e sin φ))^(e/2). It tends to 0 at the north pole and
// grows without bound toward the south pole; t(−φ) = 1/t(φ).
double coneT(double e, double halfE, double phi)
{
    const double s = e * std::sin(phi);
    return std::tan(kHalfPi / 2 - phi / 2) / std::pow((1.0 - s) / (1.0 + s), halfE);
}

bool validCentralMeridian(double centralMeridian)
{
    // Accepts −π to 2π, so meridians given in 0 to 2π pass; reducedMeridian then brings them down
    // to at most π.
    return centralMeridian >= -kPi && centralMeridian <= kTwoPi;
}

bool validEllipsoid(double a, double f)
{
    // f = 0 gives an infinite inverse flattening and fails, as does a negative f. For example, f =
    // 1/298.257 gives 298.257, inside 250 to 350.
    const double inverseFlattening = 1.0 / f;
    return a > 0 && inverseFlattening >= 250 && inverseFlattening <= 350;
}

double reducedMeridian(double centralMeridian)
{
    // 3π/2 becomes −π/2, while π itself is kept.
    return centralMeridian > kPi ? centralMeridian - kTwoPi : centralMeridian;
}

int latitudeLongitudeErrors(double latitude, double longitude)
{
    int errors = 0;
    // The tests are negated so that NaN is flagged along with out-of-range values.
    if (!(std::fabs(latitude) <= kHalfPi))
        errors |= kLambertLatitudeError;
    if (!(longitude >= -kPi && longitude <= kTwoPi))
        errors |= kLambertLongitudeError;
    return errors;
}

int gridErrors(double easting, double northing, double falseEasting, double falseNorthing)
{
    int errors = 0;
    // Same negated form; the window is 40 000 000 m either side of the false origin.
    if (!(easting >= falseEasting - kMaxOffset && easting <= falseEasting + kMaxOffset))
        errors |= kLambertEastingError;
    if (!(northing >= falseNorthing - kMaxOffset && northing <= falseNorthing + kMaxOffset))
        errors |= kLambertNorthingError;
    return errors;
}

double tidyLongitude(double longitude)
{
    // A longitude only just past π snaps to exactly π, and any other is wrapped by 2π. The clamp
    // then catches anything still outside after the single wrap.
    if (longitude > kPi)
        longitude = longitude - kPi < 3.5e-6 ? kPi : longitude - kTwoPi;
    if (longitude < -kPi)
        longitude = -longitude - kPi < 3.5e-6 ? -kPi : longitude + kTwoPi;
    return std::clamp(longitude, -kPi, kPi);
}

bool validOneParallel(double a, double f, double originLatitude, double centralMeridian, double scaleFactor)
{
    // The origin latitude cannot be 0, since n = sin(origin) would then be 0 and rho0 would divide
    // by it.
    return validCentralMeridian(centralMeridian) && originLatitude != 0 && std::fabs(originLatitude) <= kMaxLatitude
        && validEllipsoid(a, f) && scaleFactor >= 0.3 && scaleFactor <= 3.0;
}

} // namespace

double LambertConformalConic::setup1SP(double a, double f, double originLatitude, double centralMeridian,
                                       double falseEasting, double falseNorthing, double scaleFactor)
{
    // Refused input leaves one_ unchanged and returns the previous set-up's n rather than an error
    // flag.
    if (!validOneParallel(a, f, originLatitude, centralMeridian, scaleFactor))
        return one_.n;
    OneParallel& s = one_;
    s.a = a;
    s.f = f;
    s.originLatitude = originLatitude;
    s.centralMeridian = reducedMeridian(centralMeridian);
    s.falseEasting = falseEasting;
    s.falseNorthing = falseNorthing;
    s.scaleFactor = scaleFactor;
    // e² = 2f − f².
    s.e = std::sqrt(2 * f - f * f);
    s.halfE = s.e / 2;
    // n is negative for a southern origin; inverse1SP relies on that sign to flip the cone.
    s.n = std::sin(originLatitude);
    s.t0 = coneT(s.e, s.halfE, originLatitude);
    s.rho0 = a * scaleFactor * coneM(s.e, originLatitude) / s.n;
    // Northing is measured from the radius at the origin, so the origin lands on the false
    // northing.
    s.rhoOrigin = s.rho0;
    return s.n;
}

void LambertConformalConic::get1SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                                   double& falseEasting, double& falseNorthing, double& scaleFactor) const
{
    a = one_.a;
    f = one_.f;
    originLatitude = one_.originLatitude;
    centralMeridian = one_.centralMeridian;
    falseEasting = one_.falseEasting;
    falseNorthing = one_.falseNorthing;
    scaleFactor = one_.scaleFactor;
}

int LambertConformalConic::forward1SP(double latitude, double longitude, double& easting, double& northing) const
{
    if (const int errors = latitudeLongitudeErrors(latitude, longitude))
        return errors;
    const OneParallel& s = one_;
    double rho = 0;
    // At a pole t is 0 or unbounded, so rho stays 0 at the pole lying at the cone's apex. The
    // opposite pole is refused below.
    if (std::fabs(std::fabs(latitude) - kHalfPi) > 1e-10)
        rho = s.rho0 * std::pow(coneT(s.e, s.halfE, latitude) / s.t0, s.n);
    else if (latitude * s.n <= 0)
        return kLambertLatitudeError;  // the pole the cone does not reach
    // The longitude lies in −π to 2π and the meridian in −π to π, so dLambda lies in −2π to 3π.
    // One correction either way brings it within −π to π.
    double dLambda = longitude - s.centralMeridian;
    if (dLambda > kPi)
        dLambda -= kTwoPi;
    if (dLambda < -kPi)
        dLambda += kTwoPi;
    // With n = 0.5, a point 20° east of the meridian gives θ = 10°: the meridians fan out at n
    // times their longitude difference.
    const double theta = s.n * dLambda;
    easting = rho * std::sin(theta) + s.falseEasting;
    northing = s.rhoOrigin - rho * std::cos(theta) + s.falseNorthing;
    return 0;
}

int LambertConformalConic::inverse1SP(double easting, double northing, double& latitude, double& longitude) const
{
    const OneParallel& s = one_;
    if (const int errors = gridErrors(easting, northing, s.falseEasting, s.falseNorthing))
        return errors;
    // dy is the offset along the central meridian from the apex, which sits rhoOrigin above the
    // false northing.
    double dx = easting - s.falseEasting;
    double dy = s.rhoOrigin - (northing - s.falseNorthing);
    double rho = std::sqrt(dx * dx + dy * dy);
    // For a southern cone the radius and both offsets change sign, so atan2 and the power 1/n work
    // as on a northern cone.
    if (s.n < 0) {
        rho = -rho;
        dx = -dx;
        dy = -dy;
    }
    double phi;
    double lambda;
    if (rho != 0) {
        const double theta = std::atan2(dx, dy);
        // Inverts the forward step rho = rho0 · (t/t0)^n to get t.
        const double t = s.t0 * std::pow(rho / s.rho0, 1 / s.n);
        // Spherical first guess for the latitude, refined below by fixed-point iteration.
        phi = kHalfPi - 2 * std::atan(t);
        // A first guess within the tolerance of the equator is kept without refinement.
        if (std::fabs(phi) > kLatitudeTolerance) {
            int refinements = 0;
            for (;;) {
                const double es = s.e * std::sin(phi);
                const double next = kHalfPi - 2 * std::atan(t * std::pow((1 - es) / (1 + es), s.halfE));
                // After more than 29 refinements the northing error flag is returned, and latitude
                // and longitude are left unwritten.
                if (++refinements > kMaxRefinements)
                    return kLambertNorthingError;
                // The negated test also counts NaN as converged, so a NaN ends the loop at once
                // instead of running to the limit.
                const bool converged = !(std::fabs(next - phi) > kLatitudeTolerance);
                phi = next;
                if (converged)
                    break;
            }
        }
        lambda = theta / s.n + s.centralMeridian;
    } else {
        // rho = 0 is the apex, the pole on the cone's side. Its longitude is undefined, so the
        // central meridian is used.
        phi = s.n > 0 ? kHalfPi : -kHalfPi;
        lambda = s.centralMeridian;
    }
    latitude = std::clamp(phi, -kHalfPi, kHalfPi);
    longitude = tidyLongitude(lambda);
    return 0;
}

double LambertConformalConic::setup2SP(double a, double f, double originLatitude, double centralMeridian,
                                       double parallel1, double parallel2, double falseEasting,
                                       double falseNorthing)
{
    // parallel1 = −parallel2 is refused: symmetric parallels give m1 = m2, so n = ln(1)/ln(t1/t2)
    // = 0.
    const bool valid = validCentralMeridian(centralMeridian) && parallel1 != -parallel2
        && std::fabs(parallel1) <= kMaxLatitude && std::fabs(parallel2) <= kMaxLatitude
        && std::fabs(originLatitude) <= kMaxLatitude && validEllipsoid(a, f);
    if (!valid)
        return one_.n;

    // The equivalent one-parallel projection.
    const bool twoParallels = std::fabs(parallel1 - parallel2) > 1e-10;
    double n = 0;
    double equivalentOrigin = parallel1;
    double equivalentScale = 1;
    double equivalentFalseNorthing = falseNorthing;
    if (twoParallels) {
        const double e = std::sqrt(2 * f - f * f);
        const double halfE = e / 2;
        const double m1 = coneM(e, parallel1);
        const double m2 = coneM(e, parallel2);
        const double t1 = coneT(e, halfE, parallel1);
        const double t2 = coneT(e, halfE, parallel2);
        // For illustration on a sphere, parallels of 30° and 60° give m1/m2 = 0.866/0.5 and t1/t2
        // = 0.5774/0.2679. Then n = 0.5493/0.7677 ≈ 0.7155, and the equivalent origin is asin(n) ≈
        // 45.7°.
        n = std::log(m1 / m2) / std::log(t1 / t2);
        equivalentOrigin = std::asin(n);
        // The scale at the equivalent origin that keeps parallel1 true to scale.
        equivalentScale = std::pow(coneT(e, halfE, equivalentOrigin) / t1, n) * m1 / coneM(e, equivalentOrigin);
        const double F = a * m2 / (n * std::pow(t2, n));
        // Shifts the false northing by the difference between the radii at the given origin and at
        // the equivalent origin, so the given origin latitude keeps the given false northing.
        equivalentFalseNorthing = falseNorthing + F * std::pow(coneT(e, halfE, originLatitude), n)
            - F * std::pow(coneT(e, halfE, equivalentOrigin), n);
    }
    // Parallels far apart on both sides of the equator can need a scale factor that the
    // one-parallel form refuses; such a set-up is refused as a whole, so that the state
    // never mixes two projections.
    const double meridian = reducedMeridian(centralMeridian);
    if (!validOneParallel(a, f, equivalentOrigin, meridian, equivalentScale))
        return one_.n;

    // two_ is written only after both checks pass, so a refused set-up leaves both states as they
    // were.
    two_ = {a, f, originLatitude, meridian, parallel1, parallel2, falseEasting, falseNorthing,
            equivalentOrigin, equivalentScale, equivalentFalseNorthing};
    const double oneParallelN = setup1SP(a, f, equivalentOrigin, meridian, falseEasting, equivalentFalseNorthing,
                                         equivalentScale);
    // Returns the computed n for two parallels; for a single parallel it returns setup1SP's n,
    // which is sin(parallel1).
    return twoParallels ? n : oneParallelN;
}

void LambertConformalConic::get2SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                                   double& parallel1, double& parallel2, double& falseEasting,
                                   double& falseNorthing) const
{
    a = two_.a;
    f = two_.f;
    originLatitude = two_.originLatitude;
    centralMeridian = two_.centralMeridian;
    parallel1 = two_.parallel1;
    parallel2 = two_.parallel2;
    falseEasting = two_.falseEasting;
    falseNorthing = two_.falseNorthing;
}

void LambertConformalConic::restoreEquivalent()
{
    // Rebuilds one_ from two_, because any setup1SP in between, direct or through LambertSetup1SP,
    // overwrites one_.
    setup1SP(two_.a, two_.f, two_.equivalentOriginLatitude, two_.centralMeridian, two_.falseEasting,
             two_.equivalentFalseNorthing, two_.equivalentScaleFactor);
}

int LambertConformalConic::forward2SP(double latitude, double longitude, double& easting, double& northing)
{
    if (const int errors = latitudeLongitudeErrors(latitude, longitude))
        return errors;
    restoreEquivalent();
    return forward1SP(latitude, longitude, easting, northing);
}

int LambertConformalConic::inverse2SP(double easting, double northing, double& latitude, double& longitude)
{
    // The grid is checked against the equivalent false northing, which is the one one_ will hold.
    if (const int errors = gridErrors(easting, northing, two_.falseEasting, two_.equivalentFalseNorthing))
        return errors;
    restoreEquivalent();
    return inverse1SP(easting, northing, latitude, longitude);
}

} // namespace geodesy

namespace {

geodesy::LambertConformalConic& programProjection()
{
    // One instance is shared by every program-level function below, so single- and two-parallel
    // set-ups overwrite the same one_ state.
    static geodesy::LambertConformalConic projection;
    return projection;
}

} // namespace

double LambertSetup1SP(double a, double f, double originLatitude, double centralMeridian,
                       double falseEasting, double falseNorthing, double scaleFactor)
{
    return programProjection().setup1SP(a, f, originLatitude, centralMeridian, falseEasting, falseNorthing,
                                        scaleFactor);
}

void LambertGet1SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                   double& falseEasting, double& falseNorthing, double& scaleFactor)
{
    programProjection().get1SP(a, f, originLatitude, centralMeridian, falseEasting, falseNorthing, scaleFactor);
}

int LambertForward1SP(double latitude, double longitude, double& easting, double& northing)
{
    return programProjection().forward1SP(latitude, longitude, easting, northing);
}

int LambertInverse1SP(double easting, double northing, double& latitude, double& longitude)
{
    return programProjection().inverse1SP(easting, northing, latitude, longitude);
}

double LambertSetup2SP(double a, double f, double originLatitude, double centralMeridian,
                       double parallel1, double parallel2, double falseEasting, double falseNorthing)
{
    return programProjection().setup2SP(a, f, originLatitude, centralMeridian, parallel1, parallel2,
                                        falseEasting, falseNorthing);
}

void LambertGet2SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                   double& parallel1, double& parallel2, double& falseEasting, double& falseNorthing)
{
    programProjection().get2SP(a, f, originLatitude, centralMeridian, parallel1, parallel2, falseEasting,
                               falseNorthing);
}

int LambertForward2SP(double latitude, double longitude, double& easting, double& northing)
{
    return programProjection().forward2SP(latitude, longitude, easting, northing);
}

int LambertInverse2SP(double easting, double northing, double& latitude, double& longitude)
{
    return programProjection().inverse2SP(easting, northing, latitude, longitude);
}
