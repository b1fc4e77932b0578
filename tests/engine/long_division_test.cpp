// Division by a TInteger and the four division entry points, against GMP:
// quotients truncate toward zero with the product of the signs, remainders
// take the dividend's sign, and a zero divisor has a fixed outcome for each
// entry point.
#include <gtest/gtest.h>

#include <cstdint>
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

using LongDivisionTest = QuietEngineTest;

std::string Pair(const Mpz& a, const Mpz& b) { return Describe(a) + " / " + Describe(b); }

// A zero divisor leaves the quotient as the dividend and the remainder zero.
Mpz QuotientOf(const Mpz& a, const Mpz& b) { return b.Sign() == 0 ? a : TruncatedQuotient(a, b); }
// GMP's division raises an error on a zero divisor, so the zero case is settled before the call,
// here and in QuotientOf.
Mpz RemainderOf(const Mpz& a, const Mpz& b) { return b.Sign() == 0 ? Mpz(0) : TruncatedRemainder(a, b); }

void ExpectDivMod(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Pair(a, b));
    TInteger x = FromMpz(a);
    const TInteger divisor = FromMpz(b);
    // Starts with an unrelated value, so a remainder that DivMod fails to write, or only adds to,
    // shows up in the check.
    TInteger remainder(-987654321);
    ASSERT_TRUE(KeepsScratchBalance([&] { x.DivMod(divisor, remainder); }));
    ASSERT_TRUE(Matches(x, QuotientOf(a, b)));
    ASSERT_TRUE(Matches(remainder, RemainderOf(a, b)));
    // The divisor is an input only; this catches a division that scales or shifts it in place and
    // does not restore it.
    ASSERT_TRUE(Matches(divisor, b));
}

// Divide and Modulo overwrite their receiver, so each one starts from its own fresh copy of the
// dividend.
void ExpectDivideAndModulo(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Pair(a, b));
    const TInteger divisor = FromMpz(b);
    TInteger quotient = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { quotient.Divide(divisor); }));
    ASSERT_TRUE(Matches(quotient, QuotientOf(a, b)));
    TInteger remainder = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { remainder.Modulo(divisor); }));
    ASSERT_TRUE(Matches(remainder, RemainderOf(a, b)));
    ASSERT_TRUE(Matches(divisor, b));
}

// The expected values go through Mpz(d), so even the smallest int64, whose magnitude does not fit
// an int64, is handled exactly.
void ExpectInt64Division(const Mpz& a, int64_t d) {
    SCOPED_TRACE(Describe(a) + " / " + std::to_string(d));
    TInteger quotient = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { quotient.DivideInt64(d); }));
    ASSERT_TRUE(Matches(quotient, QuotientOf(a, Mpz(d))));
    TInteger remainder = FromMpz(a);
    ASSERT_TRUE(KeepsScratchBalance([&] { remainder.ModuloInt64(d); }));
    ASSERT_TRUE(Matches(remainder, RemainderOf(a, Mpz(d))));
}

TEST_F(LongDivisionTest, DivModEqualsGmpForEveryPairOfSignsAndSizes) {
    // An ASSERT inside a helper only leaves that helper; the wrapper is what stops the loops at
    // the first failing pair.
    for (const Mpz& a : SignedOperands())
        for (const Mpz& b : SignedOperands()) ASSERT_NO_FATAL_FAILURE(ExpectDivMod(a, b));
}

TEST_F(LongDivisionTest, DivideAndModuloEqualGmpForEveryPairOfSignsAndSizes) {
    for (const Mpz& a : SignedOperands())
        for (const Mpz& b : SignedOperands()) ASSERT_NO_FATAL_FAILURE(ExpectDivideAndModulo(a, b));
}

TEST_F(LongDivisionTest, DivideInt64AndModuloInt64EqualGmpForEveryInt64Divisor) {
    for (const Mpz& a : SignedOperands())
        for (int64_t d : Int64Operands()) ASSERT_NO_FATAL_FAILURE(ExpectInt64Division(a, d));
}

// Dividends just below and at multiples of the divisor, where a quotient
// limb estimate that is one too high must be corrected.
TEST_F(LongDivisionTest, DivModEqualsGmpNextToExactMultiples) {
    // A fixed seed makes the operands, and so a failure, repeat from run to run.
    std::mt19937_64 generator(4711);
    std::vector<Mpz> divisors;
    for (int count : {2, 3, 4, 9, 30}) {
        for (int round = 0; round < 4; ++round) divisors.push_back(RandomLimbs(generator, count, 100000));
        divisors.push_back(Power(100000, static_cast<unsigned long>(count - 1)));  // top limb 1, rest 0
        // The largest value of that many limbs, each of them 99999; for two limbs this is
        // 9999999999.
        divisors.push_back(Power(100000, static_cast<unsigned long>(count)) - Mpz(1));
    }
    for (const Mpz& d : divisors) {
        for (int quotientLimbs : {1, 2, 5, 40}) {
            const Mpz q = RandomLimbs(generator, quotientLimbs, 100000);
            // With q and d positive, these give remainder 0, quotient q - 1 with the largest
            // remainder, quotient q with the largest remainder, and the second case negated. For q
            // = 3 and d = 7 the dividends are 21, 20, 27 and -20, with quotients 3, 2, 3 and -2
            // and remainders 0, 6, 6 and -6.
            for (const Mpz& a : {q * d, q * d - Mpz(1), q * d + d - Mpz(1), -(q * d) + Mpz(1)})
                ASSERT_NO_FATAL_FAILURE(ExpectDivMod(a, d));
        }
    }
}

TEST_F(LongDivisionTest, DivModWorkedExamples) {
    struct Case {
        const char* dividend;
        const char* divisor;
        const char* quotient;
        const char* remainder;
    };
    // In the second row the leading limbs alone suggest 5000000000 / 50000 = 100000, one more than
    // a limb can hold, while the true quotient is 99999. The 300000 rows show the sign rule: 2 *
    // 100001 = 200002 leaves 99998, which takes the dividend's sign, while the quotient is
    // negative only when the signs differ.
    const Case cases[] = {
        {"12345678901", "100001", "123455", "55446"},
        {"50000000000000000000", "500000000099999", "99999", "499990000199999"},
        {"1000000000000000", "9999999999", "100000", "100000"},
        {"-300000", "100001", "-2", "-99998"},
        {"300000", "-100001", "-2", "99998"},
        {"-300000", "-100001", "2", "-99998"},
        {"-12345678901", "-100001", "123455", "-55446"},
        {"-3", "100000", "0", "-3"},
        {"3", "-100000", "0", "3"},
        {"100000", "-100000", "-1", "0"},
        {"0", "100001", "0", "0"},
        {"0", "-7", "0", "0"},
        {"1234567890123", "7", "176366841446", "1"},
        {"-1234567890123", "-99999", "12345802", "-35925"},
    };
    for (const auto& [dividend, divisor, quotient, remainder] : cases) {
        SCOPED_TRACE(testing::Message() << dividend << " / " << divisor);
        TInteger x = FromDecimal(dividend);
        TInteger rest;
        x.DivMod(FromDecimal(divisor), rest);
        EXPECT_TRUE(Matches(x, Mpz(quotient)));
        EXPECT_TRUE(Matches(rest, Mpz(remainder)));
    }
    TInteger x = FromDecimal("1000000000000000");
    x.Divide(FromDecimal("9999999999"));
    // The quotient 100000 equals the radix, so it needs a zero low limb below a 1, and that zero
    // must not be dropped.
    EXPECT_TRUE(HasLimbs(x, 1, {0, 1}));
}

TEST_F(LongDivisionTest, ZeroDivisorsHaveAFixedOutcomeForEachEntryPoint) {
    for (const char* decimal : {"0", "5", "-5", "-123456789012345678901234567890"}) {
        SCOPED_TRACE(decimal);
        const Mpz a(decimal);
        const TInteger zero;
        TInteger quotient = FromMpz(a);
        // A non-zero start proves that DivMod writes the zero remainder itself.
        TInteger remainder(77);
        quotient.DivMod(zero, remainder);
        EXPECT_TRUE(Matches(quotient, a));
        EXPECT_TRUE(Matches(remainder, Mpz(0)));

        TInteger divided = FromMpz(a);
        divided.Divide(zero);
        EXPECT_TRUE(Matches(divided, a));
        TInteger reduced = FromMpz(a);
        reduced.Modulo(zero);
        EXPECT_TRUE(Matches(reduced, Mpz(0)));
        // The int64 entry points receive the zero as a plain number, so they are checked apart
        // from the TInteger ones.
        TInteger dividedInt64 = FromMpz(a);
        dividedInt64.DivideInt64(0);
        EXPECT_TRUE(Matches(dividedInt64, a));
        TInteger reducedInt64 = FromMpz(a);
        reducedInt64.ModuloInt64(0);
        EXPECT_TRUE(Matches(reducedInt64, Mpz(0)));
    }
}

TEST_F(LongDivisionTest, DivisionByItselfGivesOneRemainderZero) {
    for (const Mpz& a : SignedOperands()) {
        // Zero divided by itself follows the zero-divisor rule and leaves 0, not the 1 expected
        // below.
        if (a.Sign() == 0) continue;
        SCOPED_TRACE(Describe(a));
        TInteger x = FromMpz(a);
        TInteger remainder(5);
        // The receiver is also the divisor, so storing the quotient changes the divisor too; the
        // result is right only if nothing reads the divisor from that object afterwards.
        ASSERT_TRUE(KeepsScratchBalance([&] { x.DivMod(x, remainder); }));
        ASSERT_TRUE(Matches(x, Mpz(1)));
        ASSERT_TRUE(Matches(remainder, Mpz(0)));
        TInteger y = FromMpz(a);
        y.Divide(y);
        ASSERT_TRUE(Matches(y, Mpz(1)));
        TInteger z = FromMpz(a);
        z.Modulo(z);
        ASSERT_TRUE(Matches(z, Mpz(0)));
    }
}

// One object is passed as divisor and as remainder, so the divisor must be used up before the
// remainder is written over it. The divisors take one, two and three limbs. Expected values are
// computed from b because shared no longer holds the divisor after the call.
TEST_F(LongDivisionTest, TheRemainderObjectMayHoldTheDivisor) {
    const Mpz a("-123456789012345678901234567890");
    for (const char* decimal : {"7", "-100001", "98765432109876"}) {
        SCOPED_TRACE(decimal);
        const Mpz b(decimal);
        TInteger x = FromMpz(a);
        TInteger shared = FromMpz(b);
        x.DivMod(shared, shared);
        EXPECT_TRUE(Matches(x, TruncatedQuotient(a, b)));
        EXPECT_TRUE(Matches(shared, TruncatedRemainder(a, b)));
    }
}

// Quotient and remainder compete for the same object here, and the remainder must be what is left.
// With divisor 0 that means 0, although a separate receiver would have kept the dividend.
TEST_F(LongDivisionTest, TheReceiverAsItsOwnRemainderObjectEndsWithTheRemainder) {
    const Mpz a("-123456789012345678901234567890");
    for (const char* decimal : {"7", "-100001", "98765432109876", "0"}) {
        SCOPED_TRACE(decimal);
        const Mpz b(decimal);
        TInteger x = FromMpz(a);
        const TInteger divisor = FromMpz(b);
        ASSERT_TRUE(KeepsScratchBalance([&] { x.DivMod(divisor, x); }));
        EXPECT_TRUE(Matches(x, b.Sign() == 0 ? Mpz(0) : TruncatedRemainder(a, b)));
    }
}

// 99999 is the largest divisor that fits one limb and 100000 the smallest that needs two, so the
// two quotients cover both sides of that border. The remainders modulo 7 are 1 and -1, not 6,
// because the dividend's sign is kept.
TEST_F(LongDivisionTest, Int64EntryPointsRouteAroundTheRadix) {
    TInteger below = FromDecimal("1234567890123");
    below.DivideInt64(99999);
    EXPECT_TRUE(Matches(below, Mpz("12345802")));
    TInteger at = FromDecimal("1234567890123");
    at.DivideInt64(100000);
    EXPECT_TRUE(Matches(at, Mpz("12345678")));
    TInteger positive = FromDecimal("1234567890123");
    positive.ModuloInt64(7);
    EXPECT_TRUE(Matches(positive, Mpz(1)));
    TInteger negative = FromDecimal("-1234567890123");
    negative.ModuloInt64(7);
    EXPECT_TRUE(Matches(negative, Mpz(-1)));
}

using DivisionOverflowTest = EngineTest;

// Based on EngineTest rather than QuietEngineTest, whose TearDown would fail on the message this
// test expects.
TEST_F(DivisionOverflowTest, ANonPositiveOneLimbDivisorShowsDivisionOverflowAndKeepsTheMagnitude) {
    // A limb below zero never occurs in normal form; the division refuses it.
    TInteger divisor;
    // The fields are set by hand because FromMpz cannot produce a negative limb.
    divisor.Sign = -1;
    divisor.Limbs = {-5};
    TInteger x(7);
    TInteger remainder;
    EXPECT_TRUE(KeepsScratchBalance([&] { x.DivMod(divisor, remainder); }));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Division Overflow"});
    // The limb 7 stays, but the sign still becomes the product of the signs, 1 * -1.
    EXPECT_TRUE(HasLimbs(x, -1, {7}));
    // Only the form of the remainder is fixed here, not its value.
    EXPECT_TRUE(IsNormalForm(remainder));
}

}  // namespace
}  // namespace enginetest
