/*
 * Tests map tiles drawn under a TVarnekCanvas, with a tile server run by the test and a Transverse
 * Mercator grid whose local set equals WGS84. SetUp sets the tile URL environment variable and
 * reloads Locations, gives the canvas a temporary cache folder, the projection and the map switch,
 * then places the vessel with SetVessel. Each test sets a view with Show, paints, and checks the
 * chosen zoom, the tile paths the server saw, pixel colours and cache counts. The vessel position
 * lives in shared globals, so TearDown zeroes them and drops the URL again. A last test checks how
 * LocalGridProjection joins its texts.
 */
#include "TileTestSupport.h"
#include "canvas/MapTileLayer.h"
#include "canvas/VarnekCanvas.h"
#include "geodesy/GeodesyTexts.h"
#include "geodesy/NumberScan.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Locations.h"
#include "values/Shared.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using testsupport::HttpReply;
using tiletest::NearColor;
using tiletest::ParseTilePath;
using tiletest::TileColor;
using tiletest::TileId;

namespace {

// A local grid on the WGS84 ellipsoid with no datum shift: Transverse Mercator about 27 E.
const std::array<std::string, 9> kLocalSet = {"6378137.0", "0.0033528106647474", "0", "0", "0", "0", "0", "0", "0"};
// The MapProjectionTexts test at the end shows these come out in TMParameters joined by single
// spaces.
const std::array<std::string, 5> kTm = {"27", "0", "0.9996", "500000", "0"};

// Canvas size in pixels; Show takes the view height from it, so 800 by 600 makes the height three
// quarters of the width.
constexpr int kW = 800, kH = 600;

// The grid point of a WGS84 position. The local set equals WGS84, so the texts of the
// local-to-WGS84 direction serve the other direction as well.
void toGrid(double lat, double lon, double& e, double& n)
{
    // Built the same way as the projection SetUp gives the canvas, so this helper and the canvas
    // project alike.
    const TMapProjection p = LocalGridProjection(kLocalSet, kTm);
    // Latitude first, then longitude, each with ten decimals; the two numbers read back are taken
    // as easting, then northing.
    const std::string grid = GeographicToGrid(plat::formatFixed(lat, 10) + " " + plat::formatFixed(lon, 10),
                                              p.DatumString, p.TMParameters, p.EllipsoidPair);
    double v[2] = {0, 0};
    // An ASSERT here returns from toGrid only, leaving e and n as the caller had them.
    ASSERT_EQ(geodesy::scanNumbers(grid, v, 2), 2) << grid;
    e = v[0];
    n = v[1];
}

// The background in these tests is white; NoTileDrawn and the coverage checks treat every
// non-white pixel as drawn.
bool isWhite(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }

// Counts pixels of the area that pass the test; bottom() and right() are QRect's last row and
// column, so both bounds are inclusive and the area must lie inside the image.
int countIf(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(img.pixel(x, y));
    return n;
}

class MapTilesOnCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Done before the canvas is set up, with Locations reloaded inside PointAt after the
        // variable changes.
        PointAt(server.BaseUrl());
        canvas.resize(kW, kH);
        canvas.SetMapCacheFolder(folder.path());
        canvas.SetMapProjection(LocalGridProjection(kLocalSet, kTm));
        canvas.SetMapEnabled(true);
        SetVessel(41.0, 27.01);
    }
    void TearDown() override
    {
        // These globals are shared by all tests; zeroing them keeps one test's fix out of the
        // next.
        VesselLatitude = VesselLongitude = VesselEasting = VesselNorthing = 0;
        unsetenv("OVX_TILE_URL");
        plat::Locations::reload();
    }
    static void PointAt(const std::string& url)
    {
        // The last argument 1 overwrites any value already in the environment.
        setenv("OVX_TILE_URL", url.c_str(), 1);
        plat::Locations::reload();
    }
    static void SetVessel(double lat, double lon)
    {
        VesselLatitude = lat;
        VesselLongitude = lon;
        toGrid(lat, lon, VesselEasting, VesselNorthing);
    }
    // A view of the width (metres) centred on the vessel, in the client's aspect.
    void Show(double width)
    {
        // For example a width of 700 on 800 by 600 gives a height of 700 × 600 / 800 = 525 metres.
        const double h = width * canvas.height() / canvas.width();
        // Arguments are left, top, right, bottom; north is up, so the top edge is the larger
        // northing.
        canvas.SetWorldWindow(VesselEasting - width / 2, VesselNorthing + h / 2, VesselEasting + width / 2,
                              VesselNorthing - h / 2);
    }
    QImage Paint()
    {
        canvas.Redraw();
        // copy() detaches the image, so later paints do not change what the caller holds.
        return canvas.BackBuffer().copy();
    }
    void SetLimits(const std::function<void(TTileLimits&)>& change)
    {
        // Read, change, write back, so the limits the lambda leaves alone keep their values.
        TTileLimits l = canvas.MapTiles().Tiles.Limits();
        change(l);
        canvas.MapTiles().Tiles.SetLimits(l);
    }
    std::vector<TileId> Requested() const
    {
        std::vector<TileId> out;
        // Only paths that parse as tiles are kept, in the order the server saw them.
        for (const std::string& p : server.Http().paths())
            if (auto t = ParseTilePath(p))
                out.push_back(*t);
        return out;
    }
    int Requests() const { return server.Http().requestCount(); }
    // The pixel of a grid point in the canvas's view.
    QPoint PixelOf(double e, double n) const
    {
        int px = 0, py = 0;
        canvas.WorldToScreen(e, n, px, py);
        return {px, py};
    }
    // The pixel where the tile's north-west corner belongs, by the exact projection.
    QPoint CornerPixel(const TileId& t) const
    {
        double lat = 0, lon = 0, e = 0, n = 0;
        // TileToLonLat gives the tile's north-west corner, as the round-trip test in
        // MapTileMathTest relies on.
        TileToLonLat(t.x, t.y, t.zoom, lat, lon);
        toGrid(lat, lon, e, n);
        return PixelOf(e, n);
    }
    // True only when every pixel is white, so the waiting text counts as drawn too.
    bool NoTileDrawn(const QImage& img) const { return countIf(img, img.rect(), [](QRgb p) { return !isWhite(p); }) == 0; }

    tiletest::TileServer server;
    QTemporaryDir folder;
    TVarnekCanvas canvas;
};

} // namespace

TEST_F(MapTilesOnCanvas, ZoomFollowsTheViewWidth)
{
    const struct {
        double width;
        int zoom;
    } cases[] = {{700, 17}, {801, 16}, {1600, 16}, {3001, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Requests made before this view; only the entries from this index on belong to the new
        // paint.
        const int before = Requests();
        Show(c.width);
        Paint();
        EXPECT_EQ(canvas.MapTiles().TileZoom(), c.zoom);
        const auto seen = Requested();
        // Each new zoom needs tiles not yet cached, so every case must add requests.
        ASSERT_GT(seen.size(), static_cast<std::size_t>(before));
        for (std::size_t i = before; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].zoom, c.zoom);
    }
}

TEST_F(MapTilesOnCanvas, TilesLieWhereTheyBelongOnTheGrid)
{
    Show(700);
    const QImage img = Paint();
    const auto seen = Requested();
    ASSERT_FALSE(seen.empty());
    std::set<std::pair<int, int>> shown;
    for (const TileId& t : seen)
        shown.insert({t.x, t.y});
    int checked = 0;
    for (const TileId& t : seen) {
        const QPoint c = CornerPixel(t);
        // An 8-pixel margin keeps the ±4 pixel samples below inside the image.
        if (!QRect(8, 8, kW - 16, kH - 16).contains(c))
            continue;
        ++checked;
        SCOPED_TRACE(std::to_string(t.x) + "_" + std::to_string(t.y));
        // South-east of the corner: this tile; north-west of it: the tile up and left.
        EXPECT_TRUE(NearColor(img.pixel(c + QPoint(4, 4)), TileColor(t.zoom, t.x, t.y)));
        // The up-left neighbour is checked only when it was requested, since otherwise its colour
        // cannot be expected.
        if (shown.count({t.x - 1, t.y - 1})) {
            EXPECT_TRUE(NearColor(img.pixel(c - QPoint(4, 4)), TileColor(t.zoom, t.x - 1, t.y - 1)));
        }
    }
    EXPECT_GT(checked, 0);
    // The tiles cover the whole view.
    EXPECT_EQ(countIf(img, img.rect(), isWhite), 0);
}

TEST_F(MapTilesOnCanvas, WithoutAFixOnlyTheWaitingTextIsDrawn)
{
    Show(700);
    Paint(); // fills the disk cache
    const int requests = Requests();
    ASSERT_GT(requests, 0);

    // Only latitude and longitude are zeroed; the grid position stays as SetVessel left it.
    VesselLatitude = VesselLongitude = 0;
    // A new canvas on the same cache folder, so no reference or memory tiles carry over from the
    // first one.
    TVarnekCanvas fresh;
    fresh.resize(kW, kH);
    fresh.SetMapCacheFolder(folder.path());
    fresh.SetMapProjection(LocalGridProjection(kLocalSet, kTm));
    fresh.SetMapEnabled(true);
    fresh.SetWorldWindow(canvas.WorldLeft, canvas.WorldTop, canvas.WorldRight, canvas.WorldBottom);
    // Read without Redraw; the test expects the buffer to hold the waiting text already.
    const QImage img = fresh.BackBuffer().copy();
    const QRect text(10, 10, 320, 30);
    const auto reddish = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120; };
    // The text area must hold over 20 reddish pixels, and the next check puts every non-white
    // pixel inside it.
    EXPECT_GT(countIf(img, text, reddish), 20);
    EXPECT_EQ(countIf(img, img.rect(), [](QRgb p) { return !isWhite(p); }),
              countIf(img, text, [](QRgb p) { return !isWhite(p); }));
    EXPECT_FALSE(fresh.MapTiles().RefTaken());
    // No request is made while there is no fix, even with tiles cached on disk.
    EXPECT_EQ(Requests(), requests);
}

TEST_F(MapTilesOnCanvas, AFixNotYetOnTheGridIsNoReference)
{
    // The position of a GGA sentence is there before the navigation tick projects it.
    const double e = VesselEasting, n = VesselNorthing;
    Show(700);
    // Latitude and longitude stay set while the grid values are zero; this alone must not give a
    // reference or any request.
    VesselEasting = VesselNorthing = 0;
    Paint();
    EXPECT_FALSE(canvas.MapTiles().RefTaken());
    EXPECT_EQ(Requests(), 0);
    VesselEasting = e;
    VesselNorthing = n;
    Paint();
    ASSERT_TRUE(canvas.MapTiles().RefTaken());
    // The reference takes exactly the grid values restored above.
    EXPECT_EQ(canvas.MapTiles().Reference().Easting, e);
    EXPECT_EQ(canvas.MapTiles().Reference().Northing, n);
    EXPECT_GT(Requests(), 0);
}

TEST_F(MapTilesOnCanvas, ReferenceIsTheFirstFixAndStays)
{
    const double firstE = VesselEasting, firstN = VesselNorthing;
    Show(700);
    Paint();
    // A second fix, and a second paint at the same width around it; the reference must still hold
    // the first fix.
    SetVessel(41.02, 27.03);
    Show(700);
    Paint();
    const TVesselFix& ref = canvas.MapTiles().Reference();
    EXPECT_TRUE(canvas.MapTiles().RefTaken());
    EXPECT_EQ(ref.Latitude, 41.0);
    EXPECT_EQ(ref.Longitude, 27.01);
    EXPECT_EQ(ref.Easting, firstE);
    EXPECT_EQ(ref.Northing, firstN);
}

TEST_F(MapTilesOnCanvas, ViewNeedingOver100TilesIsDrawnAtALowerZoom)
{
    // A tall view 5.9 km wide: zoom 15 by its width, but more than 100 tiles at 15.
    canvas.resize(300, 1000);
    Show(5900);
    const TMapProjection p = LocalGridProjection(kLocalSet, kTm);
    double nw[2] = {}, se[2] = {};
    // The view's corners turned back to latitude and longitude, read as latitude first, the order
    // LonLatToTile takes them in.
    geodesy::scanNumbers(GridToGeographic(plat::floatToStr(canvas.WorldLeft) + " " + plat::floatToStr(canvas.WorldTop),
                                          p.DatumString, p.TMParameters, p.EllipsoidPair), nw, 2);
    geodesy::scanNumbers(GridToGeographic(plat::floatToStr(canvas.WorldRight) + " " + plat::floatToStr(canvas.WorldBottom),
                                          p.DatumString, p.TMParameters, p.EllipsoidPair), se, 2);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double px = 0, py = 0;
    LonLatToTile(nw[0], nw[1], 15, x0, y0, px, py);
    LonLatToTile(se[0], se[1], 15, x1, y1, px, py);
    // Proves the premise: at zoom 15 the view's tile range holds more than 100 tiles, so the
    // painted zoom must drop.
    ASSERT_GT((x1 - x0 + 1) * (y1 - y0 + 1), 100);

    const QImage img = Paint();
    EXPECT_LT(canvas.MapTiles().TileZoom(), 15);
    const auto seen = Requested();
    EXPECT_LE(seen.size(), 100u);
    for (const TileId& t : seen)
        EXPECT_EQ(t.zoom, canvas.MapTiles().TileZoom());
    // Even at the lower zoom the tiles fill the whole image.
    EXPECT_EQ(countIf(img, img.rect(), isWhite), 0);
}

TEST_F(MapTilesOnCanvas, NothingForViewsTooWideOrTextsThatDoNotProject)
{
    // One metre past 200000, the widest width ZoomForViewWidth accepts.
    Show(200001);
    EXPECT_TRUE(NoTileDrawn(Paint()));
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(canvas.MapTiles().TileZoom(), 15); // kept from before

    Show(700);
    // Projections that cannot project: no texts, a Transverse Mercator text of three numbers, and
    // a datum text of words.
    const struct {
        const char* name;
        TMapProjection projection;
    } cases[] = {
        {"empty texts", {}},
        {"Transverse Mercator string too short", {LocalGridProjection(kLocalSet, kTm).DatumString, "27 0 0.9996",
                                                   LocalGridProjection(kLocalSet, kTm).EllipsoidPair}},
        {"datum string of words", {"a b c", LocalGridProjection(kLocalSet, kTm).TMParameters,
                                   LocalGridProjection(kLocalSet, kTm).EllipsoidPair}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.SetMapProjection(c.projection);
        EXPECT_TRUE(NoTileDrawn(Paint()));
        // Still zero: the over-wide view before made no requests either.
        EXPECT_EQ(Requests(), 0);
    }
}

TEST_F(MapTilesOnCanvas, SwitchingTheMapOffAndOnKeepsTheMemoryCache)
{
    Show(700);
    Paint();
    const int requests = Requests();
    ASSERT_GT(requests, 0);
    // With the disk cache gone, any tile drawn later must come from memory.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());

    // Builds the buffer first, so the dirty flag below comes from the switch alone.
    canvas.BackBuffer();
    canvas.SetMapEnabled(false);
    EXPECT_FALSE(canvas.GetMapEnabled());
    EXPECT_TRUE(canvas.BufferDirty);
    EXPECT_TRUE(NoTileDrawn(canvas.BackBuffer().copy()));
    canvas.SetMapEnabled(false);
    // The BackBuffer call before rebuilt the buffer, and a second switch-off to the same state
    // does not mark it again.
    EXPECT_FALSE(canvas.BufferDirty); // no change, no rebuild

    canvas.SetMapEnabled(true);
    EXPECT_TRUE(canvas.GetMapEnabled());
    const QImage img = canvas.BackBuffer().copy();
    EXPECT_EQ(countIf(img, img.rect(), isWhite), 0);
    // The tiles come back from memory, with no new request.
    EXPECT_EQ(Requests(), requests);
}

TEST_F(MapTilesOnCanvas, ClearTileCacheReloadsFromDisk)
{
    Show(700);
    Paint();
    const int requests = Requests();
    ASSERT_GT(requests, 0);
    // One memory tile per request made so far.
    EXPECT_EQ(canvas.MapTiles().Tiles.MemoryTiles(), static_cast<std::size_t>(requests));

    canvas.BackBuffer();
    // The buffer was just built, so BufferDirty afterwards comes from ClearTileCache.
    canvas.ClearTileCache();
    EXPECT_TRUE(canvas.BufferDirty);
    EXPECT_EQ(canvas.MapTiles().Tiles.MemoryTiles(), 0u);
    const QImage img = canvas.BackBuffer().copy();
    EXPECT_EQ(countIf(img, img.rect(), isWhite), 0);
    // The tiles are read back from the disk folder: memory fills again to the same count with no
    // new request.
    EXPECT_EQ(Requests(), requests);
    EXPECT_EQ(canvas.MapTiles().Tiles.MemoryTiles(), static_cast<std::size_t>(requests));

    // With the disk cache gone as well, the tiles are downloaded again.
    canvas.ClearTileCache();
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    Paint();
    // Memory and disk both empty: each tile is downloaded a second time, doubling the count.
    EXPECT_EQ(Requests(), 2 * requests);
}

TEST_F(MapTilesOnCanvas, FailingTilesAreNotAskedForAtEveryPaint)
{
    plat::TestClock clock;
    // Every tile fails with a 404 and an HTML body.
    server.SetReplies([](const TileId&) { return HttpReply::error(404, "<html>no tile</html>"); });
    Show(700);
    EXPECT_TRUE(NoTileDrawn(Paint()));
    const int perView = Requests();
    ASSERT_GT(perView, 0);
    // Five paints one second apart must not ask for the failed tiles again.
    for (int i = 0; i < 5; ++i) {
        clock.advance(1000);
        EXPECT_TRUE(NoTileDrawn(Paint()));
    }
    EXPECT_EQ(Requests(), perView);

    // A minute after the failures, one request per tile again; now the server has them.
    server.SetReplies(nullptr);
    // The loop already moved the clock 5 × 1000 ms, so this step brings the time since the
    // failures to exactly RetryAfterMs.
    clock.advance(canvas.MapTiles().Tiles.Limits().RetryAfterMs - 5000);
    const QImage img = Paint();
    EXPECT_EQ(Requests(), 2 * perView);
    EXPECT_EQ(countIf(img, img.rect(), isWhite), 0);
}

TEST_F(MapTilesOnCanvas, OnePaintStopsDownloadingWhenItsBudgetIsSpent)
{
    // Every request hangs without an answer; with a 300 ms budget the first paint gets through one
    // request only.
    server.SetReplies([](const TileId&) { return HttpReply::stall(); });
    SetLimits([](TTileLimits& l) { l.PaintDownloadMs = 300; });
    Show(700);
    EXPECT_TRUE(NoTileDrawn(Paint()));
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(NoTileDrawn(Paint()));
    const auto seen = server.Http().paths();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]); // the stalled tile waits; the next one had its turn

    // The server answers again: the tiles not yet failed come in at the next paint.
    server.SetReplies(nullptr);
    // A budget large enough for the whole view to load in one paint.
    SetLimits([](TTileLimits& l) { l.PaintDownloadMs = 60000; });
    const QImage img = Paint();
    EXPECT_GT(countIf(img, img.rect(), [](QRgb p) { return !isWhite(p); }), 0);
    // The stalled tile is not asked for again at this paint.
    EXPECT_EQ(server.Http().countOf(seen[0]), 1);
}

TEST_F(MapTilesOnCanvas, MemoryCapDoesNotLoseTilesOfTheView)
{
    // Memory holds at most 4 tiles, fewer than the view needs.
    SetLimits([](TTileLimits& l) { l.MemoryTiles = 4; });
    Show(700);
    const QImage first = Paint();
    const int requests = Requests();
    ASSERT_GT(requests, 4);
    EXPECT_EQ(canvas.MapTiles().Tiles.MemoryTiles(), 4u);
    EXPECT_EQ(countIf(first, first.rect(), isWhite), 0);
    const QImage again = Paint();
    EXPECT_EQ(again, first);
    // The second paint matches the first with no new request, so the tiles past the cap come from
    // the disk folder.
    EXPECT_EQ(Requests(), requests);
}

TEST_F(MapTilesOnCanvas, DisabledMapDrawsNothing)
{
    canvas.SetMapEnabled(false);
    Show(700);
    EXPECT_TRUE(NoTileDrawn(Paint()));
    VesselLatitude = VesselLongitude = 0;
    // Without a fix and with the map off there is no waiting text either.
    EXPECT_TRUE(NoTileDrawn(Paint())); // no waiting text either
    EXPECT_EQ(Requests(), 0);
}

TEST(MapProjectionTexts, LocalGridToWgs84Arrangement)
{
    const TMapProjection p = LocalGridProjection({"6378388", "0.003367", "1.5", "0.1", "0.2", "0.3", "-84", "-107", "-120"},
                                                 {"27", "0", "1", "500000", "0"});
    // The nine local texts joined by single spaces, then a space and the WGS84 set with two spaces
    // between its texts.
    EXPECT_EQ(p.DatumString, "6378388 0.003367 1.5 0.1 0.2 0.3 -84 -107 -120 "
                             "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0");
    // The first two local texts, then the two WGS84 ellipsoid texts.
    EXPECT_EQ(p.EllipsoidPair, "6378388 0.003367 6378137.0 0.0033528106647474");
    EXPECT_EQ(p.TMParameters, "27 0 1 500000 0");
}
