/*
 * Tests plat::IniFile against a temporary settings file that the fixture writes before each test.
 * Sections and keys match without regard to case or surrounding blanks. Values are trimmed and
 * lose one matching pair of quotes, and integer, boolean and float reads return the default for
 * text that does not parse. Each read and write sees the file as it is now on disk. Without an
 * update a write is stored at once with CRLF line ends, order kept and mode 0600; between
 * beginUpdate and commit, writes collect and go to disk in one piece. Failures throw and leave the
 * old file as it was. Text uses the code page set through OVX_CODEPAGE unless the file starts with
 * a UTF-8 byte order mark.
 */
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using plat::IniFile;

using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// The zero-initialised stat buffer gives 0 if stat fails.
mode_t permissions(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file-type bits, so the result compares directly with values such as 0600.
    return st.st_mode & 07777;
}

// A settings file as the program's windows leave it, padded keys included.
const QByteArray kSettings = "[APPLICATION]\r\n"
                             "ThemeStyle=Carbon\r\n"
                             "\r\n"
                             "[GPS SETTINGS]\r\n"
                             "Port No      =COM3\r\n"
                             "  Baud Rate  =  38400  \r\n"
                             "Log Name=\"  quoted  \"\r\n"
                             "Single='x'\r\n"
                             "Unbalanced=\"x\r\n"
                             "; a comment=not a key\r\n"
                             "\r\n"
                             "[Overlay_Settings]\r\n"
                             "DepthColor=0x800000\r\n"
                             "SpeedColor=$FF\r\n"
                             "Negative=-$10\r\n"
                             "Minus=-12\r\n"
                             "Plus=+7\r\n"
                             "FontSize=abc\r\n"
                             "Empty=\r\n"
                             "Fraction=2.5\r\n"
                             "Big=99999999999\r\n"
                             "AllOnes=$FFFFFFFF\r\n"
                             "Locked=true\r\n"
                             "Flag=2\r\n"
                             "Off=0\r\n"
                             "OffsetX=-1.25\r\n"
                             "Comma=1,5\r\n";

// Each test gets a new temporary folder, and QTemporaryDir removes it when the fixture is
// destroyed.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("Ostrevan.ini");
        // Writing the exact bytes lets tests compare the whole file after a change.
        writeBytes(path, kSettings);
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(IniFileTest, NamesAreComparedWithoutCaseAndSurroundingBlanks)
{
    IniFile ini(path);
    EXPECT_EQ(ini.readString("application", "themestyle", "Light"), "Carbon");
    EXPECT_EQ(ini.readString("GPS SETTINGS", "Port No", ""), "COM3");
    EXPECT_EQ(ini.readString(" gps settings ", "  PORT NO  ", ""), "COM3");
    EXPECT_EQ(ini.readString("GPS SETTINGS", "Baud Rate", ""), "38400");
    // A line starting with ';' is not read as a key, even though it contains '='.
    EXPECT_EQ(ini.readString("GPS SETTINGS", "a comment", "none"), "none");
    EXPECT_EQ(ini.readString("NO SECTION", "Port No", "def"), "def");
    EXPECT_TRUE(ini.valueExists("overlay_settings", "EMPTY"));
    EXPECT_FALSE(ini.valueExists("overlay_settings", "Missing"));
    EXPECT_TRUE(ini.sectionExists("Gps Settings"));
    // Section names must match in full: "GPS" does not match a longer name that begins with it.
    EXPECT_FALSE(ini.sectionExists("GPS"));
}

TEST_F(IniFileTest, StringValuesAreTrimmedAndLoseOnePairOfQuotes)
{
    IniFile ini(path);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Log Name", "  quoted  "}, {"Single", "x"}, {"Unbalanced", "\"x"}};
    for (const auto& [key, value] : cases)
        EXPECT_EQ(ini.readString("GPS SETTINGS", key, "def"), value) << key;
    EXPECT_EQ(ini.readString("Overlay_Settings", "Empty", "def"), "");
}

TEST_F(IniFileTest, IntegersBooleansAndFloatsFallBackToTheDefault)
{
    IniFile ini(path);
    struct Case {
        const char* key;
        int integer; // read with default 77
        bool boolean; // read with default true
    };
    // Integers follow the forms strToInt accepts: '$' or "0x" hex, a sign, and "$FFFFFFFF" as -1.
    // "Big" does not fit an int and so gives 77. A bool is true for any non-zero integer and false
    // for 0, while "true", being no number, gives the default, as the read with default false
    // below shows.
    const std::vector<Case> cases = {
        {"DepthColor", 0x800000, true}, {"SpeedColor", 255, true},  {"Negative", -16, true},
        {"Minus", -12, true},           {"Plus", 7, true},          {"FontSize", 77, true},
        {"Empty", 77, true},            {"Fraction", 77, true},     {"Big", 77, true},
        {"AllOnes", -1, true},          {"Locked", 77, true},       {"Flag", 2, true},
        {"Off", 0, false},              {"Missing", 77, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readInteger("OVERLAY_SETTINGS", c.key, 77), c.integer);
        EXPECT_EQ(ini.readBool("OVERLAY_SETTINGS", c.key, true), c.boolean);
    }
    EXPECT_FALSE(ini.readBool("OVERLAY_SETTINGS", "Locked", false));
    EXPECT_DOUBLE_EQ(ini.readFloat("OVERLAY_SETTINGS", "OffsetX", 9), -1.25);
    // "1,5" is not a float to the strict parser, so the default comes back.
    EXPECT_DOUBLE_EQ(ini.readFloat("OVERLAY_SETTINGS", "Comma", 9), 9);
    EXPECT_DOUBLE_EQ(ini.readFloat("OVERLAY_SETTINGS", "FontSize", 9), 9);
    EXPECT_DOUBLE_EQ(ini.readFloat("OVERLAY_SETTINGS", "Missing", 9), 9);
}

TEST_F(IniFileTest, WritesKeepTheOrderAndAddNewKeysAndSectionsAtTheEnd)
{
    IniFile ini(path);
    // The line is rewritten with the writer's spelling and without padding, as "PORT NO=COM4".
    ini.writeString("gps settings", "PORT NO   ", "COM4"); // padded writer, same key
    // A new key goes after the section's last non-blank line, here the comment line, and so before
    // the blank line that ends the section.
    ini.writeInteger("GPS SETTINGS", "Parity", 2);          // new key, end of its section
    ini.writeBool("APPLICATION", "Locked", true);
    ini.writeBool("APPLICATION", "Hidden", false);
    // A new section is appended after a blank line, and booleans are written as 1 and 0.
    ini.writeFloat("SENSOR_0", "OffsetX", 0.1);               // new section
    ini.writeInteger("SENSOR_0", "Color", -16777201);

    QByteArray expected = kSettings;
    expected.replace("Port No      =COM3", "PORT NO=COM4");
    expected.replace("ThemeStyle=Carbon\r\n", "ThemeStyle=Carbon\r\nLocked=1\r\nHidden=0\r\n");
    expected.replace("; a comment=not a key\r\n", "; a comment=not a key\r\nParity=2\r\n");
    expected += "\r\n[SENSOR_0]\r\nOffsetX=0.1\r\nColor=-16777201\r\n";
    EXPECT_EQ(readBytes(path), expected);

    EXPECT_EQ(ini.readSections(), (QStringList{"APPLICATION", "GPS SETTINGS", "Overlay_Settings",
                                               "SENSOR_0"}));
    EXPECT_EQ(ini.readSection("Gps Settings"),
              (QStringList{"PORT NO", "Baud Rate", "Log Name", "Single", "Unbalanced", "Parity"}));
    // A new object reading the file shows that the text writeFloat stored for 0.1 reads back as
    // 0.1.
    EXPECT_DOUBLE_EQ(IniFile(path).readFloat("SENSOR_0", "OffsetX", 5), 0.1);
}

TEST_F(IniFileTest, EraseSectionRemovesItWithItsKeys)
{
    IniFile ini(path);
    ini.eraseSection("gps settings");
    // Erasing a section that does not exist is no error.
    ini.eraseSection("never there");
    EXPECT_FALSE(ini.sectionExists("GPS SETTINGS"));
    EXPECT_EQ(ini.readString("GPS SETTINGS", "Port No", "gone"), "gone");
    EXPECT_EQ(ini.readSections(), (QStringList{"APPLICATION", "Overlay_Settings"}));
    ini.deleteKey("APPLICATION", "themestyle");
    EXPECT_FALSE(ini.valueExists("APPLICATION", "ThemeStyle"));
    // Deleting the last key of a section leaves its header in place.
    EXPECT_TRUE(readBytes(path).startsWith("[APPLICATION]\r\n\r\n[Overlay_Settings]\r\n"));
}

TEST_F(IniFileTest, EveryWriteIsOnDiskAtOnceAndSeenByOtherObjects)
{
    IniFile reader(path);
    EXPECT_EQ(reader.readString("APPLICATION", "ThemeStyle", ""), "Carbon");
    IniFile writer(path);
    writer.writeString("APPLICATION", "ThemeStyle", "Light");
    // The reader keeps no stale copy, so it sees the other object's write.
    EXPECT_EQ(reader.readString("APPLICATION", "ThemeStyle", ""), "Light");
    // A second object that wrote in between is not overwritten by stale contents.
    reader.writeInteger("APPLICATION", "Count", 3);
    EXPECT_EQ(IniFile(path).readString("APPLICATION", "ThemeStyle", ""), "Light");
    EXPECT_EQ(IniFile(path).readInteger("APPLICATION", "Count", 0), 3);
}

TEST_F(IniFileTest, AnUpdateWritesTheFileOnceAtItsCommitAndAsSeparateWritesWould)
{
    IniFile separate(path);
    separate.writeString("GPS SETTINGS", "Port No", "COM7");
    separate.writeInteger("NEW SECTION", "Count", 3);
    separate.deleteKey("GPS SETTINGS", "Single");
    separate.eraseSection("Overlay_Settings");
    separate.writeBool("NEW SECTION", "On", true);
    // The result of the separate writes is the reference that the update must reproduce byte for
    // byte after the file is reset.
    const QByteArray expected = readBytes(path);
    writeBytes(path, kSettings);

    IniFile ini(path);
    ini.beginUpdate();
    ini.writeString("GPS SETTINGS", "Port No", "COM7");
    ini.writeInteger("NEW SECTION", "Count", 3);
    ini.deleteKey("GPS SETTINGS", "Single");
    ini.eraseSection("Overlay_Settings");
    ini.writeBool("NEW SECTION", "On", true);
    EXPECT_EQ(ini.readInteger("NEW SECTION", "Count", 0), 3) << "the update's own reads see its writes";
    EXPECT_FALSE(ini.sectionExists("Overlay_Settings"));
    EXPECT_EQ(readBytes(path), kSettings) << "nothing on disk before the commit";
    ini.commit();
    EXPECT_EQ(readBytes(path), expected);
    // The commit also leaves the file readable and writable by its owner only.
    EXPECT_EQ(permissions(path), 0600u);

    // After the commit every write is on disk at once again.
    ini.writeString("APPLICATION", "ThemeStyle", "Light");
    EXPECT_EQ(IniFile(path).readString("APPLICATION", "ThemeStyle", ""), "Light");
    ini.beginUpdate();
    ini.commit(); // nothing written: nothing to write
    EXPECT_EQ(IniFile(path).readString("APPLICATION", "ThemeStyle", ""), "Light");
}

TEST_F(IniFileTest, AnUpdateIsNeverWrittenOverAFileThatCannotBeRead)
{
    // A folder in the file's place from the start: the first write of the update throws.
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    IniFile inFolder(folder);
    inFolder.beginUpdate();
    // The update must read the file the first time it is used, so the first write already fails on
    // the folder.
    EXPECT_THROW(inFolder.writeString("APPLICATION", "ThemeStyle", "Light"), plat::FileOpenError);
    // After that failed write the commit has nothing to store and does not throw.
    EXPECT_NO_THROW(inFolder.commit());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A folder takes the file's place during the update: the commit throws and leaves it.
    IniFile ini(path);
    ini.beginUpdate();
    ini.writeString("APPLICATION", "ThemeStyle", "Light");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ostrevan.ini"));
    // The file is read again at the commit, which fails and leaves the folder untouched.
    EXPECT_THROW(ini.commit(), plat::FileOpenError);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(IniFileTest, ANewFileIsCreatedForItsOwnerOnlyAndAnOldOneBecomesSo)
{
    const QString fresh = dir.filePath("new.ini");
    IniFile(fresh).writeString("NTRIP", "Password", "secret");
    EXPECT_EQ(readBytes(fresh), QByteArray("[NTRIP]\r\nPassword=secret\r\n"));
    EXPECT_EQ(permissions(fresh), mode_t(0600));

    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // An existing file that others could read becomes 0600 on the next write.
    IniFile(path).writeBool("APPLICATION", "Locked", true);
    EXPECT_EQ(permissions(path), mode_t(0600));
    // No temporary or backup file is left next to the settings.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"new.ini", "Ostrevan.ini"}));
}

TEST_F(IniFileTest, AFailedWriteThrowsAndLeavesTheOldFileWhole)
{
    // The disk takes no file larger than the current one: the new contents
    // cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // The limit equals the current size, so only a longer text cannot be written.
    small.rlim_cur = rlim_t(kSettings.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    IniFile ini(path);
    try {
        ini.writeString("APPLICATION", "ThemeStyle", "A much longer style name than before");
        ADD_FAILURE() << "no error";
    } catch (const plat::IniWriteError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + path.toStdString());
    }
    setrlimit(RLIMIT_FSIZE, &old);
    // The file is unchanged, no other file remains beside it, and the object still reads the old
    // value.
    EXPECT_EQ(readBytes(path), kSettings);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ostrevan.ini"});
    EXPECT_EQ(ini.readString("APPLICATION", "ThemeStyle", ""), "Carbon");
}

TEST_F(IniFileTest, WritingIntoAMissingFolderThrows)
{
    const QString gone = dir.filePath("Varnek/OVX/Ostrevan.ini");
    IniFile ini(gone);
    // Reading a file that does not exist gives the default without an error.
    EXPECT_EQ(ini.readInteger("FNav", "Left", 5), 5);
    // The write neither creates the missing folders nor leaves a file behind.
    EXPECT_THROW(ini.writeInteger("FNav", "Left", 10), plat::IniWriteError);
    EXPECT_FALSE(QFile::exists(gone));
}

TEST_F(IniFileTest, TextIsInTheSystemCodePageUnlessTheFileHasAByteOrderMark)
{
    const QString name = QString::fromUtf8("Şamandıra");
    {
        setenv("OVX_CODEPAGE", "1254", 1);
        // reload makes the new OVX_CODEPAGE value take effect. The reload after unsetenv below
        // restores the default for later tests.
        plat::Locations::reload();
        const QString cp = dir.filePath("cp.ini");
        IniFile(cp).writeString("SENSOR_1", "Name", name);
        // Each letter of the name becomes one byte in the chosen code page.
        EXPECT_EQ(readBytes(cp), QByteArray("[SENSOR_1]\r\nName=\xDE" "amand\xFDra\r\n"));
        EXPECT_EQ(IniFile(cp).readString("sensor_1", "name", ""), name);
        unsetenv("OVX_CODEPAGE");
        plat::Locations::reload();
    }
    const QString bom = dir.filePath("bom.ini");
    writeBytes(bom, "\xEF\xBB\xBF[A]\r\nx=1\r\n");
    IniFile ini(bom);
    EXPECT_EQ(ini.readInteger("A", "x", 0), 1);
    ini.writeString("A", "Name", name);
    // The byte order mark is kept, and new text is written as UTF-8.
    EXPECT_EQ(readBytes(bom), QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\nName=") + name.toUtf8() + "\r\n");
}

TEST_F(IniFileTest, AFileThatIsThereButCannotBeReadThrowsAndIsNeverWrittenOver)
{
    // A folder in the file's place.
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    IniFile inFolder(folder);
    // A path that exists but cannot be read throws, unlike a missing file, which yields the
    // default.
    EXPECT_THROW(inFolder.readString("APPLICATION", "ThemeStyle", ""), plat::FileOpenError);
    EXPECT_THROW(inFolder.writeString("APPLICATION", "ThemeStyle", "Light"), plat::FileOpenError);
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // No descriptor left to open the file with: reads and writes throw, and the
    // file keeps every key once descriptors are free again.
    IniFile ini(path);
    rlimit old {};
    getrlimit(RLIMIT_NOFILE, &old);
    rlimit none = old;
    none.rlim_cur = 0;
    // With no descriptor allowed, no file can be opened.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    bool readThrew = false, writeThrew = false;
    try {
        ini.readString("APPLICATION", "ThemeStyle", "");
    } catch (const plat::FileOpenError&) {
        readThrew = true;
    }
    try {
        ini.writeString("APPLICATION", "ThemeStyle", "Light");
    } catch (const plat::FileOpenError&) {
        writeThrew = true;
    } catch (const plat::Exception&) {
    }
    // The limit is restored before the checks so that readBytes can open the file.
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_TRUE(readThrew);
    EXPECT_TRUE(writeThrew);
    EXPECT_EQ(readBytes(path), kSettings);
}

TEST_F(IniFileTest, BothEightBitPathTextsAreInTheSystemCodePage)
{
    setenv("OVX_CODEPAGE", "1254", 1);
    plat::Locations::reload();
    // The path is the encoded temporary folder followed by a name in code-page bytes. Both
    // constructors must decode it to the same file name.
    const std::string name = (QFile::encodeName(dir.path()) + "/\xDE" "amand\xFDra.ini").toStdString();
    IniFile fromString(name);
    IniFile fromChars(name.c_str());
    EXPECT_EQ(fromChars.fileName(), fromString.fileName());
    fromString.writeInteger("A", "x", 7);
    // A write through one object and a read through the other must reach the same file.
    EXPECT_EQ(fromChars.readInteger("A", "x", 0), 7);
    unsetenv("OVX_CODEPAGE");
    plat::Locations::reload();
}
