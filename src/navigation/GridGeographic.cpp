// Grid to WGS 84 and back through the geodesy texts of the device settings.
#include "navigation/GridGeographic.h"

#include <cmath>

namespace {

// The parameters of the texts, when every text they need is a number and the projection
// takes them.
std::optional<nav::NavigationParameters> usable(const TGeodesyTexts& t)
{
    // BuildParameters checks that the texts read as numbers, and ProjectionAccepts checks the
    // resulting values. Both must pass, so the conversion classes only hold parameters the
    // projection accepts.
    const nav::ParametersBuild build = nav::BuildParameters(GeodesyEditsOf(t));
    if (!build.ok() || !nav::ProjectionAccepts(build.Parameters))
        return std::nullopt;
    return build.Parameters;
}

} // namespace

// Copies each text field one to one into the edits; no parsing happens here.
nav::GeodesyEdits GeodesyEditsOf(const TGeodesyTexts& t)
{
    nav::GeodesyEdits e;
    e.SemiMajorAxis = t.SMA;
    e.Flattening = t.IF;
    e.ScalePpm = t.PPM;
    e.RotationX = t.RX;
    e.RotationY = t.RY;
    e.RotationZ = t.RZ;
    e.ShiftX = t.SX;
    e.ShiftY = t.SY;
    e.ShiftZ = t.SZ;
    e.TmCentralMeridian = t.CM;
    e.TmReferenceLatitude = t.RL;
    e.TmScaleFactor = t.SF;
    e.TmFalseEasting = t.FE;
    e.TmFalseNorthing = t.FN;
    e.LccParallel1 = t.LCCSP1;
    e.LccParallel2 = t.LCCSP2;
    e.LccOriginLatitude = t.LCCCP;
    e.LccCentralMeridian = t.LCCM;
    e.LccScaleFactor = t.LCCSF;
    e.LccFalseEasting = t.LCCFE;
    e.LccFalseNorthing = t.LCCFN;
    e.UseLambert = t.UseLambert;
    e.LambertOneParallel = t.Lambert1;
    return e;
}

bool HasDatumParameters(const TGeodesyTexts& texts)
{
    // Tests only that the texts are non-empty, not that they are numbers. The central meridian
    // tested follows UseLambert: LCCM for Lambert, CM for Transverse Mercator.
    return !texts.SMA.empty() && !(texts.UseLambert ? texts.LCCM : texts.CM).empty();
}

// Builds the parameters in full only to discard them.
bool GeodesyReadable(const TGeodesyTexts& t) { return usable(t).has_value(); }

bool GridToWgs84(const TGeodesyTexts& t, double easting, double northing, double& latitude, double& longitude)
{
    // Each call parses the texts and sets up the conversion anew.
    return GridWgs84Conversion(t).toWgs84(easting, northing, latitude, longitude);
}

bool Wgs84ToGrid(const TGeodesyTexts& t, double latitude, double longitude, double& easting, double& northing)
{
    return Wgs84GridConversion(t).toGrid(latitude, longitude, easting, northing);
}

Wgs84GridConversion::Wgs84GridConversion(const TGeodesyTexts& texts)
{
    // When the texts are not usable the optional stays empty, and every toGrid call then returns
    // false without touching the outputs.
    if (const auto parameters = usable(texts))
        m_projection.emplace(*parameters);
}

bool Wgs84GridConversion::toGrid(double latitude, double longitude, double& easting, double& northing) const
{
    if (!m_projection)
        return false;
    // Only easting and northing are used, so the height is passed as 0 and convergence is skipped.
    const nav::ProjectedPosition grid =
        m_projection->project(latitude, longitude, 0, nav::GridProjection::Convergence::Skipped);
    if (!grid.ok())
        return false;
    easting = grid.Easting;
    northing = grid.Northing;
    return true;
}

GridWgs84Conversion::GridWgs84Conversion(const TGeodesyTexts& texts)
{
    if (const auto parameters = usable(texts))
        m_conversion.emplace(*parameters);
}

bool GridWgs84Conversion::toWgs84(double easting, double northing, double& latitude, double& longitude) const
{
    if (!m_conversion)
        return false;
    // The outputs are written only on success, which keeps them unchanged on failure as
    // GridToWgs84 promises.
    const auto geographic = m_conversion->toWgs84(easting, northing);
    if (!geographic)
        return false;
    latitude = geographic->latitude;
    longitude = geographic->longitude;
    return true;
}
