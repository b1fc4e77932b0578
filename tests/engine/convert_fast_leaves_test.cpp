// ConvertFast with tiny leaves: a leaf of a chunk or a word or two turns
// texts of a few hundred digits into trees of many levels, so every join,
// the odd block moving up, the cached factors and the squarings run at
// sizes the sanitizers can afford. Against GMP, for every pair of
// alphabets, on one thread and on two (with pieces as small as they go).
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/chunks_to_words.h"
#include "conversion/conversion_threads.h"
#include "conversion/convert_fast.h"
#include "conversion/digit_radix.h"
#include "conversion/leaf_sizes.h"
#include "conversion/words_to_radix_limbs.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/fast_oracles.h"
#include "tests/engine/small_pieces_fixture.h"

namespace enginetest {
namespace {

using conversion::ConvertFast;

struct Leaves {
    std::size_t chunks;
    std::size_t words;
};

// The smallest leaves, and odd ones whose blocks come out uneven.
constexpr Leaves TinyLeaves[] = {{1, 1}, {2, 2}, {3, 5}};
constexpr int ThreadCounts[] = {1, 2};

using ConvertFastLeavesTest = SmallPiecesTest;

TEST_F(ConvertFastLeavesTest, SettingsAreClampedAndAScopeRestoresThem) {
    EXPECT_EQ(conversion::ChunkLeafSize(), conversion::DefaultChunkLeafSize);
    EXPECT_EQ(conversion::WordLeafSize(), conversion::DefaultWordLeafSize);
    {
        const conversion::ScopedLeafSizes outer(0, conversion::MaxLeafSize + 1);
        EXPECT_EQ(conversion::ChunkLeafSize(), 1u);
        EXPECT_EQ(conversion::WordLeafSize(), conversion::MaxLeafSize);
        {
            const conversion::ScopedLeafSizes inner(7, 9);
            EXPECT_EQ(conversion::ChunkLeafSize(), 7u);
            EXPECT_EQ(conversion::WordLeafSize(), 9u);
        }
        EXPECT_EQ(conversion::ChunkLeafSize(), 1u);
        EXPECT_EQ(conversion::WordLeafSize(), conversion::MaxLeafSize);
    }
    EXPECT_EQ(conversion::ChunkLeafSize(), conversion::DefaultChunkLeafSize);
    EXPECT_EQ(conversion::WordLeafSize(), conversion::DefaultWordLeafSize);
}

// Each level of a tree reports its progress at least once: smaller leaves,
// more levels, more reports, in both directions.
TEST_F(ConvertFastLeavesTest, SmallerLeavesMakeMoreLevels) {
    std::mt19937_64 generator(5);
    for (const auto& [in, out] : {std::pair{Base10, Base16}, std::pair{Base16, Base10}}) {
        const std::string text = RandomText(generator, in, 3000);
        std::vector<int> yields;
        for (const std::size_t leaf : {conversion::MaxLeafSize, std::size_t{16}, std::size_t{1}}) {
            const conversion::ScopedLeafSizes scope(leaf, leaf);
            platform.yields = 0;
            ASSERT_EQ(ConvertFast(text, in, out), OracleDigits(OracleValue(text, in), out));
            yields.push_back(platform.yields);
        }
        EXPECT_LT(yields[0], yields[1]) << "base " << in.size() << " to " << out.size();
        EXPECT_LT(yields[1], yields[2]) << "base " << in.size() << " to " << out.size();
    }
}

TEST_F(ConvertFastLeavesTest, EqualsGmpBetweenEveryPairOfAlphabetsOnOneThreadAndTwo) {
    std::mt19937_64 generator(31337);
    for (const std::string& in : AllAlphabets()) {
        for (const std::string& out : AllAlphabets()) {
            for (const std::size_t length : {1, 2, 45, 700, 2500}) {
                const std::string text = RandomText(generator, in, length);
                const std::string expected = OracleDigits(OracleValue(text, in), out);
                for (const Leaves leaves : TinyLeaves) {
                    const conversion::ScopedLeafSizes scope(leaves.chunks, leaves.words);
                    for (const int threads : ThreadCounts) {
                        conversion::SetConversionThreads(threads);
                        SCOPED_TRACE(testing::Message()
                                     << "base " << in.size() << " to " << out.size() << ", " << length
                                     << " digits, leaves of " << leaves.chunks << " chunks and " << leaves.words
                                     << " words, " << threads << " threads");
                        ASSERT_EQ(ConvertFast(text, in, out), expected);
                    }
                }
            }
        }
    }
}

// Leaves of two units and counts that end and start each of ten levels
// (2 * 2^j - 1, 2 * 2^j, 2 * 2^j + 1 units): chunks of the input side,
// words of the output side (the values 2^(64 n) and its neighbours).
TEST_F(ConvertFastLeavesTest, EqualsGmpAtEveryLevelEdgeOfATwoUnitTreeOnOneThreadAndTwo) {
    constexpr std::size_t Leaf = 2;
    constexpr int Levels = 9;
    const conversion::ScopedLeafSizes scope(Leaf, Leaf);
    std::vector<std::size_t> counts;
    for (int level = 0; level <= Levels; ++level) {
        const std::size_t edge = Leaf << level;
        counts.insert(counts.end(), {edge - 1, edge, edge + 1});
    }
    std::mt19937_64 generator(4096);
    for (const int threads : ThreadCounts) {
        conversion::SetConversionThreads(threads);
        for (const std::string_view in : {Base10, Base3, Base36}) {
            const auto perChunk = static_cast<std::size_t>(conversion::ChunkRadixOf(in.size()).digits);
            for (const std::size_t chunks : counts) {
                const std::string text = RandomText(generator, in, chunks * perChunk);
                SCOPED_TRACE(testing::Message() << "base " << in.size() << ", " << chunks << " chunks, "
                                                << threads << " threads");
                ASSERT_EQ(ConvertFast(text, in, Base16), OracleDigits(OracleValue(text, in), Base16));
            }
        }
        for (const std::size_t words : counts) {
            const Mpz power = Power(2, 64 * words);
            for (const Mpz& value : {power - Mpz(1), power, power + Mpz(1)}) {
                const std::string hex = OracleDigits(value, Base16);
                for (const std::string_view out : {Base10, Base3, std::string_view(Base255())}) {
                    SCOPED_TRACE(testing::Message() << "base " << out.size() << ", " << words << " words, "
                                                    << threads << " threads");
                    ASSERT_EQ(ConvertFast(hex, Base16, out), OracleDigits(value, out));
                }
            }
        }
    }
}

// Decimal values of long runs of nines or zeros (10^n - 1, 10^n, 10^n + 1,
// 10^n + 10^m - 1): in a tree of two-word leaves, the low block of a join
// is the value's low bits, so the product below the value's run of zeros is
// a run of radix limbs 999999999 that the low block's carry runs through,
// and below a run of nines a run that no carry reaches.
TEST_F(ConvertFastLeavesTest, RunsOfNinesAndZerosEqualGmp) {
    const conversion::ScopedLeafSizes scope(2, 2);
    for (const int threads : ThreadCounts) {
        conversion::SetConversionThreads(threads);
        for (const unsigned n : {40u, 333u, 1000u, 2500u}) {
            const Mpz top = Power(10, n);
            for (const Mpz& value : {top - Mpz(1), top, top + Mpz(1), top + Power(10, n / 3) - Mpz(1)}) {
                SCOPED_TRACE(testing::Message() << Describe(value) << ", " << threads << " threads");
                ASSERT_EQ(ConvertFast(OracleDigits(value, Base16), Base16, Base10), OracleDigits(value, Base10));
            }
        }
    }
}

}  // namespace
}  // namespace enginetest
