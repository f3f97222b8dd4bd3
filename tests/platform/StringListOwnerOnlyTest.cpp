// Saving a list that holds passwords: owner-only and all at once.
#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

unsigned permissionsOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 07777;
    return st.st_mode & 07777;
}

} // namespace

TEST(StringListOwnerOnly, WritesTheSameBytesAsSaveReadableByTheOwnerOnly)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.txt");
    const QString secret = dir.filePath("secret.txt");
    plat::StringList list;
    list.lines = {"name\tserver\t2101\tuser\tpw\t0.0\t0.0", "second"};
    list.save(plain);
    list.saveOwnerOnly(secret);
    EXPECT_EQ(testsupport::readBytes(secret), testsupport::readBytes(plain));
    EXPECT_EQ(permissionsOf(secret), 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

TEST(StringListOwnerOnly, ReplacingAFileOpenToOthersClosesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("profiles.txt");
    testsupport::writeBytes(path, "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    plat::StringList list;
    list.lines = {"new"};
    list.saveOwnerOnly(path);
    EXPECT_EQ(testsupport::readBytes(path), QByteArray("new\r\n"));
    EXPECT_EQ(permissionsOf(path), 0600u);
}

TEST(StringListOwnerOnly, AFailureRaisesAndLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    plat::StringList list;
    list.lines = {"x"};
    EXPECT_THROW(list.saveOwnerOnly(dir.filePath("missing/profiles.txt")), plat::FileCreateError);

    // A folder of that name cannot be replaced by the file.
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + "/inner"));
    EXPECT_THROW(list.saveOwnerOnly(blocked), plat::FileCreateError);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0) << "no temporary file is left";
}
