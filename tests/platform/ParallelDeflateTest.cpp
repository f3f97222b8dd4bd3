#include "platform/ParallelDeflate.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <zlib.h>

using plat::ParallelDeflate;

namespace {

// Lines of random digits, a 20 KB block of them repeated: most of the text is matches that
// reach back across piece boundaries, so a piece primed with the wrong text inflates wrong
// and a piece not primed at all comes out much longer.
std::string sampleText(std::size_t size)
{
    std::mt19937 rng(11);
    std::string block;
    while (block.size() < 20000) {
        block += std::to_string(rng() % 1000000) + '.' + std::to_string(rng() % 1000000);
        block += block.size() % 3 ? ' ' : '\n';
    }
    std::string text;
    while (text.size() < size)
        text += block;
    text.resize(size);
    return text;
}

std::string packWhole(const std::string& text)
{
    ParallelDeflate packer;
    packer.add(text);
    return packer.finish();
}

std::string packInChunks(const std::string& text, std::size_t chunk)
{
    ParallelDeflate packer;
    for (std::size_t at = 0; at < text.size(); at += chunk)
        packer.add(std::string_view(text).substr(at, chunk));
    return packer.finish();
}

} // namespace

TEST(ParallelDeflate, OneZlibStreamThatInflatesToTheText)
{
    constexpr std::size_t kPiece = ParallelDeflate::kPieceBytes;
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(1000), kPiece - 1, kPiece, kPiece + 1,
                                   3 * kPiece + 12345}) {
        SCOPED_TRACE(size);
        const std::string text = sampleText(size);
        const std::string packed = packWhole(text);
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78); // deflate, 32 KB window
        EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x9C); // the default level

        // zlib's own inflater, trailer check included; one byte of room more than the text.
        std::string inflated(size + 1, '\0');
        uLongf length = inflated.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                             reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
                  Z_OK);
        inflated.resize(length);
        EXPECT_TRUE(inflated == text);

        // The same bytes however the text is handed over.
        EXPECT_TRUE(packInChunks(text, 4099) == packed);

        // Each piece primed with the text before it packs nearly as well as the whole at once.
        uLongf bound = compressBound(uLong(size));
        std::string whole(bound, '\0');
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(whole.data()), &bound, reinterpret_cast<const Bytef*>(text.data()),
                            uLong(size), Z_DEFAULT_COMPRESSION),
                  Z_OK);
        EXPECT_LE(packed.size(), bound + 64 * (size / kPiece + 1));
    }
}

TEST(ParallelDeflate, APackerLeftUnfinishedStopsItsWorkers)
{
    // As when building the text throws half way: the packer goes out of scope with pieces
    // queued and being deflated, and neither hangs nor touches freed memory.
    const std::string text = sampleText(12 * ParallelDeflate::kPieceBytes);
    for (int round = 0; round < 3; ++round) {
        ParallelDeflate packer;
        packer.add(text);
    }
}
