// Division by an Int64 (DivModInt64) and halving, against GMP.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"

namespace enginetest {
namespace {

using bigint::TInteger;

using SmallDivisionTest = QuietEngineTest;

// Checks the in-place division of a TInteger by an Int64, and its halving, against GMP and against
// short tables worked out by hand. The tests build a new TInteger for every case, because
// DivModInt64 leaves the quotient in the object, ModuloInt64 the remainder and Halve the half. The
// remainder passed back starts as 555, so a call that did not write it would be noticed. A zero
// divisor is an ordinary case here: the value stays and the remainder becomes 0.
TEST_F(SmallDivisionTest, DivModInt64EqualsGmpOnEveryPath) {
    for (const Mpz& a : SignedOperands()) {
        for (int64_t d : Int64Operands()) {
            SCOPED_TRACE(Describe(a) + " / " + std::to_string(d));
            TInteger x = FromMpz(a);
            int64_t remainder = 555;
            ASSERT_TRUE(KeepsScratchBalance([&] { x.DivModInt64(d, remainder); }));
            // GMP has no quotient by zero to compare with, so this case is settled before the GMP
            // helpers are reached.
            if (d == 0) {
                ASSERT_TRUE(Matches(x, a));
                ASSERT_EQ(remainder, 0);
                continue;
            }
            ASSERT_TRUE(Matches(x, TruncatedQuotient(a, Mpz(d))));
            ASSERT_EQ(remainder, mpz_get_si(TruncatedRemainder(a, Mpz(d)).get()));
        }
    }
}

// The divisors of the radix's square (up to the lane limit) take the pass
// whose quotient limbs need no remainder chain; their neighbours, and the
// larger divisors, take the chained pass.
TEST_F(SmallDivisionTest, DivModInt64EqualsGmpForDivisorsOfTheRadixSquaredAndTheirNeighbours) {
    std::vector<int64_t> divisors;
    // With 4 the list gets 4, -4 and 5; 5 is a divisor too, so some values come twice, which only
    // repeats a check.
    for (int64_t d = 2; d < 100000; ++d)
        if (int64_t{10000000000} % d == 0) divisors.insert(divisors.end(), {d, -d, d + 1});
    for (const Mpz& a : SignedOperands()) {
        for (int64_t d : divisors) {
            SCOPED_TRACE(Describe(a) + " / " + std::to_string(d));
            TInteger x = FromMpz(a);
            int64_t remainder = 555;
            x.DivModInt64(d, remainder);
            ASSERT_TRUE(Matches(x, TruncatedQuotient(a, Mpz(d))));
            ASSERT_EQ(remainder, mpz_get_si(TruncatedRemainder(a, Mpz(d)).get()));
            // A second copy is needed, as x already holds the quotient.
            TInteger y = FromMpz(a);
            y.ModuloInt64(d);
            ASSERT_TRUE(Matches(y, TruncatedRemainder(a, Mpz(d))));
        }
    }
}

TEST_F(SmallDivisionTest, DivModInt64TruncatesAndGivesTheRemainderTheDividendsSign) {
    struct Case {
        const char* dividend;
        int64_t d;
        const char* quotient;
        int64_t remainder;
    };
    // 100001 is the limbs 1 and 1 in radix 100000: the top one gives 0 and leaves 1, then 100001 /
    // 2 gives 50000 and leaves 1, so the quotient is a limb shorter. The Int64Min rows use a
    // divisor whose magnitude, 2^63, has no positive int64_t: -(2^64 + 1) divided by -2^63 is 2,
    // remainder -1.
    const Case cases[] = {
        {"1234567890123", 7, "176366841446", 1},
        {"-1234567890123", 7, "-176366841446", -1},
        {"1234567890123", -7, "-176366841446", 1},
        {"-1234567890123", -1, "1234567890123", 0},
        {"-1234567890123", 1, "-1234567890123", 0},
        {"-1234567890123", 0, "-1234567890123", 0},
        {"7", 2, "3", 1},
        {"-7", 2, "-3", -1},
        {"7", -2, "-3", 1},
        {"-7", -2, "3", -1},
        {"100001", 2, "50000", 1},
        {"100000", 3, "33333", 1},
        {"-3", 5, "0", -3},
        {"0", 7, "0", 0},
        {"0", 0, "0", 0},
        {"99999", 99999, "1", 0},
        {"12345", 100000, "0", 12345},
        {"-12345", 100000, "0", -12345},
        {"9223372036854775808", Int64Min, "-1", 0},
        {"-9223372036854775809", Int64Min, "1", -1},
        {"-18446744073709551617", Int64Min, "2", -1},
    };
    for (const auto& [dividend, d, quotient, remainder] : cases) {
        SCOPED_TRACE(testing::Message() << dividend << " / " << d);
        TInteger x = FromDecimal(dividend);
        int64_t actual = 555;
        x.DivModInt64(d, actual);
        EXPECT_TRUE(Matches(x, Mpz(quotient)));
        EXPECT_EQ(actual, remainder);
    }
}

TEST_F(SmallDivisionTest, HalveEqualsGmpTruncatedTowardZero) {
    for (const Mpz& a : SignedOperands()) {
        SCOPED_TRACE(Describe(a));
        TInteger x = FromMpz(a);
        x.Halve();
        Mpz half;
        // This shift drops the bit toward zero, so -5 gives -2, where a flooring shift would give
        // -3.
        mpz_tdiv_q_2exp(half.get(), a.get(), 1);
        ASSERT_TRUE(Matches(x, half));
    }
}

TEST_F(SmallDivisionTest, HalveMovesOddLimbsDownAndTrims) {
    struct Case {
        int64_t value;
        int32_t sign;
        std::vector<int64_t> limbs;
    };
    // Limbs are listed lowest first. 300000 is {0, 3}: 3 halves to 1 and its odd unit brings
    // 100000 down, which halves to 50000. Zero has sign 0 and one zero limb, also when it comes
    // from -1.
    const Case cases[] = {
        {1, 0, {0}}, {-1, 0, {0}}, {-5, -1, {2}}, {0, 0, {0}}, {300000, 1, {50000, 1}}, {100001, 1, {50000}},
    };
    for (const auto& [value, sign, limbs] : cases) {
        TInteger x(value);
        x.Halve();
        EXPECT_EQ(x.Sign, sign) << value;
        EXPECT_EQ(x.Limbs, limbs) << value;
    }
}

}  // namespace
}  // namespace enginetest
