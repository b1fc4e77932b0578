// ConvertFast's basecases at their edges, against GMP: the decimal reader
// (eight digits at a time, chunks of 19, leading zeros skipped before any
// chunk, yields per block of bytes) and the radix leaves (division passes
// three at a time, then one).
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/chunks_to_words.h"
#include "conversion/convert_fast.h"
#include "conversion/digit_radix.h"
#include "conversion/words_to_radix_limbs.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"

namespace enginetest {
namespace {

using conversion::ConvertFast;
using ConvertFastBasecaseTest = EngineTest;

constexpr std::size_t DigitsPerChunk = 19;  // 10^19 < 2^64 < 10^20
constexpr std::string_view Base3 = "012";

std::string RandomDigits(std::mt19937_64& generator, std::size_t length) {
    std::uniform_int_distribution<int> digit('0', '9');
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(digit(generator));
    return text;
}

// What the lenient reader makes of a text without "-": the value of its
// digits, every other byte dropped.
std::string HexOfDigitsIn(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return GmpDigits(GmpValue(digits.empty() ? "0" : digits, Base10), Base16);
}

TEST_F(ConvertFastBasecaseTest, DecimalTextsOfEveryChunkEdgeEqualGmp) {
    std::mt19937_64 generator(19);
    // One either side of one chunk, two, a whole leaf and one leaf more.
    std::vector<std::size_t> lengths{1, 7, 8, 9, 15, 16, 17};
    for (const std::size_t chunks : {std::size_t{1}, std::size_t{2}, conversion::ChunkLeafSize(),
                                     conversion::ChunkLeafSize() + 1}) {
        const std::size_t edge = chunks * DigitsPerChunk;
        lengths.insert(lengths.end(), {edge - 1, edge, edge + 1});
    }
    for (const std::size_t length : lengths) {
        std::string power(length, '0');  // 10^(n-1)
        power[0] = '1';
        const std::string texts[] = {
            std::string(length, '9'),  // 10^n - 1
            power,
            RandomDigits(generator, length),
            std::string(length, '0'),                                    // zero
            std::string(length, '0') + RandomDigits(generator, length),  // leading zeros
        };
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            EXPECT_EQ(ConvertFast(text, Base10, Base16), HexOfDigitsIn(text));
        }
    }
}

// A stray byte at every offset of a run of digits breaks each run of
// eight in a different place; leading zeros run past the reader's first
// stride of 64 bytes, with strays and a "-" among them.
TEST_F(ConvertFastBasecaseTest, StrayBytesAndLeadingZerosAnywhereInDecimalText) {
    std::mt19937_64 generator(8);
    const std::string digits = RandomDigits(generator, 60);
    for (std::size_t offset = 0; offset <= 24; ++offset) {
        for (const char stray : {' ', '/', ':', '\x80', '\xff', '\0', '+'}) {
            std::string text = digits;
            text.insert(offset, 1, stray);
            text.insert(2 * offset + 1 < text.size() ? 2 * offset + 1 : text.size(), 1, stray);
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", byte " << int(stray));
            EXPECT_EQ(ConvertFast(text, Base10, Base16), HexOfDigitsIn(text));
        }
    }
    for (const std::size_t zeros : {63, 64, 65, 127, 128, 129, 300}) {
        const std::string tail = RandomDigits(generator, 40);
        const std::string zeroText = std::string(zeros, '0');
        SCOPED_TRACE(zeros);
        EXPECT_EQ(ConvertFast(zeroText + tail, Base10, Base16), HexOfDigitsIn(tail));
        EXPECT_EQ(ConvertFast(zeroText + " 0,0 " + zeroText + "7", Base10, Base16), "7");
        EXPECT_EQ(ConvertFast(zeroText + "-" + zeroText + "7", Base10, Base16), "");
        EXPECT_EQ(ConvertFast(zeroText + "-" + zeroText, Base10, Base16), "0");
        EXPECT_EQ(ConvertFast(zeroText + "7" + zeroText + "-", Base10, Base16), "");
    }
}

// The reader goes through the text in strides of 64 KiB, yielding after
// each; strays on either side of a stride's edge.
TEST_F(ConvertFastBasecaseTest, DecimalTextAcrossTheReadersStrides) {
    std::mt19937_64 generator(65536);
    constexpr std::size_t Stride = std::size_t{1} << 16;
    std::string text = RandomDigits(generator, 2 * Stride + 100);
    text[0] = '5';
    for (const std::size_t position : {Stride - 9, Stride - 1, Stride, Stride + 1, Stride + 7, 2 * Stride})
        text[position] = 'x';
    platform.yields = 0;
    EXPECT_EQ(ConvertFast(text, Base10, Base16), HexOfDigitsIn(text));
    EXPECT_GT(platform.yields, 0);
}

// Around the leaves' pass counts: one, two and three words or more (three
// passes at a time, then single ones), all ones, and powers of the radix
// limbs' radix squared and their neighbours (remainders of zero).
TEST_F(ConvertFastBasecaseTest, ValuesAroundTheRadixLeavesPassesEqualGmp) {
    std::vector<Mpz> values;
    for (unsigned long words = 1; words <= 8; ++words) {
        const Mpz power = Power(2, 64 * words);
        values.insert(values.end(), {power - Mpz(1), power, power + Mpz(1)});
    }
    for (const std::size_t words : {conversion::WordLeafSize() - 1, conversion::WordLeafSize(),
                                    conversion::WordLeafSize() + 1}) {
        values.push_back(Power(2, 64 * words) - Mpz(1));
    }
    const std::string_view outs[] = {Base10, Base3, Base36};
    // The limb radices of these bases and of base 255, whose R^2 is above 2^63.
    for (const uint32_t base : {10u, 3u, 36u, 255u}) {
        const auto radix = static_cast<int64_t>(conversion::OutputRadixOf(base).radix);
        for (unsigned long squares = 1; squares <= 7; ++squares) {
            const Mpz power = Power(radix, 2 * squares);
            values.insert(values.end(), {power - Mpz(1), power, power + Mpz(1)});
        }
    }
    for (const Mpz& value : values) {
        const std::string hex = GmpDigits(value, Base16);
        for (const std::string_view out : outs) {
            SCOPED_TRACE(testing::Message() << "base " << out.size() << ": " << Describe(value));
            EXPECT_EQ(ConvertFast(hex, Base16, out), GmpDigits(value, out));
        }
    }
}

}  // namespace
}  // namespace enginetest
