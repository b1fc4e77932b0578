// Multiplication by a TInteger and by an Int64, against GMP.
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

using MultiplicationTest = QuietEngineTest;

void ExpectProduct(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Describe(a) + " * " + Describe(b));
    TInteger x = FromMpz(a);
    const TInteger factor = FromMpz(b);
    // Only the multiplication runs inside the balance check; making the operands stays outside it.
    // The last assertion then shows that the factor was left unchanged.
    ASSERT_TRUE(KeepsScratchBalance([&] { x.Multiply(factor); }));
    ASSERT_TRUE(Matches(x, a * b));
    ASSERT_TRUE(Matches(factor, b));
}

TEST_F(MultiplicationTest, MultiplyEqualsGmpForEveryPairOfSignsAndSizes) {
    // A failed ASSERT inside ExpectProduct leaves only that function, so the wrapper is what stops
    // both loops at the first wrong product.
    for (const Mpz& a : SignedOperands())
        for (const Mpz& b : SignedOperands()) ASSERT_NO_FATAL_FAILURE(ExpectProduct(a, b));
}

TEST_F(MultiplicationTest, MultiplyByItselfSquares) {
    TInteger x = FromDecimal("123456789012");
    // The receiver is also the factor, so its limbs must not be overwritten while they are still
    // being read. The square is 15241578753153483936144, which splits into the five limbs below
    // from its right end.
    x.Multiply(x);
    EXPECT_TRUE(HasLimbs(x, 1, {36144, 34839, 75315, 41578, 152}));
    for (const Mpz& a : SignedOperands()) {
        SCOPED_TRACE(Describe(a));
        TInteger y = FromMpz(a);
        ASSERT_TRUE(KeepsScratchBalance([&] { y.Multiply(y); }));
        ASSERT_TRUE(Matches(y, a * a));
    }
}

TEST_F(MultiplicationTest, MultiplyInt64EqualsGmpOnBothPaths) {
    for (const Mpz& a : SignedOperands()) {
        for (int64_t v : Int64Operands()) {
            SCOPED_TRACE(Describe(a) + " * " + std::to_string(v));
            TInteger x = FromMpz(a);
            ASSERT_TRUE(KeepsScratchBalance([&] { x.MultiplyInt64(v); }));
            ASSERT_TRUE(Matches(x, a * Mpz(v)));
        }
    }
}

// A limb whose own product part is B - 1 and that takes a carry of one from
// below (33333 * 3 = 99999 above a limb that carries) must pass the carry on
// upward, however long the run of such limbs.
TEST_F(MultiplicationTest, MultiplyInt64CarriesThroughRunsOfFullLimbs) {
    for (std::size_t below : {0, 1, 23}) {
        for (std::size_t run : {1, 3, 4, 5, 17, 40}) {
            for (bool runReachesTop : {false, true}) {
                SCOPED_TRACE(std::to_string(below) + " limbs below a run of " + std::to_string(run) +
                             (runReachesTop ? " to the top" : ""));
                TInteger x;
                x.Limbs.assign(below, 12345);
                // This limb starts the carry: 50000 * 3 = 150000 leaves 50000 and carries 1. The
                // limbs below it carry nothing, since 12345 * 3 = 37035. Each 33333 above then
                // becomes 99999 + 1, which leaves 0 and carries 1 again.
                x.Limbs.push_back(50000);
                x.Limbs.resize(x.Limbs.size() + run, 33333);
                // Limbs of 7 on top absorb the carry, as 7 * 3 + 1 = 22. Without them the carry
                // leaves the run at the top and the product needs a new limb of 1.
                if (!runReachesTop) x.Limbs.resize(x.Limbs.size() + 20, 7);
                // The limbs were written directly, so the sign has to be set by hand before ToMpz
                // reads the integer.
                x.Sign = 1;
                const Mpz expected = ToMpz(x) * Mpz(3);
                ASSERT_TRUE(KeepsScratchBalance([&] { x.MultiplyInt64(3); }));
                ASSERT_TRUE(Matches(x, expected));
            }
        }
    }
}

TEST_F(MultiplicationTest, MultiplyInt64EqualsGmpAroundTheLaneFactorLimit) {
    for (const Mpz& a : SignedOperands()) {
        // The factors lie on both sides of 30000, one of them negative, so the product must be the
        // same number whichever way it is worked out.
        for (int64_t v : {29999, 30000, 30001, -30000, 31500, 65535}) {
            SCOPED_TRACE(Describe(a) + " * " + std::to_string(v));
            TInteger x = FromMpz(a);
            x.MultiplyInt64(v);
            ASSERT_TRUE(Matches(x, a * Mpz(v)));
        }
    }
}

TEST_F(MultiplicationTest, MultiplyInt64HandlesSignsCarriesAndThe2To31Boundary) {
    struct Case {
        int64_t receiver;
        int64_t v;
        // The product is text because some results do not fit an int64_t: Int64Max squared has 38
        // digits.
        const char* product;
    };
    const Case cases[] = {
        {-99999, -3, "299997"},
        {99999, 99999, "9999800001"},
        {99999, 2147483647, "214746217216353"},
        {-7, 2147483647, "-15032385529"},
        {-7, -2147483647, "15032385529"},
        {-7, 2147483648, "-15032385536"},
        {-7, -2147483648, "15032385536"},
        {123456789, 0, "0"},
        {-123456789, 1, "-123456789"},
        {-123456789, -1, "123456789"},
        {0, -2147483648, "0"},
        {1, Int64Min, "-9223372036854775808"},
        {-1, Int64Min, "9223372036854775808"},
        {Int64Max, Int64Max, "85070591730234615847396907784232501249"},
    };
    for (const auto& [receiver, v, product] : cases) {
        SCOPED_TRACE(testing::Message() << receiver << " * " << v);
        TInteger x(receiver);
        x.MultiplyInt64(v);
        EXPECT_TRUE(Matches(x, Mpz(product)));
    }
    TInteger x(99999);
    x.MultiplyInt64(2147483647);
    // The lowest limb alone gives 214746217216353, which leaves 16353 and carries 2147462172. That
    // carry is itself larger than the radix, so it has to be split again into 62172 and 21474.
    EXPECT_TRUE(HasLimbs(x, 1, {16353, 62172, 21474}));
}

}  // namespace
}  // namespace enginetest
