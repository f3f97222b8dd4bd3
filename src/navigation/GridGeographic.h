#pragma once
// Grid positions to WGS 84 latitude and longitude and back, with the geodesy texts of the
// device settings: the local datum (its ellipsoid and the seven parameters that take it to
// WGS 84), then the projection the navigation uses, Transverse Mercator or Lambert conformal
// conic with one or two standard parallels.
//
// The texts are built into the navigation cycle's parameters and converted by its one
// conversion (NavigationProjection.h), so a point comes out where the cycle puts the vessel.
#include "navigation/NavigationProjection.h"

#include <string>

// The texts of the device settings' geodesy edits as the operator typed them ("." decimals).
struct TGeodesyTexts {
    // Local datum: semi-major axis (m), flattening, scale (ppm), rotations about X, Y, Z
    // (arc-seconds), shifts along X, Y, Z (m).
    std::string SMA, IF, PPM, RX, RY, RZ, SX, SY, SZ;
    // Transverse Mercator: central meridian, reference latitude (degrees), scale factor,
    // false easting, false northing (m).
    std::string CM, RL, SF, FE, FN;
    // Lambert conformal conic: standard parallels 1 and 2, central parallel (origin latitude),
    // central meridian (degrees), scale factor, false easting, false northing (m).
    std::string LCCSP1, LCCSP2, LCCCP, LCCM, LCCSF, LCCFE, LCCFN;
    bool UseLambert = false; // the Lambert projection is selected instead of Transverse Mercator
    bool Lambert1 = false;   // Lambert with one standard parallel (origin latitude and scale)
};

// The same texts as the navigation cycle's edits.
nav::GeodesyEdits GeodesyEditsOf(const TGeodesyTexts& texts);

// The local ellipsoid and the central meridian of the selected projection are filled in.
bool HasDatumParameters(const TGeodesyTexts& texts);

// Every text the selected projection and the datum step need reads as a number, and the
// projection accepts the parameters.
bool GeodesyReadable(const TGeodesyTexts& texts);

// Grid easting and northing (m) to WGS 84 latitude and longitude (degrees). False when the
// texts cannot be read or the point cannot be converted; the outputs are then unchanged.
bool GridToWgs84(const TGeodesyTexts& texts, double easting, double northing, double& latitude, double& longitude);

// WGS 84 latitude and longitude (degrees) to grid easting and northing (m). False as above.
bool Wgs84ToGrid(const TGeodesyTexts& texts, double latitude, double longitude, double& easting, double& northing);

// Wgs84ToGrid for the many points of one file: the texts are read once. Safe to use from
// several threads at once.
class Wgs84GridConversion {
public:
    explicit Wgs84GridConversion(const TGeodesyTexts& texts);
    // As Wgs84ToGrid with the texts given at construction.
    bool toGrid(double latitude, double longitude, double& easting, double& northing) const;

private:
    std::optional<nav::GridProjection> m_projection;
};

// GridToWgs84 for the many points of a drawing: the texts are read and the projection set up
// once. Safe to use from several threads at once.
class GridWgs84Conversion {
public:
    explicit GridWgs84Conversion(const TGeodesyTexts& texts);
    // As GridToWgs84 with the texts given at construction.
    bool toWgs84(double easting, double northing, double& latitude, double& longitude) const;

private:
    std::optional<nav::GridToWgs84Conversion> m_conversion;
};
