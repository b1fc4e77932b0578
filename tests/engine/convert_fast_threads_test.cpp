// ConvertFast on several threads: the same digits as GMP and ConvertToBase
// for 1, 2 and 7 threads, with the pieces handed out made as small as they
// go so that texts of a few thousand digits already split at every level;
// progress still rises with a yield each time, only on the calling thread,
// and a Stop raised at a yield ends the conversion and leaves the threads
// fit for the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "conversion/conversion_threads.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/fast_oracles.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/small_pieces_fixture.h"

namespace enginetest {
namespace {

using conversion::ConvertFast;

constexpr int ThreadCounts[] = {1, 2, 7};

using ConvertFastThreadsTest = SmallPiecesTest;

TEST_F(ConvertFastThreadsTest, CountIsTheWorkersCountAndClamped) {
    EXPECT_EQ(conversion::ConversionThreads(), 1);
    conversion::SetConversionThreads(7);
    EXPECT_EQ(conversion::ConversionThreads(), 7);
    conversion::SetConversionThreads(0);
    EXPECT_EQ(conversion::ConversionThreads(), 1);
    conversion::SetParallelUnits(0);
    EXPECT_EQ(conversion::ParallelUnits(), 1u);
}

using Route = std::pair<std::string_view, std::string_view>;

// Random texts of each length on each route, converted on every thread
// count, against GMP.
void ExpectGmpDigitsOnEveryThreadCount(std::span<const Route> routes, std::initializer_list<std::size_t> lengths,
                                       uint64_t seed) {
    std::mt19937_64 generator(seed);
    for (const auto& [in, out] : routes) {
        for (const std::size_t length : lengths) {
            const std::string text = RandomText(generator, in, length);
            const std::string expected = OracleDigits(OracleValue(text, in), out);
            for (const int threads : ThreadCounts) {
                conversion::SetConversionThreads(threads);
                SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size() << ", " << length
                                                << " digits, " << threads << " threads");
                ASSERT_EQ(ConvertFast(text, in, out), expected);
            }
        }
    }
}

// Both directions between decimal and hex, binary and base 256, and the
// non-power-of-two bases 36 and 3, in texts that split into several leaves
// and levels on each side.
TEST_F(ConvertFastThreadsTest, EqualsGmpForEveryThreadCount) {
    const Route routes[] = {
        {Base10, Base16}, {Base16, Base10}, {Base10, Base2},  {Base2, Base10},   {Base10, Base256()},
        {Base256(), Base10}, {Base10, Base36}, {Base36, Base10}, {Base36, Base3}, {Base16, Base36},
    };
    ExpectGmpDigitsOnEveryThreadCount(routes, {700, 5000, 23456}, 606);
}

// Handing the text over gives the digits of the reading overload, with the
// text left empty and fit for use; so does a text with no value to read.
TEST_F(ConvertFastThreadsTest, TakingTheTextGivesTheSameDigitsAndLeavesItEmpty) {
    std::mt19937_64 generator(4242);
    const Route routes[] = {{Base10, Base16}, {Base16, Base10}, {Base36, Base3}, {Base2, Base256()}};
    for (const auto& [in, out] : routes) {
        for (const std::size_t length : {0, 1, 5000}) {
            const std::string kept = RandomText(generator, in, length);
            const std::string expected = length > 0 ? OracleDigits(OracleValue(kept, in), out) : std::string();
            for (const int threads : ThreadCounts) {
                conversion::SetConversionThreads(threads);
                SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size() << ", " << length
                                                << " digits, " << threads << " threads");
                std::string text = kept;
                const std::string taken = conversion::ConvertFastTakingText(std::move(text), in, out);
                EXPECT_EQ(taken, ConvertFast(kept, in, out));
                EXPECT_EQ(taken, expected);
                EXPECT_TRUE(text.empty());
                text += "ok";
                EXPECT_EQ(text, "ok");
            }
        }
    }
}

// The last join's product made in two halves (every power long enough for
// it here) gives the same digits, on every thread count, in both kinds of
// join: words (from decimal, base 36) and radix limbs (to decimal, base 3).
TEST_F(ConvertFastThreadsTest, AHalvedLastJoinEqualsGmp) {
    conversion::SetHalvedJoinBytes(1);
    const Route routes[] = {{Base10, Base16}, {Base16, Base10}, {Base36, Base3}, {Base2, Base10}};
    ExpectGmpDigitsOnEveryThreadCount(routes, {3000, 23456, 100000}, 2727);
}

// The levels of at least as many pairs as threads but fewer than twice as
// many joined one pair after the other, each product split across the
// threads (every slot long enough for it here), give the same digits on
// every thread count, both kinds of join.
TEST_F(ConvertFastThreadsTest, PairsJoinedOneAfterTheOtherEqualGmp) {
    conversion::SetSplitPairBytes(1);
    const Route routes[] = {{Base10, Base16}, {Base16, Base10}, {Base36, Base3}, {Base2, Base10}};
    ExpectGmpDigitsOnEveryThreadCount(routes, {5000, 23456, 100000}, 3131);
}

// b^n - 1 written in base b is n digits b - 1, and b^n a one and n zeros:
// the sums of the joins that make b^n carry from its bottom to its top,
// through whole pieces of radix limbs of radix - 1 where the sums of radix
// limbs are cut into pieces; whole and halved last joins.
TEST_F(ConvertFastThreadsTest, CarriesRunThroughEveryPieceOfTheSums) {
    for (const std::string_view out : {Base10, Base3}) {
        for (const unsigned long digits : {5000ul, 40000ul}) {
            const Mpz power = Power(static_cast<int64_t>(out.size()), digits);
            const std::pair<Mpz, std::string> cases[] = {
                {power - Mpz(1), std::string(digits, out.back())},
                {power, out[1] + std::string(digits, out[0])},
            };
            for (const auto& [value, expected] : cases) {
                const std::string text = OracleDigits(value, Base16);
                for (const std::size_t halvedBytes : {conversion::DefaultHalvedJoinBytes, std::size_t{1}}) {
                    conversion::SetHalvedJoinBytes(halvedBytes);
                    for (const int threads : ThreadCounts) {
                        conversion::SetConversionThreads(threads);
                        EXPECT_EQ(ConvertFast(text, Base16, out), expected)
                            << "base " << out.size() << ", " << expected.size() << " digits, halved from "
                            << halvedBytes << " bytes, " << threads << " threads";
                    }
                }
            }
        }
    }
}

// ConvertToBase is quadratic: these texts stay at a few thousand digits,
// with stray bytes and leading zeros for the readers' rules.
TEST_F(ConvertFastThreadsTest, EqualsConvertToBaseForEveryThreadCount) {
    conversion::CreateWorkIntegers();
    std::mt19937_64 generator(77);
    std::uniform_int_distribution<int> roll(0, 499);
    const std::pair<std::string_view, std::string_view> routes[] = {
        {Base10, Base16}, {Base16, Base10}, {Base10, Base36}, {Base256(), Base10}, {Base36, Base2}};
    for (const auto& [in, out] : routes) {
        std::string text = "00" + RandomText(generator, in, 3000);
        for (char& byte : text)
            if (roll(generator) == 0) byte = '#';
        const std::string expected = conversion::ConvertToBase(text, in, out);
        for (const int threads : ThreadCounts) {
            conversion::SetConversionThreads(threads);
            EXPECT_EQ(ConvertFast(text, in, out), expected)
                << "base " << in.size() << " to " << out.size() << ", " << threads << " threads";
        }
    }
    conversion::FreeWorkIntegers();
}

// The decimal reader on threads cuts the text into pieces of any size and
// reads them side by side: runs of skipped bytes leave pieces with few
// digits or none, so that a chunk of nineteen digits spans many pieces; a
// "-" anywhere makes the value negative, leading zeros and skipped bytes
// before the first digit cost nothing.
TEST_F(ConvertFastThreadsTest, TheDecimalReadingSplitsAnywhere) {
    conversion::CreateWorkIntegers();
    std::mt19937_64 generator(1919);
    std::uniform_int_distribution<int> gap(0, 40);
    std::string text = "x 000";
    for (int run = 0; run < 60; ++run) {
        text += RandomText(generator, Base10, 1 + static_cast<std::size_t>(gap(generator)));
        text += std::string(static_cast<std::size_t>(gap(generator)), run % 2 == 0 ? ' ' : 'q');
    }
    const std::string negative = text.substr(0, text.size() / 2) + "-" + text.substr(text.size() / 2);
    for (const std::string& input : {text, negative, "00 0" + std::string(3000, ' ') + "7"}) {
        const std::string expected = conversion::ConvertToBase(input, Base10, Base16);
        for (const std::size_t units : {1, 3, 19, 64, 2048}) {
            conversion::SetParallelUnits(units);
            for (const int threads : ThreadCounts) {
                conversion::SetConversionThreads(threads);
                EXPECT_EQ(ConvertFast(input, Base10, Base16), expected)
                    << input.size() << " bytes in pieces of " << units << ", " << threads << " threads";
            }
        }
    }
    conversion::FreeWorkIntegers();
}

// A digit -1 at the bottom under zeros borrows through every chunk, and so
// through every piece the reading was cut into.
TEST_F(ConvertFastThreadsTest, ABorrowCrossesEveryPieceOfTheReading) {
    conversion::CreateWorkIntegers();
    for (const std::string_view in : {Base16, Base36, Base3}) {
        for (const std::string& text : {"1" + std::string(2999, in[0]) + "#", "#" + std::string(3000, in[0]) + "#",
                                        std::string(1500, in[0]) + "1" + std::string(1500, in[0]) + "##"}) {
            const std::string expected = conversion::ConvertToBase(text, in, Base10);
            for (const int threads : ThreadCounts) {
                conversion::SetConversionThreads(threads);
                EXPECT_EQ(ConvertFast(text, in, Base10), expected) << "base " << in.size() << ", " << threads
                                                                    << " threads, " << text.substr(0, 3) << "...";
            }
        }
    }
    conversion::FreeWorkIntegers();
}

TEST_F(ConvertFastThreadsTest, ProgressRisesWithAYieldEachTimeOnTheCallingThreadOnly) {
    const auto caller = std::this_thread::get_id();
    int yieldsElsewhere = 0;
    platform.onYield = [&] {
        if (std::this_thread::get_id() != caller) ++yieldsElsewhere;
    };
    std::mt19937_64 generator(9);
    for (const int threads : ThreadCounts) {
        conversion::SetConversionThreads(threads);
        for (const auto& [in, out] : {std::pair{Base10, Base16}, std::pair{Base16, Base10}, std::pair{Base3, Base36}}) {
            platform.progress.clear();
            platform.yields = 0;
            const std::string text = RandomText(generator, in, 30000);
            ASSERT_EQ(ConvertFast(text, in, out), OracleDigits(OracleValue(text, in), out));
            ASSERT_FALSE(platform.progress.empty());
            EXPECT_EQ(platform.yields, static_cast<int>(platform.progress.size()));
            EXPECT_TRUE(std::is_sorted(platform.progress.begin(), platform.progress.end()))
                << threads << " threads: " << testing::PrintToString(platform.progress);
            EXPECT_DOUBLE_EQ(platform.progress.back(), 1.0);
        }
    }
    EXPECT_EQ(yieldsElsewhere, 0);
}

struct StopRequested {};

TEST_F(ConvertFastThreadsTest, AStopAtAYieldEndsTheConversionAndTheNextOneIsRight) {
    std::mt19937_64 generator(12);
    for (const int threads : ThreadCounts) {
        conversion::SetConversionThreads(threads);
        for (const auto& [in, out] : {std::pair{Base10, Base16}, std::pair{Base16, Base10}}) {
            const std::string text = RandomText(generator, in, 30000);
            const std::string expected = OracleDigits(OracleValue(text, in), out);
            platform.yields = 0;
            ASSERT_EQ(ConvertFast(text, in, out), expected) << threads << " threads";
            const int yields = platform.yields;
            // A stop in the first divide-and-conquer stage, and one late in
            // the second (the last yields are the stages' ends).
            for (const int stopAt : {3, yields * 3 / 4}) {
                platform.yields = 0;
                platform.onYield = [&] {
                    if (platform.yields == stopAt) throw StopRequested{};
                };
                EXPECT_THROW(ConvertFast(text, in, out), StopRequested)
                    << threads << " threads, yield " << stopAt << " of " << yields;
                platform.onYield = {};
            }
            ASSERT_EQ(ConvertFast(text, in, out), expected) << threads << " threads, after the stops";
        }
    }
}

}  // namespace
}  // namespace enginetest
