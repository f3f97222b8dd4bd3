#pragma once
// The satellite map under the drawing: Web Mercator tiles placed on the projected grid.
//
// The view's corners go to WGS84 through the grid-to-geographic pipeline with the
// projection texts the host hands over; the tiles covering them are placed back on the
// grid with a local linear approximation about the first position fix (the reference),
// which is taken once and kept, so placement is exact near that fix and drifts slowly
// with distance from it.
#include "canvas/MapTileMath.h"
#include "canvas/TileStore.h"
#include "canvas/ViewTransform.h"

#include <QString>
#include <array>
#include <string>

class QPainter;

// The parameter texts of the local-grid-to-WGS84 pipeline.
struct TMapProjection {
    std::string DatumString;   // the local set, then the WGS84 set
    std::string TMParameters;  // central meridian, origin latitude, scale, false easting, false northing
    std::string EllipsoidPair; // the local ellipsoid, then WGS84's
};

// Builds the texts from the local set (a, f, ppm, rotations about X, Y, Z, shifts along X,
// Y, Z) and the Transverse Mercator parameters, each given as the user typed it.
TMapProjection LocalGridProjection(const std::array<std::string, 9>& localSet,
                                   const std::array<std::string, 5>& tmParameters);

// The vessel's last fix: WGS84 degrees and grid metres. Latitude and longitude both
// exactly 0 mean no fix yet; easting and northing both 0, a fix not yet on the grid
// (the reference waits for it).
struct TVesselFix {
    double Latitude = 0, Longitude = 0, Easting = 0, Northing = 0;
};

class TMapTileLayer {
public:
    TTileStore Tiles;
    TMapProjection Projection;
    // The text drawn while there is no fix, in the host's language.
    QString WaitingText = QStringLiteral("MAP: Waiting for GPS position...");

    // Draws the tiles of the view (or the waiting text while there is no fix).
    void Draw(QPainter& painter, const ViewTransform& view, const TVesselFix& fix);

    // The zoom of the last drawing (15 before the first).
    int TileZoom() const { return m_tileZoom; }
    bool RefTaken() const { return m_refTaken; }
    const TVesselFix& Reference() const { return m_ref; }

private:
    struct Corners {
        double North, West, South, East;
    };
    bool ViewCorners(const ViewTransform& view, Corners& out) const;
    bool GridToWgs84(double easting, double northing, double& latitude, double& longitude) const;
    void DrawRange(QPainter& painter, const ViewTransform& view, const TTileRange& range);

    int m_tileZoom = 15;
    bool m_refTaken = false;
    TVesselFix m_ref;
};
