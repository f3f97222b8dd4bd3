#pragma once
// Tiles for the map-tile tests: every tile is a plain colour of its own, served as a JPEG
// image by a loopback HTTP server under "/tile/<zoom>/<y>/<x>".
#include "support/LoopbackHttp.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace tiletest {

struct TileId {
    int zoom, x, y;
};

// A colour far from white and from its neighbours' colours.
inline QColor TileColor(int zoom, int x, int y)
{
    return QColor(40 + (x * 37 + zoom * 11) % 176, 40 + (y * 53 + zoom * 7) % 176, 40 + ((x + 2 * y) * 29) % 176);
}

inline std::string Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

inline std::string TileJpeg(int zoom, int x, int y)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(TileColor(zoom, x, y));
    return Jpeg(image);
}

// "/tile/<zoom>/<y>/<x>" read back; none for any other path.
inline std::optional<TileId> ParseTilePath(const std::string& path)
{
    TileId t{};
    char rest = 0;
    if (std::sscanf(path.c_str(), "/tile/%d/%d/%d%c", &t.zoom, &t.y, &t.x, &rest) != 3)
        return std::nullopt;
    return t;
}

inline std::string TilePath(int zoom, int x, int y)
{
    return "/tile/" + std::to_string(zoom) + "/" + std::to_string(y) + "/" + std::to_string(x);
}

inline bool NearColor(QRgb pixel, const QColor& c, int tolerance = 12)
{
    return std::abs(qRed(pixel) - c.red()) <= tolerance && std::abs(qGreen(pixel) - c.green()) <= tolerance
           && std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

// A tile server: every tile as its JPEG image unless the reply function says otherwise.
class TileServer {
public:
    using ReplyFor = std::function<std::optional<testsupport::HttpReply>(const TileId&)>;

    TileServer() : m_http([this](const std::string& path) { return Reply(path); }) {}

    // Replies for some tiles (none means the tile's image); runs on the server's thread.
    void SetReplies(ReplyFor replies)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies = std::move(replies);
    }
    // The base address of the tiles, as the tile service's address is given.
    std::string BaseUrl() const { return m_http.url("/tile/"); }
    const testsupport::LoopbackHttp& Http() const { return m_http; }

private:
    testsupport::HttpReply Reply(const std::string& path)
    {
        const std::optional<TileId> t = ParseTilePath(path);
        if (!t)
            return testsupport::HttpReply::error(404, "<html>no such page</html>");
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_replies)
            if (auto r = m_replies(*t))
                return *r;
        return testsupport::HttpReply::ok(TileJpeg(t->zoom, t->x, t->y));
    }

    std::mutex m_mutex;
    ReplyFor m_replies;
    testsupport::LoopbackHttp m_http; // last: its thread stops before the rest goes
};

} // namespace tiletest
