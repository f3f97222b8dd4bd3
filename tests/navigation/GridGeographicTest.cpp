/*
 * Checks the conversion between grid easting and northing and WGS 84 latitude and longitude in
 * degrees, driven by a TGeodesyTexts that holds every datum and projection parameter as text. The
 * one-point functions GridToWgs84 and Wgs84ToGrid take the texts with each point, while
 * Wgs84GridConversion and GridWgs84Conversion are built once from them and then convert many
 * points. The tests require both forms to match stored positions bit for bit, also with several
 * threads sharing one object. survey() gives a readable set for both Transverse Mercator and
 * Lambert Conformal Conic, and wgs84Datum and lambert derive variants from it. Unreadable texts
 * and non-finite points must make every form return false and leave its outputs untouched.
 */
#include "navigation/GridGeographic.h"

#include "geodesy/LambertConformalConic.h"
#include "support/GridPositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// Radians per degree: the tests hand degrees to the grid functions but radians to
// geodesy::LambertConformalConic.
constexpr double kDegree = std::numbers::pi / 180.0;

// A local datum with an international ellipsoid and a seven-parameter shift, and a 3-degree
// Transverse Mercator zone about 30 degrees east.
TGeodesyTexts survey()
{
    // Every projection field is filled, both the Transverse Mercator ones (CM, RL, SF, FE, FN) and
    // the Lambert ones, so one set serves both projections once UseLambert is switched; the
    // failure tests each spoil a single field of it.
    TGeodesyTexts t;
    t.SMA = "6378388.0";
    t.IF = "0.0033670033670034";
    t.PPM = "1.2";
    t.RX = "0.5";
    t.RY = "-0.3";
    t.RZ = "0.8";
    t.SX = "-84.1";
    t.SY = "-102.3";
    t.SZ = "-129.9";
    t.CM = "30";
    t.RL = "0";
    t.SF = "1";
    t.FE = "500000";
    t.FN = "0";
    t.LCCSP1 = "38";
    t.LCCSP2 = "42";
    t.LCCCP = "40";
    t.LCCM = "31";
    t.LCCSF = "0.9999";
    t.LCCFE = "1000000";
    t.LCCFN = "200000";
    return t;
}

// Keeps the projection fields of t and gives it WGS 84's SMA and IF, with every shift, rotation
// and scale set to zero, so the datum step moves nothing. t is taken by value, so the caller's
// texts stay as they were.
TGeodesyTexts wgs84Datum(TGeodesyTexts t)
{
    t.SMA = "6378137.0";
    t.IF = "0.0033528106647474";
    t.PPM = t.RX = t.RY = t.RZ = t.SX = t.SY = t.SZ = "0";
    return t;
}

// Lambert1 chooses the one-parallel form, which uses LCCCP and the scale LCCSF, over the
// two-parallel form, which uses LCCSP1 and LCCSP2. The datum stays the survey's.
TGeodesyTexts lambert(bool oneParallel)
{
    TGeodesyTexts t = survey();
    t.UseLambert = true;
    t.Lambert1 = oneParallel;
    return t;
}

} // namespace

TEST(GridGeographic, GridPositionsComeBack)
{
    // The datum step works at height 0 both ways and writes latitude and longitude with eight
    // decimals, so a position moved to another ellipsoid and back can be some millimetres off;
    // on an ellipsoid that is WGS 84's in all but rounding it stays within a millimetre.
    TGeodesyTexts grs80 = wgs84Datum(survey());
    // This IF differs from the one wgs84Datum writes only from the eleventh decimal on, which is
    // what lets the GRS 80 cases keep a one-millimetre tolerance.
    grs80.IF = "0.003352810681182";
    struct Case {
        const char* what;
        TGeodesyTexts texts;
        double tolerance; // metres
        double easting, northing;
    };
    const Case cases[] = {
        {"Transverse Mercator, GRS 80", grs80, 1e-3, 412345.678, 4567890.123},
        {"Transverse Mercator, other ellipsoid", survey(), 5e-3, 587654.321, 4400001.5},
        {"Lambert one parallel, GRS 80", [&] { auto t = grs80; t.UseLambert = t.Lambert1 = true; return t; }(), 1e-3,
         1012345.6, 310987.6},
        {"Lambert one parallel", lambert(true), 5e-3, 950000.25, 150000.75},
        {"Lambert two parallels", lambert(false), 5e-3, 1050000.5, 250000.25},
    };
    for (const Case& c : cases) {
        // Each base is tried as given and also shifted by about 12 km and 23 km, with easting and
        // northing moved in opposite directions, e.g. 412345.678 + 12345.678 and 4567890.123 -
        // 12345.678.
        for (double offset : {0.0, 12345.678, -23456.789}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(offset));
            const double e = c.easting + offset, n = c.northing - offset;
            double lat = 0, lon = 0, e2 = 0, n2 = 0;
            // ASSERT ends the case on a false return, so the comparisons never read outputs the
            // conversion did not write.
            ASSERT_TRUE(GridToWgs84(c.texts, e, n, lat, lon));
            ASSERT_TRUE(Wgs84ToGrid(c.texts, lat, lon, e2, n2));
            EXPECT_NEAR(e2, e, c.tolerance);
            EXPECT_NEAR(n2, n, c.tolerance);
            // An inverse and a forward that are wrong in the same way would still make the round
            // trip come back; the latitude band around the origins near 40 degrees catches that.
            EXPECT_GT(lat, 35);
            EXPECT_LT(lat, 45);
        }
    }
}

// On the central meridian CM = 30, the grid origin (FE 500000, FN 0) is latitude 0. A point at 40
// degrees north keeps easting FE to 0.1 mm and lies more than 4400 km north of the equator.
TEST(GridGeographic, TransverseMercatorOriginOnTheCentralMeridian)
{
    const TGeodesyTexts t = wgs84Datum(survey());
    // Outputs start at 1 so that a call leaving them untouched could not pass the check for
    // latitude 0.
    double lat = 1, lon = 1;
    ASSERT_TRUE(GridToWgs84(t, 500000, 0, lat, lon));
    EXPECT_NEAR(lat, 0, 1e-9);
    EXPECT_NEAR(lon, 30, 1e-9);
    double e = 0, n = 0;
    ASSERT_TRUE(Wgs84ToGrid(t, 40, 30, e, n));
    EXPECT_NEAR(e, 500000, 1e-4);
    EXPECT_GT(n, 4400000);
}

TEST(GridGeographic, LambertIsTheSelectedProjectionWithTheDatumStep)
{
    // Both Lambert forms are checked three ways: against the projection built directly, then with
    // the datum step, then with a changed Transverse Mercator parameter.
    for (bool oneParallel : {true, false}) {
        SCOPED_TRACE(oneParallel ? "one parallel" : "two parallels");
        // Without datum parameters the grid is the projection's own.
        const TGeodesyTexts plain = wgs84Datum(lambert(oneParallel));
        // The same projection is set up by hand from the texts' numbers in radians: origin
        // latitude LCCCP 40, meridian LCCM 31, false easting and northing 1000000 and 200000, and
        // either the scale LCCSF 0.9999 or the parallels 38 and 42.
        geodesy::LambertConformalConic direct;
        if (oneParallel)
            direct.setup1SP(6378137.0, 0.0033528106647474, 40 * kDegree, 31 * kDegree, 1000000, 200000, 0.9999);
        else
            direct.setup2SP(6378137.0, 0.0033528106647474, 40 * kDegree, 31 * kDegree, 38 * kDegree, 42 * kDegree,
                            1000000, 200000);
        double de = 0, dn = 0;
        // forward1SP and forward2SP return 0 on success, unlike the bool of the grid functions.
        ASSERT_EQ(oneParallel ? direct.forward1SP(41 * kDegree, 29 * kDegree, de, dn)
                              : direct.forward2SP(41 * kDegree, 29 * kDegree, de, dn),
                  0);
        double e = 0, n = 0;
        ASSERT_TRUE(Wgs84ToGrid(plain, 41, 29, e, n));
        EXPECT_NEAR(e, de, 1e-3);
        EXPECT_NEAR(n, dn, 1e-3);

        // The datum's shifts move the grid position by tens of metres; Transverse Mercator
        // parameters play no part.
        TGeodesyTexts shifted = lambert(oneParallel);
        double se = 0, sn = 0;
        ASSERT_TRUE(Wgs84ToGrid(shifted, 41, 29, se, sn));
        // With the survey's shifts and rotations, the same geographic point must land more than 10
        // m away from the plain grid position.
        EXPECT_GT(std::hypot(se - e, sn - n), 10);
        // CM is a Transverse Mercator field, so with Lambert selected the result must stay the
        // same to the bit; EXPECT_EQ on doubles compares exactly.
        shifted.CM = "45";
        double te = 0, tn = 0;
        ASSERT_TRUE(Wgs84ToGrid(shifted, 41, 29, te, tn));
        EXPECT_EQ(te, se);
        EXPECT_EQ(tn, sn);
    }
}

TEST(GridGeographic, TextsThatCannotBeReadFailAndLeaveTheOutputs)
{
    struct Case {
        const char* what;
        std::function<void(TGeodesyTexts&)> spoil;
    };
    // Each case breaks one field. Texts that are not a number, are empty, or hold a number
    // followed by more text fail to read. The last two Lambert cases are numbers no cone can be
    // built from: an origin on the equator, and two parallels symmetric about it.
    const Case cases[] = {
        {"empty semi-major axis", [](TGeodesyTexts& t) { t.SMA.clear(); }},
        {"word for flattening", [](TGeodesyTexts& t) { t.IF = "abc"; }},
        {"empty rotation", [](TGeodesyTexts& t) { t.RY.clear(); }},
        {"decimal comma", [](TGeodesyTexts& t) { t.SF = "0,9996"; }},
        {"two numbers in one edit", [](TGeodesyTexts& t) { t.FE = "500000 0"; }},
        {"empty false northing", [](TGeodesyTexts& t) { t.FN.clear(); }},
        {"Lambert: empty scale, one parallel", [](TGeodesyTexts& t) { t = lambert(true); t.LCCSF.clear(); }},
        {"Lambert: empty parallel, two parallels", [](TGeodesyTexts& t) { t = lambert(false); t.LCCSP2.clear(); }},
        {"Lambert: origin on the equator", [](TGeodesyTexts& t) { t = lambert(true); t.LCCCP = "0"; }},
        {"Lambert: parallels mirrored", [](TGeodesyTexts& t) { t = lambert(false); t.LCCSP1 = "-42"; }},
    };
    // The three unspoiled sets read, so each failure below comes from the one change its case
    // makes.
    for (const TGeodesyTexts& good : {survey(), lambert(true), lambert(false)})
        EXPECT_TRUE(GeodesyReadable(good));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeodesyTexts t = survey();
        c.spoil(t);
        EXPECT_FALSE(GeodesyReadable(t));
        // 7 and 8 mark the outputs: both calls fail and must leave them as they were.
        double a = 7, b = 8;
        EXPECT_FALSE(GridToWgs84(t, 500000, 4500000, a, b));
        EXPECT_FALSE(Wgs84ToGrid(t, 41, 29, a, b));
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, 8);
    }
}

// A NaN easting or an infinite longitude must fail even with readable texts.
TEST(GridGeographic, NonFinitePointsFail)
{
    double a = 0, b = 0;
    EXPECT_FALSE(GridToWgs84(survey(), NAN, 0, a, b));
    EXPECT_FALSE(Wgs84ToGrid(survey(), 41, INFINITY, a, b));
}

// Which fields count depends on the selected projection. CM is needed for Transverse Mercator but
// not for Lambert, which needs LCCM instead, and default-constructed texts count as lacking
// parameters.
TEST(GridGeographic, DatumParametersPresentForTheSelectedProjection)
{
    struct Case {
        const char* what;
        std::function<void(TGeodesyTexts&)> change;
        bool present;
    };
    const Case cases[] = {
        {"all set", [](TGeodesyTexts&) {}, true},
        {"no ellipsoid", [](TGeodesyTexts& t) { t.SMA.clear(); }, false},
        {"no central meridian", [](TGeodesyTexts& t) { t.CM.clear(); }, false},
        {"Lambert without the TM meridian", [](TGeodesyTexts& t) { t = lambert(false); t.CM.clear(); }, true},
        {"Lambert without its meridian", [](TGeodesyTexts& t) { t = lambert(true); t.LCCM.clear(); }, false},
        {"design values", [](TGeodesyTexts& t) { t = TGeodesyTexts{}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeodesyTexts t = survey();
        c.change(t);
        EXPECT_EQ(HasDatumParameters(t), c.present);
    }
}

TEST(GridGeographic, PointsKeepTheGridPositionsTheyHadBefore)
{
    // The positions the conversion gave before it read its parameters once per file: both the
    // one-point form and the form for a file's many points must give every one to the last bit.
    const auto settings = testsupport::gridPositionSettings();
    // One Wgs84GridConversion per named setting, built once and reused for all of that setting's
    // points.
    std::map<std::string, Wgs84GridConversion> conversions;
    for (const auto& [name, texts] : settings)
        conversions.emplace(name, Wgs84GridConversion(texts));
    const auto points = testsupport::gridPositions();
    // The count guards against a shortened table passing with fewer checks.
    ASSERT_EQ(points.size(), 1200u);
    for (const testsupport::GridPosition& p : points) {
        const double lat = std::strtod(p.latitude.c_str(), nullptr), lon = std::strtod(p.longitude.c_str(), nullptr);
        double fileE = 0, fileN = 0, oneE = 0, oneN = 0;
        ASSERT_TRUE(conversions.at(p.setting).toGrid(lat, lon, fileE, fileN)) << p.setting << " " << p.latitude;
        ASSERT_TRUE(Wgs84ToGrid(settings.at(p.setting), lat, lon, oneE, oneN)) << p.setting << " " << p.latitude;
        // Exact equality, not a tolerance: every position must match its stored easting and
        // northing to the last bit in both forms.
        EXPECT_TRUE(fileE == p.easting && fileN == p.northing && oneE == p.easting && oneN == p.northing)
            << p.setting << " " << p.latitude << " " << p.longitude << ": " << fileE << " " << fileN << " / " << oneE
            << " " << oneN;
    }
}

TEST(GridGeographic, GridPointsKeepTheGeographicPositionsTheyHadBefore)
{
    // The latitudes and longitudes the export's conversion gave before it read its parameters
    // once per drawing: the one-point form and the form for a drawing's many points, also with
    // several threads converting at once, must give every one to the last bit.
    const auto settings = testsupport::gridPositionSettings();
    std::map<std::string, GridWgs84Conversion> conversions;
    for (const auto& [name, texts] : settings)
        conversions.emplace(name, GridWgs84Conversion(texts));
    const auto points = testsupport::geographicPositions();
    ASSERT_EQ(points.size(), 400u);
    // Four threads share the map of const conversions. Thread t converts points t, t + 4, t + 8
    // and so on, and appends to its own vector, so no two threads write the same container.
    constexpr std::size_t kThreads = 4;
    std::vector<std::vector<std::pair<double, double>>> byThreads(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < points.size(); i += kThreads) {
                double lat = 0, lon = 0;
                // The return value is not checked here; the loop below checks it for the same
                // point on the main thread.
                conversions.at(points[i].setting).toWgs84(points[i].easting, points[i].northing, lat, lon);
                byThreads[t].push_back({lat, lon});
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const testsupport::GeographicPosition& p = points[i];
        SCOPED_TRACE(p.setting + " " + std::to_string(p.easting) + " " + std::to_string(p.northing));
        double fileLat = 0, fileLon = 0, oneLat = 0, oneLon = 0;
        ASSERT_TRUE(conversions.at(p.setting).toWgs84(p.easting, p.northing, fileLat, fileLon));
        ASSERT_TRUE(GridToWgs84(settings.at(p.setting), p.easting, p.northing, oneLat, oneLon));
        // Point i went to thread i % 4 as its (i / 4)-th result; e.g. point 9 is entry 2 of thread
        // 1.
        const auto [threadLat, threadLon] = byThreads[i % kThreads][i / kThreads];
        EXPECT_TRUE(fileLat == p.latitude && fileLon == p.longitude && oneLat == p.latitude &&
                    oneLon == p.longitude && threadLat == p.latitude && threadLon == p.longitude)
            << fileLat << " " << fileLon << " / " << oneLat << " " << oneLon << " / " << threadLat << " " << threadLon;
    }
}

// A GridWgs84Conversion built from unreadable or refused texts is still constructed, but it must
// refuse every point and leave the outputs, as the one-point form does. Readable texts still
// refuse a NaN or infinite coordinate.
TEST(GridGeographic, TheConversionForADrawingFailsWhereTheOnePointFormFails)
{
    TGeodesyTexts unreadable = survey();
    unreadable.SF = "0,9996";
    TGeodesyTexts refused = lambert(true);
    refused.LCCCP = "0";
    for (const TGeodesyTexts& texts : {unreadable, refused}) {
        const GridWgs84Conversion conversion(texts);
        double a = 7, b = 8;
        EXPECT_FALSE(conversion.toWgs84(500000, 4500000, a, b));
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, 8);
    }
    const GridWgs84Conversion conversion(survey());
    double a = 7, b = 8;
    EXPECT_FALSE(conversion.toWgs84(NAN, 4500000, a, b));
    EXPECT_FALSE(conversion.toWgs84(500000, INFINITY, a, b));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
}
