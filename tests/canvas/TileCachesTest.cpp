/*
 * Tests TTileMemoryCache's least-recently-used eviction, replacement and clearing, then DecodeJpeg
 * on round-tripped images and on inputs it must refuse. Cached tiles come from tileImage, which
 * stores a number in the red channel, and redOf reads that number back, so each lookup shows which
 * key's tile came out. The JPEG bytes come from the tiletest helpers Jpeg and TileJpeg, and
 * decoded colours are checked with NearColor.
 */
#include "TileTestSupport.h"
#include "canvas/JpegImage.h"
#include "canvas/TileMemoryCache.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using tiletest::Jpeg;
using tiletest::NearColor;
using tiletest::TileColor;
using tiletest::TileJpeg;

namespace {

// A 2 x 2 tile whose red channel carries n, so n must stay within 0..255 to read back unchanged.
QImage tileImage(int n)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(QColor(n, 0, 0));
    return image;
}

// Reads the carried number back, or -1 for a null image, which is what a cache miss returns.
int redOf(const QImage& image) { return image.isNull() ? -1 : qRed(image.pixel(0, 0)); }

} // namespace

TEST(TileMemoryCache, LeastRecentlyUsedGoesFirst)
{
    // Steps on a cache of three: 'a' adds key k, 'f' finds it; then the keys held.
    struct Step {
        char op;
        int key;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> held;
        std::vector<int> dropped;
    };
    // Capacity 3 throughout: Find and a repeated Insert both mark a key as most recently used, a
    // Find of an absent key leaves the order alone, and each Insert beyond capacity drops the
    // least recently used key.
    const Case cases[] = {
        {"fills up", {{'a', 1}, {'a', 2}, {'a', 3}}, {1, 2, 3}, {}},
        {"oldest out", {{'a', 1}, {'a', 2}, {'a', 3}, {'a', 4}}, {2, 3, 4}, {1}},
        {"a lookup keeps a tile", {{'a', 1}, {'a', 2}, {'a', 3}, {'f', 1}, {'a', 4}}, {1, 3, 4}, {2}},
        {"re-adding keeps a tile", {{'a', 1}, {'a', 2}, {'a', 3}, {'a', 1}, {'a', 4}, {'a', 5}}, {1, 4, 5}, {2, 3}},
        {"a miss changes nothing", {{'a', 1}, {'a', 2}, {'a', 3}, {'f', 9}, {'a', 4}}, {2, 3, 4}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTileMemoryCache cache(3);
        for (const Step& s : c.steps) {
            if (s.op == 'a')
                cache.Insert(std::to_string(s.key), tileImage(s.key));
            else
                cache.Find(std::to_string(s.key));
        }
        // The held keys are read back through Find only after all steps, with no inserts in
        // between, so those lookups cannot change what was dropped.
        EXPECT_EQ(cache.Size(), c.held.size());
        for (int k : c.held)
            EXPECT_EQ(redOf(cache.Find(std::to_string(k))), k) << k;
        for (int k : c.dropped)
            EXPECT_FALSE(cache.Contains(std::to_string(k))) << k;
    }
}

TEST(TileMemoryCache, ReplacingAndClearing)
{
    TTileMemoryCache cache(2);
    // Inserting an existing key replaces its tile instead of adding a second entry.
    cache.Insert("t", tileImage(5));
    cache.Insert("t", tileImage(6));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(redOf(cache.Find("t")), 6);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_TRUE(cache.Find("t").isNull());
    // A capacity of 0 is raised to 1.
    EXPECT_EQ(TTileMemoryCache(0).Capacity(), 1u);
}

TEST(JpegImage, DecodesWhatTheImageWriterWrote)
{
    struct Case {
        const char* name;
        QImage::Format format;
        int w, h;
    };
    const Case cases[] = {
        {"tile", QImage::Format_RGB32, 256, 256},
        {"odd size", QImage::Format_RGB32, 13, 7},
        {"grey", QImage::Format_Grayscale8, 64, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.w, c.h, c.format);
        const QColor colour = c.format == QImage::Format_Grayscale8 ? QColor(90, 90, 90) : TileColor(12, 5, 9);
        source.fill(colour);
        // Whatever the source format, decoding yields RGB32 of the same size, with the centre
        // pixel within 4 of the fill colour.
        const QImage decoded = DecodeJpeg(Jpeg(source));
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), source.size());
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_TRUE(NearColor(decoded.pixel(c.w / 2, c.h / 2), colour, 4));
    }
}

TEST(JpegImage, KeepsTheColoursInTheirChannels)
{
    QImage source(64, 64, QImage::Format_RGB32);
    source.fill(Qt::black);
    // Three 16 x 16 squares, each strong in one channel and 24 pixels apart along the top edge;
    // sampling each centre within 16 catches swapped channels.
    const QColor corners[] = {QColor(220, 30, 30), QColor(30, 220, 30), QColor(30, 30, 220)};
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                source.setPixelColor(i * 24 + x, y, corners[i]);
    const QImage decoded = DecodeJpeg(Jpeg(source));
    ASSERT_FALSE(decoded.isNull());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(NearColor(decoded.pixel(i * 24 + 8, 8), corners[i], 16)) << i;
}

TEST(JpegImage, RefusesWhatIsNotOneWholeJpeg)
{
    const std::string good = TileJpeg(15, 1, 2);
    // A well-formed JPEG one pixel wider than kMaxJpegSide must still be refused.
    QImage huge(kMaxJpegSide + 1, 8, QImage::Format_RGB32);
    huge.fill(Qt::gray);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"an error page", "<html><body>404 Not Found</body></html>"},
        {"the start marker only", "\xFF\xD8"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut before the end marker", good.substr(0, good.size() - 2)},
        {"a png", [] {
             // PNG bytes written to memory: a valid image, but not a JPEG.
             QImage i(8, 8, QImage::Format_RGB32);
             i.fill(Qt::red);
             QByteArray b;
             QBuffer buf(&b);
             buf.open(QIODevice::WriteOnly);
             i.save(&buf, "PNG");
             return b.toStdString();
         }()},
        {"too wide", Jpeg(huge)},
    };
    // The untouched JPEG must decode, so each null result below comes from what was done to its
    // input.
    ASSERT_FALSE(DecodeJpeg(good).isNull());
    for (const auto& c : cases)
        EXPECT_TRUE(DecodeJpeg(c.bytes).isNull()) << c.name;
}
