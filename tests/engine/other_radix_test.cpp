// The arithmetic at every other radix SetLimbBase can choose, against GMP.
// Each test sets the radix first and puts 100000 back afterwards.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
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

class OtherRadixTest : public QuietEngineTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        // The radix is set before the base fixture's set-up and put back after its tear-down, so
        // the base fixture runs wholly at the radix under test.
        bigint::SetLimbBase(GetParam());
        QuietEngineTest::SetUp();
    }
    void TearDown() override {
        QuietEngineTest::TearDown();
        bigint::SetLimbBase(100000);
    }
};

// The shared operands short enough that products at radix 10 stay quick.
std::vector<Mpz> ShortOperands() {
    // At radix 10 a limb is one digit, so two values of 450 digits already need about 200000 limb
    // products. mpz_sizeinbase can report one digit too many in base 10, so a value of exactly 450
    // digits may be left out.
    std::vector<Mpz> values;
    for (const Mpz& value : SignedOperands())
        if (mpz_sizeinbase(value.get(), 10) <= 450) values.push_back(value);
    return values;
}

void ExpectPairResults(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Describe(a) + " and " + Describe(b));
    const TInteger y = FromMpz(b);
    TInteger sum = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { sum.Add(y); }));
    ASSERT_TRUE(Matches(sum, a + b));
    TInteger product = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { product.Multiply(y); }));
    ASSERT_TRUE(Matches(product, a * b));
    if (b.Sign() == 0) return;
    TInteger quotient = FromMpz(a);
    // The remainder starts as a new integer, separate from both operands, and receives its value
    // from DivMod while the quotient replaces the dividend.
    TInteger remainder;
    ASSERT_TRUE(KeepsScratchBalance([&] { quotient.DivMod(y, remainder); }));
    ASSERT_TRUE(Matches(quotient, TruncatedQuotient(a, b)));
    ASSERT_TRUE(Matches(remainder, TruncatedRemainder(a, b)));
}

void ExpectInt64Results(const Mpz& a, int64_t v) {
    SCOPED_TRACE(Describe(a) + " and " + std::to_string(v));
    TInteger sum = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { sum.AddInt64(v); }));
    ASSERT_TRUE(Matches(sum, a + Mpz(v)));
    TInteger product = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { product.MultiplyInt64(v); }));
    ASSERT_TRUE(Matches(product, a * Mpz(v)));
    if (v == 0) return;
    TInteger quotient = FromMpz(a);
    int64_t remainder = 0;
    ASSERT_TRUE(KeepsScratchBalance([&] { quotient.DivModInt64(v, remainder); }));
    ASSERT_TRUE(Matches(quotient, TruncatedQuotient(a, Mpz(v))));
    ASSERT_EQ(remainder, mpz_get_si(TruncatedRemainder(a, Mpz(v)).get()));
}

TEST_P(OtherRadixTest, SumsProductsAndQuotientsEqualGmp) {
    // The filtered list is built once and kept for both loops, because ShortOperands copies the
    // values again on each call.
    const std::vector<Mpz> values = ShortOperands();
    for (const Mpz& a : values)
        for (const Mpz& b : values) ASSERT_NO_FATAL_FAILURE(ExpectPairResults(a, b));
}

TEST_P(OtherRadixTest, Int64OperationsEqualGmp) {
    for (const Mpz& a : ShortOperands())
        for (int64_t v : Int64Operands()) ASSERT_NO_FATAL_FAILURE(ExpectInt64Results(a, v));
}

TEST_P(OtherRadixTest, Int64ValuesGoInAndComeOutExactly) {
    for (int64_t v : Int64Operands()) {
        SCOPED_TRACE(v);
        const TInteger x(v);
        ASSERT_TRUE(Matches(x, Mpz(v)));
        // An integer made from an int64_t takes the default radix in force at that moment, which
        // is the one SetUp chose.
        ASSERT_EQ(x.LimbBase, GetParam());
        TInteger y = x;
        int64_t back = 0;
        // Int64Min can go in but not come out: its magnitude 2^63 is above the largest int64_t, so
        // ToInt64 must return false.
        const bool fits = v != std::numeric_limits<int64_t>::min();
        ASSERT_EQ(y.ToInt64(back), fits);
        if (fits) {
            ASSERT_EQ(back, v);
        }
    }
}

// 100000 is missing from the list because it is the default at which the tests outside this
// fixture run.
INSTANTIATE_TEST_SUITE_P(EveryRadix, OtherRadixTest, ::testing::Values(10, 100, 1000, 10000, 1000000));

using LargestRadixTest = OtherRadixTest;

// At radix 1000000 a few hundred limb products near 10^12 pile up past 2^48
// in one position, so the product has to settle carries inside its rows.
TEST_P(LargestRadixTest, ProductsThatOverflowTheLazyCarryBoundEqualGmp) {
    std::mt19937_64 generator(48);
    // At radix 1000000 this is 400 limbs of 999999. The middle position of its square adds 400
    // products of nearly 10^12, about 4 * 10^14, while 2^48 is about 2.8 * 10^14.
    const Mpz nines = Power(10, 2400) - Mpz(1);
    // The last value is 447 limbs of 999999 above three zero limbs, so long carries meet a low end
    // that is all zeros.
    const std::vector<Mpz> values{nines, -nines, RandomLimbs(generator, 500, 1000000),
                                  Power(1000000, 450) - Power(1000000, 3)};
    for (const Mpz& a : values) {
        for (const Mpz& b : values) {
            SCOPED_TRACE(Describe(a) + " * " + Describe(b));
            TInteger x = FromMpz(a);
            ASSERT_TRUE(KeepsScratchBalance([&] { x.Multiply(FromMpz(b)); }));
            ASSERT_TRUE(Matches(x, a * b));
        }
    }
}

// The alias gives these tests a suite name of their own, so they run at 1000000 alone and not at
// the five radices of EveryRadix.
INSTANTIATE_TEST_SUITE_P(Radix1000000, LargestRadixTest, ::testing::Values(1000000));

}  // namespace
}  // namespace enginetest
