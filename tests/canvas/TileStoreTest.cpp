/*
 * Tests of TTileStore, whose GetTile returns a tile image from memory, then from its disk cache
 * folder, then from the tile service over HTTP, charging download time to a TDownloadBudget the
 * caller passes. The fixture points the service address at a loopback TileServer through the
 * OVX_TILE_URL variable, reloading plat::Locations so the change is read, and gives the store a
 * temporary cache folder; TearDown unsets the variable and reloads again. Each test checks what
 * the server was asked for, which files end up on disk and what stays in memory. Failing replies,
 * refused connections, tiles outside the world, spent budgets and retry waits must all give a null
 * image and leave no file. Some tests replace the clock or the fetch function so that time-outs
 * can be counted without waiting on a network.
 */
#include "TileTestSupport.h"
#include "canvas/TileStore.h"
#include "platform/Clock.h"
#include "platform/Locations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::HttpReply;
using tiletest::NearColor;
using tiletest::TileColor;
using tiletest::TileId;
using tiletest::TileJpeg;
using tiletest::TilePath;

namespace {

// Every file under the folder, temporary files included.
QStringList filesUnder(const QString& folder)
{
    QStringList out;
    // QDir::Hidden makes dot-named temporary files count too, so a partial download left behind
    // under another name still fails the emptiness checks.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QByteArray fileBytes(const QString& name)
{
    QFile f(name);
    // A missing or unreadable file gives an empty array, which never equals a JPEG body it is
    // compared with.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    // The zoom subfolder is made first because TileFile names a file one folder below the cache
    // root; the ASSERT_TRUE below ends only this helper when it fails, not the calling test.
    QDir().mkpath(name.left(name.lastIndexOf('/')));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Short time-outs so that a stalled reply ends soon.
TTileLimits quickLimits()
{
    TTileLimits l;
    l.ConnectTimeoutMs = 2000;
    // 300 ms bounds each stalled reply in the cases that stall, so a whole test of them still ends
    // within seconds.
    l.RequestTimeoutMs = 300;
    return l;
}

class TileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to make its folder, and without this check the store would be
        // given an empty path.
        ASSERT_TRUE(folder.isValid());
        // This runs before any GetTile, so every request of the test goes to this test's own
        // server.
        PointAt(server.BaseUrl());
        store.SetCacheFolder(folder.path());
    }
    void TearDown() override
    {
        // Reloading after the unset keeps this server's address from reaching the next test.
        unsetenv("OVX_TILE_URL");
        plat::Locations::reload();
    }
    static void PointAt(const std::string& url)
    {
        // The overwrite flag 1 lets a second PointAt within one test replace the first address, as
        // RefusedConnectionGivesNoTile does.
        setenv("OVX_TILE_URL", url.c_str(), 1);
        plat::Locations::reload();
    }
    QImage Get(int zoom, int x, int y)
    {
        // Each Get starts a new budget of the store's paint download time, so no call inherits
        // time an earlier call spent.
        TDownloadBudget budget(store.Limits().PaintDownloadMs);
        return store.GetTile(zoom, x, y, budget);
    }
    int Requests() const { return server.Http().requestCount(); }

    tiletest::TileServer server;
    QTemporaryDir folder;
    // The server is declared first, so it is built before the store and destroyed after it.
    TTileStore store{quickLimits()};
};

} // namespace

TEST_F(TileStoreTest, DownloadsKeepsTheBodyOnDiskAndReadsItBack)
{
    const QImage tile = Get(15, 18836, 12241);
    ASSERT_FALSE(tile.isNull());
    EXPECT_TRUE(NearColor(tile.pixel(128, 128), TileColor(15, 18836, 12241)));
    const auto seen = server.Http().requests();
    ASSERT_EQ(seen.size(), 1u);
    // TilePath puts y before x, so this tile is asked for as /tile/15/12241/18836.
    EXPECT_EQ(seen[0].path, TilePath(15, 18836, 12241)); // zoom, row, column
    EXPECT_EQ(seen[0].userAgent, "Ostrevan/1.0");
    // On disk the order is the other way round: a zoom folder, then x_y.jpg.
    const QString file = folder.path() + "/15/18836_12241.jpg";
    EXPECT_EQ(store.TileFile(15, 18836, 12241), file);
    // The file must hold exactly the bytes the server sent, not an image encoded again.
    EXPECT_EQ(fileBytes(file).toStdString(), TileJpeg(15, 18836, 12241));
    // Exactly one file: no temporary file is left beside the tile.
    EXPECT_EQ(filesUnder(folder.path()), QStringList{file});

    // A store of a later run finds it on disk.
    TTileStore later(quickLimits());
    later.SetCacheFolder(folder.path());
    TDownloadBudget budget(later.Limits().PaintDownloadMs);
    const QImage again = later.GetTile(15, 18836, 12241, budget);
    ASSERT_FALSE(again.isNull());
    EXPECT_TRUE(NearColor(again.pixel(5, 5), TileColor(15, 18836, 12241)));
    // Still one request: the second store read the tile back from disk.
    EXPECT_EQ(Requests(), 1);
}

TEST_F(TileStoreTest, DefaultCacheFolderIsInThePerUserFolder)
{
    TTileStore plain;
    EXPECT_EQ(plain.CacheFolder(),
              QString::fromStdString(plat::Locations::get().appData) + "Varnek/OVX/MapCache/");
    EXPECT_EQ(plain.TileFile(17, 5, 6), plain.CacheFolder() + "17/5_6.jpg");
    plain.SetCacheFolder("/some/folder");
    EXPECT_EQ(plain.TileFile(3, 1, 2), "/some/folder/3/1_2.jpg");
}

TEST_F(TileStoreTest, RepliesThatAreNotAJpegTileLeaveNothing)
{
    const std::string jpeg = TileJpeg(16, 1, 1);
    HttpReply hangup;
    hangup.kind = HttpReply::Kind::Hangup;
    const struct {
        const char* name;
        HttpReply reply;
    } cases[] = {
        {"error page", HttpReply::error(404, "<html>Not Found</html>")},
        {"error status with a JPEG body", [&] {
             HttpReply r = HttpReply::ok(jpeg);
             r.status = 500;
             return r;
         }()},
        {"html with status 200", HttpReply::ok("<html>maintenance</html>", "text/html")},
        {"cut JPEG", HttpReply::ok(jpeg.substr(0, jpeg.size() / 2))},
        {"empty body", HttpReply::ok("")},
        {"hang-up", hangup},
        {"stalled", HttpReply::stall()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new store and folder, so a retry wait left by an earlier case cannot
        // hold back this case's request.
        TTileStore fresh(quickLimits());
        QTemporaryDir own;
        fresh.SetCacheFolder(own.path());
        // The lambda runs on the server's thread and captures c by reference; c lives until this
        // iteration's GetTile has returned.
        server.SetReplies([&](const TileId&) { return c.reply; });
        const int before = Requests();
        TDownloadBudget budget(fresh.Limits().PaintDownloadMs);
        EXPECT_TRUE(fresh.GetTile(16, 1, 1, budget).isNull());
        // Exactly one request per case: a failed reply is not asked for again within the same
        // GetTile.
        EXPECT_EQ(Requests(), before + 1);
        // On failure the message lists whatever files were left.
        EXPECT_TRUE(filesUnder(own.path()).isEmpty()) << filesUnder(own.path()).join(" ").toStdString();
        // A failed tile is not kept in memory either.
        EXPECT_FALSE(fresh.InMemory(16, 1, 1));
    }
}

TEST_F(TileStoreTest, UnreadableDiskFileIsDownloadedAndReplaced)
{
    const QString file = store.TileFile(14, 7, 8);
    writeFile(file, "not a picture");
    const QImage tile = Get(14, 7, 8);
    ASSERT_FALSE(tile.isNull());
    // The unreadable file was not taken as a tile, so the tile was downloaded once and then
    // written over the old file.
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(fileBytes(file).toStdString(), TileJpeg(14, 7, 8));

    // A bad reply leaves a file that was there as it was.
    const QString other = store.TileFile(14, 9, 9);
    writeFile(other, "old bytes");
    server.SetReplies([](const TileId&) { return HttpReply::ok("<html/>", "text/html"); });
    EXPECT_TRUE(Get(14, 9, 9).isNull());
    // A bad reply does not replace or delete the file that was already there.
    EXPECT_EQ(fileBytes(other), QByteArray("old bytes"));
}

TEST_F(TileStoreTest, FailedTileWaitsBeforeItsNextRequest)
{
    HttpReply hangup;
    hangup.kind = HttpReply::Kind::Hangup;
    const struct {
        const char* name;
        HttpReply reply;
    } cases[] = {
        {"error page", HttpReply::error(404, "<html/>")},
        {"not a JPEG", HttpReply::ok("<html/>", "text/html")},
        {"hang-up", hangup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::TestClock clock;
        TTileStore fresh(quickLimits());
        QTemporaryDir own;
        fresh.SetCacheFolder(own.path());
        server.SetReplies([&](const TileId&) { return c.reply; });
        const auto get = [&](int x) {
            TDownloadBudget budget(fresh.Limits().PaintDownloadMs);
            return fresh.GetTile(12, x, 3, budget);
        };
        const int before = Requests();
        EXPECT_TRUE(get(1).isNull());
        EXPECT_EQ(Requests(), before + 1);
        // Five more calls inside the wait send nothing.
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(get(1).isNull());
        // One millisecond short of RetryAfterMs the failed tile is still held back.
        clock.advance(fresh.Limits().RetryAfterMs - 1);
        EXPECT_TRUE(get(1).isNull());
        EXPECT_EQ(Requests(), before + 1);
        // Another tile is not held back by this one.
        EXPECT_TRUE(get(2).isNull());
        EXPECT_EQ(Requests(), before + 2);
        // Once the wait is over the tile is asked for again, and now it comes.
        server.SetReplies(nullptr);
        // At exactly RetryAfterMs since the failure the tile is asked for again;
        // SetReplies(nullptr) has restored the normal image replies.
        clock.advance(1);
        EXPECT_FALSE(get(1).isNull());
        EXPECT_EQ(Requests(), before + 3);
    }
}

TEST_F(TileStoreTest, RefusedConnectionGivesNoTile)
{
    testsupport::RefusedPort refused;
    PointAt(refused.url("/tile/"));
    // With the connection refused the store has no body to keep, so the cache folder stays empty.
    EXPECT_TRUE(Get(10, 500, 400).isNull());
    EXPECT_TRUE(filesUnder(folder.path()).isEmpty());
}

TEST_F(TileStoreTest, TilesOutsideTheWorldAreNeverRequested)
{
    // At zoom 3 there are 2^3 = 8 tiles a side, indexed 0 to 7, so an x or y of 8 or -1 lies
    // outside; negative zooms and a zoom of 40 are refused as well.
    const TileId cases[] = {{-1, 0, 0}, {3, 8, 0}, {3, 0, 8}, {3, -1, 0}, {17, 0, -5}, {40, 0, 0}};
    for (const TileId& t : cases)
        EXPECT_TRUE(Get(t.zoom, t.x, t.y).isNull()) << t.zoom << " " << t.x << " " << t.y;
    EXPECT_EQ(Requests(), 0);
}

TEST_F(TileStoreTest, DownloadsOfOneBudgetStopWhenItIsSpent)
{
    // A stalled request lasts as long as its time-out, which the budget cuts to what is
    // left of it; the budget is then spent and the next tile waits for a new budget.
    server.SetReplies([](const TileId&) { return HttpReply::stall(); });
    TTileLimits limits = quickLimits();
    // The request time-out is far longer than the 300 ms budget, so the stall ends when the budget
    // is used up.
    limits.RequestTimeoutMs = 15000;
    limits.PaintDownloadMs = 300;
    store.SetLimits(limits);
    TDownloadBudget budget(limits.PaintDownloadMs);
    EXPECT_TRUE(store.GetTile(13, 1, 1, budget).isNull());
    EXPECT_LT(budget.LeftMs(), limits.PaintDownloadMs);
    // With the budget spent, these two tiles are not requested at all.
    EXPECT_TRUE(store.GetTile(13, 2, 1, budget).isNull());
    EXPECT_TRUE(store.GetTile(13, 3, 1, budget).isNull());
    EXPECT_EQ(server.Http().paths(), (std::vector<std::string>{TilePath(13, 1, 1)}));

    server.SetReplies(nullptr);
    TDownloadBudget next(limits.PaintDownloadMs);
    // A new budget lets tile 2 be fetched, giving two requests in total.
    EXPECT_FALSE(store.GetTile(13, 2, 1, next).isNull());
    EXPECT_EQ(Requests(), 2);
}

TEST_F(TileStoreTest, RequestTimeOutsAreCutByWhatIsLeftOfTheBudget)
{
    // Every fetch stalls until its total time-out, on the program's clock.
    struct Case {
        int budgetMs;
        std::vector<std::pair<int, int>> limits; // connect and total time-out of each request
    };
    // Default limits give a 5000 ms connect and a 15000 ms total time-out. With 60000 ms the
    // budget pays for four full requests; with 16000 ms the second request is cut to the 1000 ms
    // left; with 2000 ms both time-outs drop to 2000; with 99 ms nothing is asked for at all.
    const Case cases[] = {
        {60000, {{5000, 15000}, {5000, 15000}, {5000, 15000}, {5000, 15000}}},
        {16000, {{5000, 15000}, {1000, 1000}}},
        {2000, {{2000, 2000}}},
        {99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budgetMs);
        plat::TestClock clock;
        TTileStore fake{TTileLimits()};
        QTemporaryDir own;
        fake.SetCacheFolder(own.path());
        std::vector<std::pair<int, int>> seen;
        // The fake fetch moves the clock on by the whole total time-out, so each call spends
        // exactly that much of the budget.
        fake.SetFetch([&](const std::string&, const plat::HttpLimits& l) {
            seen.emplace_back(l.connectTimeoutMs, l.totalTimeoutMs);
            clock.advance(l.totalTimeoutMs);
            // An empty response counts as a failure. Each of the ten calls asks for a different x,
            // so one tile's retry wait does not stop the next tile.
            return plat::HttpResponse{};
        });
        TDownloadBudget budget(c.budgetMs);
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(fake.GetTile(9, x, 0, budget).isNull());
        EXPECT_EQ(seen, c.limits);
    }
    // The loopback server is never reached, because every fetch went to the fake.
    EXPECT_EQ(Requests(), 0);
}

TEST_F(TileStoreTest, MemoryKeepsAtMostItsLimitAndDroppedTilesComeBackFromDisk)
{
    for (const std::size_t cap : {std::size_t(4), TTileLimits().MemoryTiles}) {
        SCOPED_TRACE(cap);
        TTileLimits limits = quickLimits();
        limits.MemoryTiles = cap;
        TTileStore capped(limits);
        QTemporaryDir own;
        capped.SetCacheFolder(own.path());
        // Twenty tiles beyond the cap make the store drop tiles from memory.
        const int count = static_cast<int>(cap) + 20;
        for (int i = 0; i < count; ++i)
            writeFile(capped.TileFile(17, i, 0), QByteArray::fromStdString(TileJpeg(17, i, 0)));
        for (int i = 0; i < count; ++i) {
            TDownloadBudget budget(limits.PaintDownloadMs);
            EXPECT_FALSE(capped.GetTile(17, i, 0, budget).isNull());
        }
        EXPECT_EQ(capped.MemoryTiles(), cap);
        // The first tile loaded is the one dropped, while the last one loaded is still held.
        EXPECT_FALSE(capped.InMemory(17, 0, 0));
        EXPECT_TRUE(capped.InMemory(17, count - 1, 0));
        TDownloadBudget budget(limits.PaintDownloadMs);
        // Loading the dropped tile again reads it from disk, and the count stays at the cap, so
        // another tile makes room for it.
        const QImage first = capped.GetTile(17, 0, 0, budget);
        ASSERT_FALSE(first.isNull());
        EXPECT_TRUE(NearColor(first.pixel(9, 9), TileColor(17, 0, 0)));
        EXPECT_EQ(capped.MemoryTiles(), cap);
    }
    EXPECT_EQ(Requests(), 0);
}

TEST_F(TileStoreTest, ClearingMemoryKeepsTheDiskCache)
{
    ASSERT_FALSE(Get(11, 4, 4).isNull());
    EXPECT_EQ(store.MemoryTiles(), 1u);
    store.ClearMemory();
    EXPECT_EQ(store.MemoryTiles(), 0u);
    // After ClearMemory the tile comes back from disk: there is still only one request and the
    // file is still there.
    EXPECT_FALSE(Get(11, 4, 4).isNull());
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(QFile::exists(store.TileFile(11, 4, 4)));
}
