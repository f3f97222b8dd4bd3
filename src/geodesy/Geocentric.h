#pragma once
// Geocentric (earth-centred, earth-fixed) coordinates and seven-parameter similarity
// (Helmert) transformations between datums.
//
// Geodetic to geocentric is closed-form and exact to rounding. Geocentric to geodetic is a
// fixed-point iteration on the latitude, stopped when two successive latitudes agree to
// 1e-12 rad (6 µm on the ground) and never run more than 100 times; near the earth's surface
// it converges within a handful of steps. The Helmert transformation uses the full rotation
// matrix R3(rz)·R2(ry)·R1(rx) in the coordinate-frame convention, and its inverse the
// numerically inverted matrix s·R, which equals Rᵀ/s to rounding: forward then inverse
// returns a point to within 1e-6 m, for datum rotations of arc-seconds as for rotations of
// tens of degrees.

namespace geodesy {

struct Ecef {
    double x, y, z;  // metres
};

struct Geodetic {
    double latitude;   // degrees
    double longitude;  // degrees, in (-180, 180]
    double height;     // metres above the ellipsoid
};

// Seven parameters that take a datum's geocentric coordinates to WGS84.
struct HelmertParams {
    double scalePpm;                       // scale difference, parts per million
    double rx, ry, rz;                     // rotations, arc-seconds
    double tx, ty, tz;                     // shifts, metres
};

Ecef geodeticToEcef(double latitude, double longitude, double height, double a, double f);

enum class GeodeticResult {
    Ok,
    NorthPole,     // the latitude came out as exactly +90 degrees
    NoSolution,    // no number (the centre, the polar axis below the equator) or no convergence
};

GeodeticResult ecefToGeodetic(const Ecef& point, double a, double f, Geodetic& out);

// The rotation matrix and scale of a parameter set, row by row.
struct Matrix3 {
    double m[3][3];
};

Matrix3 helmertMatrix(const HelmertParams& p);

// Inverts the matrix in place by Gauss–Jordan elimination without pivoting.
void invertInPlace(Matrix3& matrix);

// A parameter set made ready for many points: its rotation matrix and scale, and the
// inverted matrix, computed once.
class HelmertTransformation {
public:
    explicit HelmertTransformation(const HelmertParams& p);
    // Datum to WGS84.
    Ecef forward(const Ecef& point) const;
    // WGS84 to datum.
    Ecef inverse(const Ecef& point) const;

private:
    HelmertParams m_params;
    Matrix3 m_rotation;
    double m_scale;
    Matrix3 m_inverse;
};

// Datum to WGS84 ("forward") and WGS84 to datum ("inverse") for one point.
Ecef helmertForward(const Ecef& point, const HelmertParams& p);
Ecef helmertInverse(const Ecef& point, const HelmertParams& p);

} // namespace geodesy
