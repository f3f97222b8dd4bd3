#pragma once
// The geodesy functions as the program calls them: parameters and points come in as number
// texts (see NumberScan.h for how they are read) and results go out as texts; a call that
// cannot read its texts, or whose result is not a number, returns "0".
//
// Parameter texts:
// - Transverse Mercator string: central meridian and origin latitude (degrees), scale factor,
//   false easting and false northing (metres).
// - Ellipsoid: semi-major axis (metres) and flattening, e.g. "6378137.0 0.0033528106647474".
// - Ellipsoid pair: two ellipsoids; the inverse projection uses the first, the forward
//   projection the second.
// - Datum string: two sets of nine numbers: the set's ellipsoid (a, f), then the seven
//   parameters that take that datum's geocentric coordinates to WGS84 in the coordinate-frame
//   convention: scale (ppm), rotations about X, Y, Z (arc-seconds), shifts along X, Y, Z
//   (metres). A position moves from datum 1 to WGS84 with set 1 and on to datum 2 with the
//   inverse of set 2.
//
// Results: geographic points "lat lon" with 10 decimals, grid points "E N" with 4 decimals,
// geocentric texts "X<tab>Y<tab>Z" in the general number format, geodetic texts
// "lat<tab>lon<tab>h" with 8, 8 and 2 decimals.

#include "geodesy/Geocentric.h"
#include "geodesy/TransverseMercator.h"

#include <optional>
#include <string>
#include <string_view>

// Transverse Mercator on the first ellipsoid of the pair: grid point "E N" to "lat lon".
std::string TransverseMercatorInverse(std::string_view gridPoint, std::string_view tmString,
                                      std::string_view ellipsoidPair);

// Transverse Mercator on the second ellipsoid of the pair: "lat lon" to grid point "E N".
std::string TransverseMercatorForward(std::string_view geographicPoint, std::string_view tmString,
                                      std::string_view ellipsoidPair);

// kind "GrdConv": grid convergence in degrees; kind "PtScFac": point scale factor; else 0.
double TMConvergenceScale(std::string_view kind, double a, double f, double latitude,
                          double longitude, double centralMeridian, double k0);

// unit "r"/"R": degrees to radians; "d"/"D": radians to degrees; any other unit: 0.
double ConvertAngle(double angle, std::string_view unit);

// Point "lat lon h" from datum 1 to datum 2: kind "XYZ" gives the geocentric text, any other
// kind the geodetic text.
std::string DatumTransform(std::string_view kind, std::string_view point, std::string_view datumString);

std::string GeodeticToECEF(double latitude, double longitude, double height, double a, double f);

// Ten numbers: X, Y, Z, scale (ppm), rx, ry, rz (arc-seconds), tx, ty, tz (metres).
// Direction "WGS" applies the parameters forward, any other direction their inverse.
std::string HelmertTransform(std::string_view direction, std::string_view values);

// The empty text for a point whose latitude comes out as exactly +90 degrees.
std::string ECEFToGeodetic(double x, double y, double z, double a, double f);

// Grid point in datum 1 to "lat lon" in datum 2.
std::string GridToGeographic(std::string_view gridPoint, std::string_view datumString,
                             std::string_view tmString, std::string_view ellipsoidPair);

// "lat lon" in datum 1 to the grid point in datum 2.
std::string GeographicToGrid(std::string_view geographicPoint, std::string_view datumString,
                             std::string_view tmString, std::string_view ellipsoidPair);

namespace geodesy {

// The two sets of a datum string made ready for many points: each set's ellipsoid, and its
// parameters as they read after passing through the general number format.
class DatumShift {
public:
    // Nothing when the text holds fewer than 18 numbers.
    static std::optional<DatumShift> read(std::string_view datumString);
    // A point of datum 1 (degrees, metres) in the geocentric coordinates of datum 2.
    Ecef toSecond(double latitude, double longitude, double height) const;
    // The same point in the geodetic coordinates of datum 2.
    GeodeticResult geodeticInSecond(double latitude, double longitude, double height, Geodetic& out) const;
    const Ellipsoid& secondEllipsoid() const { return m_second; }

private:
    DatumShift(const Ellipsoid& first, const HelmertParams& toWgs84, const Ellipsoid& second,
               const HelmertParams& fromWgs84);
    Ellipsoid m_first;
    HelmertTransformation m_toWgs84;
    Ellipsoid m_second;
    HelmertTransformation m_fromWgs84;
};

// GeographicToGrid with its datum, Transverse Mercator and ellipsoid-pair texts read once,
// for the many points of a file.
class GeographicToGridConversion {
public:
    // Nothing when a text cannot be read (GeographicToGrid then returns "0").
    static std::optional<GeographicToGridConversion> read(std::string_view datumString, std::string_view tmString,
                                                          std::string_view ellipsoidPair);
    // The grid point whose easting and northing GeographicToGrid writes with 4 decimals for a
    // point of latitude, longitude and height in datum 1; nothing where it returns "0".
    std::optional<GridPoint> toGrid(double latitude, double longitude, double height) const;

private:
    GeographicToGridConversion(const DatumShift& datum, const TransverseMercatorParams& projection,
                               const Ellipsoid& ellipsoid);
    DatumShift m_datum;
    TransverseMercatorParams m_projection;
    Ellipsoid m_ellipsoid;
};

// GridToGeographic with its datum, Transverse Mercator and ellipsoid-pair texts read once,
// for the many points of a drawing.
class GridToGeographicConversion {
public:
    // Nothing when a text cannot be read (GridToGeographic then returns "0").
    static std::optional<GridToGeographicConversion> read(std::string_view datumString, std::string_view tmString,
                                                          std::string_view ellipsoidPair);
    // The latitude and longitude in datum 2 that GridToGeographic writes for a grid point of
    // datum 1 (the numbers of its text, which holds them with 8 decimals); nothing where it
    // returns "0".
    std::optional<GeoPoint> toGeographic(double easting, double northing) const;

private:
    GridToGeographicConversion(const DatumShift& datum, const TransverseMercatorParams& projection,
                               const Ellipsoid& ellipsoid);
    DatumShift m_datum;
    TransverseMercatorParams m_projection;
    Ellipsoid m_ellipsoid;
};

} // namespace geodesy
