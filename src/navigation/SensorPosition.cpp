/*
 * Takes grid points back to WGS84 with the cycle's projection. CycleGridProjection copies the
 * parameter texts and Lambert numbers out of NavigationParameters; GridToWgs84 then either runs
 * the Lambert inverse followed by a datum transformation, or passes the point to GridToGeographic
 * with the Transverse Mercator text. In both paths the datum string, and for Transverse Mercator
 * the ellipsoid pair, are reversed by ExchangeHalves so the step runs from the local datum to
 * WGS84, and the first two numbers of the resulting text are read back. Nothing is kept between
 * calls; each call sets up again.
 */
#include "navigation/SensorPosition.h"

#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"
#include "geodesy/NumberScan.h"
#include "platform/Format.h"

#include <cmath>
#include <vector>

namespace nav {

namespace {

std::optional<Geographic> twoNumbers(std::string_view text)
{
    double v[2];
    // Fewer than two numbers, as in an empty result text, gives nothing; numbers after the second
    // are ignored.
    if (geodesy::scanNumbers(text, v, 2) < 2)
        return std::nullopt;
    return Geographic{v[0], v[1]};
}

std::optional<Geographic> lambertToWgs84(double easting, double northing, const GridProjection& p)
{
    const LambertParameters& l = p.lcc;
    geodesy::LambertConformalConic lcc;
    double phi = 0;
    double lambda = 0;
    int errors = 0;
    // The one-parallel form uses the origin latitude and scale factor; the two-parallel form uses
    // both standard parallels and no scale factor.
    if (l.oneParallel) {
        lcc.setup1SP(l.a, l.f, l.originLatitude, l.centralMeridian, l.falseEasting, l.falseNorthing, l.scaleFactor);
        errors = lcc.inverse1SP(easting, northing, phi, lambda);
    } else {
        lcc.setup2SP(l.a, l.f, l.originLatitude, l.centralMeridian, l.parallel1, l.parallel2, l.falseEasting,
                     l.falseNorthing);
        errors = lcc.inverse2SP(easting, northing, phi, lambda);
    }
    // Any nonzero error bits reject the point before the datum step.
    if (errors != 0)
        return std::nullopt;
    // Radians back to degrees with ten decimals and a height of 0, as the three words of a "BLH"
    // point.
    const std::string point = plat::formatFixed(phi * 180 / M_PI, 10) + " " + plat::formatFixed(lambda * 180 / M_PI, 10)
        + " 0";
    return twoNumbers(DatumTransform("BLH", point, ExchangeHalves(p.datumParameters)));
}

} // namespace

std::string ExchangeHalves(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos)
            break;
        // A word running to the end of the text has no blank after it, so npos is clamped to the
        // text's size.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    // Output starts at word half: "a b c d" gives "c d a b", five words w0..w4 give w2 w3 w4 w0
    // w1, and an empty text gives an empty result.
    const std::size_t half = words.size() / 2;
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i)
            out += ' ';
        out.append(words[(i + half) % words.size()]);
    }
    return out;
}

GridProjection CycleGridProjection(const NavigationParameters& p)
{
    // Only copies; nothing is checked here, so parameters a Lambert set-up refuses show up later
    // as nothing from GridToWgs84.
    GridProjection g;
    g.datumParameters = p.DatumParameters;
    g.tmParameters = p.TMParameters;
    g.ellipsoidPair = p.EllipsoidPair;
    g.lambert = p.UseLambert;
    g.lcc.oneParallel = p.LambertOneParallel;
    g.lcc.a = p.LocalSemiMajorAxis;
    g.lcc.f = p.LocalFlattening;
    g.lcc.originLatitude = p.LccOriginLatitude;
    g.lcc.centralMeridian = p.LccCentralMeridian;
    g.lcc.parallel1 = p.LccParallel1;
    g.lcc.parallel2 = p.LccParallel2;
    g.lcc.falseEasting = p.LccFalseEasting;
    g.lcc.falseNorthing = p.LccFalseNorthing;
    g.lcc.scaleFactor = p.LccScaleFactor;
    return g;
}

std::optional<Geographic> GridToWgs84(double easting, double northing, const GridProjection& projection)
{
    if (projection.lambert)
        return lambertToWgs84(easting, northing, projection);
    // Easting and northing go in as text with four decimals each, separated by a blank.
    const std::string point = plat::formatFixed(easting, 4, 18) + " " + plat::formatFixed(northing, 4, 18);
    return twoNumbers(GridToGeographic(point, ExchangeHalves(projection.datumParameters), projection.tmParameters,
                                       ExchangeHalves(projection.ellipsoidPair)));
}

} // namespace nav
