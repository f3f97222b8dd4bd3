// Speed of the satellite map: a back-buffer rebuild with the view's tiles in memory, and
// with the network down (every tile refused once and waiting for its retry).
//   build/bench/bench_canvas --benchmark_filter=MapTiles
#include "canvas/MapTileLayer.h"
#include "canvas/VarnekCanvas.h"
#include "geodesy/GeodesyTexts.h"
#include "geodesy/NumberScan.h"
#include "platform/Locations.h"
#include "values/Shared.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The static initializer runs once per process; it reuses an application object made earlier in
// the program, or makes one.
void ensureApp()
{
    static QCoreApplication* app = []() -> QCoreApplication* {
        if (QCoreApplication::instance())
            return QCoreApplication::instance();
        // Overwrite flag 0 keeps a platform already set; offscreen lets the canvas paint without a
        // display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_canvas";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

const std::array<std::string, 9> kLocalSet = {"6378137.0", "0.0033528106647474", "0", "0", "0", "0", "0", "0", "0"};
const std::array<std::string, 5> kTm = {"27", "0", "0.9996", "500000", "0"};

std::string tileJpeg(int zoom, int x, int y)
{
    // Colour varies with zoom, x and y so neighbouring tiles differ; e.g. x = 1 at zoom 16 gives
    // red 40 + (37 + 176) % 176 = 77.
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(40 + (x * 37 + zoom * 11) % 176, 40 + (y * 53) % 176, 90));
    for (int i = 0; i < 256; i += 8) // some detail, as imagery has
        image.setPixelColor(i, i, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding as JPEG at quality 85 gives the fetch a compressed body like a server's.
    image.save(&buffer, "JPG", 85);
    return bytes.toStdString();
}

// A canvas on a tall view of 2.99 km at 41 N: zoom 16 and close to 100 tiles.
struct MapRig {
    // The temporary folder holds the tile cache and is removed with the rig, so a new rig starts
    // with no cached files.
    QTemporaryDir folder;
    TVarnekCanvas canvas;

    MapRig()
    {
        canvas.resize(1200, 1900);
        canvas.SetMapCacheFolder(folder.path());
        const TMapProjection p = LocalGridProjection(kLocalSet, kTm);
        canvas.SetMapProjection(p);
        canvas.SetMapEnabled(true);
        // The vessel values are set to the view's centre, in both geographic and grid form.
        VesselLatitude = 41.0;
        VesselLongitude = 27.01;
        double v[2] = {};
        // The centre is converted with the same projection the canvas uses; the easting and
        // northing are scanned into v.
        geodesy::scanNumbers(GeographicToGrid("41.0 27.01", p.DatumString, p.TMParameters, p.EllipsoidPair), v, 2);
        VesselEasting = v[0];
        VesselNorthing = v[1];
        // The height keeps the control's 1200 by 1900 shape: 2990 * 1900 / 1200 is about 4734 m.
        const double w = 2990, h = w * 1900 / 1200;
        // The window is centred on the vessel, the first pair at the west and north edges, the
        // second at the east and south.
        canvas.SetWorldWindow(v[0] - w / 2, v[1] + h / 2, v[0] + w / 2, v[1] - h / 2);
    }
    void Paint()
    {
        canvas.Redraw();
        benchmark::DoNotOptimize(canvas.BackBuffer().constBits());
    }
};

void BM_MapTilesPaintFromMemory(benchmark::State& state)
{
    ensureApp();
    // The tiles come from the function below; the address only has to name them.
    setenv("OVX_TILE_URL", "http://127.0.0.1:9/tile/", 1);
    // Reloading makes the locations take the new tile address before the rig builds its canvas.
    plat::Locations::reload();
    MapRig rig;
    int fetched = 0;
    rig.canvas.MapTiles().Tiles.SetFetch([&](const std::string& url, const plat::HttpLimits&) {
        int z = 0, y = 0, x = 0;
        // Zoom, y and x are read in that order from the path after /tile/; e.g. /tile/16/12/34
        // gives z 16, y 12, x 34.
        std::sscanf(url.c_str() + url.find("/tile/"), "/tile/%d/%d/%d", &z, &y, &x);
        ++fetched;
        plat::HttpResponse r;
        r.received = true;
        r.status = 200;
        r.body = tileJpeg(z, x, y);
        return r;
    });
    rig.Paint(); // fills the memory cache
    for (auto _ : state)
        rig.Paint();
    state.SetLabel(std::to_string(rig.canvas.MapTiles().Tiles.MemoryTiles()) + " tiles in memory of "
                   + std::to_string(fetched) + " fetched, zoom " + std::to_string(rig.canvas.MapTiles().TileZoom())
                   + ", 1200x1900");
    // The address is removed and reloaded so later benchmarks in the process see the default
    // setup.
    unsetenv("OVX_TILE_URL");
    plat::Locations::reload();
}
BENCHMARK(BM_MapTilesPaintFromMemory)->Unit(benchmark::kMillisecond);

// A loopback port bound without listening: connections to it are refused.
struct RefusedPort {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    RefusedPort()
    {
        // Port 0 from the zeroed address lets the system choose a free port, which getsockname
        // then reports.
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
        port = ntohs(sa.sin_port);
    }
    ~RefusedPort() { ::close(fd); }
};

void BM_MapTilesPaintNetworkDown(benchmark::State& state)
{
    ensureApp();
    RefusedPort refused;
    setenv("OVX_TILE_URL", ("http://127.0.0.1:" + std::to_string(refused.port) + "/tile/").c_str(), 1);
    plat::Locations::reload();
    MapRig rig;
    rig.Paint(); // every tile refused once
    for (auto _ : state)
        rig.Paint();
    state.SetLabel("zoom " + std::to_string(rig.canvas.MapTiles().TileZoom()) + ", nothing cached");
    unsetenv("OVX_TILE_URL");
    plat::Locations::reload();
}
BENCHMARK(BM_MapTilesPaintNetworkDown)->Unit(benchmark::kMillisecond);

// The first paint with the network down: one refused connection per tile.
void BM_MapTilesFirstPaintRefused(benchmark::State& state)
{
    ensureApp();
    RefusedPort refused;
    setenv("OVX_TILE_URL", ("http://127.0.0.1:" + std::to_string(refused.port) + "/tile/").c_str(), 1);
    plat::Locations::reload();
    for (auto _ : state) {
        // Building and destroying the rig are paused, so only the first paint with its refused
        // connections is timed.
        state.PauseTiming();
        // A new rig per iteration brings an empty cache folder, so every timed paint is a first
        // paint.
        auto rig = std::make_unique<MapRig>();
        state.ResumeTiming();
        rig->Paint();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    unsetenv("OVX_TILE_URL");
    plat::Locations::reload();
}
BENCHMARK(BM_MapTilesFirstPaintRefused)->Unit(benchmark::kMillisecond);

} // namespace
