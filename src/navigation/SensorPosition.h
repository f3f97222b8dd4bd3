#pragma once
// Back from the grid to WGS84 latitude and longitude, with the projection the
// navigation cycle used to put the antenna on the grid: Transverse Mercator with
// its datum step, or Lambert conformal conic with its datum step.
#include "navigation/NavigationProjection.h"

#include <optional>
#include <string>
#include <string_view>

namespace nav {

// Lambert parameters of the navigation cycle: the local ellipsoid, angles in
// radians, distances in metres.
struct LambertParameters {
    bool oneParallel = false; // one standard parallel (origin latitude and scale factor)
    double a = 6378137.0;
    double f = 0.0033528106647474805;
    double originLatitude = 0;
    double centralMeridian = 0;
    double parallel1 = 0;
    double parallel2 = 0;
    double falseEasting = 0;
    double falseNorthing = 0;
    double scaleFactor = 1;
};

// The navigation cycle's projection: its three parameter texts (datum string with
// the WGS84 set first, Transverse Mercator string, ellipsoid pair with WGS84 first)
// and, when `lambert` is set, the Lambert parameters used instead of Transverse Mercator.
struct GridProjection {
    std::string datumParameters;
    std::string tmParameters;
    std::string ellipsoidPair;
    bool lambert = false;
    LambertParameters lcc;
};

// The projection back from the grid of the navigation cycle that projects with
// these parameters: its texts, and its Lambert set-up when it uses Lambert.
GridProjection CycleGridProjection(const NavigationParameters& parameters);

// The blank-separated words of text with its first half and second half
// exchanged, joined by single blanks: the opposite direction of a datum string
// (9 + 9 numbers) or an ellipsoid pair (2 + 2).
std::string ExchangeHalves(std::string_view text);

struct Geographic {
    double latitude = 0;
    double longitude = 0;
};

// WGS84 latitude and longitude (degrees) of a grid point: the exact inverse of
// the navigation cycle's projection. Nothing when the conversion fails.
std::optional<Geographic> GridToWgs84(double easting, double northing, const GridProjection& projection);

} // namespace nav
