// The passes that run in AVX2 lanes (multiplication by a small factor,
// division by a divisor of the radix, halving) against GMP with the lanes
// turned off, so the scalar passes beside them are checked on every machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bigint/limbs/lanes.h"
#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"

namespace enginetest {
namespace {

using bigint::TInteger;

class ScalarPassTest : public QuietEngineTest {
protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        bigint::UseLanes(false);
    }
    void TearDown() override {
        bigint::UseLanes(true);
        QuietEngineTest::TearDown();
    }
};

TEST_F(ScalarPassTest, MultiplyAndShortDivisionEqualGmpWithoutLanes) {
    for (const Mpz& a : SignedOperands()) {
        for (int64_t v : {2, 3, 8, 10, 16, 36, 256, 9222, 9223, 30000, -10}) {
            SCOPED_TRACE(Describe(a) + " and " + std::to_string(v));
            TInteger product = FromMpz(a);
            product.MultiplyInt64(v);
            ASSERT_TRUE(Matches(product, a * Mpz(v)));
            TInteger quotient = FromMpz(a);
            int64_t remainder = 0;
            quotient.DivModInt64(v, remainder);
            ASSERT_TRUE(Matches(quotient, TruncatedQuotient(a, Mpz(v))));
            ASSERT_EQ(remainder, mpz_get_si(TruncatedRemainder(a, Mpz(v)).get()));
        }
    }
}

TEST_F(ScalarPassTest, MultiplyCarriesThroughRunsOfFullLimbsWithoutLanes) {
    TInteger x;
    x.Limbs.assign(30, 33333);
    x.Limbs[3] = 50000;
    x.Sign = 1;
    const Mpz expected = ToMpz(x) * Mpz(3);
    x.MultiplyInt64(3);
    EXPECT_TRUE(Matches(x, expected));
}

}  // namespace
}  // namespace enginetest
