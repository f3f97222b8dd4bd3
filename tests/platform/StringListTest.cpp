/*
 * Checks how StringList turns bytes into lines and back. Decode reads a UTF-8, UTF-16 LE or UTF-16
 * BE byte order mark when one is present. Without a mark it reports Ansi and reads the bytes in
 * the system code page. It ends a line at CR LF, LF or a lone CR. Saving keeps the loaded encoding
 * and writes CR LF after every line, including the last one. CodePageGuard changes the code page
 * for one test only, and missing files or bad indexes raise the platform's file and list errors.
 */
#include "platform/Exceptions.h"
#include "platform/Locations.h"
#include "platform/StringList.h"

#include "support/CodePageGuard.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using plat::StringList;
using Enc = plat::StringList::Encoding;

using testsupport::CodePageGuard;
using testsupport::readBytes;
using testsupport::writeBytes;

TEST(StringList, DecodingRecognisesByteOrderMarksAndEveryKindOfLineEnd)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        Enc encoding;
        QStringList lines;
    };
    const QString gs = QString::fromUtf8("ğş");
    // A trailing line end adds no empty line, so "a\r\n\r\n" gives "a" and one empty line. In
    // "a\r\r\nb" the lone CR ends "a" and the CR LF ends an empty line. The UTF-16 byte strings
    // hold zero bytes, so they need an explicit length: for LE, 2 mark bytes plus four 2-byte
    // units make 10.
    const std::vector<Case> cases = {
        {"plain", QByteArray("a\r\nb\nc\rd"), Enc::Ansi, {"a", "b", "c", "d"}},
        {"line end at the end", QByteArray("a\r\n\r\n"), Enc::Ansi, {"a", ""}},
        {"empty", QByteArray(), Enc::Ansi, {}},
        {"CR then CR LF", QByteArray("a\r\r\nb"), Enc::Ansi, {"a", "", "b"}},
        {"utf-8", QByteArray("\xEF\xBB\xBF") + gs.toUtf8() + "\r\nx", Enc::Utf8, {gs, "x"}},
        {"utf-16 LE", QByteArray("\xFF\xFE" "a\0\r\0\n\0\x1F\x01", 10), Enc::Utf16LE,
         {"a", QString(QChar(0x011F))}},
        {"utf-16 BE", QByteArray("\xFE\xFF\0a\0\n\x01\x1F", 8), Enc::Utf16BE,
         {"a", QString(QChar(0x011F))}},
    };
    // Each case sets the encoding that decode must report through its pointer argument.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enc found = Enc::Utf16BE;
        EXPECT_EQ(StringList::decode(c.bytes, &found), c.lines);
        EXPECT_EQ(found, c.encoding);
    }
}

// Only the leading mark is taken as the file's mark. A second U+FEFF right after it stays in the
// text as a character.
TEST(StringList, OnlyTheFilesOwnByteOrderMarkIsDropped)
{
    // Each file: its mark, then a text that begins with U+FEFF.
    const QString text = QString(QChar(0xFEFF)) + "a";
    const struct {
        Enc encoding;
        QByteArray bytes;
    } cases[] = {
        {Enc::Utf8, QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a")},
        {Enc::Utf16LE, QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6)},
        {Enc::Utf16BE, QByteArray("\xFE\xFF\xFE\xFF\0a", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.encoding));
        Enc found = Enc::Ansi;
        const QStringList lines = StringList::decode(c.bytes, &found);
        EXPECT_EQ(lines, QStringList{text});
        EXPECT_EQ(found, c.encoding);
        // Encoding writes one mark followed by the U+FEFF character, so decoding the result gives
        // the same single line again.
        EXPECT_EQ(StringList::decode(StringList::encode(lines, found)), lines); // saved and loaded again
    }
}

TEST(StringList, SavingKeepsTheLoadedEncodingAndEndsEveryLineWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.log");
    struct Case {
        QByteArray original;
        QByteArray saved;
    };
    // The original files may lack a final line end, but every saved line gets CR LF. In UTF-16
    // that is 2 mark bytes, 2 for "o", 4 for CR LF, 6 for "new" and 4 more for CR LF, 18 in all.
    const std::vector<Case> cases = {
        {QByteArray("one\ntwo"), QByteArray("one\r\ntwo\r\nnew\r\n")},
        {QByteArray("\xEF\xBB\xBFone\rtwo\r"), QByteArray("\xEF\xBB\xBFone\r\ntwo\r\nnew\r\n")},
        {QByteArray("\xFF\xFEo\0", 4), QByteArray("\xFF\xFEo\0\r\0\n\0n\0e\0w\0\r\0\n\0", 18)},
        {QByteArray("\xFE\xFF\0o", 4), QByteArray("\xFE\xFF\0o\0\r\0\n\0n\0e\0w\0\r\0\n", 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original.toHex().toStdString());
        writeBytes(path, c.original);
        StringList list;
        list.load(path);
        list.lines.append("new");
        list.save(path);
        EXPECT_EQ(readBytes(path), c.saved);
    }
}

TEST(StringList, EightBitFilesUseTheSystemCodePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cp.txt");
    const QString turkish = QString::fromUtf8("Doğru ışık");
    {
        StringList list;
        list.lines = {turkish};
        list.save(path);
        // Before the guard, the 8-bit save writes the text as its UTF-8 bytes.
        EXPECT_EQ(readBytes(path), turkish.toUtf8() + "\r\n");
    }
    // Under code page 1254 each of the 10 characters becomes one byte, then CR LF follows. The
    // guard restores the code page when it leaves scope.
    CodePageGuard cp1254("1254");
    StringList list;
    list.lines = {turkish};
    list.save(path);
    EXPECT_EQ(readBytes(path), QByteArray("Do\xF0ru \xFD\xFE\xFDk\r\n"));
    StringList back;
    back.load(path);
    EXPECT_EQ(back.lines, QStringList{turkish});
    // A file without a mark loads back as Ansi with the same text.
    EXPECT_EQ(back.encoding, Enc::Ansi);
}

TEST(StringList, FailuresRaiseFileErrors)
{
    QTemporaryDir dir;
    StringList list;
    EXPECT_THROW(list.load(dir.filePath("absent.txt")), plat::FileOpenError);
    EXPECT_THROW(list.save(dir.filePath("absent/x.txt")), plat::FileCreateError);
    // setText splits the text as decode does, and text() adds CR LF after the last line too. Index
    // 2 is past the two lines and -1 is below zero, so both raise ListIndexError.
    list.setText("a\r\nb");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1), "b");
    EXPECT_THROW(list.at(2), plat::ListIndexError);
    EXPECT_THROW(list.at(-1), plat::ListIndexError);
    EXPECT_EQ(list.text(), "a\r\nb\r\n");
}
