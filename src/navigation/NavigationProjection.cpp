/*
 * Turns the geodesy dialog's edit texts into navigation parameters and converts positions between
 * WGS84 and the grid, by Transverse Mercator or by Lambert Conformal Conic. BuildParameters keeps
 * the texts as space-joined strings for the geodesy readers and parses the numbers, naming the
 * edits that hold none. GridProjection and GridToWgs84Conversion read those strings once, when
 * constructed, and then serve repeated calls. ProjectPosition, GridToWgs84 and ProjectionAccepts
 * each build a fresh object for a single call. Along the way, values are rounded to fixed decimals
 * as if passed as text, as the method comments detail.
 */
#include "navigation/NavigationProjection.h"

#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"
#include "geodesy/NumberScan.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nav {

namespace {

// The WGS84 half of the datum string: axis and flattening, then seven zeros where the local half
// has its scale, rotations and shifts. That makes nine words to match the nine local words, and
// the trailing space lets the local words follow directly.
const char* const kWgs84Set = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 ";
// The WGS84 half of the ellipsoid pair; two words to match the local axis and flattening appended
// after it.
const char* const kWgs84Ellipsoid = "6378137.0 0.0033528106647474 ";

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Joins the texts with a single space between them; for example, "a" and "b" give "a b".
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
    // When the text does not parse, `into` keeps its previous value and only the edit's name is
    // recorded.
    void operator()(const char* edit, const std::string& text, double& into)
    {
        if (const auto v = plat::tryStrToFloat(text))
            into = *v;
        else
            m_unreadable.push_back(edit);
    }

private:
    // A reference to the caller's list, so the Converter must not outlive it.
    std::vector<std::string>& m_unreadable;
};

// A Lambert projection set up with the parameters; false when the set-up refuses
// them (it then keeps its previous state, so what it stored is compared).
bool setUpLambert(const NavigationParameters& p, geodesy::LambertConformalConic& lcc, double& n)
{
    double a, f, origin, meridian, fe, fn;
    // The one-parallel form takes a scale factor, and the two-parallel form takes both standard
    // parallels instead; n receives the cone constant that the convergence later uses.
    if (p.LambertOneParallel) {
        n = lcc.setup1SP(p.LocalSemiMajorAxis, p.LocalFlattening, p.LccOriginLatitude, p.LccCentralMeridian,
                         p.LccFalseEasting, p.LccFalseNorthing, p.LccScaleFactor);
        double k0;
        lcc.get1SP(a, f, origin, meridian, fe, fn, k0);
        return a == p.LocalSemiMajorAxis && f == p.LocalFlattening && origin == p.LccOriginLatitude
            && fe == p.LccFalseEasting && fn == p.LccFalseNorthing && k0 == p.LccScaleFactor;
    }
    n = lcc.setup2SP(p.LocalSemiMajorAxis, p.LocalFlattening, p.LccOriginLatitude, p.LccCentralMeridian,
                     p.LccParallel1, p.LccParallel2, p.LccFalseEasting, p.LccFalseNorthing);
    double p1, p2;
    lcc.get2SP(a, f, origin, meridian, p1, p2, fe, fn);
    return a == p.LocalSemiMajorAxis && f == p.LocalFlattening && origin == p.LccOriginLatitude
        && p1 == p.LccParallel1 && p2 == p.LccParallel2 && fe == p.LccFalseEasting && fn == p.LccFalseNorthing;
}

} // namespace

// The texts go unchanged into the datum, ellipsoid and Transverse Mercator strings, while the
// numeric fields are parsed separately. Each edit that fails to parse is named in Unreadable, in
// the order checked, and its field keeps its previous value.
ParametersBuild BuildParameters(const GeodesyEdits& e)
{
    ParametersBuild build;
    NavigationParameters& p = build.Parameters;
    // This gives eighteen words, the WGS84 half followed by the local half, in the layout
    // ExchangeHalves later swaps.
    p.DatumParameters = kWgs84Set
        + joined({&e.SemiMajorAxis, &e.Flattening, &e.ScalePpm, &e.RotationX, &e.RotationY, &e.RotationZ, &e.ShiftX,
                  &e.ShiftY, &e.ShiftZ});
    // Four words: the WGS84 axis and flattening, then the local ones.
    p.EllipsoidPair = kWgs84Ellipsoid + e.SemiMajorAxis + " " + e.Flattening;
    p.TMParameters =
        joined({&e.TmCentralMeridian, &e.TmReferenceLatitude, &e.TmScaleFactor, &e.TmFalseEasting, &e.TmFalseNorthing});
    p.UseLambert = e.UseLambert;
    p.LambertOneParallel = e.LambertOneParallel;

    Converter convert(build.Unreadable);
    convert("edSMA", e.SemiMajorAxis, p.LocalSemiMajorAxis);
    convert("edIF", e.Flattening, p.LocalFlattening);
    // The datum terms are only checked to hold a number; their values reach the projection through
    // DatumParameters.
    double unused = 0;
    convert("edPPM", e.ScalePpm, unused);
    convert("edRX", e.RotationX, unused);
    convert("edRY", e.RotationY, unused);
    convert("edRZ", e.RotationZ, unused);
    convert("edSX", e.ShiftX, unused);
    convert("edSY", e.ShiftY, unused);
    convert("edSZ", e.ShiftZ, unused);
    // Only the edits of the chosen projection are checked, so a bad text in the unused
    // projection's edits is not reported.
    if (e.UseLambert) {
        // One standard parallel: origin latitude and scale; two: the parallels.
        if (e.LambertOneParallel) {
            convert("eLCCCP", e.LccOriginLatitude, p.LccOriginLatitude);
            convert("eLCCM", e.LccCentralMeridian, p.LccCentralMeridian);
            convert("eLCCSF", e.LccScaleFactor, p.LccScaleFactor);
        } else {
            convert("eLCCSP1", e.LccParallel1, p.LccParallel1);
            convert("eLCCSP2", e.LccParallel2, p.LccParallel2);
            convert("eLCCCP", e.LccOriginLatitude, p.LccOriginLatitude);
            convert("eLCCM", e.LccCentralMeridian, p.LccCentralMeridian);
        }
        convert("eLCCFE", e.LccFalseEasting, p.LccFalseEasting);
        convert("eLCCFN", e.LccFalseNorthing, p.LccFalseNorthing);
        // Lambert angles are edited in degrees but stored in radians; for example, 45 becomes
        // about 0.7854. The convergence in projectLambert converts the central meridian back to
        // degrees.
        for (double* angle : {&p.LccParallel1, &p.LccParallel2, &p.LccOriginLatitude, &p.LccCentralMeridian})
            *angle = radians(*angle);
    } else {
        // The central meridian and scale factor are kept as numbers for the convergence in
        // projectTransverseMercator. The other Transverse Mercator values reach the projection
        // only through TMParameters.
        convert("edCM", e.TmCentralMeridian, p.TmCentralMeridian);
        convert("edRL", e.TmReferenceLatitude, unused);
        convert("edSF", e.TmScaleFactor, p.TmScaleFactor);
        convert("edFE", e.TmFalseEasting, unused);
        convert("edFN", e.TmFalseNorthing, unused);
    }
    return build;
}

// A one-off projection: a GridProjection kept across calls reads the parameter strings only once.
ProjectedPosition ProjectPosition(const NavigationParameters& p, double latitude, double longitude, double altitude)
{
    return GridProjection(p).project(latitude, longitude, altitude);
}

// Only the reader the chosen projection needs is built. If its string fails to read, the reader
// stays empty and project returns without setting the outcome to Projected.
GridProjection::GridProjection(const NavigationParameters& p) : m_parameters(p)
{
    // For Lambert only the datum shift is read here; the cone itself is set up from the numeric
    // fields on each call.
    if (p.UseLambert)
        m_datum = geodesy::DatumShift::read(p.DatumParameters);
    else
        m_transverseMercator =
            geodesy::GeographicToGridConversion::read(p.DatumParameters, p.TMParameters, p.EllipsoidPair);
}

ProjectedPosition GridProjection::project(double latitude, double longitude, double altitude,
                                          Convergence convergence) const
{
    // A non-finite input gives a default result with nothing computed.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(altitude))
        return {};
    return m_parameters.UseLambert ? projectLambert(latitude, longitude, altitude)
                                   : projectTransverseMercator(latitude, longitude, convergence);
}

// The position passes through the texts of the datum step: a point text of latitude and
// longitude with 10 decimals and the altitude with 4, and its result's latitude and
// longitude with 8 decimals and height with 2.
ProjectedPosition GridProjection::projectLambert(double latitude, double longitude, double altitude) const
{
    ProjectedPosition out;
    geodesy::Geodetic local;
    // The WGS84 position is first shifted to the local datum. A missing reader or a failed shift
    // returns out without an outcome set.
    if (!m_datum
        || m_datum->geodeticInSecond(geodesy::roundToFixedFormat(latitude, 10),
                                     geodesy::roundToFixedFormat(longitude, 10),
                                     geodesy::roundToFixedFormat(altitude, 4), local)
               != geodesy::GeodeticResult::Ok)
        return out;
    const NavigationParameters& p = m_parameters;
    // The local longitude stays in degrees for the convergence below, while phi and lambda go to
    // the projection in radians.
    const double localLongitude = geodesy::roundToFixedFormat(local.longitude, 8);
    const double phi = radians(geodesy::roundToFixedFormat(local.latitude, 8));
    const double lambda = radians(localLongitude);
    // A fresh cone is set up on each call, so no projection state is kept between calls. If the
    // stored values differ from the parameters, the outcome is LambertRejected.
    geodesy::LambertConformalConic lcc;
    double n = 0;
    if (!setUpLambert(p, lcc, n)) {
        out.Result = ProjectedPosition::Outcome::LambertRejected;
        return out;
    }
    const int errors = p.LambertOneParallel ? lcc.forward1SP(phi, lambda, out.Easting, out.Northing)
                                            : lcc.forward2SP(phi, lambda, out.Easting, out.Northing);
    if (errors != 0 || !std::isfinite(out.Easting) || !std::isfinite(out.Northing)) {
        out.Result = ProjectedPosition::Outcome::LambertError;
        return out;
    }
    // The cone turns the meridians by n times the longitude difference. The sign
    // follows the Transverse Mercator convergence (negative east of the central
    // meridian on a northern cone), so that convergence + true heading is the grid
    // heading for both projections.
    out.Convergence = -n * (localLongitude - p.LccCentralMeridian * 180 / std::numbers::pi);
    out.Result = ProjectedPosition::Outcome::Projected;
    return out;
}

// The position reaches the projection as a point text with 10 decimals, and the grid point
// comes back as a text with 4.
ProjectedPosition GridProjection::projectTransverseMercator(double latitude, double longitude,
                                                            Convergence convergence) const
{
    ProjectedPosition out;
    const NavigationParameters& p = m_parameters;
    // The convergence uses the unrounded WGS84 latitude and longitude with the local ellipsoid,
    // before the grid conversion, so it is set even when that conversion fails.
    if (convergence == Convergence::Computed)
        out.Convergence = TMConvergenceScale("GrdConv", p.LocalSemiMajorAxis, p.LocalFlattening, latitude, longitude,
                                             p.TmCentralMeridian, p.TmScaleFactor);
    if (!m_transverseMercator)
        return out;
    // Altitude plays no part in the Transverse Mercator path, so a zero height is passed.
    const auto grid = m_transverseMercator->toGrid(geodesy::roundToFixedFormat(latitude, 10),
                                                   geodesy::roundToFixedFormat(longitude, 10), 0);
    if (!grid)
        return out;
    // For example, an easting of 500000.123456 is kept as 500000.1235.
    out.Easting = geodesy::roundToFixedFormat(grid->easting, 4);
    out.Northing = geodesy::roundToFixedFormat(grid->northing, 4);
    out.Result = ProjectedPosition::Outcome::Projected;
    return out;
}

// A one-off conversion: a GridToWgs84Conversion kept across calls reads its strings only once.
std::optional<Geographic> GridToWgs84(const NavigationParameters& p, double easting, double northing)
{
    return GridToWgs84Conversion(p).toWgs84(easting, northing);
}

GridToWgs84Conversion::GridToWgs84Conversion(const NavigationParameters& p)
    : m_useLambert(p.UseLambert), m_oneParallel(p.LambertOneParallel)
{
    // The grid point goes from the local datum to WGS84: the datum string's and the
    // ellipsoid pair's halves exchanged.
    if (!p.UseLambert) {
        m_transverseMercator = geodesy::GridToGeographicConversion::read(
            ExchangeHalves(p.DatumParameters), p.TMParameters, ExchangeHalves(p.EllipsoidPair));
        return;
    }
    geodesy::LambertConformalConic lcc;
    double n = 0;
    // If the set-up refuses the parameters, m_lambert stays empty and every lambertToWgs84 call
    // returns nothing.
    if (setUpLambert(p, lcc, n))
        m_lambert = lcc;
    m_datum = geodesy::DatumShift::read(ExchangeHalves(p.DatumParameters));
}

// The grid point reaches the projection as a point text of easting and northing with 4
// decimals (up to 18 significant digits); latitude and longitude come back through the
// pipeline's text with 10 decimals.
std::optional<Geographic> GridToWgs84Conversion::toWgs84(double easting, double northing) const
{
    if (!std::isfinite(easting) || !std::isfinite(northing))
        return std::nullopt;
    if (m_useLambert)
        return lambertToWgs84(easting, northing);
    if (!m_transverseMercator)
        return std::nullopt;
    // Formatting and scanning back makes the grid point what a 4-decimal text would carry; for
    // example, 431234.567891 reaches the conversion as 431234.5679.
    const std::string point = plat::formatFixed(easting, 4, 18) + " " + plat::formatFixed(northing, 4, 18);
    double grid[2];
    // If fewer than two numbers are read back, nothing is returned.
    if (geodesy::scanNumbers(point, grid, 2) < 2)
        return std::nullopt;
    const auto g = m_transverseMercator->toGeographic(grid[0], grid[1]);
    if (!g)
        return std::nullopt;
    return Geographic{geodesy::roundToFixedFormat(g->latitude, 10), geodesy::roundToFixedFormat(g->longitude, 10)};
}

// Lambert's latitude and longitude reach the datum step through a point text with 10
// decimals and height 0; the step's result text holds them with 8.
std::optional<Geographic> GridToWgs84Conversion::lambertToWgs84(double easting, double northing) const
{
    if (!m_lambert || !m_datum)
        return std::nullopt;
    geodesy::LambertConformalConic lcc = *m_lambert; // the two-parallel inverse rewrites its working state
    double phi = 0;
    double lambda = 0;
    const int errors = m_oneParallel ? lcc.inverse1SP(easting, northing, phi, lambda)
                                     : lcc.inverse2SP(easting, northing, phi, lambda);
    // The inverse gives phi and lambda in radians.
    const double latitude = phi * 180 / std::numbers::pi, longitude = lambda * 180 / std::numbers::pi;
    // The check comes after the conversion to degrees, so a non-finite result from an inverse that
    // reported no error is caught too.
    if (errors != 0 || !std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    geodesy::Geodetic local;
    // The local point is shifted to WGS84 by the datum reader built from the exchanged halves,
    // with height 0 since the grid carries none.
    if (m_datum->geodeticInSecond(geodesy::roundToFixedFormat(latitude, 10), geodesy::roundToFixedFormat(longitude, 10),
                                  0, local)
        != geodesy::GeodeticResult::Ok)
        return std::nullopt;
    const Geographic out{geodesy::roundToFixedFormat(local.latitude, 8),
                         geodesy::roundToFixedFormat(local.longitude, 8)};
    if (!std::isfinite(out.latitude) || !std::isfinite(out.longitude))
        return std::nullopt;
    return out;
}

// Transverse Mercator parameters are accepted here without checks. For Lambert the result is true
// only when a fresh set-up stores exactly the given values.
bool ProjectionAccepts(const NavigationParameters& p)
{
    geodesy::LambertConformalConic lcc;
    double n = 0;
    return !p.UseLambert || setUpLambert(p, lcc, n);
}

// Splits the text on spaces, tabs, CR and LF, then rotates the words by half their count and
// rejoins them with single spaces. With an even count this swaps the halves: "a b c d" gives "c d
// a b". With an odd count, "a b c" gives "b c a".
std::string ExchangeHalves(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos)
            break;
        // min turns npos, which means no separator after the last word, into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    // With no words the loop below never runs, so the modulo by zero is never evaluated and the
    // result is empty.
    const std::size_t half = words.size() / 2;
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i)
            out += ' ';
        out.append(words[(i + half) % words.size()]);
    }
    return out;
}

} // namespace nav
