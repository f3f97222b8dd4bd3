#pragma once
// Web Mercator tiles of 256 pixels: tile numbers of a position, corners of a tile, the zoom
// for a view width and the tiles that cover a view. Free of any widget.
#include <optional>

// The latitude limit of the square Web Mercator world.
inline constexpr double kMaxTileLatitude = 85.0511;
// The highest zoom whose tile numbers fit an int.
inline constexpr int kMaxTileZoom = 30;
// The most tiles one view is drawn with, and the lowest zoom tried to stay within it.
inline constexpr int kMaxViewTiles = 100;
inline constexpr int kMinViewZoom = 3;
// Views wider than this (metres) show no tiles.
inline constexpr double kMaxTileViewWidth = 200000;

// The tile holding a position and the pixel offsets inside it (the fractional parts of the
// tile numbers times 256). The latitude is held to +-kMaxTileLatitude and the tile numbers
// to 0 .. 2^zoom - 1, so the result always names a tile of the zoom.
void LonLatToTile(double latitude, double longitude, int zoom, int& tileX, int& tileY, double& pixelX,
                  double& pixelY);

// The north-west corner of a tile in degrees.
void TileToLonLat(int tileX, int tileY, int zoom, double& latitude, double& longitude);

// Whether the numbers name a tile: zoom 0 .. kMaxTileZoom, x and y 0 .. 2^zoom - 1.
bool TileExists(int zoom, int tileX, int tileY);

// The zoom for a view v metres wide: 10 above 100 km, 11 above 50 km, 12 above 25 km,
// 13 above 12 km, 14 above 6 km, 15 above 3 km, 16 above 800 m, else 17; none above 200 km.
std::optional<int> ZoomForViewWidth(double viewWidth);

// Tiles X0..X1 by Y0..Y1 of a zoom.
struct TTileRange {
    int Zoom = 0;
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    long long Count() const { return (static_cast<long long>(X1) - X0 + 1) * (static_cast<long long>(Y1) - Y0 + 1); }
};

// The tiles from the north-west corner (largest latitude, smallest longitude) to the
// south-east one at the zoom, lowered one step at a time while they are more than
// kMaxViewTiles and the zoom is above kMinViewZoom. As tile numbers are held to the
// world, the lowest zoom's 64 tiles always end within the limit.
TTileRange CoverView(double north, double west, double south, double east, int zoom);
