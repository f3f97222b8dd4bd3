/*
 * Serves map tiles by zoom, x and y, looking first in the memory LRU, then in a JPEG file under
 * the cache folder, then over HTTP. A download stops when the caller's TDownloadBudget runs low.
 * Downloaded tiles are written to disk and every tile found is put in memory. Keys that fail to
 * download are timed in m_failedAt and are not tried again until RetryAfterMs has passed.
 */
#include "canvas/TileStore.h"

#include "canvas/JpegImage.h"
#include "canvas/MapTileMath.h"
#include "platform/Clock.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr const char* kUserAgent = "Ostrevan/1.0";
// A download starts only with at least this much of the paint's budget left: a shorter
// one would hardly finish and would only hold the tile back for RetryAfterMs.
constexpr int kShortestDownloadMs = 100;
// Past this many failure entries the expired ones are dropped.
constexpr std::size_t kFailureEntriesKept = 1024;

std::uint32_t now() { return plat::Clock::get().tickCount(); }

} // namespace

TTileStore::TTileStore(const TTileLimits& limits)
    : m_limits(limits), m_memory(limits.MemoryTiles), m_http(kUserAgent)
{
}

void TTileStore::SetLimits(const TTileLimits& limits)
{
    // Building a new memory cache drops every tile held, so this happens only when the tile count
    // really changes.
    if (limits.MemoryTiles != m_limits.MemoryTiles)
        m_memory = TTileMemoryCache(limits.MemoryTiles);
    m_limits = limits;
}

std::string TTileStore::Key(int zoom, int x, int y)
{
    // Example: zoom 12, x 2200, y 1340 gives "12_2200_1340"; the same key names failures in
    // m_failedAt.
    return std::to_string(zoom) + "_" + std::to_string(x) + "_" + std::to_string(y);
}

QString TTileStore::CacheFolder() const
{
    if (!m_cacheFolder.isEmpty())
        return m_cacheFolder.endsWith('/') ? m_cacheFolder : m_cacheFolder + '/';
    return QString::fromStdString(plat::Locations::get().appData) + QStringLiteral("Varnek/OVX/MapCache/");
}

QString TTileStore::TileFile(int zoom, int x, int y) const
{
    return CacheFolder() + QStringLiteral("%1/%2_%3.jpg").arg(zoom).arg(x).arg(y);
}

std::string TTileStore::TileUrl(int zoom, int x, int y)
{
    // The URL puts y before x, while the file name puts x before y.
    return plat::Locations::get().tileUrl + std::to_string(zoom) + "/" + std::to_string(y) + "/"
           + std::to_string(x);
}

QImage TTileStore::GetTile(int zoom, int x, int y, TDownloadBudget& budget)
{
    // Tiles for which TileExists is false return a null image without touching memory, disk or
    // network.
    if (!TileExists(zoom, x, y))
        return {};
    const std::string key = Key(zoom, x, y);
    QImage tile = m_memory.Find(key);
    if (!tile.isNull())
        return tile;
    tile = LoadFromDisk(zoom, x, y);
    if (tile.isNull())
        tile = Download(zoom, x, y, budget);
    // Tiles from disk and from the network both end up in memory, so the next request for the same
    // key stops at Find.
    if (!tile.isNull())
        m_memory.Insert(key, tile);
    return tile;
}

QImage TTileStore::LoadFromDisk(int zoom, int x, int y) const
{
    QFile file(TileFile(zoom, x, y));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return DecodeJpeg(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QImage TTileStore::Download(int zoom, int x, int y, TDownloadBudget& budget)
{
    const std::string key = Key(zoom, x, y);
    // Every download needs at least kShortestDownloadMs of budget, and keys that failed recently
    // are skipped.
    if (budget.LeftMs() < kShortestDownloadMs || RecentlyFailed(key))
        return {};
    plat::HttpLimits limits;
    // Both timeouts are cut to the budget left. Example: RequestTimeoutMs 5000 with 300 ms left
    // allows 300 ms.
    limits.connectTimeoutMs = std::min(m_limits.ConnectTimeoutMs, budget.LeftMs());
    limits.totalTimeoutMs = std::min(m_limits.RequestTimeoutMs, budget.LeftMs());
    const std::uint32_t start = now();
    const std::string url = TileUrl(zoom, x, y);
    // An installed m_fetch replaces the built-in HTTP client for the request.
    const plat::HttpResponse reply = m_fetch ? m_fetch(url, limits) : m_http.get(url, limits);
    // Unsigned tick subtraction still gives the elapsed time when the tick counter wraps between
    // the two reads.
    budget.Spend(now() - start);
    QImage tile;
    // A reply that did not arrive, a status other than 200, or a body that does not decode all
    // count as failures.
    if (reply.received && reply.status == 200)
        tile = DecodeJpeg(reply.body);
    if (tile.isNull()) {
        plat::debugOutput("map tile " + key + ": " + (reply.received ? "status " + std::to_string(reply.status) : reply.error));
        NoteFailure(key);
        return {};
    }
    // The raw response bytes are stored, not a re-encoded image, so LoadFromDisk later decodes the
    // same JPEG.
    SaveToDisk(zoom, x, y, reply.body);
    return tile;
}

void TTileStore::SaveToDisk(int zoom, int x, int y, const std::string& body) const
{
    // A tile that cannot be stored is still shown; it is downloaded again next run.
    const QString name = TileFile(zoom, x, y);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(body.data(), static_cast<qint64>(body.size()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so no
    // half-written tile is left under the tile's name.
    file.commit();
}

bool TTileStore::RecentlyFailed(const std::string& key)
{
    const auto it = m_failedAt.find(key);
    if (it == m_failedAt.end())
        return false;
    // Example: RetryAfterMs 30000 and a failure at tick 1000. At tick 20000 the gap is 19000, so
    // the key is still blocked. From tick 31000 the entry is erased and a download may start.
    if (now() - it->second < static_cast<std::uint32_t>(m_limits.RetryAfterMs))
        return true;
    m_failedAt.erase(it);
    return false;
}

void TTileStore::NoteFailure(const std::string& key)
{
    const std::uint32_t t = now();
    // Expired entries are pruned only once the map holds kFailureEntriesKept entries. Entries
    // still inside RetryAfterMs are kept, so the map can grow past that count.
    if (m_failedAt.size() >= kFailureEntriesKept)
        std::erase_if(m_failedAt, [&](const auto& e) { return t - e.second >= static_cast<std::uint32_t>(m_limits.RetryAfterMs); });
    m_failedAt[key] = t;
}
