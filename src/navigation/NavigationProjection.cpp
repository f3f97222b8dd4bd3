#include "navigation/NavigationProjection.h"

#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"
#include "geodesy/NumberScan.h"
#include "platform/Format.h"

#include <cmath>
#include <numbers>

namespace nav {

namespace {

const char* const kWgs84Set = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 ";
const char* const kWgs84Ellipsoid = "6378137.0 0.0033528106647474 ";

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::string joined(std::initializer_list<const std::string*> texts)
{
    std::string out;
    for (const std::string* t : texts) {
        if (!out.empty())
            out += ' ';
        out += *t;
    }
    return out;
}

// Converts each named text strictly into its number; names the ones that hold none.
class Converter {
public:
    explicit Converter(std::vector<std::string>& unreadable) : m_unreadable(unreadable) {}
    void operator()(const char* edit, const std::string& text, double& into)
    {
        if (const auto v = plat::tryStrToFloat(text))
            into = *v;
        else
            m_unreadable.push_back(edit);
    }

private:
    std::vector<std::string>& m_unreadable;
};

// The one-parallel set-up took its parameters when the state now holds them.
bool lambertTook1SP(const NavigationParameters& p)
{
    double a, f, origin, meridian, fe, fn, k0;
    LambertGet1SP(a, f, origin, meridian, fe, fn, k0);
    return a == p.LocalSemiMajorAxis && f == p.LocalFlattening && origin == p.LccOriginLatitude
        && fe == p.LccFalseEasting && fn == p.LccFalseNorthing && k0 == p.LccScaleFactor;
}

bool lambertTook2SP(const NavigationParameters& p)
{
    double a, f, origin, meridian, p1, p2, fe, fn;
    LambertGet2SP(a, f, origin, meridian, p1, p2, fe, fn);
    return a == p.LocalSemiMajorAxis && f == p.LocalFlattening && origin == p.LccOriginLatitude
        && p1 == p.LccParallel1 && p2 == p.LccParallel2 && fe == p.LccFalseEasting && fn == p.LccFalseNorthing;
}

ProjectedPosition projectLambert(const NavigationParameters& p, double latitude, double longitude, double altitude)
{
    ProjectedPosition out;
    const std::string point = plat::formatFixed(latitude, 10) + " " + plat::formatFixed(longitude, 10) + " "
        + plat::formatFixed(altitude, 4);
    double local[3];
    if (geodesy::scanNumbers(DatumTransform("BLH", point, p.DatumParameters), local, 3) != 3)
        return out;
    const double phi = radians(local[0]);
    const double lambda = radians(local[1]);
    double n = 0;
    int errors = 0;
    if (p.LambertOneParallel) {
        n = LambertSetup1SP(p.LocalSemiMajorAxis, p.LocalFlattening, p.LccOriginLatitude, p.LccCentralMeridian,
                            p.LccFalseEasting, p.LccFalseNorthing, p.LccScaleFactor);
        if (!lambertTook1SP(p)) {
            out.Result = ProjectedPosition::Outcome::LambertRejected;
            return out;
        }
        errors = LambertForward1SP(phi, lambda, out.Easting, out.Northing);
    } else {
        n = LambertSetup2SP(p.LocalSemiMajorAxis, p.LocalFlattening, p.LccOriginLatitude, p.LccCentralMeridian,
                            p.LccParallel1, p.LccParallel2, p.LccFalseEasting, p.LccFalseNorthing);
        if (!lambertTook2SP(p)) {
            out.Result = ProjectedPosition::Outcome::LambertRejected;
            return out;
        }
        errors = LambertForward2SP(phi, lambda, out.Easting, out.Northing);
    }
    if (errors != 0) {
        out.Result = ProjectedPosition::Outcome::LambertError;
        return out;
    }
    // The cone turns the meridians by n times the longitude difference. The sign
    // follows the Transverse Mercator convergence (negative east of the central
    // meridian on a northern cone), so that convergence + true heading is the grid
    // heading for both projections.
    out.Convergence = -n * (local[1] - p.LccCentralMeridian * 180 / std::numbers::pi);
    out.Result = ProjectedPosition::Outcome::Projected;
    return out;
}

ProjectedPosition projectTransverseMercator(const NavigationParameters& p, double latitude, double longitude)
{
    ProjectedPosition out;
    out.Convergence = TMConvergenceScale("GrdConv", p.LocalSemiMajorAxis, p.LocalFlattening, latitude, longitude,
                                         p.TmCentralMeridian, p.TmScaleFactor);
    const std::string point = plat::formatFixed(latitude, 10) + " " + plat::formatFixed(longitude, 10);
    double grid[2];
    if (geodesy::scanNumbers(GeographicToGrid(point, p.DatumParameters, p.TMParameters, p.EllipsoidPair), grid, 2)
        != 2)
        return out;
    out.Easting = grid[0];
    out.Northing = grid[1];
    out.Result = ProjectedPosition::Outcome::Projected;
    return out;
}

} // namespace

ParametersBuild BuildParameters(const GeodesyEdits& e)
{
    ParametersBuild build;
    NavigationParameters& p = build.Parameters;
    p.DatumParameters = kWgs84Set
        + joined({&e.SemiMajorAxis, &e.Flattening, &e.ScalePpm, &e.RotationX, &e.RotationY, &e.RotationZ, &e.ShiftX,
                  &e.ShiftY, &e.ShiftZ});
    p.EllipsoidPair = kWgs84Ellipsoid + e.SemiMajorAxis + " " + e.Flattening;
    p.TMParameters =
        joined({&e.TmCentralMeridian, &e.TmReferenceLatitude, &e.TmScaleFactor, &e.TmFalseEasting, &e.TmFalseNorthing});
    p.UseLambert = e.UseLambert;
    p.LambertOneParallel = e.LambertOneParallel;

    Converter convert(build.Unreadable);
    convert("edSMA", e.SemiMajorAxis, p.LocalSemiMajorAxis);
    convert("edIF", e.Flattening, p.LocalFlattening);
    if (e.UseLambert) {
        convert("eLCCSP1", e.LccParallel1, p.LccParallel1);
        convert("eLCCSP2", e.LccParallel2, p.LccParallel2);
        convert("eLCCCP", e.LccOriginLatitude, p.LccOriginLatitude);
        convert("eLCCM", e.LccCentralMeridian, p.LccCentralMeridian);
        convert("eLCCSF", e.LccScaleFactor, p.LccScaleFactor);
        convert("eLCCFE", e.LccFalseEasting, p.LccFalseEasting);
        convert("eLCCFN", e.LccFalseNorthing, p.LccFalseNorthing);
        for (double* angle : {&p.LccParallel1, &p.LccParallel2, &p.LccOriginLatitude, &p.LccCentralMeridian})
            *angle = radians(*angle);
    } else {
        double unused = 0;
        convert("edCM", e.TmCentralMeridian, p.TmCentralMeridian);
        convert("edRL", e.TmReferenceLatitude, unused);
        convert("edSF", e.TmScaleFactor, p.TmScaleFactor);
        convert("edFE", e.TmFalseEasting, unused);
        convert("edFN", e.TmFalseNorthing, unused);
    }
    return build;
}

ProjectedPosition ProjectPosition(const NavigationParameters& p, double latitude, double longitude, double altitude)
{
    return p.UseLambert ? projectLambert(p, latitude, longitude, altitude)
                        : projectTransverseMercator(p, latitude, longitude);
}

} // namespace nav
