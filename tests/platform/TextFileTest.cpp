/*
 * Checks TextFile, which reads and writes bytes in Read, Write and Append modes. Writing stores
 * each LF as CR LF, and reading turns CR LF back into one LF but leaves a lone CR in place.
 * Failures show as false or -1 results instead of exceptions. readPiece splits long lines the way
 * fgets does with a buffer of the given size.
 */
#include "platform/TextFile.h"

#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using plat::TextFile;

using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

} // namespace

TEST(TextFile, AppendCreatesTheFileAndStoresEveryLineEndAsCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("day Events.log");
    // Each record begins with LF, and each pass opens the file again in Append mode. The first
    // pass creates the file and the second record lands after the first.
    for (const char* record : {"\nAuto Event:\t2024-05-07 101500000\tfirst",
                               "\nAuto Event:\t2024-05-07 101600000\tsecond"}) {
        TextFile file(path, TextFile::Mode::Append);
        ASSERT_TRUE(file.isOpen());
        EXPECT_TRUE(file.write(record));
    }
    EXPECT_EQ(readBytes(path), QByteArray("\r\nAuto Event:\t2024-05-07 101500000\tfirst"
                                          "\r\nAuto Event:\t2024-05-07 101600000\tsecond"));
}

TEST(TextFile, SeekToEndTellsWhetherAnAppendedFileIsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("survey.csv");
    {
        TextFile file(path, TextFile::Mode::Append);
        // seekEnd returns the end position, which is the file size: 0 for a new file. After the
        // write it is 28, the 26 characters of the header plus CR LF.
        EXPECT_EQ(file.seekEnd(), 0);
        file.write("Easting,Northing,Elevation\n");
    }
    TextFile file(path, TextFile::Mode::Append);
    EXPECT_EQ(file.seekEnd(), long(std::string("Easting,Northing,Elevation\r\n").size()));
}

TEST(TextFile, FlushPutsTheBytesOnDiskWhileTheFileStaysOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nmea.log");
    TextFile file(path, TextFile::Mode::Append);
    file.write("$GPGGA,1\n");
    // flush makes the bytes readable through another handle while this one stays open.
    ASSERT_TRUE(file.flush());
    EXPECT_EQ(readBytes(path), QByteArray("$GPGGA,1\r\n"));
    file.close();
    EXPECT_FALSE(file.isOpen());
    // A write after close fails and returns false.
    EXPECT_FALSE(file.write("more\n"));
}

TEST(TextFile, WriteModeEmptiesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    writeBytes(path, "old contents\r\n");
    // Write mode empties the file on open, so the old contents do not survive.
    TextFile file(path, TextFile::Mode::Write);
    file.write("new\n");
    file.close();
    EXPECT_EQ(readBytes(path), QByteArray("new\r\n"));
}

TEST(TextFile, OpeningFailsWithoutThrowing)
{
    QTemporaryDir dir;
    TextFile file;
    EXPECT_FALSE(file.open(dir.filePath("missing/folder/x.log"), TextFile::Mode::Append));
    EXPECT_FALSE(file.open(dir.filePath("missing.txt"), TextFile::Mode::Read));
    EXPECT_FALSE(file.isOpen());
    // A TextFile that never opened reports -1 from seekEnd and no line from readLine.
    EXPECT_EQ(file.seekEnd(), -1);
    std::string line;
    EXPECT_FALSE(file.readLine(line));
}

TEST(TextFile, ReadingTurnsCrLfIntoOneLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("points.xyz");
    // This file mixes CR LF, a lone CR inside a line, an empty line and a last line with no line
    // end.
    writeBytes(path, "1 2 3\r\n4 5\r6\n\r\nlast");
    {
        TextFile file(path, TextFile::Mode::Read);
        std::vector<std::string> lines;
        std::string line;
        while (file.readLine(line))
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"1 2 3", "4 5\r6", "", "last"}));
    }
    TextFile file(path, TextFile::Mode::Read);
    // readAll converts the same way readLine does, but returns everything as one string.
    EXPECT_EQ(file.readAll(), "1 2 3\n4 5\r6\n\nlast");
}

TEST(TextFile, ReadPieceCutsLongLinesLikeFgets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    writeBytes(path, "abcdefgh\r\nxy\r\n");
    TextFile file(path, TextFile::Mode::Read);
    std::vector<std::string> pieces;
    std::string piece;
    // With size 5, each piece holds at most 4 bytes, leaving room as fgets does. A piece ends
    // early at a line end, so the CR LF after "efgh" comes back alone as "\n".
    while (file.readPiece(piece, 5))
        pieces.push_back(piece);
    EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "efgh", "\n", "xy\n"}));
}

TEST(TextFile, AnAppendedFileCanBeReadAndWrittenInTurn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rw.txt");
    writeBytes(path, "one\r\n");
    // Append mode also reads from the start, so readLine gets "one" and the write that follows
    // still goes to the end.
    TextFile file(path, TextFile::Mode::Append);
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "one");
    EXPECT_TRUE(file.write("two\n"));
    file.close();
    EXPECT_EQ(readBytes(path), QByteArray("one\r\ntwo\r\n"));
}
