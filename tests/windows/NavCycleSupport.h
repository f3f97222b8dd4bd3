#pragma once
// The main window with the navigation cycle's settings as a test gives them: a
// local datum equal to WGS84 and a Transverse Mercator or Lambert set-up.
#include "NavTestSupport.h"

#include "devices/VarnekSerialGPS.h"
#include "geodesy/TransverseMercator.h"
#include "navigation/CycleSettings.h"
#include "navigation/NavigationProjection.h"
#include "platform/Clock.h"

#include <QRegularExpression>

namespace navtest {

inline nav::GeodesyEdits wgs84Edits()
{
    nav::GeodesyEdits e;
    e.SemiMajorAxis = "6378137.0";
    e.Flattening = "0.0033528106647474";
    e.ScalePpm = e.RotationX = e.RotationY = e.RotationZ = e.ShiftX = e.ShiftY = e.ShiftZ = "0";
    return e;
}

inline nav::GeodesyEdits tmEdits(const std::string& cm = "27")
{
    nav::GeodesyEdits e = wgs84Edits();
    e.TmCentralMeridian = cm;
    e.TmReferenceLatitude = "0";
    e.TmScaleFactor = "0.9996";
    e.TmFalseEasting = "500000";
    e.TmFalseNorthing = "0";
    return e;
}

inline nav::GeodesyEdits lambertEdits(bool oneParallel)
{
    nav::GeodesyEdits e = wgs84Edits();
    e.UseLambert = true;
    e.LambertOneParallel = oneParallel;
    e.LccParallel1 = "36";
    e.LccParallel2 = "42";
    e.LccOriginLatitude = "39";
    e.LccCentralMeridian = "33";
    e.LccScaleFactor = "0.9998";
    e.LccFalseEasting = "500000";
    e.LccFalseNorthing = "300000";
    return e;
}

// The grid point of a WGS84 position in the Transverse Mercator set-up of tmEdits.
inline geodesy::GridPoint tmGrid(double lat, double lon, double cm = 27)
{
    return geodesy::transverseMercatorForward({lat, lon}, {cm, 0, 0.9996, 500000, 0},
                                              {6378137.0, 0.0033528106647474});
}

// How often the text occurs in the day's events log.
inline int timesLogged(const QString& text) { return int(eventsLog().count(text)); }

// A GGA line of the given fix quality, as the receiver sends it.
inline std::string ggaLine(int quality)
{
    return "$GPGGA,101500.00,4100.0000,N,02900.0000,E," + std::to_string(quality)
        + ",12,0.8,35.0,M,37.0,M,,*00\r\n";
}

struct CycleWindow : NavWindow {
    plat::TestClock clock;
    nav::CycleSettings settings;

    void SetUp() override
    {
        NavWindow::SetUp();
        start();
        settings.DrawTrackAsLine = true;
    }
    void tick() { nav->NavigationTick(settings); }
    void at(double lat, double lon, double alt = 10)
    {
        GnssLatitude = lat;
        GnssLongitude = lon;
        GnssAltitude = alt;
    }
    int shapes(const char* layer) { return shapesOn(nav->fcad, layer); }
};

} // namespace navtest
