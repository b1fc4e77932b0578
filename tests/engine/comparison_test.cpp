// Ordering by magnitude and against an Int64, against GMP.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"

namespace enginetest {
namespace {

using bigint::TInteger;

using ComparisonTest = QuietEngineTest;

// GMP's comparisons promise only the sign of their result, so it is reduced to -1, 0 or 1: 3 gives
// 1 - 0 = 1, -3 gives 0 - 1 = -1.
int32_t SignOf(int order) { return (order > 0) - (order < 0); }

TEST_F(ComparisonTest, CompareMagnitudeEqualsGmp) {
    for (const Mpz& a : SignedOperands()) {
        for (const Mpz& b : SignedOperands()) {
            SCOPED_TRACE(Describe(a) + " vs " + Describe(b));
            const TInteger x = FromMpz(a);
            const TInteger y = FromMpz(b);
            // SignOf never yields 2, so an order left unassigned fails the comparison below.
            int32_t order = 2;
            ASSERT_TRUE(KeepsScratchBalance([&] { order = x.CompareMagnitude(y); }));
            ASSERT_EQ(order, SignOf(mpz_cmpabs(a.get(), b.get())));
            // Both operands must still be in normal form and hold their old values after the
            // comparison.
            ASSERT_TRUE(Matches(x, a));
            ASSERT_TRUE(Matches(y, b));
        }
    }
}

TEST_F(ComparisonTest, CompareInt64EqualsGmp) {
    for (const Mpz& a : SignedOperands()) {
        for (int64_t v : Int64Operands()) {
            SCOPED_TRACE(Describe(a) + " vs " + std::to_string(v));
            const TInteger x = FromMpz(a);
            int32_t order = 2;
            ASSERT_TRUE(KeepsScratchBalance([&] { order = x.CompareInt64(v); }));
            // Unlike the magnitude test above, signs count here: -5 against 3 expects -1, where by
            // magnitude it would be 1.
            ASSERT_EQ(order, SignOf(mpz_cmp_si(a.get(), v)));
            ASSERT_TRUE(Matches(x, a));
        }
    }
}

// Some operands are built field by field because they break normal form, so Matches would reject
// them; only the returned order is checked.
TEST_F(ComparisonTest, CompareMagnitudeIgnoresSignsAndCountsLimbsFirst) {
    struct Case {
        TInteger a;
        TInteger b;
        int32_t order;
    };
    // Worth 5 but two limbs long, so it ranks above the one-limb 7.
    TInteger fivePadded;
    fivePadded.Sign = 1;
    fivePadded.Limbs = {5, 0};
    TInteger signZeroFive;
    signZeroFive.Sign = 0;
    signZeroFive.Limbs = {5};
    // One limb here against two in signZeroLong: by limb count the order would be -1, but the zero
    // Signs make it 0.
    TInteger signZeroLong;
    signZeroLong.Sign = 0;
    signZeroLong.Limbs = {7, 1};
    const Case cases[] = {
        {TInteger(-7), TInteger(5), 1},
        {TInteger(0), TInteger(0), 0},
        {TInteger(0), TInteger(5), -1},
        {TInteger(100000), TInteger(99999), 1},
        {TInteger(5), TInteger(-5), 0},
        // A zero limb on top still counts as a longer, larger array.
        {fivePadded, TInteger(7), 1},
        // Two zero Signs are equal whatever the limbs hold.
        {signZeroFive, signZeroLong, 0},
    };
    for (const auto& [a, b, order] : cases) EXPECT_EQ(a.CompareMagnitude(b), order);
}

TEST_F(ComparisonTest, CompareInt64OrdersSignedValues) {
    // The left operand is decimal text because two of the cases lie just outside the Int64 range.
    struct Case {
        const char* a;
        int64_t v;
        int32_t order;
    };
    // Between negatives the larger magnitude is the smaller value, so -5 against -7 gives 1. At
    // both ends of the range the exact limit gives 0 and one step beyond it gives -1 below
    // Int64Min and 1 above Int64Max.
    const Case cases[] = {
        {"-5", -7, 1},
        {"0", 0, 0},
        {"0", -1, 1},
        {"3", 4, -1},
        {"9223372036854775807", Int64Max, 0},
        {"-9223372036854775808", Int64Min, 0},
        {"-9223372036854775809", Int64Min, -1},
        {"9223372036854775808", Int64Max, 1},
    };
    for (const auto& [a, v, order] : cases) EXPECT_EQ(FromDecimal(a).CompareInt64(v), order) << a << " vs " << v;
}

}  // namespace
}  // namespace enginetest
