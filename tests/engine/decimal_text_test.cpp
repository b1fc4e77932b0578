// Decimal text in and out, Int64 out, and random values.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"
#include "tests/engine/reference_readers.h"

namespace enginetest {
namespace {

using bigint::TInteger;

// Powers of ten, so that a limb holds a whole number of decimal digits: 1, 3, 5 and 6 here.
const int32_t Radices[] = {10, 1000, 100000, 1000000};

using DecimalTextTest = EngineTest;

// Mostly digits, with a few minus signs and any other byte mixed in.
std::string JunkText(std::mt19937_64& generator, std::size_t length) {
    // Of 100 rolls, 0 to 59 give a digit, 60 to 62 a minus sign and the other 37 any byte, which
    // can itself be a digit or a minus.
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> digit('0', '9');
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const int roll = kind(generator);
        text += static_cast<char>(roll < 60 ? digit(generator) : roll < 63 ? '-' : anyByte(generator));
    }
    return text;
}

// Groups are counted from the right: a separator goes in before digit i when the digits left, i
// included, are a multiple of three. For 1234567 that is at i = 1 (six left) and i = 4 (three
// left). The test i > 0 keeps it off the front of 123456, and the sign is written apart so that it
// doesn't count as a digit.
std::string Grouped(const Mpz& value, char separator) {
    const std::string digits = Abs(value).ToString();
    std::string text = value.Sign() < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

// Takes x by non-const reference because writing the text may trim the instance. The string starts
// out filled, so output that was appended to it and did not replace it would show.
std::string DecimalOf(TInteger& x, uint8_t flag = 0) {
    std::string text = "stale text";
    x.ToDecimalString(flag, text);
    return text;
}

TEST_F(DecimalTextTest, AssignDecimalReadsDigitsAndMinusSignsAndSkipsEverythingElse) {
    // "1e5" reads as 15 and "12.5" as 125, the other bytes being skipped. The zero byte in
    // "1\0002" needs the explicit length 3, and "\xff" is a literal of its own because a hex
    // escape would take in the 7 after it. The last text has digits outside ASCII, whose UTF-8
    // bytes are all skipped.
    const std::string_view texts[] = {
        "", "-", "-0", "--", "abc", "000123", "12-34", "--5", "+5", " 1 234 ", "1e5", "1,234",
        "12.5", "5-", "123456789012", "00000000000", "-00000000000", "-000001", "99999", "100000",
        std::string_view("1\0002", 3), "\xff" "7\x80", "0x1F", "١٢٣"};
    for (std::string_view text : texts) {
        SCOPED_TRACE(testing::Message() << '"' << text << '"');
        // Starts from a long negative value, so a sign or upper limbs left over from before would
        // show in the result.
        TInteger x = FromDecimal("-987654321987654321");
        x.AssignDecimal(text);
        EXPECT_TRUE(Matches(x, ReferenceDecimal(text)));
    }
}

TEST_F(DecimalTextTest, AssignDecimalReadsRandomJunkLikeTheReference) {
    std::mt19937_64 generator(31337);
    for (std::size_t length : {1, 2, 5, 6, 7, 11, 50, 333, 2000, 4000}) {
        for (int round = 0; round < 8; ++round) {
            const std::string text = JunkText(generator, length);
            for (int32_t radix : Radices) {
                SCOPED_TRACE(testing::Message() << "radix " << radix << ", text " << text.substr(0, 40));
                // FromMpz gives x its radix before the reading, which must fill limbs of that
                // radix and leave LimbBase alone.
                TInteger x = FromMpz(Mpz(42), radix);
                ASSERT_TRUE(KeepsScratchBalance([&] { x.AssignDecimal(text); }));
                ASSERT_TRUE(Matches(x, ReferenceDecimal(text)));
                ASSERT_EQ(x.LimbBase, radix);
            }
        }
    }
}

TEST_F(DecimalTextTest, AssignDecimalFillsEachLimbWithDigitsFromTheRight) {
    TInteger x;
    x.AssignDecimal("123456789012");
    // Limbs are stored lowest first and hold five digits each at the default radix:
    // 12|34567|89012. Below, eleven zeros shrink to the one form of zero, sign 0 with a single
    // zero limb, and "000123" leaves no empty limb on top.
    EXPECT_TRUE(HasLimbs(x, 1, {89012, 34567, 12}));
    x.AssignDecimal("00000000000");
    EXPECT_TRUE(HasLimbs(x, 0, {0}));
    x.AssignDecimal("000123");
    EXPECT_TRUE(HasLimbs(x, 1, {123}));
    TInteger atRadix1000 = FromMpz(Mpz(0), 1000);
    atRadix1000.AssignDecimal("-123456789");
    EXPECT_TRUE(HasLimbs(atRadix1000, -1, {789, 456, 123}));
    EXPECT_EQ(atRadix1000.LimbBase, 1000);
}

TEST_F(DecimalTextTest, ToDecimalStringEqualsGmpAtEveryRadix) {
    for (int32_t radix : Radices) {
        for (const Mpz& value : SignedOperands()) {
            SCOPED_TRACE(testing::Message() << "radix " << radix << ": " << Describe(value));
            TInteger x = FromMpz(value, radix);
            std::string text;
            ASSERT_TRUE(KeepsScratchBalance([&] { text = DecimalOf(x); }));
            ASSERT_EQ(text, value.ToString());
            // Reading the text back at the same radix closes the circle: the value must survive
            // both directions, not only match GMP's text.
            TInteger back = FromMpz(Mpz(1), radix);
            back.AssignDecimal(text);
            ASSERT_TRUE(Matches(back, value));
        }
    }
}

TEST_F(DecimalTextTest, ToDecimalStringKeepsTheZerosOfLowerLimbs) {
    TInteger x;
    x.Sign = 1;
    // The value is 1 * 100000 + 5. Limbs below the top one are padded to five digits, 1 and 00005;
    // unpadded they would read "15".
    x.Limbs = {5, 1};
    EXPECT_EQ(DecimalOf(x), "100005");
    TInteger minus(-100000);
    EXPECT_EQ(DecimalOf(minus), "-100000");
    TInteger zero;
    EXPECT_EQ(DecimalOf(zero), "0");
}

TEST_F(DecimalTextTest, ToDecimalStringTrimsTheInstanceAndTrustsSignForZero) {
    TInteger padded;
    padded.Sign = -1;
    // The zero limbs on top are dropped from the instance itself, not just left out of the text,
    // as the limb check afterwards shows.
    padded.Limbs = {5, 0, 0};
    EXPECT_EQ(DecimalOf(padded), "-5");
    EXPECT_TRUE(HasLimbs(padded, -1, {5}));

    TInteger signZero;
    // Sign 0 wins over the limb 5. The opposite case follows: a positive sign with no limbs also
    // gives "0", and the instance is put back into the normal form of zero.
    signZero.Sign = 0;
    signZero.Limbs = {5};
    EXPECT_EQ(DecimalOf(signZero), "0");

    TInteger empty;
    empty.Sign = 1;
    empty.Limbs.clear();
    EXPECT_EQ(DecimalOf(empty), "0");
    EXPECT_TRUE(HasLimbs(empty, 0, {0}));
}

TEST_F(DecimalTextTest, GroupingPutsTheSeparatorBeforeEachGroupOfThree) {
    // Digit counts that are multiples of three are the edge: "100000" and "-999" must not get a
    // separator at the front or right after the minus.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"-1234", "-1,234"}, {"1000", "1,000"}, {"100000", "100,000"},
        {"999", "999"},           {"123", "123"},       {"-999", "-999"}, {"0", "0"},
        {"-123456789012", "-123,456,789,012"},
    };
    for (const auto& [decimal, grouped] : cases) {
        TInteger x = FromDecimal(decimal);
        EXPECT_EQ(DecimalOf(x, 1), grouped);
    }
}

TEST_F(DecimalTextTest, GroupingUsesThePlatformSeparatorAndEqualsTheReference) {
    platform.separator = '\'';
    for (const Mpz& value : SignedOperands()) {
        SCOPED_TRACE(Describe(value));
        TInteger x = FromMpz(value);
        ASSERT_EQ(DecimalOf(x, 1), Grouped(value, '\''));
    }
    // A byte above 127, negative where char is signed, has to come through unchanged. The expected
    // literal is split because the hex escape would otherwise run on into the digits after it.
    platform.separator = '\xa0';
    TInteger x(1234567);
    EXPECT_EQ(DecimalOf(x, 1), "1\xa0" "234\xa0" "567");
}

TEST_F(DecimalTextTest, GroupingWithoutASeparatorHookUsesAComma) {
    // Replaces the platform with one that has no hooks set, so the separator must come from the
    // default.
    bigint::SetPlatform({});
    TInteger x(-1234567);
    EXPECT_EQ(DecimalOf(x, 1), "-1,234,567");
}

TEST_F(DecimalTextTest, OnlyFlagOneGroups) {
    // 3 and 255 have the lowest bit set and still don't group: the flag is compared as a whole
    // value, not tested as a bit.
    for (int flag : {0, 2, 3, 255}) {
        TInteger x(1234567);
        EXPECT_EQ(DecimalOf(x, static_cast<uint8_t>(flag)), "1234567");
    }
}

TEST_F(DecimalTextTest, ToDecimalStringYieldsFiveTimesAtLimbsZero4096AndSoOnThenOnceMore) {
    struct Case {
        std::size_t limbCount;
        int yields;
    };
    // The counts fit 1 + 5 * ceil((limbCount - 1) / 4096), the top limb being left out of the
    // loop's count. So 4097 limbs still give 1 + 5 = 6, and 4098 start a second round with 11.
    const Case cases[] = {{1, 1}, {2, 6}, {4096, 6}, {4097, 6}, {4098, 11}, {8193, 11}, {8194, 16}};
    for (const auto& [limbCount, yields] : cases) {
        SCOPED_TRACE(limbCount);
        TInteger x;
        x.Sign = 1;
        x.Limbs.assign(limbCount, 1);
        const std::string expected = ToMpz(x).ToString();
        // Reset after the expected text is made, so that only the yields of ToDecimalString are
        // counted.
        platform.yields = 0;
        EXPECT_EQ(DecimalOf(x), expected);
        EXPECT_EQ(platform.yields, yields);
    }
    TInteger zero;
    platform.yields = 0;
    DecimalOf(zero);
    EXPECT_EQ(platform.yields, 0);
}

TEST_F(DecimalTextTest, ToInt64AcceptsTheSymmetricRangeOnly) {
    struct Case {
        const char* decimal;
        bool fits;
    };
    // The ends are 2^63 - 1 and its negative; -2^63 is refused although an int64_t could hold it.
    // 18446744073709551616 is 2^64, which would wrap to 0 if overflow went unnoticed.
    const Case cases[] = {
        {"9223372036854775807", true},   {"-9223372036854775807", true},
        {"9223372036854775808", false},  {"-9223372036854775808", false},
        {"0", true},                     {"-1", true},
        {"99999", true},                 {"100000", true},
        {"18446744073709551616", false}, {"-100000000000000000000000000000", false},
    };
    for (const auto& [decimal, fits] : cases) {
        SCOPED_TRACE(decimal);
        TInteger x = FromDecimal(decimal);
        // A marker value: when the number doesn't fit, the output must be left untouched. The
        // instance must keep its value in both cases.
        int64_t value = 424242;
        EXPECT_EQ(x.ToInt64(value), fits);
        EXPECT_EQ(value, fits ? mpz_get_si(Mpz(decimal).get()) : 424242);
        EXPECT_TRUE(Matches(x, Mpz(decimal)));
    }
}

TEST_F(DecimalTextTest, ToInt64EqualsGmpAndLeavesTheSignAsItWas) {
    const Mpz largest(Int64Max);
    for (const Mpz& value : SignedOperands()) {
        SCOPED_TRACE(Describe(value));
        TInteger x = FromMpz(value);
        int64_t result = -1234;
        // Comparing magnitudes covers both ends at once, as the accepted range is symmetric.
        // mpz_get_si is only asked when the value fits, since its result is of no use otherwise.
        const bool fits = mpz_cmpabs(value.get(), largest.get()) <= 0;
        ASSERT_TRUE(KeepsScratchBalance([&] { ASSERT_EQ(x.ToInt64(result), fits); }));
        ASSERT_EQ(result, fits ? mpz_get_si(value.get()) : -1234);
        ASSERT_TRUE(Matches(x, value));
    }
}

TEST_F(DecimalTextTest, AssignRandomDrawsTheLeadingDigitFrom1To9AndTheRestFrom0To9) {
    for (uint64_t seed : {1u, 2u, 77u}) {
        for (int32_t count : {1, 2, 5, 6, 100, 1001}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << count << " digits");
            // The expected digits are drawn by hand, then the same seed is set again so that
            // AssignRandom meets the same sequence. It must therefore make the same draws in the
            // same order: one from 9 values for the leading digit, then one from 10 for each
            // further digit.
            bigint::Randomize(seed);
            std::string digits(1, static_cast<char>('1' + bigint::Random(9)));
            for (int32_t i = 1; i < count; ++i) digits += static_cast<char>('0' + bigint::Random(10));
            bigint::Randomize(seed);
            TInteger x(-5);
            x.AssignRandom(count);
            EXPECT_TRUE(Matches(x, Mpz(digits)));
            // Holds for each count because the leading digit is at least 1.
            EXPECT_EQ(x.DigitCount(), count);
        }
    }
}

TEST_F(DecimalTextTest, AssignRandomOfOneDigitCoversOneToNine) {
    bigint::Randomize(5);
    // Indexed by the digit itself, with slot 0 unused. The ASSERTs on the range come before the
    // increment and keep the index inside the vector.
    std::vector<int> seen(10, 0);
    for (int draw = 0; draw < 300; ++draw) {
        TInteger x;
        x.AssignRandom(1);
        int64_t value = 0;
        ASSERT_TRUE(x.ToInt64(value));
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 9);
        ++seen[static_cast<std::size_t>(value)];
    }
    for (int digit = 1; digit <= 9; ++digit) EXPECT_GT(seen[static_cast<std::size_t>(digit)], 0) << digit;
}

TEST_F(DecimalTextTest, AssignRandomKeepsTheRadixAndGivesZeroForCountsBelowOne) {
    // At radix 1000 the 100 digits take 34 limbs, 33 full ones and a top limb with a single digit,
    // so the count is no multiple of the limb size.
    TInteger x = FromMpz(Mpz(77), 1000);
    x.AssignRandom(100);
    EXPECT_TRUE(IsNormalForm(x));
    EXPECT_TRUE(x.IsPositive());
    EXPECT_EQ(x.DigitCount(), 100);
    EXPECT_EQ(x.LimbBase, 1000);
    // The smallest int32_t is included because negating it or subtracting from it would overflow.
    for (int32_t count : {0, -1, std::numeric_limits<int32_t>::min()}) {
        TInteger y(77);
        y.AssignRandom(count);
        EXPECT_TRUE(HasLimbs(y, 0, {0}));
    }
}

}  // namespace
}  // namespace enginetest
