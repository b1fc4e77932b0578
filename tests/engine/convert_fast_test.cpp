// ConvertFast, the subquadratic conversion: against GMP on values that
// cross every leaf and level boundary of both directions, and against
// ConvertToBase on the readers' rules (stray bytes, lenient decimal text,
// repeated alphabet bytes, empty and one-byte alphabets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bigint/limbs/word_rows.h"
#include "bigint/tinteger.h"
#include "conversion/chunks_to_words.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"
#include "conversion/digit_radix.h"
#include "conversion/words_to_radix_limbs.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/fast_oracles.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/reference_readers.h"

namespace enginetest {
namespace {

using conversion::ConvertFast;

// Chunk counts that end and start every leaf and level up to `levels`
// levels: leaf * 2^j - 1, leaf * 2^j, leaf * 2^j + 1.
std::vector<std::size_t> ChunkBoundaries(int levels) {
    std::vector<std::size_t> counts{1, 2};
    for (int level = 0; level <= levels; ++level) {
        const std::size_t edge = conversion::ChunkLeafSize() << level;
        counts.insert(counts.end(), {edge - 1, edge, edge + 1});
    }
    return counts;
}

// Values around every output leaf and level boundary: 2^(64 n) - 1, 2^(64 n)
// and 2^(64 n) + 1 for n = leaf * 2^j words.
std::vector<Mpz> WordBoundaryValues(int levels) {
    std::vector<Mpz> values;
    for (int level = 0; level <= levels; ++level) {
        const Mpz power = Power(2, 64 * (conversion::WordLeafSize() << level));
        values.insert(values.end(), {power - Mpz(1), power, power + Mpz(1)});
    }
    return values;
}

// ConvertFast lets the host in (and ConvertToBase does too), so the
// fixtures check only that every scratch entry comes back.
using ConvertFastTest = EngineTest;

#ifdef BASELORE_SANITIZE
constexpr int BoundaryLevels = 3;
constexpr std::size_t RoundTripDigits = 30000;
#else
constexpr int BoundaryLevels = 5;
constexpr std::size_t RoundTripDigits = 1000000;
#endif

TEST_F(ConvertFastTest, EqualsGmpBetweenEveryPairOfAlphabets) {
    std::mt19937_64 generator(2718);
    for (const std::string& in : AllAlphabets()) {
        for (const std::string& out : AllAlphabets()) {
            for (std::size_t length : {1, 2, 7, 40, 333, 1500}) {
                const std::string text = RandomText(generator, in, length);
                SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size() << ", "
                                                << length << " digits");
                ASSERT_EQ(ConvertFast(text, in, out), OracleDigits(OracleValue(text, in), out));
            }
        }
    }
}

// Powers of the input base and their neighbours (all top digits b^n - 1, a
// one above zeros b^n, b^n + 1) and random texts, of as many digits as end
// and start each leaf and level of the input side.
TEST_F(ConvertFastTest, EqualsGmpAcrossTheInputSidesLeavesAndLevels) {
    std::mt19937_64 generator(1729);
    const std::string_view outs[] = {Base16, Base10, Base3};
    for (const std::string& in : AllAlphabets()) {
        // A text of digits alone (every text here) is read in chunks of
        // its own base, the decimal ones too.
        const auto perChunk = static_cast<std::size_t>(conversion::ChunkRadixOf(in.size()).digits);
        for (const std::size_t chunks : ChunkBoundaries(BoundaryLevels)) {
            const std::size_t length = chunks * perChunk;
            const char top = in.back();
            const std::string texts[] = {
                std::string(length, top),                                 // b^n - 1
                in[1] + std::string(length - 1, in[0]),                   // b^(n-1)
                in[1] + std::string(length - 2, in[0]) + in[1],           // b^(n-1) + 1
                RandomText(generator, in, length),
                RandomText(generator, in, length - 1),
            };
            for (const std::string& text : texts) {
                const Mpz value = OracleValue(text, in);
                for (const std::string_view out : outs) {
                    SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size() << ", "
                                                    << text.size() << " digits");
                    ASSERT_EQ(ConvertFast(text, in, out), OracleDigits(value, out));
                }
            }
        }
    }
}

TEST_F(ConvertFastTest, EqualsGmpAcrossTheOutputSidesLeavesAndLevels) {
    const std::string_view ins[] = {Base16, Base10, Base3};
    const std::string_view outs[] = {Base10, Base3, Base36, Base255()};
    for (const Mpz& value : WordBoundaryValues(BoundaryLevels)) {
        for (const std::string_view in : ins) {
            const std::string text = OracleDigits(value, in);
            for (const std::string_view out : outs) {
                SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size() << ": "
                                                << Describe(value));
                ASSERT_EQ(ConvertFast(text, in, out), OracleDigits(value, out));
            }
        }
    }
}

// With the two-chain word rows turned off the leaves' sweeps and the word
// products take their portable loops (where the processor has the chains,
// every other test here runs on them).
TEST_F(ConvertFastTest, EqualsGmpWithThePortableWordRows) {
    struct PortableRows {
        PortableRows() { bigint::UseCarryChainRows(false); }
        ~PortableRows() { bigint::UseCarryChainRows(true); }
    } portable;
    std::mt19937_64 generator(4099);
    for (const std::size_t digits : {30, 2500, 20000}) {
        SCOPED_TRACE(testing::Message() << digits << " digits");
        const std::string text = RandomText(generator, Base10, digits);
        ASSERT_EQ(ConvertFast(text, Base10, Base16), OracleDigits(OracleValue(text, Base10), Base16));
    }
}

// Base 16 is written a word (sixteen digits) at a time by a lookup of the
// alphabet: one whose bytes are in no order, NUL and high bytes among them,
// for values that end just inside, at and just past a word.
TEST_F(ConvertFastTest, WritesASixteenByteAlphabetInAnyOrder) {
    std::mt19937_64 generator(1601);
    const std::string_view scrambled("q\xff" "7\0Z-a90\x80" " ~bB13", 16);
    for (const std::size_t digits : {1, 15, 16, 17, 31, 32, 33, 1000, 4097}) {
        SCOPED_TRACE(testing::Message() << digits << " digits");
        for (const std::string_view in : {Base16, Base10}) {
            const std::string text = RandomText(generator, in, digits);
            ASSERT_EQ(ConvertFast(text, in, scrambled), OracleDigits(OracleValue(text, in), scrambled));
        }
    }
}

// A million digits each way (fewer under the sanitizers), through the other
// base and back, the intermediate text checked against GMP's.
TEST_F(ConvertFastTest, RoundTripsAMillionDigitsBetweenDecimalAndHex) {
    std::mt19937_64 generator(4242);
    const std::pair<std::string_view, std::string_view> routes[] = {{Base10, Base16}, {Base16, Base10}};
    for (const auto& [from, to] : routes) {
        SCOPED_TRACE(testing::Message() << "base " << from.size() << " to " << to.size() << " and back");
        const std::string text = RandomText(generator, from, RoundTripDigits);
        const std::string there = ConvertFast(text, from, to);
        ASSERT_TRUE(there == GmpDigits(GmpValue(text, from), to)) << "the first conversion differs from GMP's";
        ASSERT_TRUE(ConvertFast(there, to, from) == text) << "the way back differs from the input";
    }
}

TEST_F(ConvertFastTest, ReportsRisingProgressWithAYieldEachTime) {
    std::mt19937_64 generator(8);
    for (const auto& [in, out] : {std::pair{Base10, Base16}, std::pair{Base16, Base10}, std::pair{Base3, Base36}}) {
        platform.progress.clear();
        platform.yields = 0;
        const std::string text = RandomText(generator, in, 50000);
        ASSERT_EQ(ConvertFast(text, in, out), OracleDigits(OracleValue(text, in), out));
        ASSERT_FALSE(platform.progress.empty());
        EXPECT_EQ(platform.yields, static_cast<int>(platform.progress.size()));
        EXPECT_TRUE(std::is_sorted(platform.progress.begin(), platform.progress.end()))
            << testing::PrintToString(platform.progress);
        EXPECT_GT(platform.progress.front(), 0.0);
        EXPECT_DOUBLE_EQ(platform.progress.back(), 1.0);
    }
}

// ConvertToBase is the reference for the readers' rules; it is quadratic,
// so these texts stay short.
class ConvertFastAgainstConvertToBaseTest : public ConvertFastTest {
protected:
    void SetUp() override {
        ConvertFastTest::SetUp();
        conversion::CreateWorkIntegers();
    }
    void TearDown() override {
        conversion::FreeWorkIntegers();
        ConvertFastTest::TearDown();
    }

    void ExpectSameAsConvertToBase(std::string_view text, std::string_view in, std::string_view out) {
        EXPECT_EQ(ConvertFast(text, in, out), conversion::ConvertToBase(text, in, out))
            << "base " << in.size() << " to " << out.size() << ", " << text.size() << " bytes";
    }
};

TEST_F(ConvertFastAgainstConvertToBaseTest, StrayBytesAndLeadingZerosReadAsConvertToBaseReadsThem) {
    std::mt19937_64 generator(577);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> roll(0, 15);
    for (const std::string& in : AllAlphabets()) {
        std::uniform_int_distribution<std::size_t> digit(0, in.size() - 1);
        for (const std::size_t length : {1, 3, 17, 101, 611}) {
            for (int round = 0; round < 8; ++round) {
                // Leading zeros, then digits with about one stray byte in 16
                // (on the decimal shortcut a stray "-" makes the value negative).
                std::string text(static_cast<std::size_t>(round % 3), in[0]);
                for (std::size_t i = 0; i < length; ++i)
                    text += roll(generator) == 0 ? static_cast<char>(anyByte(generator)) : in[digit(generator)];
                for (const std::string& out : AllAlphabets()) ExpectSameAsConvertToBase(text, in, out);
            }
        }
    }
}

TEST_F(ConvertFastAgainstConvertToBaseTest, DigitsOfMinusOneCanMakeTheValueNegativeOrZero) {
    // "x" is not in these alphabets: digit -1.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"x", Base16},  {"1x", Base2},  {"10x", Base2}, {"1xx", Base2}, {"100000000000000000000x", Base3},
        {"1xxx", Base8}, {"0x", Base36},
    };
    for (const auto& [text, in] : cases)
        for (const std::string& out : AllAlphabets()) ExpectSameAsConvertToBase(text, in, out);
    EXPECT_EQ(ConvertFast("1x", Base2, Base10), "1");
    EXPECT_EQ(ConvertFast("1xx", Base2, Base10), "1");
    EXPECT_EQ(ConvertFast("1xxx", Base2, Base10), "1");
    EXPECT_EQ(ConvertFast("x1", Base2, Base10), "");
    EXPECT_EQ(ConvertFast("1x", Base10.substr(0, 9), Base10), "8");
}

TEST_F(ConvertFastAgainstConvertToBaseTest, DecimalTextIsReadLeniently) {
    const std::string_view texts[] = {
        "-0", "-", "", "  12 345 ", "+77", "1-2", "abc", "12a4", "--5", "0-", "000", "1,000,000", "-00000000000000000000",
        "99999999999999999999999999999999999999 and more 1",
    };
    for (const std::string_view text : texts)
        for (const std::string& out : AllAlphabets()) ExpectSameAsConvertToBase(text, Base10, out);
    EXPECT_EQ(ConvertFast("  12 345 ", Base10, Base10), "12345");
    EXPECT_EQ(ConvertFast("abc", Base10, Base16), "0");
    EXPECT_EQ(ConvertFast("1-2", Base10, Base16), "");
}

// A decimal text of digits alone takes a shortcut that reads eight bytes at
// once; one byte that is not a digit, anywhere in such a group, sends it back
// to the lenient reader. The bytes next to '0' and '9' and the top byte.
TEST_F(ConvertFastAgainstConvertToBaseTest, OneNonDigitByteInALongDecimalTextIsReadLeniently) {
    std::mt19937_64 generator(5);
    const std::string digits = RandomText(generator, Base10, 1000);
    for (const char stray : {'/', ':', ' ', '-', '\xff', '\0'}) {
        for (const std::size_t position : {0, 1, 2, 7, 8, 18, 19, 20, 500, 998, 999}) {
            std::string text = digits;
            text[position] = stray;
            ExpectSameAsConvertToBase(text, Base10, Base16);
        }
    }
}

// Cycling through the 256 bytes: every byte repeats beyond the first 256
// positions, so digits above 255 only ever appear on output.
std::string CyclingAlphabet(std::size_t length) {
    std::string alphabet;
    for (std::size_t i = 0; i < length; ++i) alphabet += static_cast<char>(i % 256);
    return alphabet;
}

TEST_F(ConvertFastAgainstConvertToBaseTest, ARepeatedAlphabetByteIsReadAtItsFirstPosition) {
    const std::string longAlphabet = CyclingAlphabet(300);
    const std::string hugeAlphabet = CyclingAlphabet(70000);
    const std::string_view alphabets[] = {"abca", "aab", "0120", "zz", "0123456789abcdef0", "01234567899",
                                          longAlphabet, hugeAlphabet};
    std::mt19937_64 generator(31);
    for (const std::string_view in : alphabets) {
        std::uniform_int_distribution<std::size_t> digit(0, in.size() - 1);
        for (const std::string_view out : alphabets) {
            for (const std::size_t length : {1, 5, 80, 700}) {
                std::string text;
                for (std::size_t i = 0; i < length; ++i) text += in[digit(generator)];
                ExpectSameAsConvertToBase(text, in, out);
            }
        }
    }
}

TEST_F(ConvertFastAgainstConvertToBaseTest, EmptyTextsAndShortAlphabetsGiveTheEmptyText) {
    const std::string_view empty;
    const std::string_view oneByte = "1";
    const std::string_view nul(std::string_view("\0", 1));
    const std::string_view cases[][3] = {
        {empty, Base10, Base2}, {"123", empty, Base2},  {"123", Base10, empty}, {"111", oneByte, Base10},
        {"123", Base10, oneByte}, {"123", Base10, nul}, {"", Base2, Base2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertFast(c[0], c[1], c[2]), "");
        ExpectSameAsConvertToBase(c[0], c[1], c[2]);
    }
}

TEST_F(ConvertFastAgainstConvertToBaseTest, ZeroIsTheOutputAlphabetsFirstByte) {
    const std::pair<std::string_view, std::string_view> zeros[] = {
        {"0", Base10}, {"000000000000000000000000000000000000000000", Base16}, {std::string_view("\0\0", 2), Base256()},
        {"0", Base3}, {"1x", Base8.substr(0, 2)},
    };
    for (const auto& [text, in] : zeros)
        for (const std::string& out : AllAlphabets()) ExpectSameAsConvertToBase(text, in, out);
    EXPECT_EQ(ConvertFast("000", Base8, "xyz"), "x");
}

class ConvertFastWithoutWorkIntegersTest : public EngineTest {};

TEST_F(ConvertFastWithoutWorkIntegersTest, NeedsNoWorkIntegersAndGivesBackEveryScratchEntry) {
    ASSERT_EQ(conversion::WorkValue, nullptr);
    const int32_t before = bigint::ScratchInUse;
    EXPECT_EQ(ConvertFast("123", Base10, Base2), "1111011");
    EXPECT_EQ(ConvertFast("ff", Base16, Base255()), std::string("\x01\x00", 2));
    EXPECT_EQ(bigint::ScratchInUse, before);
}

}  // namespace
}  // namespace enginetest
