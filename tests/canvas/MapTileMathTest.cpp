/*
 * Tests the tile math behind the map layer: the zoom chosen for a view width, conversion between
 * tile corners and latitude/longitude, pixel offsets inside a tile, clamping of out-of-range
 * positions, which tiles exist, and how CoverView lowers the zoom until a view needs at most
 * kMaxViewTiles tiles.
 */
#include "canvas/MapTileMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(MapTileMath, ZoomByViewWidth)
{
    struct Case {
        double width;
        std::optional<int> zoom;
    };
    // Each limit width keeps the higher zoom and one metre more gives the next lower one, e.g. 800
    // gives 17 and 801 gives 16; past 200000, and for NaN, there is no zoom.
    const Case cases[] = {
        {1, 17},        {700, 17},     {800, 17},     {801, 16},     {1600, 16},    {3000, 16},
        {3001, 15},     {6000, 15},    {6001, 14},    {12000, 14},   {12001, 13},   {25000, 13},
        {25001, 12},    {50000, 12},   {50001, 11},   {100000, 11},  {100001, 10},  {200000, 10},
        {200001, std::nullopt}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomForViewWidth(c.width), c.zoom) << c.width;
}

TEST(MapTileMath, TileCornersRoundTrip)
{
    // The north-west corner of a tile lies in that tile, at pixel offset 0.
    struct Case {
        int zoom, x, y;
    };
    // Includes the last row at zoom 17, 131071 = 2^17 − 1.
    const Case cases[] = {{0, 0, 0}, {3, 4, 2}, {15, 18836, 12241}, {17, 75345, 48966}, {17, 0, 131071}};
    for (const Case& c : cases) {
        double lat = 0, lon = 0;
        TileToLonLat(c.x, c.y, c.zoom, lat, lon);
        // A hair south-east of the corner, away from rounding at the border.
        const double n = std::ldexp(1.0, c.zoom);
        int x = -1, y = -1;
        double px = -1, py = -1;
        // Latitude first; a step south and east of the corner must stay in the same tile, less
        // than one pixel in.
        LonLatToTile(lat - 1e-3 / n, lon + 1e-3 / n, c.zoom, x, y, px, py);
        EXPECT_EQ(x, c.x) << c.zoom;
        EXPECT_EQ(y, c.y) << c.zoom;
        EXPECT_GE(px, 0);
        EXPECT_LT(px, 1);
        EXPECT_GE(py, 0);
        EXPECT_LT(py, 1);
    }
}

TEST(MapTileMath, PixelOffsetsAreTheFractionsTimes256)
{
    // Halfway between a tile's west and east edges lies pixel column 128 of that tile.
    double latN = 0, lonW = 0, latS = 0, lonE = 0;
    TileToLonLat(5, 9, 4, latN, lonW);
    // The north-west corner of tile (6, 10) is the south-east corner of tile (5, 9).
    TileToLonLat(6, 10, 4, latS, lonE);
    int x = 0, y = 0;
    double px = 0, py = 0;
    // Longitude maps linearly to tile x, so the mean longitude lands at half of 256 pixels.
    LonLatToTile(latN, (lonW + lonE) / 2, 4, x, y, px, py);
    EXPECT_EQ(x, 5);
    EXPECT_NEAR(px, 128, 1e-6);
}

TEST(MapTileMath, OutOfRangePositionsGiveTilesOfTheZoom)
{
    struct Case {
        double lat, lon;
        int zoom;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Poles, the date line, longitudes several turns out, NaN and huge values must all still give
    // an existing tile.
    const Case cases[] = {{90, 0, 10},   {-90, 0, 10},  {89.9, 180, 5}, {-89.9, -180, 5}, {0, 540, 17},
                          {0, -720, 17}, {nan, nan, 3}, {85.0511, 179.999999, 0}, {1e300, -1e300, 12}};
    for (const Case& c : cases) {
        int x = -1, y = -1;
        double px = 0, py = 0;
        LonLatToTile(c.lat, c.lon, c.zoom, x, y, px, py);
        EXPECT_TRUE(TileExists(c.zoom, x, y)) << c.lat << " " << c.lon << " -> " << x << " " << y;
    }
    // The clamped latitude reaches the top and bottom rows.
    int x = 0, y = 0;
    double px = 0, py = 0;
    LonLatToTile(89, 0, 8, x, y, px, py);
    EXPECT_EQ(y, 0);
    LonLatToTile(-89, 0, 8, x, y, px, py);
    // At zoom 8 there are 256 rows, so 255 is the last.
    EXPECT_EQ(y, 255);
}

TEST(MapTileMath, TileExists)
{
    struct Case {
        int zoom, x, y;
        bool exists;
    };
    // At zoom 17 indexes run from 0 to 131071; negative zoom and zoom past kMaxTileZoom have no
    // tiles.
    const Case cases[] = {{0, 0, 0, true},       {0, 1, 0, false},    {-1, 0, 0, false},
                          {17, 131071, 131071, true}, {17, 131072, 0, false}, {17, 0, -1, false},
                          {kMaxTileZoom, 0, 0, true}, {kMaxTileZoom + 1, 0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TileExists(c.zoom, c.x, c.y), c.exists) << c.zoom << " " << c.x << " " << c.y;
}

TEST(MapTileMath, CoverViewLowersTheZoomToAtMost100Tiles)
{
    struct Case {
        double north, west, south, east;
        int zoom;
    };
    const Case cases[] = {
        {41.01, 27.00, 41.00, 27.01, 17},  // a few hundred metres: stays
        {41.05, 27.00, 41.00, 27.05, 17},  // too many at 17
        {41.20, 27.00, 41.00, 27.80, 15},  // too many at 15
        {60.0, -10.0, 35.0, 30.0, 10},     // a continent: down to the lowest zoom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // Arguments are north, west, south, east and the highest zoom to try.
        const TTileRange range = CoverView(c.north, c.west, c.south, c.east, c.zoom);
        const TTileRange* r = &range;
        EXPECT_LE(r->Count(), kMaxViewTiles);
        EXPECT_GE(r->Zoom, kMinViewZoom);
        EXPECT_LE(r->Zoom, c.zoom);
        // Every zoom above the chosen one needs more than 100 tiles.
        for (int z = r->Zoom + 1; z <= c.zoom; ++z) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            double px = 0, py = 0;
            LonLatToTile(c.north, c.west, z, x0, y0, px, py);
            LonLatToTile(c.south, c.east, z, x1, y1, px, py);
            EXPECT_GT((x1 - x0 + 1) * (y1 - y0 + 1), kMaxViewTiles) << z;
        }
        // The range covers the corners at its zoom.
        int x = 0, y = 0;
        double px = 0, py = 0;
        LonLatToTile(c.north, c.west, r->Zoom, x, y, px, py);
        EXPECT_EQ(x, r->X0);
        EXPECT_EQ(y, r->Y0);
        LonLatToTile(c.south, c.east, r->Zoom, x, y, px, py);
        EXPECT_EQ(x, r->X1);
        EXPECT_EQ(y, r->Y1);
    }
}

TEST(MapTileMath, WholeWorldFitsAtTheLowestZoom)
{
    // The world at zoom 10 needs far too many tiles, so the range falls to kMinViewZoom, where all
    // (2^kMinViewZoom)² tiles fit.
    const TTileRange world = CoverView(85, -180, -85, 180, 10);
    EXPECT_EQ(world.Zoom, kMinViewZoom);
    EXPECT_EQ(world.Count(), (1 << kMinViewZoom) * (1 << kMinViewZoom));
    EXPECT_LE(world.Count(), kMaxViewTiles);
}
