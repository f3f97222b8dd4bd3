// The main window's map as the operator sees it: the satellite tiles under a fix,
// and one scale for both axes of the view.
#include "NavSessionSupport.h"

#include "canvas/MapTileLayer.h"
#include "canvas/MapTileMath.h"
#include "canvas/TileTestSupport.h"
#include "platform/Timer.h"

#include <QApplication>

using namespace navtest;

namespace {

struct NavMapTiles : NavSessionWindow {
    tiletest::TileServer server;

    void SetUp() override
    {
        NavSessionWindow::SetUp();
        setenv("OVX_TILE_URL", server.BaseUrl().c_str(), 1);
        plat::Locations::reload();
    }
    void TearDown() override
    {
        NavSessionWindow::TearDown();
        unsetenv("OVX_TILE_URL");
        plat::Locations::reload();
    }
    std::vector<tiletest::TileId> requested() const
    {
        std::vector<tiletest::TileId> out;
        for (const std::string& p : server.Http().paths())
            if (auto t = tiletest::ParseTilePath(p))
                out.push_back(*t);
        return out;
    }
    // The pixel of a WGS84 position by the survey's projection.
    QPoint pixelOf(double lat, double lon) const
    {
        const auto [e, n] = project(lat, lon);
        int px = 0, py = 0;
        nav->fcad->WorldToScreen(e, n, px, py);
        return {px, py};
    }
};

// Pixels across per metre and down per metre of the map's view.
double pixelsPerMetreAcross(const TVarnekCanvas* map) { return map->width() / (map->WorldRight - map->WorldLeft); }
double pixelsPerMetreUp(const TVarnekCanvas* map) { return map->height() / (map->WorldTop - map->WorldBottom); }

} // namespace

TEST_F(NavMapTiles, TheTileHoldingTheFixIsRequestedAndDrawnInItsPlace)
{
    writeSettings("[SETTINGS]\nSatelliteMapVisible=1\n");
    startWithPorts(); // the survey's projection typed into the device settings after the first showing
    Offsets->hide();
    fJoystick->hide();
    ASSERT_TRUE(nav->fcad->GetMapEnabled());
    nav->bRealtime->Click();
    const double lat = 41.0, lon = 3.01; // 41 N, 3 deg 0.6' E
    ASSERT_TRUE(gnss->write("$GPGGA,101500.00,4100.0000,N,00300.6000,E,4,12,0.8,10.0,M,30.0,M,,\r\n"));
    ASSERT_TRUE(testsupport::runEventsUntil([] { return GnssLatitude != 0; }));
    nav->fcad->BackBuffer(); // a repaint before the fix is on the grid
    nav->tMapTimer();        // projects the fix and follows it
    ASSERT_NEAR(VesselLatitude, lat, 1e-9);
    const QImage painted = nav->fcad->BackBuffer().copy();

    const int zoom = nav->fcad->MapTiles().TileZoom();
    int x = 0, y = 0;
    double px = 0, py = 0;
    LonLatToTile(lat, lon, zoom, x, y, px, py);
    bool asked = false;
    for (const tiletest::TileId& t : requested())
        asked = asked || (t.zoom == zoom && t.x == x && t.y == y);
    ASSERT_TRUE(asked) << "tile " << zoom << "/" << y << "/" << x << " of the fix; requests: "
                       << server.Http().requestCount();

    // The tile fills its own place on the map: its corners by the survey's projection.
    double north = 0, west = 0, south = 0, east = 0;
    TileToLonLat(x, y, zoom, north, west);
    TileToLonLat(x + 1, y + 1, zoom, south, east);
    const QRect place = QRect(pixelOf(north, west), pixelOf(south, east)).adjusted(3, 3, -3, -3) & painted.rect();
    ASSERT_GT(place.width() * place.height(), 1000) << "the tile lies in the view";
    const QColor colour = tiletest::TileColor(zoom, x, y);
    int inColour = 0;
    for (int r = place.top(); r <= place.bottom(); ++r)
        for (int c = place.left(); c <= place.right(); ++c)
            inColour += tiletest::NearColor(painted.pixel(c, r), colour);
    // The grid, the vessel and its rings lie over a few of its pixels.
    EXPECT_GT(inColour, place.width() * place.height() * 8 / 10);
    nav->bRealtime->Click();
}

TEST_F(NavWindow, TheStoredViewHasOneScaleForBothAxes)
{
    struct Case {
        const char* settings;
        double centreX, centreY;
    };
    const Case cases[] = {
        {"", 500, 500}, // a fresh install: 0..1000 both ways
        {"[CANVAS]\nPlanWorldLeft=500000\nPlanWorldRight=500200\nPlanWorldTop=4500400\nPlanWorldBottom=4500000\n",
         500100, 4500200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TearDown();
        SetUp();
        writeSettings(c.settings);
        start();
        const TVarnekCanvas* map = nav->fcad;
        EXPECT_NEAR(pixelsPerMetreAcross(map), pixelsPerMetreUp(map), pixelsPerMetreAcross(map) * 1e-9);
        EXPECT_NEAR((map->WorldLeft + map->WorldRight) / 2, c.centreX, 1e-6);
        EXPECT_NEAR((map->WorldTop + map->WorldBottom) / 2, c.centreY, 1e-6);
        // 200 m is as long across as up.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        map->WorldToScreen(c.centreX, c.centreY, x0, y0);
        map->WorldToScreen(c.centreX + 200, c.centreY, x1, y1);
        map->WorldToScreen(c.centreX, c.centreY + 200, x2, y2);
        EXPECT_LE(std::abs((x1 - x0) - (y0 - y2)), 1);
    }
}

TEST_F(NavWindow, SetWorldWindowShowsTheWholeBoxAtOneScale)
{
    start();
    TVarnekCanvas* map = nav->fcad;
    struct Case {
        double left, top, right, bottom;
    };
    const Case cases[] = {{0, 1000, 1000, 0}, {0, 1, 1000, 0}, {100, 5000, 200, 0}};
    for (const Case& c : cases) {
        map->SetWorldWindow(c.left, c.top, c.right, c.bottom);
        EXPECT_NEAR(pixelsPerMetreAcross(map), pixelsPerMetreUp(map), pixelsPerMetreAcross(map) * 1e-9);
        EXPECT_LE(map->WorldLeft, c.left);
        EXPECT_GE(map->WorldRight, c.right);
        EXPECT_GE(map->WorldTop, c.top);
        EXPECT_LE(map->WorldBottom, c.bottom);
        EXPECT_NEAR(map->WorldLeft + map->WorldRight, c.left + c.right, 1e-6);
        EXPECT_NEAR(map->WorldTop + map->WorldBottom, c.top + c.bottom, 1e-6);
        // One side of the box touches the view's edges.
        EXPECT_TRUE(map->WorldRight - map->WorldLeft == c.right - c.left
                    || map->WorldTop - map->WorldBottom == c.top - c.bottom);
    }
}
