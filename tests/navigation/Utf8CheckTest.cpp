/*
 * Checks that nav::Utf8Check, fed a text in pieces through add(), reaches the same verdict through
 * valid() as Qt's isValidUtf8 on the whole text, wherever the text is cut. Fixed samples cover
 * valid multi-byte letters, a leading byte-order mark and the usual faults; a seeded random run
 * mixes plain bytes with fragments of multi-byte sequences.
 */
#include "navigation/Utf8Check.h"

#include <QByteArrayView>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The reference verdict: Qt checks all the bytes at once.
bool wholeIsValid(const std::string& text) { return QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8(); }

// Cuts must be ascending and no larger than the text; each piece runs from the previous cut to
// this one and the last to the end, so size 4 with cuts {1, 3} gives pieces [0,1), [1,3) and
// [3,4). A cut equal to the previous one adds an empty piece.
bool checkedInPieces(const std::string& text, const std::vector<std::size_t>& cuts)
{
    nav::Utf8Check check;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        check.add(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    check.add(std::string_view(text).substr(from));
    return check.valid();
}

} // namespace

TEST(Utf8Check, PiecesCutAnywhereGiveTheVerdictOfTheWholeText)
{
    const std::string samples[] = {
        "plain",
        "K\xC3\xB6pr\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80",
        "\xEF\xBB\xBF" "a",
        "a\xFF" "b",
        "\xE2\x82",                     // unfinished at the end
        "\xE2\x82" "a",                 // broken by a plain byte
        "\xC0\x80",                     // overlong
        "\xED\xA0\x80",                 // a surrogate
        "\xF4\x90\x80\x80",             // past U+10FFFF
        "\x80",                         // a continuation alone
        "\xF0\x9F\x98\x80\x80",         // one continuation too many
    };
    for (const std::string& text : samples) {
        SCOPED_TRACE(text);
        // No cuts means the whole text goes in one call to add().
        EXPECT_EQ(checkedInPieces(text, {}), wholeIsValid(text));
        // Cuts at 0 and at the full size give an empty first or last piece.
        for (std::size_t cut = 0; cut <= text.size(); ++cut)
            EXPECT_EQ(checkedInPieces(text, {cut}), wholeIsValid(text)) << "cut at " << cut;
        std::vector<std::size_t> everyByte;
        // Every byte alone, so a sequence is always split across calls.
        for (std::size_t cut = 1; cut < text.size(); ++cut)
            everyByte.push_back(cut);
        EXPECT_EQ(checkedInPieces(text, everyByte), wholeIsValid(text));
    }

    // Random texts of plain bytes and pieces of sequences, cut at random.
    std::mt19937 random(7);
    const std::string parts[] = {"a",    "\n",   "\xC3", "\xB6", "\xE2", "\x82",
                                 "\xAC", "\xF0", "\x9F", "\x98", "\x80", "\xFF"};
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            text += parts[random() % 4 == 0 ? random() % std::size(parts) : 0];
        std::vector<std::size_t> cuts;
        // The first cut is at 0, giving an empty first piece; later cuts are one to three bytes
        // apart.
        for (std::size_t at = 0; at < text.size(); at += 1 + random() % 3)
            cuts.push_back(at);
        valid += wholeIsValid(text);
        ASSERT_EQ(checkedInPieces(text, cuts), wholeIsValid(text)) << round;
    }
    // The bounds show that both valid and invalid texts were produced and checked.
    EXPECT_GT(valid, 1000); // both verdicts were tried
    EXPECT_LT(valid, 19000);
}
