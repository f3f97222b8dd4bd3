// Grid to WGS 84 and back through the geodesy texts of the device settings.
#include "navigation/GridGeographic.h"

#include "geodesy/GeodesyTexts.h"
#include "geodesy/LambertConformalConic.h"
#include "geodesy/NumberScan.h"
#include "platform/Format.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

const char* const kWgs84Set = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0";
const char* const kWgs84Ellipsoid = "6378137.0 0.0033528106647474";
constexpr double kDegree = std::numbers::pi / 180.0;

bool allNumbers(std::initializer_list<const std::string*> texts)
{
    for (const std::string* t : texts)
        if (!plat::tryStrToFloat(*t))
            return false;
    return true;
}

std::string localSet(const TGeodesyTexts& t)
{
    return t.SMA + " " + t.IF + " " + t.PPM + " " + t.RX + " " + t.RY + " " + t.RZ + " " + t.SX + " " + t.SY + " " +
           t.SZ;
}

bool datumReadable(const TGeodesyTexts& t)
{
    return allNumbers({&t.SMA, &t.IF, &t.PPM, &t.RX, &t.RY, &t.RZ, &t.SX, &t.SY, &t.SZ});
}

bool projectionReadable(const TGeodesyTexts& t)
{
    if (!t.UseLambert)
        return allNumbers({&t.CM, &t.RL, &t.SF, &t.FE, &t.FN});
    if (t.Lambert1)
        return allNumbers({&t.LCCCP, &t.LCCM, &t.LCCSF, &t.LCCFE, &t.LCCFN});
    return allNumbers({&t.LCCSP1, &t.LCCSP2, &t.LCCCP, &t.LCCM, &t.LCCFE, &t.LCCFN});
}

std::string tmString(const TGeodesyTexts& t) { return t.CM + " " + t.RL + " " + t.SF + " " + t.FE + " " + t.FN; }

// The first two numbers of a result text, when both are there and finite.
bool readPair(const std::string& text, double& first, double& second)
{
    double v[2] = {0, 0};
    if (geodesy::scanNumbers(text, v, 2) < 2 || !std::isfinite(v[0]) || !std::isfinite(v[1]))
        return false;
    first = v[0];
    second = v[1];
    return true;
}

std::string geographicPoint(double latitude, double longitude)
{
    return plat::formatFixed(latitude, 10) + " " + plat::formatFixed(longitude, 10);
}

double number(const std::string& text) { return *plat::tryStrToFloat(text); }

// A Lambert projection set up from the texts (read already); false when it refuses them.
bool setUpLambert(const TGeodesyTexts& t, geodesy::LambertConformalConic& lambert)
{
    const double a = number(t.SMA), f = number(t.IF);
    const double origin = number(t.LCCCP) * kDegree, meridian = number(t.LCCM) * kDegree;
    const double fe = number(t.LCCFE), fn = number(t.LCCFN);
    // A refused set-up keeps the previous state: compare what was stored with what was given.
    double sa = 0, sf = 0, so = 0, sm = 0, sfe = 0, sfn = 0, sk = 0;
    if (t.Lambert1) {
        const double k = number(t.LCCSF);
        lambert.setup1SP(a, f, origin, meridian, fe, fn, k);
        lambert.get1SP(sa, sf, so, sm, sfe, sfn, sk);
        return sa == a && sf == f && so == origin && sfe == fe && sfn == fn && sk == k;
    }
    const double p1 = number(t.LCCSP1) * kDegree, p2 = number(t.LCCSP2) * kDegree;
    double sp1 = 0, sp2 = 0;
    lambert.setup2SP(a, f, origin, meridian, p1, p2, fe, fn);
    lambert.get2SP(sa, sf, so, sm, sp1, sp2, sfe, sfn);
    return sa == a && sf == f && so == origin && sp1 == p1 && sp2 == p2 && sfe == fe && sfn == fn;
}

bool lambertToWgs84(const TGeodesyTexts& t, double easting, double northing, double& latitude, double& longitude)
{
    geodesy::LambertConformalConic lambert;
    if (!setUpLambert(t, lambert))
        return false;
    double phi = 0, lambda = 0;
    const int errors = t.Lambert1 ? lambert.inverse1SP(easting, northing, phi, lambda)
                                  : lambert.inverse2SP(easting, northing, phi, lambda);
    if (errors != 0)
        return false;
    const std::string wgs84 = DatumTransform(
        "BLH", geographicPoint(phi / kDegree, lambda / kDegree) + " 0", localSet(t) + " " + kWgs84Set);
    return readPair(wgs84, latitude, longitude);
}

bool wgs84ToLambert(const TGeodesyTexts& t, double latitude, double longitude, double& easting, double& northing)
{
    geodesy::LambertConformalConic lambert;
    if (!setUpLambert(t, lambert))
        return false;
    double phi = 0, lambda = 0;
    const std::string local =
        DatumTransform("BLH", geographicPoint(latitude, longitude) + " 0", std::string(kWgs84Set) + " " + localSet(t));
    if (!readPair(local, phi, lambda))
        return false;
    double e = 0, n = 0;
    const int errors = t.Lambert1 ? lambert.forward1SP(phi * kDegree, lambda * kDegree, e, n)
                                  : lambert.forward2SP(phi * kDegree, lambda * kDegree, e, n);
    if (errors != 0 || !std::isfinite(e) || !std::isfinite(n))
        return false;
    easting = e;
    northing = n;
    return true;
}

} // namespace

bool HasDatumParameters(const TGeodesyTexts& texts)
{
    return !texts.SMA.empty() && !(texts.UseLambert ? texts.LCCM : texts.CM).empty();
}

bool GeodesyReadable(const TGeodesyTexts& t)
{
    if (!datumReadable(t) || !projectionReadable(t))
        return false;
    geodesy::LambertConformalConic lambert;
    return !t.UseLambert || setUpLambert(t, lambert);
}

bool GridToWgs84(const TGeodesyTexts& t, double easting, double northing, double& latitude, double& longitude)
{
    if (!datumReadable(t) || !projectionReadable(t) || !std::isfinite(easting) || !std::isfinite(northing))
        return false;
    if (t.UseLambert)
        return lambertToWgs84(t, easting, northing, latitude, longitude);
    const std::string point = plat::formatFixed(easting, 4) + " " + plat::formatFixed(northing, 4);
    const std::string result = GridToGeographic(point, localSet(t) + " " + kWgs84Set, tmString(t),
                                                t.SMA + " " + t.IF + " " + kWgs84Ellipsoid);
    return readPair(result, latitude, longitude);
}

bool Wgs84ToGrid(const TGeodesyTexts& t, double latitude, double longitude, double& easting, double& northing)
{
    if (!datumReadable(t) || !projectionReadable(t) || !std::isfinite(latitude) || !std::isfinite(longitude))
        return false;
    if (t.UseLambert)
        return wgs84ToLambert(t, latitude, longitude, easting, northing);
    const std::string result = GeographicToGrid(geographicPoint(latitude, longitude),
                                                std::string(kWgs84Set) + " " + localSet(t), tmString(t),
                                                std::string(kWgs84Ellipsoid) + " " + t.SMA + " " + t.IF);
    return readPair(result, easting, northing);
}
