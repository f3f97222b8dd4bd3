// Map-tile bodies from the tile service: the JPEG decoder, and the tile store that
// takes a reply, keeps the tile in memory and replaces its disk file.
//
// Input: a byte of switches (bit 0: the reply's status is 200, else 404; bit 1: a
// disk file is there before the download, holding the body's first half), then the
// reply's body.
//
// Checked: a body decodes to an image of format RGB32 whose width and height are the
// frame header's (the first start-of-frame marker's) and lie within kMaxJpegSide, or to
// a null image; the store shows a tile exactly when the status is 200 and the body
// decodes (or a readable file was there), keeps it in memory only then, writes the
// body whole into the disk file only then, and leaves an existing file as it was
// otherwise.
#include "FuzzSupport.h"
#include "canvas/JpegImage.h"
#include "canvas/TileStore.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <string>
#include <utility>

namespace {

// The width and height of the first start-of-frame segment, walking the segments
// from the start-of-image marker as a decoder does; none when there is no such
// frame header before the scan.
std::optional<std::pair<int, int>> headerSize(std::string_view b)
{
    auto at = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return std::nullopt;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (at(i) != 0xFF)
            return std::nullopt;
        const unsigned marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            i += 2;
            continue;
        }
        const size_t length = size_t(at(i + 2)) << 8 | at(i + 3);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size())
                return std::nullopt;
            const int height = int(at(i + 5)) << 8 | at(i + 6);
            const int width = int(at(i + 7)) << 8 | at(i + 8);
            return std::make_pair(width, height);
        }
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

QImage checkDecode(std::string_view body)
{
    const QImage image = DecodeJpeg(body);
    if (image.isNull())
        return image;
    FUZZ_CHECK(image.format() == QImage::Format_RGB32, "a decoded image of another format");
    FUZZ_CHECK(image.width() > 0 && image.height() > 0 && image.width() <= kMaxJpegSide &&
                   image.height() <= kMaxJpegSide,
               std::to_string(image.width()) + " x " + std::to_string(image.height()));
    const auto header = headerSize(body);
    FUZZ_CHECK(header.has_value(), "an image without a frame header");
    FUZZ_CHECK(header->first == image.width() && header->second == image.height(),
               "header " + std::to_string(header->first) + " x " + std::to_string(header->second) + ", image " +
                   std::to_string(image.width()) + " x " + std::to_string(image.height()));
    return image;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t switches = in.byte();
    const std::string body(in.rest());
    const bool ok = switches & 1;
    const bool cached = switches & 2;

    const QImage decoded = checkDecode(body);

    const QString folder = QString::fromStdString(fuzz::scratchDir()) + "tiles/";
    QDir(folder).removeRecursively();
    TTileStore store;
    store.SetCacheFolder(folder);
    int fetches = 0;
    store.SetFetch([&](const std::string&, const plat::HttpLimits&) {
        ++fetches;
        plat::HttpResponse reply;
        reply.received = true;
        reply.status = ok ? 200 : 404;
        reply.body = body;
        return reply;
    });
    const int zoom = 3, x = 5, y = 2;
    const QString file = store.TileFile(zoom, x, y);
    const std::string half = body.substr(0, body.size() / 2);
    QImage fromFile;
    if (cached) {
        QDir().mkpath(folder + "3");
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly), "cannot write the tile file");
        f.write(half.data(), qint64(half.size()));
        f.close();
        fromFile = checkDecode(half);
    }

    TDownloadBudget budget(2000);
    const QImage tile = store.GetTile(zoom, x, y, budget);
    if (!fromFile.isNull()) {
        FUZZ_CHECK(tile == fromFile && fetches == 0, "a readable disk file was not used");
    } else {
        FUZZ_CHECK(fetches == 1, "fetched " + std::to_string(fetches) + " times");
        const bool used = ok && !decoded.isNull();
        FUZZ_CHECK(tile.isNull() == !used, "status " + std::to_string(ok ? 200 : 404));
        if (used)
            FUZZ_CHECK(tile == decoded, "the tile differs from the decoded body");
        const QByteArray onDisk = fileBytes(file);
        if (used)
            FUZZ_CHECK(onDisk == QByteArray(body.data(), qsizetype(body.size())), "the disk file is not the body");
        else if (cached)
            FUZZ_CHECK(onDisk == QByteArray(half.data(), qsizetype(half.size())), "a refused body changed the file");
        else
            FUZZ_CHECK(!QFile::exists(file), "a refused body was stored");
    }
    FUZZ_CHECK(store.InMemory(zoom, x, y) == !tile.isNull(), "the memory cache does not match the tile");
    // A second request comes from memory, or (after a failure) waits without fetching.
    TDownloadBudget again(2000);
    const QImage second = store.GetTile(zoom, x, y, again);
    FUZZ_CHECK(second == tile, "the second request differs");
    FUZZ_CHECK(fetches <= 1, "a failed tile was fetched again at once");
    return 0;
}
