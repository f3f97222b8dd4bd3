/*
 * Converts between WGS84 degrees and Web Mercator tile numbers, chooses a zoom from a view width
 * and finds a tile range covering a view, lowering the zoom until the count fits.
 */
#include "canvas/MapTileMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A tile number held to 0 .. n - 1; a number that is not a number counts as 0.
int clampTile(double t, int n)
{
    // A NaN fails this comparison and becomes tile 0.
    if (!(t >= 0))
        return 0;
    return t >= n ? n - 1 : static_cast<int>(t);
}

// The zoom is held to 0..kMaxTileZoom, so the shift stays within int.
int tilesAcross(int zoom) { return 1 << std::clamp(zoom, 0, kMaxTileZoom); }

} // namespace

void LonLatToTile(double latitude, double longitude, int zoom, int& tileX, int& tileY, double& pixelX,
                  double& pixelY)
{
    const int n = tilesAcross(zoom);
    // Holding the latitude keeps tan and 1/cos finite near the poles.
    const double phi = std::clamp(latitude, -kMaxTileLatitude, kMaxTileLatitude) * std::numbers::pi / 180.0;
    const double fx = (longitude + 180.0) / 360.0 * n;
    // For example, zoom 1 (n = 2) at latitude 0 and longitude 0 gives fx = 1 and fy = 1, which is
    // tile (1, 1) at pixel offset (0, 0).
    const double fy = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * n;
    tileX = clampTile(std::floor(fx), n);
    tileY = clampTile(std::floor(fy), n);
    pixelX = std::isfinite(fx) ? (fx - std::floor(fx)) * 256.0 : 0.0;
    pixelY = std::isfinite(fy) ? (fy - std::floor(fy)) * 256.0 : 0.0;
}

void TileToLonLat(int tileX, int tileY, int zoom, double& latitude, double& longitude)
{
    const double n = tilesAcross(zoom);
    longitude = tileX / n * 360.0 - 180.0;
    // Passing tileY = n yields the south edge of the last row, which DrawRange uses for its bottom
    // corners.
    latitude = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * tileY / n))) * 180.0 / std::numbers::pi;
}

bool TileExists(int zoom, int tileX, int tileY)
{
    if (zoom < 0 || zoom > kMaxTileZoom)
        return false;
    const int n = tilesAcross(zoom);
    return tileX >= 0 && tileX < n && tileY >= 0 && tileY < n;
}

std::optional<int> ZoomForViewWidth(double v)
{
    // A NaN width also fails this test and gives no zoom.
    if (!(v <= kMaxTileViewWidth))
        return std::nullopt;
    struct Step {
        double above;
        int zoom;
    };
    static constexpr Step steps[] = {{100000, 10}, {50000, 11}, {25000, 12}, {12000, 13},
                                     {6000, 14},   {3000, 15},  {800, 16}};
    // Steps run from the widest; the first threshold exceeded wins, e.g. 4000 m gives 15.
    for (const Step& s : steps)
        if (v > s.above)
            return s.zoom;
    return 17;
}

TTileRange CoverView(double north, double west, double south, double east, int zoom)
{
    TTileRange r;
    r.Zoom = zoom;
    // Both corners are recomputed at each zoom. At zoom 3 the world has 8 × 8 tiles, so the loop
    // always ends.
    for (;;) {
        double px = 0, py = 0;
        LonLatToTile(north, west, r.Zoom, r.X0, r.Y0, px, py);
        LonLatToTile(south, east, r.Zoom, r.X1, r.Y1, px, py);
        if (r.Count() <= kMaxViewTiles || r.Zoom <= kMinViewZoom)
            break;
        --r.Zoom;
    }
    return r;
}
