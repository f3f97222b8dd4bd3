/*
 * Tests the language files, each a JSON object mapping English texts to translations.
 * ReadLanguageFile replaces the whole map, skips a leading byte order mark, keeps the last of two
 * equal names and ignores values that are not strings. A broken file leaves the map empty.
 * LanguageFileBytes writes a mark, CR LF line ends, two-space indents and escapes, and what it
 * writes reads back unchanged. The shipped Turkish file must be byte for byte what the writer
 * produces for its own contents.
 */
#include "app/LanguageFile.h"

#include "support/TestDirs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
QString tempPath(const char* name)
{
    return QString::fromStdString(testsupport::TestDirs::root()) + "/" + name;
}

TextMap readBytes(const QByteArray& bytes)
{
    const QString path = tempPath("in.json");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    // The map starts with a stale entry, so each result shows that reading replaces the contents
    // rather than adding to them, even when parsing fails.
    TextMap map{{"stale", "entry"}};
    ReadLanguageFile(path, map);
    return map;
}
} // namespace

TEST(LanguageFile, ReadingSkipsTheByteOrderMarkAndTheLastOfTwoNamesWins)
{
    const TextMap map = readBytes("\xEF\xBB\xBF{\"Open\": \"A\", \"Save\": 5, \"Open\": \"A\xC3\xA7\","
                                  " \"Tab\\tQuote\\\"\": \"\\u00c7\"}");
    const TextMap expected{{"Open", "A\xC3\xA7"}, {"Tab\tQuote\"", "\xC3\x87"}};
    EXPECT_EQ(map, expected); // a number value contributes nothing
    EXPECT_TRUE(readBytes("{ broken").empty());
}

TEST(LanguageFile, ExactBytesWithEscapes)
{
    const TextMap map{
        {"Quote \" back \\ slash", "x"},
        {"b\bt\tn\nf\fr\r", "\xC3\x87\xC4\xB1k\xC4\xB1\xC5\x9F / \x01"},
    };
    // Quote, backslash and the five control characters with short escapes are written escaped,
    // while the byte 0x01 is written as it is.
    const QByteArray expected = "\xEF\xBB\xBF{\r\n"
                                "  \"Quote \\\" back \\\\ slash\": \"x\",\r\n"
                                "  \"b\\bt\\tn\\nf\\fr\\r\": \"\xC3\x87\xC4\xB1k\xC4\xB1\xC5\x9F / \x01\"\r\n"
                                "}\r\n";
    EXPECT_EQ(LanguageFileBytes(map), expected);
    // An empty map still gives the mark and the two braces, each followed by CR LF.
    EXPECT_EQ(LanguageFileBytes({}), "\xEF\xBB\xBF{\r\n}\r\n");

    const QString path = tempPath("out.json");
    ASSERT_TRUE(WriteLanguageFile(path, map));
    TextMap back;
    ReadLanguageFile(path, back);
    EXPECT_EQ(back, map);
    // Writing into a folder that does not exist returns false instead of creating it.
    EXPECT_FALSE(WriteLanguageFile(tempPath("no/such/folder/x.json"), map));
}

TEST(LanguageFile, ATranslationBeginningWithZeroWidthNoBreakSpaceKeepsIt)
{
    // After the file's own mark, the translation's U+FEFF (UTF-8 in the program's code page).
    const TextMap map{{"Depth", "\xEF\xBB\xBF" "Derinlik"}};
    EXPECT_EQ(LanguageFileBytes(map), "\xEF\xBB\xBF{\r\n  \"Depth\": \"\\ufeffDerinlik\"\r\n}\r\n");
    EXPECT_EQ(readBytes(LanguageFileBytes(map)), map);
}

TEST(LanguageFile, ShippedTurkishFileIsInTheProgramsOwnLayout)
{
    // OVX_SOURCE_DIR is a string literal joined with the relative path to give the source tree's
    // copy of the file.
    const QString path = OVX_SOURCE_DIR "/resources/Languages/tr.json";
    TextMap map;
    ReadLanguageFile(path, map);
    ASSERT_GT(map.size(), 100u);
    for (const auto& [english, turkish] : map)
        EXPECT_FALSE(turkish.empty()) << english;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Writing the file's own contents again yields the same bytes, so a re-save through
    // LanguageFileBytes leaves the file unchanged.
    EXPECT_EQ(f.readAll(), LanguageFileBytes(map));
}
