/*
 * Converts geographic points in degrees to grid eastings and northings on a Transverse Mercator
 * projection and back, and gives the grid convergence and point scale factor at a point. Every
 * public function converts its degree inputs to radians, and the projection functions convert the
 * inverse's output back to degrees. Forward and inverse share the eccentricity pair and the
 * meridian arc series. The inverse turns the northing into a meridian arc, finds the footpoint
 * latitude from it, and then applies power series in the scaled easting offset D. Convergence and
 * scale factor stand alone and combine the two radii of curvature through their ratio psi.
 */
#include "geodesy/TransverseMercator.h"

#include <cmath>

namespace geodesy {
namespace {

struct Eccentricity {
    double e2;   // first eccentricity squared
    double ep2;  // second eccentricity squared
};

Eccentricity eccentricity(double f)
{
    const double e2 = f * (2.0 - f);
    return {e2, e2 / (1.0 - e2)};
}

// The factor of φ in the meridian arc series.
double arcFactor(double e2)
{
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    return 1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0;
}

} // namespace

// At phi = 0 every sine term vanishes, so the arc is 0. The inverse divides by a·arcFactor(e2) to
// undo the leading φ term of this series.
double meridianArc(double a, double e2, double phi)
{
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    return a * (arcFactor(e2) * phi
                - (3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0) * std::sin(2.0 * phi)
                + (15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0) * std::sin(4.0 * phi)
                - (35.0 * e6 / 3072.0) * std::sin(6.0 * phi));
}

GridPoint transverseMercatorForward(const GeoPoint& point, const TransverseMercatorParams& p,
                                    const Ellipsoid& ellipsoid)
{
    const double a = ellipsoid.a;
    const auto [e2, ep2] = eccentricity(ellipsoid.f);
    const double lambda0 = degreesToRadians(p.centralMeridian);
    const double phi0 = degreesToRadians(p.originLatitude);
    const double phi = degreesToRadians(point.latitude);
    const double lambda = degreesToRadians(point.longitude);
    const double k0 = p.scaleFactor;

    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    const double T = tanPhi * tanPhi;
    const double C = ep2 * cosPhi * cosPhi;
    // The longitude difference is used as given, with no wrapping into ±180°, so both longitudes
    // must lie on the same side of the antimeridian.
    const double A = (lambda - lambda0) * cosPhi;
    const double nu = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    const double A2 = A * A;
    const double A3 = A2 * A;
    const double A4 = A2 * A2;
    const double A5 = A4 * A;
    const double A6 = A4 * A2;

    // On the central meridian A is 0, so every term in the brackets vanishes and the easting is
    // exactly the false easting.
    const double easting = p.falseEasting
        + k0 * nu * (A + (1.0 - T + C) * A3 / 6.0 + (5.0 - 18.0 * T + T * T + 72.0 * C - 58.0 * ep2) * A5 / 120.0);
    // Subtracting the arc to the origin latitude puts the false northing at the origin latitude on
    // the central meridian, not at the equator.
    const double northing = p.falseNorthing
        + k0 * (meridianArc(a, e2, phi) - meridianArc(a, e2, phi0)
                + nu * tanPhi
                      * (A2 / 2.0 + (5.0 - T + 9.0 * C + 4.0 * C * C) * A4 / 24.0
                         + (61.0 - 58.0 * T + T * T + 600.0 * C - 330.0 * ep2) * A6 / 720.0));
    return {easting, northing};
}

GeoPoint transverseMercatorInverse(const GridPoint& point, const TransverseMercatorParams& p,
                                   const Ellipsoid& ellipsoid)
{
    const double a = ellipsoid.a;
    const auto [e2, ep2] = eccentricity(ellipsoid.f);
    const double lambda0 = degreesToRadians(p.centralMeridian);
    const double phi0 = degreesToRadians(p.originLatitude);
    const double k0 = p.scaleFactor;

    const double root = std::sqrt(1.0 - e2);
    const double e1 = (1.0 - root) / (1.0 + root);
    const double e1_2 = e1 * e1;
    const double e1_3 = e1_2 * e1;
    const double e1_4 = e1_2 * e1_2;

    // Undoes the forward northing on the central meridian: it removes the false northing and k0
    // and adds back the arc to the origin, which gives the arc from the equator to the footpoint
    // latitude.
    const double M = meridianArc(a, e2, phi0) + (point.northing - p.falseNorthing) / k0;
    // mu is the arc divided by the leading factor of the arc series; the e1 series below corrects
    // it to the footpoint latitude phi1.
    const double mu = M / (a * arcFactor(e2));
    const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0) * std::sin(2.0 * mu)
        + (21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0) * std::sin(4.0 * mu)
        + (151.0 * e1_3 / 96.0) * std::sin(6.0 * mu) + (1097.0 * e1_4 / 512.0) * std::sin(8.0 * mu);

    const double sinPhi1 = std::sin(phi1);
    const double cosPhi1 = std::cos(phi1);
    const double tanPhi1 = std::tan(phi1);
    const double T1 = tanPhi1 * tanPhi1;
    const double C1 = ep2 * cosPhi1 * cosPhi1;
    const double w = 1.0 - e2 * sinPhi1 * sinPhi1;
    const double N1 = a / std::sqrt(w);
    const double R1 = a * (1.0 - e2) / (w * std::sqrt(w));
    // When the easting equals the false easting, D is 0, so phi equals phi1 and lambda equals
    // lambda0.
    const double D = (point.easting - p.falseEasting) / (k0 * N1);
    const double D2 = D * D;
    const double D3 = D2 * D;
    const double D4 = D2 * D2;
    const double D5 = D4 * D;
    const double D6 = D4 * D2;

    const double phi = phi1
        - (N1 * tanPhi1 / R1)
              * (D2 / 2.0 - (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) * D4 / 24.0
                 + (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) * D6 / 720.0);
    const double lambda = lambda0
        + (D - (1.0 + 2.0 * T1 + C1) * D3 / 6.0
           + (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 + 24.0 * T1 * T1) * D5 / 120.0)
            / cosPhi1;
    return {radiansToDegrees(phi), radiansToDegrees(lambda)};
}

// Uses the same radii as the projection: psi is nu / rho. On the central meridian (omega 0) or at
// the equator (sinPhi 0), every term is 0.
double gridConvergence(const Ellipsoid& ellipsoid, double latitude, double longitude,
                       double centralMeridian)
{
    const double e2 = eccentricity(ellipsoid.f).e2;
    const double phi = latitude * kPi / 180.0;
    const double omega = longitude * kPi / 180.0 - centralMeridian * kPi / 180.0;
    const double t = std::tan(phi);
    const double t2 = t * t;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double w = 1.0 - e2 * sinPhi * sinPhi;
    const double nu = ellipsoid.a / std::sqrt(w);
    const double rho = ellipsoid.a * (1.0 - e2) / (w * std::sqrt(w));
    const double psi = nu / rho;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi2 * psi2;
    const double cos2 = cosPhi * cosPhi;
    const double cos4 = cos2 * cos2;
    const double cos6 = cos4 * cos2;
    const double omega3 = omega * omega * omega;
    const double omega5 = omega3 * omega * omega;
    const double omega7 = omega5 * omega * omega;

    const double gamma = -omega * sinPhi
        - (omega3 / 3.0) * sinPhi * cos2 * (2.0 * psi2 - psi)
        - (omega5 / 15.0) * sinPhi * cos4
              * (psi4 * (11.0 - 24.0 * t2) - psi3 * (11.0 - 36.0 * t2) + 2.0 * psi2 * (1.0 - 7.0 * t2) + psi * t2)
        - (omega7 / 315.0) * sinPhi * cos6 * (17.0 - 26.0 * t2 + 2.0 * t2 * t2);
    return gamma * 180.0 / kPi;
}

// On the central meridian the result is exactly k0, and it grows with omega². At the equator with
// omega = 0.05 rad, psi is 1 / (1 − e2) ≈ 1.0067, and the scale comes to about 1.0013·k0.
double pointScaleFactor(const Ellipsoid& ellipsoid, double latitude, double longitude,
                        double centralMeridian, double k0)
{
    const double e2 = eccentricity(ellipsoid.f).e2;
    const double phi = latitude * kPi / 180.0;
    const double omega = longitude * kPi / 180.0 - centralMeridian * kPi / 180.0;
    const double t = std::tan(phi);
    const double t2 = t * t;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double w = 1.0 - e2 * sinPhi * sinPhi;
    const double nu = ellipsoid.a / std::sqrt(w);
    const double rho = ellipsoid.a * (1.0 - e2) / (w * std::sqrt(w));
    const double psi = nu / rho;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double cos2 = cosPhi * cosPhi;
    const double cos4 = cos2 * cos2;
    const double cos6 = cos4 * cos2;
    const double omega2 = omega * omega;
    const double omega4 = omega2 * omega2;
    const double omega6 = omega4 * omega2;

    return k0 + k0 * (omega2 / 2.0) * psi * cos2
        + k0 * (omega4 / 24.0) * cos4 * (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 24.0 * t2) - 4.0 * psi * t2)
        + k0 * (omega6 / 720.0) * cos6 * (61.0 - 148.0 * t2 + 16.0 * t2 * t2);
}

} // namespace geodesy
