#pragma once
// Independent reference computations for the geodesy tests, written from the published
// formulas and sharing no code with the module under test:
// - the exact Transverse Mercator through Krüger's series in the third flattening n to n⁶
//   (accurate to a few nanometres within 4000 km of the central meridian, C. F. F. Karney,
//   "Transverse Mercator with an accuracy of a few nanometers", J. Geodesy 85, 2011);
// - the meridian arc by numerical integration of the meridian radius of curvature;
// - the grid convergence and point scale factor by finite differences of that projection;
// - the Lambert conformal conic in the closed form of IOGP Publication 373-7-2, "Geomatics
//   Guidance Note 7, part 2" (one and two standard parallels).

#include <cmath>

namespace reference {

constexpr double kPi = 3.14159265358979323846;

inline double rad(double degrees)
{
    return degrees * kPi / 180.0;
}

// Meridian arc from the equator to phi (radians): 2000-panel composite Simpson rule of
// a(1 - e²) / (1 - e² sin²φ)^1.5; converged far below a micrometre.
inline double meridianArcIntegrated(double a, double f, double phi)
{
    const double e2 = f * (2 - f);
    const int panels = 2000;
    const double h = phi / panels;
    auto radius = [&](double x) {
        const double s = std::sin(x);
        return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    };
    double sum = radius(0) + radius(phi);
    for (int i = 1; i < panels; ++i)
        sum += radius(i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

// Easting and northing; the Transverse Mercator reference leaves out the false origin (y from
// the equator).
struct Grid {
    double x;
    double y;
};

// Exact Transverse Mercator (scale factor k0 on the central meridian), latitude and
// longitude difference in degrees.
inline Grid kruegerForward(double a, double f, double k0, double latitude, double deltaLongitude)
{
    const double n = f / (2 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    const double A = a / (1 + n) * (1 + n2 / 4 + n4 / 64 + n6 / 256);
    const double alpha[6] = {
        n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800,
        13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360,
        61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440,
        49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600,
        34729 * n5 / 80640 - 3418889 * n6 / 1995840,
        212378941 * n6 / 319334400,
    };
    const double e = std::sqrt(f * (2 - f));
    const double tau = std::tan(rad(latitude));
    const double sigma = std::sinh(e * std::atanh(e * tau / std::sqrt(1 + tau * tau)));
    const double tauPrime = tau * std::sqrt(1 + sigma * sigma) - sigma * std::sqrt(1 + tau * tau);
    const double lambda = rad(deltaLongitude);
    const double xiPrime = std::atan2(tauPrime, std::cos(lambda));
    const double etaPrime = std::asinh(std::sin(lambda) / std::sqrt(tauPrime * tauPrime + std::cos(lambda) * std::cos(lambda)));
    double xi = xiPrime;
    double eta = etaPrime;
    for (int j = 1; j <= 6; ++j) {
        xi += alpha[j - 1] * std::sin(2 * j * xiPrime) * std::cosh(2 * j * etaPrime);
        eta += alpha[j - 1] * std::cos(2 * j * xiPrime) * std::sinh(2 * j * etaPrime);
    }
    return {k0 * A * eta, k0 * A * xi};
}

// Grid convergence as the grid bearing of true north (degrees; negative east of the central
// meridian in the northern hemisphere) and point scale factor, by central differences of the
// exact projection.
inline double convergenceByDifferences(double a, double f, double latitude, double deltaLongitude)
{
    const double d = 1e-5;  // degrees of latitude along the meridian
    const Grid north = kruegerForward(a, f, 1.0, latitude + d, deltaLongitude);
    const Grid south = kruegerForward(a, f, 1.0, latitude - d, deltaLongitude);
    return std::atan2(north.x - south.x, north.y - south.y) * 180.0 / kPi;
}

inline double scaleByDifferences(double a, double f, double k0, double latitude, double deltaLongitude)
{
    const double d = 1e-5;  // degrees of longitude along the parallel
    const Grid east = kruegerForward(a, f, k0, latitude, deltaLongitude + d);
    const Grid west = kruegerForward(a, f, k0, latitude, deltaLongitude - d);
    const double e2 = f * (2 - f);
    const double s = std::sin(rad(latitude));
    const double nu = a / std::sqrt(1 - e2 * s * s);
    const double ground = nu * std::cos(rad(latitude)) * rad(2 * d);
    return std::hypot(east.x - west.x, east.y - west.y) / ground;
}

struct Lambert {
    double a, e;
    double n, F, rOrigin;  // cone constant, F, radius at the false origin (scale included)
    double k0;
    double lambda0, falseEasting, falseNorthing;
};

inline double lambertT(double e, double phi)
{
    const double s = e * std::sin(phi);
    return std::tan(kPi / 4 - phi / 2) / std::pow((1 - s) / (1 + s), e / 2);
}

inline double lambertM(double e, double phi)
{
    const double s = e * std::sin(phi);
    return std::cos(phi) / std::sqrt(1 - s * s);
}

// One standard parallel: origin latitude phi0 with scale factor k0 (radians).
inline Lambert lambert1SP(double a, double f, double phi0, double lambda0, double k0, double fe, double fn)
{
    const double e = std::sqrt(f * (2 - f));
    const double n = std::sin(phi0);
    const double t0 = lambertT(e, phi0);
    const double F = lambertM(e, phi0) / (n * std::pow(t0, n));
    return {a, e, n, F, a * F * std::pow(t0, n) * k0, k0, lambda0, fe, fn};
}

// Two standard parallels, false origin at latitude phiF (radians).
inline Lambert lambert2SP(double a, double f, double phiF, double lambdaF, double phi1, double phi2, double fe, double fn)
{
    const double e = std::sqrt(f * (2 - f));
    const double m1 = lambertM(e, phi1), m2 = lambertM(e, phi2);
    const double t1 = lambertT(e, phi1), t2 = lambertT(e, phi2);
    const double n = (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
    const double F = m1 / (n * std::pow(t1, n));
    return {a, e, n, F, a * F * std::pow(lambertT(e, phiF), n), 1.0, lambdaF, fe, fn};
}

inline Grid lambertForward(const Lambert& l, double phi, double lambda)
{
    const double r = l.a * l.F * std::pow(lambertT(l.e, phi), l.n) * l.k0;
    const double theta = l.n * (lambda - l.lambda0);
    return {l.falseEasting + r * std::sin(theta), l.falseNorthing + l.rOrigin - r * std::cos(theta)};
}

} // namespace reference
