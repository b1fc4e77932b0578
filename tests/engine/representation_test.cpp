// Construction, normalisation, queries and assignment of TInteger.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"

namespace enginetest {
namespace {

using bigint::TDigits;
using bigint::TInteger;

using RepresentationTest = EngineTest;

// Expected fields for one int64 argument at radix 100000. Limbs run from least to most
// significant, and zero is one 0 limb under Sign 0.
struct Int64Layout {
    int64_t value;
    int32_t sign;
    TDigits limbs;
};

// Limbs are groups of five decimal digits cut from the right: 9223372036854775807 splits into
// 9223, 37203, 68547 and 75807, stored in reverse. Int64Min has no positive int64 counterpart, so
// its row, ending in 75808, catches a magnitude made by plain negation.
const std::vector<Int64Layout> Int64Layouts = {
    {0, 0, {0}},
    {-7, -1, {7}},
    {99999, 1, {99999}},
    {100000, 1, {0, 1}},
    {-100000, -1, {0, 1}},
    {Int64Max, 1, {75807, 68547, 37203, 9223}},
    {-Int64Max, -1, {75807, 68547, 37203, 9223}},
    {Int64Min, -1, {75808, 68547, 37203, 9223}},
};

// A receiver at radix 1000 with several limbs, so that an assignment has
// both a radix and a length to replace.
TInteger LongValueAtRadix1000() { return FromMpz(Mpz("-123456789012345"), 1000); }

TEST_F(RepresentationTest, ConstructionSetsTheValueAtTheDefaultRadix) {
    for (const auto& [value, sign, limbs] : Int64Layouts) {
        SCOPED_TRACE(value);
        const TInteger x(value);
        EXPECT_EQ(x.Sign, sign);
        EXPECT_EQ(x.Limbs, limbs);
        EXPECT_EQ(x.LimbBase, 100000);
    }
}

TEST_F(RepresentationTest, AssignInt64AdoptsTheDefaultRadix) {
    for (const auto& [value, sign, limbs] : Int64Layouts) {
        SCOPED_TRACE(value);
        TInteger x = LongValueAtRadix1000();
        x.AssignInt64(value);
        EXPECT_EQ(x.Sign, sign);
        EXPECT_EQ(x.Limbs, limbs);
        EXPECT_EQ(x.LimbBase, 100000);
    }
}

TEST_F(RepresentationTest, AssignInt64EqualsGmpForEveryInt64Argument) {
    for (int64_t value : Int64Operands()) {
        SCOPED_TRACE(value);
        // These 27 digits fill six limbs, while an int64 needs at most four, so stale high limbs
        // left by the assignment would change the value.
        TInteger x = FromDecimal("987654321987654321987654321");
        EXPECT_TRUE(KeepsScratchBalance([&] { x.AssignInt64(value); }));
        EXPECT_TRUE(Matches(x, Mpz(value)));
    }
}

TEST_F(RepresentationTest, AssignSmallKeepsItsOwnRadixForAOneLimbValue) {
    struct Case {
        int64_t value;
        int32_t sign;
        TDigits limbs;
        int32_t limbBase;
    };
    // 999 is the largest magnitude that fits one limb at radix 1000. Beyond it the receiver moves
    // to radix 100000, so 1000 becomes the single limb 1000 rather than {0, 1}, and -123456
    // becomes {23456, 1}.
    const Case cases[] = {
        {999, 1, {999}, 1000},
        {-999, -1, {999}, 1000},
        {0, 0, {0}, 1000},
        // Too large for one limb at radix 1000: AssignInt64 takes over.
        {1000, 1, {1000}, 100000},
        {-123456, -1, {23456, 1}, 100000},
        {Int64Min, -1, {75808, 68547, 37203, 9223}, 100000},
    };
    for (const auto& [value, sign, limbs, limbBase] : cases) {
        SCOPED_TRACE(value);
        TInteger x = LongValueAtRadix1000();
        x.AssignSmall(value);
        EXPECT_EQ(x.Sign, sign);
        EXPECT_EQ(x.Limbs, limbs);
        EXPECT_EQ(x.LimbBase, limbBase);
    }
}

TEST_F(RepresentationTest, AssignZeroLeavesOneZeroLimbAndTheRadix) {
    TInteger x = LongValueAtRadix1000();
    x.AssignZero();
    // The sign has to go to 0 along with the limbs, since the receiver started out negative.
    EXPECT_TRUE(HasLimbs(x, 0, {0}));
    EXPECT_EQ(x.LimbBase, 1000);
}

TEST_F(RepresentationTest, TrimDropsZeroLimbsOnTopAndZeroesTheSignOfZero) {
    struct Case {
        int32_t sign;
        TDigits limbs;
        int32_t trimmedSign;
        TDigits trimmedLimbs;
    };
    // Only zeros at the top go: {0, 7} keeps its low limb because that limb holds a place, making
    // the value 700000. An empty list gains one 0 limb, so code reading Limbs[0] after Trim finds
    // an element.
    const Case cases[] = {
        {1, {5, 0, 0}, 1, {5}},
        {-1, {5, 0, 0}, -1, {5}},
        {1, {0, 0, 0}, 0, {0}},
        {-1, {0}, 0, {0}},
        {1, {}, 0, {0}},
        {1, {0, 7}, 1, {0, 7}},
        // Trim never gives a Sign back, and never carries.
        {0, {5}, 0, {5}},
        {1, {100000, 0}, 1, {100000}},
    };
    for (const auto& [sign, limbs, trimmedSign, trimmedLimbs] : cases) {
        // The fields are written directly, which allows states that are not normalised, such as a
        // nonzero Sign over zero limbs.
        TInteger x;
        x.Sign = sign;
        x.Limbs = limbs;
        x.Trim();
        EXPECT_EQ(x.Sign, trimmedSign);
        EXPECT_EQ(x.Limbs, trimmedLimbs);
    }
}

TEST_F(RepresentationTest, ZeroAndPositivityAreDecidedBySignAlone) {
    TInteger x;
    // Sign and limbs contradict each other on purpose here: a query that looked at the limbs would
    // answer differently. Callers therefore have to Trim after editing limbs before they rely on
    // IsZero.
    x.Sign = 0;
    x.Limbs = {5};
    EXPECT_TRUE(x.IsZero());
    EXPECT_FALSE(x.IsPositive());
    x.Sign = 1;
    x.Limbs = {0, 0};
    EXPECT_FALSE(x.IsZero());
    EXPECT_TRUE(x.IsPositive());
    x.Sign = -1;
    EXPECT_FALSE(x.IsZero());
    EXPECT_FALSE(x.IsPositive());
}

TEST_F(RepresentationTest, SetSignTakesOnlyTheSignOfItsArgument) {
    // The int32_t minimum is included because negating it overflows, so the sign has to come from
    // a comparison.
    const std::pair<int32_t, int32_t> cases[] = {
        {-17, -1}, {-1, -1}, {0, 0}, {1, 1}, {123456, 1}, {std::numeric_limits<int32_t>::min(), -1}};
    for (const auto& [argument, sign] : cases) {
        TInteger x(123456789);
        x.SetSign(argument);
        EXPECT_EQ(x.Sign, sign);
        EXPECT_EQ(x.Limbs, (TDigits{56789, 1234}));
    }
}

TEST_F(RepresentationTest, SetLimbCountKeepsLowLimbsAndFillsNewOnesWithZero) {
    TInteger x = FromDecimal("-1234567890");
    // Growing does not trim: the two new zero limbs stay on top and count in LimbCount, which
    // leaves room for code that fills them in afterwards.
    x.SetLimbCount(4);
    EXPECT_TRUE(HasLimbs(x, -1, {67890, 12345, 0, 0}));
    EXPECT_EQ(x.LimbCount(), 4);
    // Shrinking discards the high limbs and with them part of the value: -1234567890 becomes
    // -67890.
    x.SetLimbCount(1);
    EXPECT_TRUE(HasLimbs(x, -1, {67890}));
    EXPECT_EQ(x.LimbBase, 100000);
}

TEST_F(RepresentationTest, SetLimbCountBelowZeroLeavesNoLimbsForTrimToMend) {
    TInteger x(12345);
    // A negative count acts like 0. The integer then has no limb at all, so Limbs[0] must not be
    // read until Trim has put one back.
    x.SetLimbCount(-1);
    EXPECT_EQ(x.LimbCount(), 0);
    x.Trim();
    EXPECT_TRUE(HasLimbs(x, 0, {0}));
}

TEST_F(RepresentationTest, DigitCountCountsTheDecimalDigitsOfTheMagnitude) {
    // Zero has no digits by this count, although its text "0" is one character long. That is why
    // the loop below skips zero before comparing with the text length.
    EXPECT_EQ(TInteger(0).DigitCount(), 0);
    EXPECT_EQ(TInteger(-99999).DigitCount(), 5);
    EXPECT_EQ(TInteger(100000).DigitCount(), 6);
    for (const Mpz& value : SignedOperands()) {
        if (value.Sign() == 0) continue;
        SCOPED_TRACE(Describe(value));
        EXPECT_EQ(static_cast<size_t>(FromMpz(value).DigitCount()), Abs(value).ToString().size());
        // The count depends on the value and not on how it is split, so radix 1000 has to give the
        // same number.
        EXPECT_EQ(static_cast<size_t>(FromMpz(value, 1000).DigitCount()), Abs(value).ToString().size());
    }
}

TEST_F(RepresentationTest, LimbDigitsReadsTheInstancesOwnRadix) {
    // Advances in step with the radix: 10 holds 1 digit per limb and 1000000 holds 6. The
    // unit-wide defaults are checked in each round to show that an instance's LimbBase leaves them
    // alone.
    int32_t digits = 1;
    for (int32_t limbBase = 10; limbBase <= 1000000; limbBase *= 10, ++digits) {
        TInteger x;
        x.LimbBase = limbBase;
        EXPECT_EQ(x.LimbDigits(), digits);
        EXPECT_EQ(bigint::DefaultLimbDigits, 5);
        EXPECT_EQ(bigint::DefaultLimbBase, 100000);
    }
}

TEST_F(RepresentationTest, AssignAcrossRadicesRebuildsTheLimbsInTheReceiversRadix) {
    TInteger source;
    source.LimbBase = 1000;
    source.Sign = 1;
    // This is 123456789 at radix 1000. Copied unchanged into a receiver at radix 100000, the same
    // limbs would read as 1230045600789, so the digits have to be regrouped.
    source.Limbs = {789, 456, 123};
    TInteger x;
    x.Assign(source);
    EXPECT_TRUE(HasLimbs(x, 1, {56789, 1234}));
    EXPECT_EQ(x.LimbBase, 100000);
}

TEST_F(RepresentationTest, AssignEqualsGmpBetweenEveryPairOfRadices) {
    const int32_t radices[] = {10, 1000, 100000, 1000000};
    for (int32_t from : radices) {
        for (int32_t to : radices) {
            for (const Mpz& value : SignedOperands()) {
                SCOPED_TRACE(testing::Message() << from << " to " << to << ": " << Describe(value));
                const TInteger source = FromMpz(value, from);
                // The receiver starts with a nonzero value of its own, so leftovers of -77 would
                // show in the result.
                TInteger x = FromMpz(Mpz(-77), to);
                ASSERT_TRUE(KeepsScratchBalance([&] { x.Assign(source); }));
                ASSERT_TRUE(Matches(x, value));
                ASSERT_EQ(x.LimbBase, to);
                // The source must come through the conversion with its value intact.
                ASSERT_TRUE(Matches(source, value));
            }
        }
    }
}

TEST_F(RepresentationTest, AssignAtTheSameRadixCopiesTheLimbsAndTrims) {
    TInteger source;
    source.Sign = -1;
    // The source is left untrimmed, so a plain copy of the limbs would fail the check that
    // follows.
    source.Limbs = {5, 7, 0, 0};
    TInteger x(99);
    x.Assign(source);
    EXPECT_TRUE(HasLimbs(x, -1, {5, 7}));
    // Self-assignment: clearing the receiver before reading the source would lose the value here.
    x.Assign(x);
    EXPECT_TRUE(HasLimbs(x, -1, {5, 7}));
}

TEST_F(RepresentationTest, CopiesShareNoLimbs) {
    const TInteger original = FromDecimal("123456789012");
    TInteger copy = original;
    // Both the limbs and the sign of the copy are changed, so sharing either would alter the
    // original.
    copy.Limbs[0] = 1;
    copy.Sign = -1;
    EXPECT_TRUE(Matches(original, Mpz("123456789012")));
}

}  // namespace
}  // namespace enginetest
