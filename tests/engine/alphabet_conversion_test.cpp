// TInteger's own digit-alphabet conversions, AssignDigits and ConvertBase,
// against GMP and against the reference readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bigint/tinteger.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"
#include "tests/engine/reference_readers.h"

namespace enginetest {
namespace {

using bigint::TInteger;

using AlphabetConversionTest = EngineTest;

// Keeps failure messages readable: at most 40 bytes are shown, and those outside printable ASCII
// are escaped. The cast matters where char is signed, as bytes from 128 up would otherwise be
// negative numbers.
std::string Printable(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte >= 32 && byte < 127 ? std::string(1, c) : "\\x" + std::to_string(byte);
    }
    return shown;
}

// A text of bytes from the alphabet, with now and then a byte from outside
// it (when there is one).
std::string TextWithStrays(std::mt19937_64& generator, std::string_view alphabet, std::size_t length) {
    // One byte in ten is drawn from all 256 values, so it may still happen to be in the alphabet;
    // with the 256-byte alphabet it always is.
    std::uniform_int_distribution<std::size_t> digit(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> roll(0, 9);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += roll(generator) == 0 ? static_cast<char>(anyByte(generator)) : alphabet[digit(generator)];
    return text;
}

TEST_F(AlphabetConversionTest, ConvertBaseEqualsGmpInEveryAlphabet) {
    for (const std::string& alphabet : StandardAlphabets()) {
        for (const Mpz& value : SignedOperands()) {
            SCOPED_TRACE(testing::Message() << "base " << alphabet.size() << ": " << Describe(value));
            TInteger x = FromMpz(value);
            std::string text;
            ASSERT_TRUE(KeepsScratchBalance([&] { text = x.ConvertBase(alphabet); }));
            // A negative value has no text in an alphabet without a sign, so ConvertBase answers
            // with an empty string. The value itself must survive the conversion, which the next
            // check confirms.
            ASSERT_EQ(text, value.Sign() < 0 ? "" : GmpDigits(value, alphabet));
            ASSERT_TRUE(Matches(x, value));
        }
    }
}

TEST_F(AlphabetConversionTest, AssignDigitsEqualsGmpInEveryAlphabet) {
    for (const std::string& alphabet : StandardAlphabets()) {
        for (const Mpz& value : SignedOperands()) {
            if (value.Sign() < 0) continue;
            SCOPED_TRACE(testing::Message() << "base " << alphabet.size() << ": " << Describe(value));
            // Two leading zero digits must not change the value. The receiver starts at -31 so
            // that an old value or sign left behind would show.
            const std::string text = std::string(2, alphabet[0]) + GmpDigits(value, alphabet);
            TInteger x(-31);
            ASSERT_TRUE(KeepsScratchBalance([&] { x.AssignDigits(text, alphabet); }));
            ASSERT_TRUE(Matches(x, value));
        }
    }
}

TEST_F(AlphabetConversionTest, DigitsOfSmallValues) {
    TInteger x;
    x.AssignDigits("ff", Base16);
    EXPECT_TRUE(Matches(x, Mpz(255)));
    EXPECT_EQ(x.ConvertBase(Base16), "ff");
    EXPECT_EQ(x.ConvertBase(Base2), "11111111");
    // The length is given because a string built from the literal alone would end at the zero
    // byte. The two digits 1 and 0 make 1 * 256 + 0.
    x.AssignDigits(std::string("\x01\x00", 2), Base256());
    EXPECT_TRUE(Matches(x, Mpz(256)));
    // Empty text assigns zero rather than keeping the 256 from before.
    x.AssignDigits("", Base16);
    EXPECT_TRUE(HasLimbs(x, 0, {0}));
    EXPECT_EQ(x.ConvertBase(Base16), "0");
    EXPECT_EQ(x.ConvertBase(Base256()), std::string(1, '\0'));
    TInteger negative(-5);
    EXPECT_EQ(negative.ConvertBase(Base2), "");
}

TEST_F(AlphabetConversionTest, AssignDigitsCountsAByteOutsideTheAlphabetAsMinusOne) {
    struct Case {
        std::string_view text;
        std::string_view alphabet;
        int64_t value;
    };
    // A stray byte still takes up a place: "1g" is 1 * 16 - 1 = 15. The reversed ten-digit
    // alphabet does not use the decimal shortcut, so "12a4" there has the digits 8, 7, -1, 5,
    // which make ((8 * 10 + 7) * 10 - 1) * 10 + 5 = 8695.
    const Case cases[] = {
        {"1g", Base16, 15},
        {"x7", Base16, -9},       // first byte outside: -16 + 7
        {"12a4", Base10, 124},    // the decimal shortcut skips it
        {"-12", Base10, -12},     // and reads a minus sign
        {"12a4", "9876543210", 8695},
        {"-12", Base16, -238},  // ((0 - 1) * 16 + 1) * 16 + 2
        {"0x", Base2, -1},
    };
    for (const auto& [text, alphabet, value] : cases) {
        SCOPED_TRACE(testing::Message() << text << " in " << alphabet);
        TInteger x;
        x.AssignDigits(text, alphabet);
        EXPECT_TRUE(Matches(x, Mpz(value)));
    }
}

TEST_F(AlphabetConversionTest, AssignDigitsReadsStrayBytesLikeTheReference) {
    // The fixed seed makes every run read the same texts.
    std::mt19937_64 generator(99);
    for (const std::string& alphabet : StandardAlphabets()) {
        for (std::size_t length : {1, 2, 3, 17, 200, 1500}) {
            for (int round = 0; round < 6; ++round) {
                const std::string text = TextWithStrays(generator, alphabet, length);
                SCOPED_TRACE(testing::Message() << "base " << alphabet.size() << ": " << Printable(text));
                TInteger x(8);
                ASSERT_TRUE(KeepsScratchBalance([&] { x.AssignDigits(text, alphabet); }));
                // Base 10 needs its own reference, because the decimal shortcut skips strays and
                // reads a minus sign where the other alphabets count -1.
                ASSERT_TRUE(Matches(x, alphabet == Base10 ? ReferenceDecimal(text)
                                                          : ReferenceDigits(text, alphabet, Occurrence::Last)));
            }
        }
    }
}

TEST_F(AlphabetConversionTest, ARepeatedAlphabetByteCountsAtItsLastPosition) {
    TInteger x;
    x.AssignDigits("abca", "abca");
    EXPECT_TRUE(Matches(x, ReferenceDigits("abca", "abca", Occurrence::Last)));
    // The alphabet has four bytes, so the base is 4. The letter a stands at 0 and at 3 and counts
    // as 3, which gives the digits 3, 1, 2, 3 and the value 219.
    EXPECT_TRUE(Matches(x, Mpz(3 * 64 + 1 * 16 + 2 * 4 + 3)));
}

TEST_F(AlphabetConversionTest, AlphabetsShorterThanTwoBytesGiveEmptyTextAndZeroAtOnce) {
    // With fewer than two digits there is no base to divide by that would shrink the value, so
    // both calls must return early. ConvertBase leaves x alone, while AssignDigits sets it to
    // zero.
    for (std::string_view alphabet : {std::string_view(""), std::string_view("1"), std::string_view("\0", 1)}) {
        SCOPED_TRACE(alphabet.size());
        TInteger x(12345);
        EXPECT_EQ(x.ConvertBase(alphabet), "");
        EXPECT_TRUE(Matches(x, Mpz(12345)));
        x.AssignDigits("111", alphabet);
        EXPECT_TRUE(HasLimbs(x, 0, {0}));
    }
}

TEST_F(AlphabetConversionTest, AssignDigitsYieldsBeforeEvery4096thByteAlsoOnTheDecimalShortcut) {
    struct Case {
        std::size_t length;
        int yields;
    };
    // The yields are the length divided by 4096, rounded down. The yield comes before the byte is
    // read, so a text of exactly 4096 bytes already has one.
    for (const auto& [length, yields] : {Case{4095, 0}, Case{4096, 1}, Case{8191, 1}, Case{10000, 2}}) {
        SCOPED_TRACE(length);
        const std::string text(length, '1');
        TInteger x;
        platform.yields = 0;
        x.AssignDigits(text, Base2);
        EXPECT_EQ(platform.yields, yields);
        EXPECT_TRUE(Matches(x, GmpValue(text, Base2)));
        platform.yields = 0;
        x.AssignDigits(text, Base10);
        EXPECT_EQ(platform.yields, yields);
    }
}

TEST_F(AlphabetConversionTest, ConvertBaseYieldsAfterEvery4096thDigit) {
    struct Case {
        unsigned long digits;
        int yields;
    };
    for (const auto& [digits, yields] : {Case{1, 0}, Case{4095, 0}, Case{4096, 1}, Case{8192, 2}, Case{10000, 2}}) {
        SCOPED_TRACE(digits);
        // 2^(digits - 1) is the smallest number with that many binary digits, so 2^4095 is the
        // first to reach 4096 digits and the first yield.
        const Mpz value = Power(2, digits - 1);
        TInteger x = FromMpz(value);
        platform.yields = 0;
        EXPECT_EQ(x.ConvertBase(Base2), GmpDigits(value, Base2));
        EXPECT_EQ(platform.yields, yields);
    }
    TInteger zero;
    platform.yields = 0;
    EXPECT_EQ(zero.ConvertBase(Base2), "0");
    EXPECT_EQ(platform.yields, 0);
}

TEST_F(AlphabetConversionTest, AHandlerThatComputesDuringAYieldDisturbsNothing) {
    const Mpz handlerValue("-31415926535897932384626433832795028841971");
    int handled = 0;
    // Runs a multiplication, a division and an addition in the middle of a conversion. The
    // interrupted conversion must therefore keep its own intermediate values where nested
    // arithmetic cannot overwrite them.
    platform.onYield = [&] {
        TInteger own = FromMpz(handlerValue);
        own.Multiply(own);
        TInteger remainder;
        own.DivMod(FromDecimal("271828182845904523536"), remainder);
        own.AddInt64(-7);
        EXPECT_TRUE(Matches(own, TruncatedQuotient(handlerValue * handlerValue, Mpz("271828182845904523536")) -
                                     Mpz(7)));
        ++handled;
    };
    std::mt19937_64 generator(12);
    const Mpz value = RandomDigits(generator, 3000);
    TInteger x = FromMpz(value);
    const std::string binary = x.ConvertBase(Base2);
    EXPECT_EQ(binary, GmpDigits(value, Base2));
    TInteger y;
    y.AssignDigits(binary, Base2);
    EXPECT_TRUE(Matches(y, value));
    // 3000 decimal digits are about 9966 binary ones, which means two yields while writing and two
    // while reading.
    EXPECT_EQ(handled, 4);
}

TEST_F(AlphabetConversionTest, AnExceptionFromAYieldGivesEveryScratchEntryBack) {
    platform.onYield = [] { throw std::runtime_error("window closed"); };
    // 2^5000 has 5001 binary digits, enough to reach the yield that throws. The source value must
    // be intact afterwards.
    TInteger x = FromMpz(Power(2, 5000));
    EXPECT_THROW(x.ConvertBase(Base2), std::runtime_error);
    EXPECT_TRUE(Matches(x, Power(2, 5000)));
    TInteger y;
    EXPECT_THROW(y.AssignDigits(std::string(5000, '1'), Base2), std::runtime_error);
    std::string text;
    TInteger z = FromMpz(Power(10, 30));
    EXPECT_THROW(z.ToDecimalString(0, text), std::runtime_error);
    // The fixture checks that ScratchInUse is back where it was.
}

TEST_F(AlphabetConversionTest, RandomAlphabetsOfDistinctBytesRoundTrip) {
    std::mt19937_64 generator(2718);
    std::string bytes = Base256();
    for (int round = 0; round < 60; ++round) {
        std::shuffle(bytes.begin(), bytes.end(), generator);
        // GmpDigits takes only bases 2 to 36 and 256, so every tenth round uses all bytes and the
        // others stay within 2 to 36. A prefix of a shuffled permutation never repeats a byte.
        const std::size_t base = round % 10 == 9 ? 256 : 2 + round % 35;
        const std::string alphabet = bytes.substr(0, base);
        const Mpz value = RandomDigits(generator, 1 + round * 7);
        SCOPED_TRACE(testing::Message() << "base " << base << ": " << Describe(value));
        TInteger x = FromMpz(value);
        const std::string text = x.ConvertBase(alphabet);
        ASSERT_EQ(text, GmpDigits(value, alphabet));
        TInteger back;
        back.AssignDigits(text, alphabet);
        ASSERT_TRUE(Matches(back, value));
    }
}

}  // namespace
}  // namespace enginetest
