#include "platform/LineLog.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::readBytes;

// The folder of an open log removed: the next line makes it again and lands in
// the file; while the folder cannot be made, lines fail and each one tries anew.
TEST(LineLog, FolderThatGoesIsMadeAgainForTheNextLine)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("2024-05-07/LOG");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/2024-05-07.TRA.log";
    plat::LineLog log;
    ASSERT_TRUE(log.open(path));
    EXPECT_TRUE(log.write("first\n"));

    ASSERT_TRUE(QDir(dir.filePath("2024-05-07")).removeRecursively());
    EXPECT_TRUE(log.write("second\n"));
    EXPECT_EQ(readBytes(path), QByteArray("second\r\n"));

    // A file where the folder belongs.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(log.write("lost\n"));
    EXPECT_TRUE(log.lost() && log.turned());
    EXPECT_FALSE(log.write("lost\n"));
    EXPECT_TRUE(log.lost() && !log.turned()) << "told once";
    EXPECT_TRUE(log.isOpen()) << "still in use";
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(log.write("third\n"));
    EXPECT_TRUE(!log.lost() && log.turned());
    EXPECT_TRUE(log.write("fourth\n"));
    EXPECT_FALSE(log.turned());
    EXPECT_EQ(readBytes(path), QByteArray("third\r\nfourth\r\n"));
}

TEST(LineLog, FileThatCannotBeOpenedLeavesTheLogUnused)
{
    QTemporaryDir dir;
    plat::LineLog log;
    EXPECT_FALSE(log.open(dir.filePath("missing/a.log")));
    EXPECT_FALSE(log.isOpen());
    EXPECT_FALSE(log.write("nothing\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/a.log")));
}
