/*
 * Tests the plat file helpers: splitting paths into folder, name and extension, telling files from
 * folders, copying and renaming over existing targets, finding names without regard to case,
 * listing and emptying folders, and reading modification times. Each test works in its own
 * QTemporaryDir, which is deleted when the test ends, and writes and reads files through the test
 * support byte helpers. The path helpers are checked with both std::string and QString so that the
 * two overloads agree.
 */
#include "platform/FileUtil.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

} // namespace

TEST(FileUtil, PathPartsAreSplitAtTheLastSlashAndTheNamesLastDot)
{
    struct Case {
        std::string path, folder, name, ext, changed; // changed: extension set to ".kml"
    };
    // The extension comes from the last dot of the name alone, so "/a.b/noext" has none, while
    // "/x/.hidden" is all extension and becomes "/x/.kml". The folder keeps its trailing slash.
    const std::vector<Case> cases = {
        {"/data/BVN/2024-05-07/LOG/run.csv", "/data/BVN/2024-05-07/LOG/", "run.csv", ".csv",
         "/data/BVN/2024-05-07/LOG/run.kml"},
        {"/a.b/noext", "/a.b/", "noext", "", "/a.b/noext.kml"},
        {"archive.tar.gz", "", "archive.tar.gz", ".gz", "archive.tar.kml"},
        {"/x/.hidden", "/x/", ".hidden", ".hidden", "/x/.kml"},
        {"/folder/", "/folder/", "", "", "/folder/.kml"},
        {"", "", "", "", ".kml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(plat::extractFilePath(c.path), c.folder);
        EXPECT_EQ(plat::extractFileName(c.path), c.name);
        EXPECT_EQ(plat::extractFileExt(c.path), c.ext);
        EXPECT_EQ(plat::changeFileExt(c.path, std::string(".kml")), c.changed);
        const QString q = QString::fromStdString(c.path);
        EXPECT_EQ(plat::extractFilePath(q).toStdString(), c.folder);
        EXPECT_EQ(plat::extractFileName(q).toStdString(), c.name);
        EXPECT_EQ(plat::extractFileExt(q).toStdString(), c.ext);
        EXPECT_EQ(plat::changeFileExt(q, QStringLiteral(".kml")).toStdString(), c.changed);
    }
    // An empty extension removes the old one.
    EXPECT_EQ(plat::changeFileExt(std::string("/x/a.csv"), std::string()), "/x/a");
}

TEST(FileUtil, FilesAndFoldersAreToldApart)
{
    QTemporaryDir dir;
    const QString nested = dir.filePath("BVN/2024-05-07/LOG");
    // createDir makes only one level, so it fails while the parent folders are missing.
    EXPECT_FALSE(plat::createDir(nested));
    EXPECT_TRUE(plat::forceDirectories(nested));
    // forceDirectories makes all levels and still returns true once the folder exists.
    EXPECT_TRUE(plat::forceDirectories(nested));
    EXPECT_TRUE(plat::createDir(dir.filePath("BVN/2024-05-07/SVP")));
    EXPECT_TRUE(plat::directoryExists(nested));
    EXPECT_FALSE(plat::fileExists(nested));
    // deleteFile refuses a folder and leaves it in place.
    EXPECT_FALSE(plat::deleteFile(nested));
    EXPECT_TRUE(plat::directoryExists(nested));

    const QString file = nested + "/a.log";
    writeBytes(file, "x");
    EXPECT_TRUE(plat::fileExists(file));
    EXPECT_FALSE(plat::directoryExists(file));
    EXPECT_TRUE(plat::deleteFile(file));
    EXPECT_FALSE(plat::fileExists(file));
    // Deleting a file that is already gone returns false.
    EXPECT_FALSE(plat::deleteFile(file));
}

TEST(FileUtil, CopyAndRenameReplaceAnExistingTarget)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.ini"), b = dir.filePath("b.ini"), c = dir.filePath("c.ini");
    writeBytes(a, "new settings");
    writeBytes(b, "old settings that are longer");
    QFile::setPermissions(b, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(plat::copyFile(a, b));
    // The longer old content is fully replaced, with no leftover tail, and the source stays as it
    // was.
    EXPECT_EQ(readBytes(b), QByteArray("new settings"));
    // A replaced settings file stays readable by its owner only.
    EXPECT_EQ(QFile::permissions(b), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                         QFile::WriteUser);
    EXPECT_EQ(readBytes(a), QByteArray("new settings"));

    writeBytes(c, "to be replaced");
    // Renaming onto an existing file replaces it and removes the source.
    EXPECT_TRUE(plat::renameFile(b, c));
    EXPECT_FALSE(plat::fileExists(b));
    EXPECT_EQ(readBytes(c), QByteArray("new settings"));
}

TEST(FileUtil, AFailedCopyOrRenameLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.ini");
    writeBytes(target, "keep");
    EXPECT_FALSE(plat::copyFile(dir.filePath("absent.ini"), target));
    EXPECT_FALSE(plat::copyFile(dir.path(), target)); // a folder is not a file
    // A missing source, or a folder as the source, fails for both copy and rename, and the target
    // keeps its bytes.
    EXPECT_FALSE(plat::renameFile(dir.filePath("absent.ini"), target));
    EXPECT_EQ(readBytes(target), QByteArray("keep"));
    EXPECT_FALSE(plat::copyFile(target, dir.filePath("no/such/folder/t.ini")));
    // A copy into a missing folder fails and leaves no other file behind in the temporary folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"target.ini"});
}

TEST(FileUtil, NamesAreFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("2024-05-31 mSVPColumn.INI"), "x");
    // The found path is the folder joined with the name as it is spelled on disk.
    const QString found = plat::findFileNoCase(dir.path(), "2024-05-31 msvpcolumn.ini");
    EXPECT_EQ(found, dir.filePath("2024-05-31 mSVPColumn.INI"));
    // writePathNoCase returns an existing file's path when one matches; otherwise it joins the
    // folder and the given name, without doubling a trailing slash.
    EXPECT_EQ(plat::writePathNoCase(dir.path(), "2024-05-31 mSVPColumn.ini"), found);
    EXPECT_EQ(plat::findFileNoCase(dir.path(), "other.ini"), QString());
    EXPECT_EQ(plat::writePathNoCase(dir.path() + "/", "other.ini"), dir.filePath("other.ini"));

    // Two case-variants on a case-sensitive disk: the exact name wins.
    writeBytes(dir.filePath("2024-05-31 mSVPColumn.ini"), "y");
    EXPECT_EQ(plat::findFileNoCase(dir.path(), "2024-05-31 mSVPColumn.ini"),
              dir.filePath("2024-05-31 mSVPColumn.ini"));
}

TEST(FileUtil, FindFilesListsMatchingFilesInNameOrder)
{
    QTemporaryDir dir;
    for (const char* name : {"tr.json", "De.JSON", "en.json", "notes.txt", "zz.json"})
        writeBytes(dir.filePath(name), "{}");
    // A folder whose name matches the pattern is not listed.
    QDir(dir.path()).mkdir("sub.json");
    // Only names are returned, and the pattern matches without regard to case, so "De.JSON" is
    // included; a missing folder gives an empty list.
    EXPECT_EQ(plat::findFiles(dir.path(), "*.json"),
              (QStringList{"De.JSON", "en.json", "tr.json", "zz.json"}));
    EXPECT_EQ(plat::findFiles(dir.filePath("absent"), "*.json"), QStringList{});
}

TEST(FileUtil, EmptyFolderRemovesFilesAndFirstLevelSubfolders)
{
    QTemporaryDir dir;
    const QString cache = dir.filePath("MapCache");
    plat::forceDirectories(cache + "/15");
    plat::forceDirectories(cache + "/16/deeper");
    writeBytes(cache + "/stray.jpg", "j");
    writeBytes(cache + "/15/1_2.jpg", "j");
    writeBytes(cache + "/16/3_4.jpg", "j");
    writeBytes(cache + "/16/deeper/5_6.jpg", "j");

    // Files at the top and inside each first-level subfolder are deleted and emptied subfolders
    // removed; "16" still holds "deeper", so it stays and the call reports false, while the cache
    // folder itself is kept.
    EXPECT_FALSE(plat::emptyFolder(cache)); // "16" still holds a folder
    EXPECT_TRUE(plat::directoryExists(cache));
    EXPECT_FALSE(plat::fileExists(cache + "/stray.jpg"));
    EXPECT_FALSE(plat::directoryExists(cache + "/15"));
    EXPECT_FALSE(plat::fileExists(cache + "/16/3_4.jpg"));
    EXPECT_TRUE(plat::fileExists(cache + "/16/deeper/5_6.jpg"));
    // A folder that does not exist reports false.
    EXPECT_FALSE(plat::emptyFolder(dir.filePath("absent")));
}

TEST(FileUtil, FileAgeIsTheLastModificationTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("points.xyz");
    writeBytes(path, "1 2 3");
    const QDateTime when(QDate(2024, 5, 7), QTime(10, 15, 30));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The modification time is set explicitly so that fileAge has a known value to return.
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(plat::fileAge(path), when);
    EXPECT_FALSE(plat::fileAge(dir.filePath("absent")).isValid());
    // A missing path and a folder both give an invalid time.
    EXPECT_FALSE(plat::fileAge(dir.path()).isValid());
}
