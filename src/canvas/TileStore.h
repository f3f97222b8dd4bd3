#pragma once
// Where the map tiles come from: the memory cache, the disk cache and the tile service.
//
// A tile missing from memory is read from its disk file; missing there too (or not a
// readable JPEG), it is downloaded synchronously. Only a reply with status 200 whose body
// decodes as a JPEG image is used; its body then replaces the disk file by a temporary
// file and a rename, so the disk cache never holds a partial or foreign body. A tile
// whose download failed is not requested again before RetryAfterMs has passed, and the
// downloads of one paint share a time budget (TDownloadBudget) that also cuts each
// request's time-outs: once less than 100 ms of it is left, the tiles stay missing until
// a later paint. Times come from the program's clock (plat::Clock).
#include "canvas/TileMemoryCache.h"
#include "platform/HttpGet.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct TTileLimits {
    int ConnectTimeoutMs = 5000;   // per request
    int RequestTimeoutMs = 15000;  // per request
    int RetryAfterMs = 60000;      // a failed tile waits this long before its next request
    int PaintDownloadMs = 2000;    // what one paint may spend downloading
    std::size_t MemoryTiles = 512; // decoded tiles kept in memory
};

// The download time left to one paint (or one direct request).
class TDownloadBudget {
public:
    explicit TDownloadBudget(int limitMs) : m_leftMs(limitMs) {}
    int LeftMs() const { return m_leftMs; }
    void Spend(std::uint32_t ms) { m_leftMs = ms >= static_cast<std::uint32_t>(m_leftMs) ? 0 : m_leftMs - static_cast<int>(ms); }

private:
    int m_leftMs;
};

// How a tile's address is fetched with the given limits.
using TTileFetch = std::function<plat::HttpResponse(const std::string& url, const plat::HttpLimits& limits)>;

class TTileStore {
public:
    explicit TTileStore(const TTileLimits& limits = {});

    // The tile, or a null image when it cannot be had now.
    QImage GetTile(int zoom, int x, int y, TDownloadBudget& budget);
    // Empties the memory cache; the disk cache stays.
    void ClearMemory() { m_memory.Clear(); }
    std::size_t MemoryTiles() const { return m_memory.Size(); }
    bool InMemory(int zoom, int x, int y) const { return m_memory.Contains(Key(zoom, x, y)); }

    // The disk cache folder; empty means "<per-user folder>Varnek/OVX/MapCache/".
    void SetCacheFolder(const QString& folder) { m_cacheFolder = folder; }
    QString CacheFolder() const;
    // "<cache folder><zoom>/<x>_<y>.jpg"
    QString TileFile(int zoom, int x, int y) const;
    // "<tile service base address><zoom>/<y>/<x>"
    static std::string TileUrl(int zoom, int x, int y);
    // The memory cache's key "<zoom>_<x>_<y>".
    static std::string Key(int zoom, int x, int y);

    // Fetches through the function instead of the HTTP GET (none: the HTTP GET again).
    void SetFetch(TTileFetch fetch) { m_fetch = std::move(fetch); }

    const TTileLimits& Limits() const { return m_limits; }
    // Takes new limits; the memory cache is emptied when its size changes.
    void SetLimits(const TTileLimits& limits);

private:
    QImage LoadFromDisk(int zoom, int x, int y) const;
    QImage Download(int zoom, int x, int y, TDownloadBudget& budget);
    void SaveToDisk(int zoom, int x, int y, const std::string& body) const;
    bool RecentlyFailed(const std::string& key);
    void NoteFailure(const std::string& key);

    TTileLimits m_limits;
    TTileMemoryCache m_memory;
    QString m_cacheFolder;
    plat::HttpClient m_http;
    TTileFetch m_fetch;
    std::unordered_map<std::string, std::uint32_t> m_failedAt; // key -> clock tick
};
