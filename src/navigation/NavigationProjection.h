#pragma once
// The survey's one conversion between WGS84 and the grid: the geodesy parameter
// texts and numbers built from the device settings' edit texts, a position taken
// to grid coordinates with its grid convergence, and a grid point taken back, by
// Transverse Mercator with the datum transformation or by Lambert conformal conic
// with its datum step. The navigation cycle, the survey rows, the vessel sensors'
// sentences, the export and the import all convert with it.
#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nav {

// The device settings' geodetic edits as the operator typed them, and the choice
// of projection.
struct GeodesyEdits {
    // Local ellipsoid (semi-major axis, flattening) and its seven parameters to WGS84.
    std::string SemiMajorAxis, Flattening, ScalePpm, RotationX, RotationY, RotationZ, ShiftX, ShiftY, ShiftZ;
    // Transverse Mercator: central meridian, reference latitude, scale factor, false origin.
    std::string TmCentralMeridian, TmReferenceLatitude, TmScaleFactor, TmFalseEasting, TmFalseNorthing;
    // Lambert conformal conic (angles in degrees).
    std::string LccParallel1, LccParallel2, LccOriginLatitude, LccCentralMeridian, LccScaleFactor,
        LccFalseEasting, LccFalseNorthing;
    bool UseLambert = false;
    bool LambertOneParallel = false;
};

// What the cycle projects with.
struct NavigationParameters {
    // "6378137.0  0.0033528106647474  0.0 ... 0.0 " + the nine local edits.
    std::string DatumParameters;
    // "6378137.0 0.0033528106647474 " + semi-major axis + " " + flattening.
    std::string EllipsoidPair;
    // Central meridian, reference latitude, scale factor, false easting, false northing.
    std::string TMParameters;
    double LocalSemiMajorAxis = 0, LocalFlattening = 0;
    double TmCentralMeridian = 0, TmScaleFactor = 0;
    // Radians.
    double LccParallel1 = 0, LccParallel2 = 0, LccOriginLatitude = 0, LccCentralMeridian = 0;
    double LccScaleFactor = 0, LccFalseEasting = 0, LccFalseNorthing = 0;
    bool UseLambert = false;
    bool LambertOneParallel = false;
};

struct ParametersBuild {
    NavigationParameters Parameters;
    // The edits of the selected projection (and the ellipsoid) that hold no number,
    // by the name of their edit; empty when the parameters are usable.
    std::vector<std::string> Unreadable;
    bool ok() const { return Unreadable.empty(); }
};

// Builds the texts from the edits as they are and converts only the numbers the
// datum step and the selected projection use.
ParametersBuild BuildParameters(const GeodesyEdits& edits);

struct ProjectedPosition {
    enum class Outcome {
        Projected,
        Unreadable,       // the pipeline's result could not be read
        LambertRejected,  // the Lambert set-up refused its parameters
        LambertError,     // the Lambert conversion set error bits
    };
    Outcome Result = Outcome::Unreadable;
    double Easting = 0, Northing = 0;
    // Degrees from true north to grid north, clockwise positive: the grid heading is
    // this plus the true heading.
    double Convergence = 0;
    bool ok() const { return Result == Outcome::Projected; }
};

// One WGS84 position (degrees, metres) to the grid. Lambert is set up again for
// every position.
ProjectedPosition ProjectPosition(const NavigationParameters& p, double latitude, double longitude, double altitude);

// ProjectPosition for the many positions of a file: the parameter texts are read once.
// Safe to use from several threads at once.
class GridProjection {
public:
    explicit GridProjection(const NavigationParameters& p);
    enum class Convergence { Computed, Skipped };
    // ProjectPosition(p, latitude, longitude, altitude); with Convergence::Skipped the
    // Transverse Mercator convergence is not computed and stays 0.
    ProjectedPosition project(double latitude, double longitude, double altitude,
                              Convergence convergence = Convergence::Computed) const;

private:
    ProjectedPosition projectLambert(double latitude, double longitude, double altitude) const;
    ProjectedPosition projectTransverseMercator(double latitude, double longitude, Convergence convergence) const;

    NavigationParameters m_parameters;
    std::optional<geodesy::GeographicToGridConversion> m_transverseMercator;
    std::optional<geodesy::DatumShift> m_datum; // Lambert's datum step
};

struct Geographic {
    double latitude = 0;
    double longitude = 0;
};

// WGS84 latitude and longitude (degrees) of a grid point: the exact inverse of
// ProjectPosition with the same parameters. Nothing when the conversion fails.
std::optional<Geographic> GridToWgs84(const NavigationParameters& p, double easting, double northing);

// GridToWgs84 for the many points of a drawing: the parameter texts are read and the
// projection set up once. Safe to use from several threads at once.
class GridToWgs84Conversion {
public:
    explicit GridToWgs84Conversion(const NavigationParameters& p);
    // GridToWgs84(p, easting, northing).
    std::optional<Geographic> toWgs84(double easting, double northing) const;

private:
    std::optional<Geographic> lambertToWgs84(double easting, double northing) const;

    bool m_useLambert = false;
    bool m_oneParallel = false;
    // Transverse Mercator with the datum step from the local datum to WGS84.
    std::optional<geodesy::GridToGeographicConversion> m_transverseMercator;
    // Lambert as set up with the parameters (none when it refuses them), and its datum step.
    std::optional<geodesy::LambertConformalConic> m_lambert;
    std::optional<geodesy::DatumShift> m_datum;
};

// The selected projection takes the parameters (a Lambert set-up may refuse them).
bool ProjectionAccepts(const NavigationParameters& p);

// The blank-separated words of text with its first half and second half
// exchanged, joined by single blanks: the opposite direction of a datum string
// (9 + 9 numbers) or an ellipsoid pair (2 + 2).
std::string ExchangeHalves(std::string_view text);

} // namespace nav
