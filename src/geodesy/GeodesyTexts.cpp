/*
 * Turns the program's number texts into calls on the Transverse Mercator, geocentric and Helmert
 * routines, and writes their results back as texts. Each entry point reads its texts with
 * scanNumbers and returns kFailed when a text holds too few numbers or a result is not finite;
 * otherwise it formats the result with formatFixed or floatToStr. The two pipelines and their
 * conversion classes chain a datum shift and a projection. Between steps they round each value
 * with roundToGeneralFormat or roundToFixedFormat, so the numbers equal what writing each step's
 * text and reading it back would give. DatumShift holds both Helmert sets, already rounded, for
 * reuse over many points.
 */
#include "geodesy/GeodesyTexts.h"

#include "geodesy/Geocentric.h"
#include "geodesy/NumberScan.h"
#include "geodesy/TransverseMercator.h"
#include "platform/Format.h"

#include <cmath>

using namespace geodesy;

namespace {

// Every entry point returns this text when its input cannot be read or its result is not a finite
// number.
const std::string kFailed = "0";

// Needs five numbers, in the order of the Transverse Mercator string; numbers after the fifth are
// ignored. p is written only on success.
bool readTransverseMercator(std::string_view text, TransverseMercatorParams& p)
{
    double v[5];
    if (scanNumbers(text, v, 5) < 5)
        return false;
    p = {v[0], v[1], v[2], v[3], v[4]};
    return true;
}

// The inverse projection works on the first ellipsoid of the pair.
bool readFirstEllipsoid(std::string_view pair, Ellipsoid& e)
{
    // All four numbers of the pair must be present even though only the first two are kept, so a
    // pair holding one ellipsoid fails here.
    double v[4];
    if (scanNumbers(pair, v, 4) < 4)
        return false;
    e = {v[0], v[1]};
    return true;
}

// The forward projection skips the first two words of the pair, whatever they hold.
bool readSecondEllipsoid(std::string_view pair, Ellipsoid& e)
{
    double v[2];
    // The two skipped words need not be numbers; the two that follow must be.
    if (scanNumbers(skipWords(pair, 2), v, 2) < 2)
        return false;
    e = {v[0], v[1]};
    return true;
}

// v must hold seven numbers in HelmertParams field order: scale, rx, ry, rz, tx, ty, tz.
HelmertParams helmertParams(const double* v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

// What a parameter set or a geocentric point becomes when it is written in the general number
// format between two steps of the datum transformation and read again.
HelmertParams asWritten(const HelmertParams& p)
{
    return {roundToGeneralFormat(p.scalePpm), roundToGeneralFormat(p.rx), roundToGeneralFormat(p.ry),
            roundToGeneralFormat(p.rz),       roundToGeneralFormat(p.tx), roundToGeneralFormat(p.ty),
            roundToGeneralFormat(p.tz)};
}

Ecef asWritten(const Ecef& g)
{
    return {roundToGeneralFormat(g.x), roundToGeneralFormat(g.y), roundToGeneralFormat(g.z)};
}

bool onlyBlanks(std::string_view text)
{
    // An empty rest also counts as blanks.
    return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

// Latitude, longitude and height as the datum step reads a point text with " 0" appended:
// the height is the point's third number, or 0 when nothing but blanks follows the second.
bool readPointWithHeightZero(std::string_view text, double* v)
{
    // "51.5 -0.12" reads two numbers with a blank rest, so the height is 0. "51.5 -0.12 x" reads
    // two with "x" left over and fails. "51.5 -0.12 30" gives height 30.
    std::string_view rest;
    const int read = scanNumbers(text, v, 3, &rest);
    if (read == 2 && onlyBlanks(rest)) {
        v[2] = 0;
        return true;
    }
    return read == 3;
}

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

std::string joined(double first, double second, int decimals)
{
    // Both numbers must be finite; a NaN or infinity in either gives "0" rather than half a text.
    if (!finite(first, second))
        return kFailed;
    std::string text = plat::formatFixed(first, decimals);
    text += ' ';
    text += plat::formatFixed(second, decimals);
    return text;
}

std::string geocentricText(const Ecef& g)
{
    if (!finite(g.x, g.y) || !std::isfinite(g.z))
        return kFailed;
    std::string text = plat::floatToStr(g.x);
    text += '\t';
    text += plat::floatToStr(g.y);
    text += '\t';
    text += plat::floatToStr(g.z);
    return text;
}

std::string geodeticText(const Ecef& g, double a, double f)
{
    Geodetic result;
    // The north pole gives the empty text while no solution gives "0", so a caller can tell the
    // two apart.
    switch (ecefToGeodetic(g, a, f, result)) {
    case GeodeticResult::NorthPole:
        return {};
    case GeodeticResult::NoSolution:
        return kFailed;
    case GeodeticResult::Ok:
        break;
    }
    std::string text = plat::formatFixed(result.latitude, 8);
    text += '\t';
    text += plat::formatFixed(result.longitude, 8);
    text += '\t';
    text += plat::formatFixed(result.height, 2);
    return text;
}

} // namespace

std::string TransverseMercatorInverse(std::string_view gridPoint, std::string_view tmString,
                                      std::string_view ellipsoidPair)
{
    double point[2];
    TransverseMercatorParams params;
    Ellipsoid ellipsoid;
    if (scanNumbers(gridPoint, point, 2) < 2 || !readTransverseMercator(tmString, params)
        || !readFirstEllipsoid(ellipsoidPair, ellipsoid))
        return kFailed;
    const GeoPoint g = transverseMercatorInverse({point[0], point[1]}, params, ellipsoid);
    return joined(g.latitude, g.longitude, 10);
}

std::string TransverseMercatorForward(std::string_view geographicPoint, std::string_view tmString,
                                      std::string_view ellipsoidPair)
{
    double point[2];
    TransverseMercatorParams params;
    Ellipsoid ellipsoid;
    if (scanNumbers(geographicPoint, point, 2) < 2 || !readTransverseMercator(tmString, params)
        || !readSecondEllipsoid(ellipsoidPair, ellipsoid))
        return kFailed;
    const GridPoint g = transverseMercatorForward({point[0], point[1]}, params, ellipsoid);
    return joined(g.easting, g.northing, 4);
}

double TMConvergenceScale(std::string_view kind, double a, double f, double latitude,
                          double longitude, double centralMeridian, double k0)
{
    // The kind is matched case-sensitively; a and f are passed together as one Ellipsoid.
    if (kind == "PtScFac")
        return pointScaleFactor({a, f}, latitude, longitude, centralMeridian, k0);
    if (kind == "GrdConv")
        return gridConvergence({a, f}, latitude, longitude, centralMeridian);
    return 0.0;
}

double ConvertAngle(double angle, std::string_view unit)
{
    // Any other unit gives 0, which a caller cannot tell apart from a converted zero angle.
    if (unit == "r" || unit == "R")
        return degreesToRadians(angle);
    if (unit == "d" || unit == "D")
        return radiansToDegrees(angle);
    return 0.0;
}

std::string GeodeticToECEF(double latitude, double longitude, double height, double a, double f)
{
    return geocentricText(geodeticToEcef(latitude, longitude, height, a, f));
}

std::string HelmertTransform(std::string_view direction, std::string_view values)
{
    double v[10];
    // The point comes first (v[0] to v[2]) and the seven parameters follow from v[3]. Fewer than
    // ten numbers fail; any extra numbers are ignored.
    if (scanNumbers(values, v, 10) < 10)
        return kFailed;
    const Ecef point{v[0], v[1], v[2]};
    const HelmertParams params = helmertParams(v + 3);
    // Only the exact text "WGS" selects the forward direction.
    return geocentricText(direction == "WGS" ? helmertForward(point, params) : helmertInverse(point, params));
}

std::string ECEFToGeodetic(double x, double y, double z, double a, double f)
{
    return geodeticText({x, y, z}, a, f);
}

std::string DatumTransform(std::string_view kind, std::string_view point, std::string_view datumString)
{
    double v[3];
    if (scanNumbers(point, v, 3) < 3)
        return kFailed;
    const auto datum = DatumShift::read(datumString);
    if (!datum)
        return kFailed;
    // The "XYZ" result is written unrounded. The geodetic branch first rounds the point to the
    // general format, as a text between the two steps would.
    const Ecef local = datum->toSecond(v[0], v[1], v[2]);
    if (kind == "XYZ")
        return geocentricText(local);
    return geodeticText(asWritten(local), datum->secondEllipsoid().a, datum->secondEllipsoid().f);
}

// The pipelines compute what their steps' texts would carry from one step to the next
// without building the texts they do not need.

std::string GridToGeographic(std::string_view gridPoint, std::string_view datumString,
                             std::string_view tmString, std::string_view ellipsoidPair)
{
    double point[2];
    if (scanNumbers(gridPoint, point, 2) < 2)
        return kFailed;
    // The texts are read again on every call; a caller with many points can use
    // GridToGeographicConversion directly to read them once.
    const auto conversion = GridToGeographicConversion::read(datumString, tmString, ellipsoidPair);
    if (!conversion)
        return kFailed;
    const auto geographic = conversion->toGeographic(point[0], point[1]);
    return geographic ? joined(geographic->latitude, geographic->longitude, 10) : kFailed;
}

std::string GeographicToGrid(std::string_view geographicPoint, std::string_view datumString,
                             std::string_view tmString, std::string_view ellipsoidPair)
{
    double point[3];
    // The height is optional here; the point may end after its longitude.
    if (!readPointWithHeightZero(geographicPoint, point))
        return kFailed;
    const auto conversion = GeographicToGridConversion::read(datumString, tmString, ellipsoidPair);
    if (!conversion)
        return kFailed;
    const auto grid = conversion->toGrid(point[0], point[1], point[2]);
    return grid ? joined(grid->easting, grid->northing, 4) : kFailed;
}

namespace geodesy {

std::optional<DatumShift> DatumShift::read(std::string_view datumString)
{
    double v[18];
    if (scanNumbers(datumString, v, 18) < 18)
        return std::nullopt;
    // v[0] and v[1] are ellipsoid 1, v[2] to v[8] are set 1, v[9] and v[10] are ellipsoid 2, and
    // v[11] to v[17] are set 2.
    return DatumShift({v[0], v[1]}, helmertParams(v + 2), {v[9], v[10]}, helmertParams(v + 11));
}

// The parameters are rounded once here, so every point reuses the rounded set and the matrices
// that HelmertTransformation builds from it.
DatumShift::DatumShift(const Ellipsoid& first, const HelmertParams& toWgs84, const Ellipsoid& second,
                       const HelmertParams& fromWgs84)
    : m_first(first), m_toWgs84(asWritten(toWgs84)), m_second(second), m_fromWgs84(asWritten(fromWgs84))
{
}

// Forward with set 1 to WGS84, inverse with set 2 from there. Each intermediate point and the
// parameters pass through the general number format between the steps, so they keep its 15
// significant digits.
Ecef DatumShift::toSecond(double latitude, double longitude, double height) const
{
    // Each rounding stands for one write and read between steps. Dropping any of them changes the
    // last digits, and the results would then differ from the step-by-step texts.
    const Ecef g = asWritten(geodeticToEcef(latitude, longitude, height, m_first.a, m_first.f));
    const Ecef wgs84 = asWritten(m_toWgs84.forward(g));
    // Set 2 takes datum 2 to WGS84, so it is applied inverted here.
    return m_fromWgs84.inverse(wgs84);
}

GeodeticResult DatumShift::geodeticInSecond(double latitude, double longitude, double height, Geodetic& out) const
{
    // The geocentric point is rounded again before the latitude is solved, matching the geodetic
    // branch of DatumTransform.
    return ecefToGeodetic(asWritten(toSecond(latitude, longitude, height)), m_second.a, m_second.f, out);
}

std::optional<GeographicToGridConversion> GeographicToGridConversion::read(std::string_view datumString,
                                                                           std::string_view tmString,
                                                                           std::string_view ellipsoidPair)
{
    const auto datum = DatumShift::read(datumString);
    TransverseMercatorParams projection;
    Ellipsoid ellipsoid;
    if (!datum || !readTransverseMercator(tmString, projection) || !readSecondEllipsoid(ellipsoidPair, ellipsoid))
        return std::nullopt;
    return GeographicToGridConversion(*datum, projection, ellipsoid);
}

GeographicToGridConversion::GeographicToGridConversion(const DatumShift& datum,
                                                       const TransverseMercatorParams& projection,
                                                       const Ellipsoid& ellipsoid)
    : m_datum(datum), m_projection(projection), m_ellipsoid(ellipsoid)
{
}

std::optional<GridPoint> GeographicToGridConversion::toGrid(double latitude, double longitude, double height) const
{
    Geodetic result;
    // Any result other than Ok, including the north pole, gives nothing, which GeographicToGrid
    // writes as "0".
    if (m_datum.geodeticInSecond(latitude, longitude, height, result) != GeodeticResult::Ok)
        return std::nullopt;
    // The 8-decimal latitude and longitude of the datum step reach the projection through
    // 10-decimal texts, which hold the same numbers.
    const GeoPoint local{roundToFixedFormat(result.latitude, 8), roundToFixedFormat(result.longitude, 8)};
    const GridPoint grid = transverseMercatorForward(local, m_projection, m_ellipsoid);
    if (!finite(grid.easting, grid.northing))
        return std::nullopt;
    return grid;
}

std::optional<GridToGeographicConversion> GridToGeographicConversion::read(std::string_view datumString,
                                                                           std::string_view tmString,
                                                                           std::string_view ellipsoidPair)
{
    TransverseMercatorParams projection;
    Ellipsoid ellipsoid;
    // This reads its texts in a different order from GeographicToGridConversion::read, but a
    // failing text gives nothing either way.
    if (!readTransverseMercator(tmString, projection) || !readFirstEllipsoid(ellipsoidPair, ellipsoid))
        return std::nullopt;
    const auto datum = DatumShift::read(datumString);
    if (!datum)
        return std::nullopt;
    return GridToGeographicConversion(*datum, projection, ellipsoid);
}

GridToGeographicConversion::GridToGeographicConversion(const DatumShift& datum,
                                                       const TransverseMercatorParams& projection,
                                                       const Ellipsoid& ellipsoid)
    : m_datum(datum), m_projection(projection), m_ellipsoid(ellipsoid)
{
}

std::optional<GeoPoint> GridToGeographicConversion::toGeographic(double easting, double northing) const
{
    // The inverse projection uses the first ellipsoid of the pair, that of datum 1.
    const GeoPoint g = transverseMercatorInverse({easting, northing}, m_projection, m_ellipsoid);
    if (!finite(g.latitude, g.longitude))
        return std::nullopt;
    // The projection's latitude and longitude reach the datum step through a 10-decimal text.
    Geodetic result;
    // The grid point carries no height, so the datum step gets 0.
    if (m_datum.geodeticInSecond(roundToFixedFormat(g.latitude, 10), roundToFixedFormat(g.longitude, 10), 0, result)
        != GeodeticResult::Ok)
        return std::nullopt;
    // Rounded to 8 decimals, the precision of the datum step's geodetic text.
    const GeoPoint out{roundToFixedFormat(result.latitude, 8), roundToFixedFormat(result.longitude, 8)};
    if (!finite(out.latitude, out.longitude))
        return std::nullopt;
    return out;
}

} // namespace geodesy
