/*
 * Converts between geodetic coordinates in degrees and earth-centred Cartesian coordinates on an
 * ellipsoid given by a and f, and applies seven-parameter Helmert transformations between such
 * frames. The ECEF-to-geodetic direction iterates the latitude until two successive values agree.
 * HelmertTransformation computes its rotation, its scale and the inverse of the scaled matrix once
 * when it is built, and then reuses them for each point. The free helmertForward and
 * helmertInverse functions build a new transformation on every call.
 */
#include "geodesy/Geocentric.h"

#include "geodesy/TransverseMercator.h"

#include <cmath>

namespace geodesy {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kLatitudeTolerance = 1e-12;
constexpr int kMaxIterations = 100;

// Arcseconds are divided by 3600 to get degrees, which are then converted to radians.
double arcSecondsToRadians(double seconds)
{
    return degreesToRadians(seconds / 3600.0);
}

// R3(rz)·R2(ry)·R1(rx) with the full trigonometric terms.
Matrix3 rotationMatrix(const HelmertParams& p)
{
    const double rx = arcSecondsToRadians(p.rx);
    const double ry = arcSecondsToRadians(p.ry);
    const double rz = arcSecondsToRadians(p.rz);
    const double sx = std::sin(rx), cx = std::cos(rx);
    const double sy = std::sin(ry), cy = std::cos(ry);
    const double sz = std::sin(rz), cz = std::cos(rz);
    Matrix3 r;
    r.m[0][0] = cz * cy;
    r.m[0][1] = cz * sy * sx + sz * cx;
    r.m[0][2] = sz * sx - cz * sy * cx;
    r.m[1][0] = -sz * cy;
    r.m[1][1] = cx * cz - sx * sy * sz;
    r.m[1][2] = sz * sy * cx + cz * sx;
    r.m[2][0] = sy;
    r.m[2][1] = -sx * cy;
    r.m[2][2] = cx * cy;
    return r;
}

double scaleOf(const HelmertParams& p)
{
    // For example, scalePpm 1 gives 1.000001.
    return 1.0 + p.scalePpm * 1e-6;
}

} // namespace

Ecef geodeticToEcef(double latitude, double longitude, double height, double a, double f)
{
    const double phi = degreesToRadians(latitude);
    const double lambda = degreesToRadians(longitude);
    // e2 is the squared first eccentricity, derived from the flattening.
    const double e2 = f * (2.0 - f);
    const double sinPhi = std::sin(phi);
    // N is the radius of curvature in the prime vertical at this latitude.
    const double N = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    const double cosPhi = std::cos(phi);
    return {(N + height) * cosPhi * std::cos(lambda), (N + height) * cosPhi * std::sin(lambda),
            (N * (1.0 - e2) + height) * sinPhi};
}

GeodeticResult ecefToGeodetic(const Ecef& point, double a, double f, Geodetic& out)
{
    const double e2 = f * (2.0 - f);
    const double p = std::sqrt(point.x * point.x + point.y * point.y);
    // The iteration starts on the equator with zero height.
    double phi = 0.0;
    double h = 0.0;
    for (int i = 0; i < kMaxIterations; ++i) {
        const double sinPhi = std::sin(phi);
        const double N = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
        const double next = std::atan((point.z / p) / (1.0 - e2 * N / (N + h)));
        // An exact +π/2 is returned as NorthPole before h is computed, because the cosine there is
        // zero.
        if (next == kHalfPi)
            return GeodeticResult::NorthPole;
        const double sinNext = std::sin(next);
        h = p / std::cos(next) - a / std::sqrt(1.0 - e2 * sinNext * sinNext);
        const double difference = std::fabs(next - phi);
        // The negated test also accepts a NaN difference, which the isfinite check then turns into
        // NoSolution.
        if (!(difference > kLatitudeTolerance)) {
            if (!std::isfinite(next) || !std::isfinite(h))
                return GeodeticResult::NoSolution;
            double lambda = std::atan2(point.y, point.x);
            // Mapping -180 to +180 keeps the longitude in (-180, 180].
            if (lambda == -kPi)
                lambda = kPi;
            out = {radiansToDegrees(next), radiansToDegrees(lambda), h};
            return GeodeticResult::Ok;
        }
        phi = next;
    }
    // This is reached when 100 iterations have not converged.
    return GeodeticResult::NoSolution;
}

Matrix3 helmertMatrix(const HelmertParams& p)
{
    // This scaled matrix s·R is used only to build the inverse.
    Matrix3 m = rotationMatrix(p);
    const double s = scaleOf(p);
    for (auto& row : m.m)
        for (double& v : row)
            v *= s;
    return m;
}

// Gauss-Jordan inversion done in place, pivoting on the diagonal without swapping rows, so each
// pivot it reaches must be nonzero. For a 1×1 matrix a, the pivot gives -1/a and the final
// negation gives 1/a.
void invertInPlace(Matrix3& matrix)
{
    auto& m = matrix.m;
    for (int k = 0; k < 3; ++k) {
        const double pivot = -1.0 / m[k][k];
        m[k][k] = pivot;
        for (int i = 0; i < 3; ++i)
            if (i != k)
                m[i][k] *= pivot;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != k && j != k)
                    m[i][j] += m[i][k] * m[k][j];
        for (int j = 0; j < 3; ++j)
            if (j != k)
                m[k][j] *= pivot;
    }
    for (auto& row : m)
        for (double& v : row)
            v = -v;
}

HelmertTransformation::HelmertTransformation(const HelmertParams& p)
    : m_params(p), m_rotation(rotationMatrix(p)), m_scale(scaleOf(p)), m_inverse(helmertMatrix(p))
{
    // m_inverse holds s·R until this call turns it into its inverse.
    invertInPlace(m_inverse);
}

Ecef HelmertTransformation::forward(const Ecef& point) const
{
    // The result is s·R·x plus the translation.
    const double s = m_scale;
    const auto& m = m_rotation.m;
    return {s * (m[0][0] * point.x + m[0][1] * point.y + m[0][2] * point.z) + m_params.tx,
            s * (m[1][0] * point.x + m[1][1] * point.y + m[1][2] * point.z) + m_params.ty,
            s * (m[2][0] * point.x + m[2][1] * point.y + m[2][2] * point.z) + m_params.tz};
}

Ecef HelmertTransformation::inverse(const Ecef& point) const
{
    const auto& m = m_inverse.m;
    // The translation is removed first and then (s·R)⁻¹ is applied, which undoes forward step by
    // step in reverse order.
    const double dx = point.x - m_params.tx;
    const double dy = point.y - m_params.ty;
    const double dz = point.z - m_params.tz;
    return {m[0][0] * dx + m[0][1] * dy + m[0][2] * dz, m[1][0] * dx + m[1][1] * dy + m[1][2] * dz,
            m[2][0] * dx + m[2][1] * dy + m[2][2] * dz};
}

Ecef helmertForward(const Ecef& point, const HelmertParams& p)
{
    // Each call builds a whole transformation, including the matrix inversion; for many points,
    // keep one HelmertTransformation and reuse it.
    return HelmertTransformation(p).forward(point);
}

Ecef helmertInverse(const Ecef& point, const HelmertParams& p)
{
    return HelmertTransformation(p).inverse(point);
}

} // namespace geodesy
