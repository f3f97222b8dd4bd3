#pragma once
// Lambert conformal conic on an ellipsoid, with one standard parallel (origin latitude and
// scale factor) or two standard parallels. Angles in radians, distances in metres.
//
// Method: the closed-form ellipsoidal projection (cone constant n, isometric function
// t(φ) = tan(π/4 − φ/2)·((1 + e sin φ)/(1 − e sin φ))^(e/2), radius ρ = ρ0 (t/t0)^n); the
// inverse recovers the latitude by fixed-point refinement to 4.85e-10 rad (at most 29 steps,
// else the conversion fails). The two-parallel form is run as the equivalent one-parallel
// projection (origin latitude asin n, scale factor and false northing to match).
// Accuracy: exact to rounding (forward then inverse agree to 1e-9 rad) over the whole cone;
// the inverse keeps latitudes within ±π/2, wraps longitudes beyond ±π into the circle and
// takes longitudes within 3.5e-6 rad beyond ±π as ±π.
// Valid range: latitudes in [−π/2, π/2], longitudes in [−π, 2π], eastings and northings
// within 40 000 km of the false origin; parameters: 1/f in [250, 350], k0 in [0.3, 3],
// origin latitude and parallels within 89°59'59" of the equator.
//
// The program keeps one projection state: each successful set-up replaces it, a rejected
// set-up changes nothing, and the two-parallel conversions re-establish the one-parallel
// state from the stored two-parallel equivalents on every call.

namespace geodesy {

enum LambertError {
    kLambertLatitudeError = 1,
    kLambertLongitudeError = 2,
    kLambertEastingError = 4,
    kLambertNorthingError = 8,
};

class LambertConformalConic {
public:
    double setup1SP(double a, double f, double originLatitude, double centralMeridian,
                    double falseEasting, double falseNorthing, double scaleFactor);
    void get1SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                double& falseEasting, double& falseNorthing, double& scaleFactor) const;
    int forward1SP(double latitude, double longitude, double& easting, double& northing) const;
    int inverse1SP(double easting, double northing, double& latitude, double& longitude) const;

    double setup2SP(double a, double f, double originLatitude, double centralMeridian,
                    double parallel1, double parallel2, double falseEasting, double falseNorthing);
    void get2SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                double& parallel1, double& parallel2, double& falseEasting, double& falseNorthing) const;
    int forward2SP(double latitude, double longitude, double& easting, double& northing);
    int inverse2SP(double easting, double northing, double& latitude, double& longitude);

private:
    // The working projection of both forms; these are its values before any set-up.
    struct OneParallel {
        double a = 6378137.0;
        double f = 0.0033528106647474805;
        double originLatitude = 0.7853981633974483;
        double centralMeridian = 0.0;
        double falseEasting = 0.0;
        double falseNorthing = 0.0;
        double scaleFactor = 1.0;
        double e = 0.08181919084262188;
        double halfE = 0.040909595421311;
        double n = 0.70710678118655;
        double t0 = 0.41618115138974;
        double rho0 = 6388838.2901212;
        double rhoOrigin = 6388838.2901211;
    };
    struct TwoParallel {
        double a = 6378137.0;
        double f = 0.0033528106647474805;
        double originLatitude = 0.7853981633974483;
        double centralMeridian = 0.0;
        double parallel1 = 0.6981317007977318;
        double parallel2 = 0.8726646259971648;
        double falseEasting = 0.0;
        double falseNorthing = 0.0;
        // The equivalent one-parallel projection.
        double equivalentOriginLatitude = 0.78669154042193;
        double equivalentScaleFactor = 0.99620424745181;
        double equivalentFalseNorthing = 8204.2214438468;
    };

    void restoreEquivalent();

    OneParallel one_;
    TwoParallel two_;
};

} // namespace geodesy

// The program's one Lambert projection state, as the navigation cycle uses it.
double LambertSetup1SP(double a, double f, double originLatitude, double centralMeridian,
                       double falseEasting, double falseNorthing, double scaleFactor);
void LambertGet1SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                   double& falseEasting, double& falseNorthing, double& scaleFactor);
int LambertForward1SP(double latitude, double longitude, double& easting, double& northing);
int LambertInverse1SP(double easting, double northing, double& latitude, double& longitude);
double LambertSetup2SP(double a, double f, double originLatitude, double centralMeridian,
                       double parallel1, double parallel2, double falseEasting, double falseNorthing);
void LambertGet2SP(double& a, double& f, double& originLatitude, double& centralMeridian,
                   double& parallel1, double& parallel2, double& falseEasting, double& falseNorthing);
int LambertForward2SP(double latitude, double longitude, double& easting, double& northing);
int LambertInverse2SP(double easting, double northing, double& latitude, double& longitude);
