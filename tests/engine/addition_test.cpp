// Addition and the two magnitude operations beneath it, against GMP.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"

namespace enginetest {
namespace {

using bigint::TInteger;

using AdditionTest = QuietEngineTest;

// Builds the trace line that names both operands when a check fails, with "|+|" and "|-|" marking
// the magnitude operations.
std::string Pair(const Mpz& a, const char* operation, const Mpz& b) {
    return Describe(a) + " " + operation + " " + Describe(b);
}

// Adds a copy of b to a copy of a and compares with GMP's sum. The addend is checked too, since
// Add must leave its argument as it was. A failed ASSERT only leaves this helper, so the loops
// wrap the call in ASSERT_NO_FATAL_FAILURE to stop at the first bad pair.
void ExpectSum(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Pair(a, "+", b));
    TInteger x = FromMpz(a);
    const TInteger addend = FromMpz(b);
    ASSERT_TRUE(KeepsScratchBalance([&] { x.Add(addend); }));
    ASSERT_TRUE(Matches(x, a + b));
    ASSERT_TRUE(Matches(addend, b));
}

// |a| + |b| with a's sign; a is not zero.
void ExpectMagnitudeSum(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Pair(a, "|+|", b));
    TInteger x = FromMpz(a);
    const TInteger addend = FromMpz(b);
    ASSERT_TRUE(KeepsScratchBalance([&] { x.AddMagnitude(addend); }));
    const Mpz sum = Abs(a) + Abs(b);
    ASSERT_TRUE(Matches(x, a.Sign() < 0 ? -sum : sum));
    ASSERT_TRUE(Matches(addend, b));
}

// The larger magnitude less the smaller, with the sign of the operand whose
// magnitude is larger.
void ExpectMagnitudeDifference(const Mpz& a, const Mpz& b) {
    SCOPED_TRACE(Pair(a, "|-|", b));
    TInteger x = FromMpz(a);
    const TInteger other = FromMpz(b);
    ASSERT_TRUE(KeepsScratchBalance([&] { x.SubtractMagnitude(other); }));
    // mpz_cmpabs ignores the signs. On a tie a counts as the larger, which makes no difference, as
    // the result is then zero and has no sign.
    const int order = mpz_cmpabs(a.get(), b.get());
    const Mpz& larger = order >= 0 ? a : b;
    const Mpz difference = Abs(larger) - Abs(order >= 0 ? b : a);
    ASSERT_TRUE(Matches(x, larger.Sign() < 0 ? -difference : difference));
    ASSERT_TRUE(Matches(other, b));
}

TEST_F(AdditionTest, AddEqualsGmpForEveryPairOfSignsAndSizes) {
    for (const Mpz& a : SignedOperands())
        for (const Mpz& b : SignedOperands()) ASSERT_NO_FATAL_FAILURE(ExpectSum(a, b));
}

TEST_F(AdditionTest, AddOfItselfDoubles) {
    for (const Mpz& a : SignedOperands()) {
        SCOPED_TRACE(Describe(a));
        TInteger x = FromMpz(a);
        // Receiver and argument are the same object, so Add must have read a limb of the addend
        // before it writes the sum over it.
        ASSERT_TRUE(KeepsScratchBalance([&] { x.Add(x); }));
        ASSERT_TRUE(Matches(x, a + a));
    }
}

TEST_F(AdditionTest, AddInt64EqualsGmpForEveryInt64Argument) {
    for (const Mpz& a : SignedOperands()) {
        for (int64_t v : Int64Operands()) {
            SCOPED_TRACE(Pair(a, "+", Mpz(v)));
            TInteger x = FromMpz(a);
            ASSERT_TRUE(KeepsScratchBalance([&] { x.AddInt64(v); }));
            ASSERT_TRUE(Matches(x, a + Mpz(v)));
        }
    }
}

TEST_F(AdditionTest, SumsCarryAndBorrowAcrossLimbs) {
    struct Case {
        const char* a;
        int64_t b;
        int32_t sign;
        std::vector<int64_t> limbs;
    };
    // Limbs hold five decimal digits each, lowest first. 5 - 5000000000000 is -4999999999995,
    // which splits into 499, 99999 and 99995 from the top, hence {99995, 99999, 499}. 10000000000
    // - 1 borrows through two zero limbs and must drop the emptied top one, leaving {99999,
    // 99999}.
    const Case cases[] = {
        {"7", -12, -1, {5}},
        {"100000", -1, 1, {99999}},
        {"10000000000", -1, 1, {99999, 99999}},
        {"99999", 1, 1, {0, 1}},
        {"9999999999", 1, 1, {0, 0, 1}},
        {"-3", 3, 0, {0}},
        {"0", 0, 0, {0}},
        {"0", 5, 1, {5}},
        {"5", 0, 1, {5}},
        {"-5", -7, -1, {12}},
        {"5", -5000000000000, -1, {99995, 99999, 499}},
    };
    for (const auto& [a, b, sign, limbs] : cases) {
        SCOPED_TRACE(testing::Message() << a << " + " << b);
        TInteger viaAdd = FromDecimal(a);
        // Add and AddInt64 must arrive at the same representation. Sign and limbs are compared
        // directly, so a leftover zero limb on top fails here even though the value would be
        // right.
        viaAdd.Add(TInteger(b));
        EXPECT_EQ(viaAdd.Sign, sign);
        EXPECT_EQ(viaAdd.Limbs, limbs);
        TInteger viaInt64 = FromDecimal(a);
        viaInt64.AddInt64(b);
        EXPECT_EQ(viaInt64.Sign, sign);
        EXPECT_EQ(viaInt64.Limbs, limbs);
    }
}

TEST_F(AdditionTest, AddMagnitudeKeepsTheReceiversSignWhateverTheAddendsSign) {
    for (const Mpz& a : SignedOperands()) {
        // A zero receiver has no sign to keep; it takes the addend's, which the next test covers.
        if (a.Sign() == 0) continue;
        for (const Mpz& b : SignedOperands()) ASSERT_NO_FATAL_FAILURE(ExpectMagnitudeSum(a, b));
    }
    TInteger zero;
    zero.AddMagnitude(TInteger(0));
    EXPECT_TRUE(HasLimbs(zero, 0, {0}));
}

TEST_F(AdditionTest, AddMagnitudeOnZeroTakesTheAddendsValue) {
    for (const Mpz& b : SignedOperands()) {
        SCOPED_TRACE(Describe(b));
        TInteger zero;
        const TInteger addend = FromMpz(b);
        ASSERT_TRUE(KeepsScratchBalance([&] { zero.AddMagnitude(addend); }));
        ASSERT_TRUE(Matches(zero, b));
    }
}

TEST_F(AdditionTest, SubtractMagnitudeTakesTheSignOfTheLargerMagnitude) {
    for (const Mpz& a : SignedOperands())
        for (const Mpz& b : SignedOperands()) ASSERT_NO_FATAL_FAILURE(ExpectMagnitudeDifference(a, b));
}

TEST_F(AdditionTest, SubtractMagnitudeIsNotASignedDifference) {
    struct Case {
        int64_t receiver;
        int64_t other;
        int64_t result;
    };
    // The cases where a signed difference would give something else: 5 and 7 give 2, not -2,
    // because 7 is larger and positive; 7 and -5 give 2, not 12; 0 and -5 give -5, the sign of the
    // larger operand.
    const Case cases[] = {{5, 7, 2}, {-5, -7, -2}, {5, 5, 0}, {-5, 5, 0}, {7, -5, 2}, {0, -5, -5}, {0, 0, 0}};
    for (const auto& [receiver, other, result] : cases) {
        TInteger x(receiver);
        x.SubtractMagnitude(TInteger(other));
        EXPECT_TRUE(Matches(x, Mpz(result))) << receiver << " |-| " << other;
    }
}

using SubtractErrorTest = EngineTest;

TEST_F(SubtractErrorTest, ABorrowWithNothingAboveShowsSubtractErrorAndCarriesOn) {
    // Three with a zero limb on top counts as the larger magnitude, so the
    // borrow for 3 - 5 finds no limb to take from.
    TInteger x;
    x.Sign = 1;
    x.Limbs = {3, 0};
    const TInteger other(5);
    EXPECT_TRUE(KeepsScratchBalance([&] { x.SubtractMagnitude(other); }));
    // The message must come exactly once. After it only the form of the result is checked, not its
    // value, because 3 - 5 has no proper answer once the wrong operand was taken as the larger.
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Subtract error"});
    EXPECT_TRUE(IsNormalForm(x));
    EXPECT_TRUE(Matches(other, Mpz(5)));
}

TEST_F(SubtractErrorTest, AMessageHookThatThrowsLeavesThePoolBalanced) {
    // The hook throws out of the middle of SubtractMagnitude. EXPECT_THROW sits inside the balance
    // check, so the exception is caught first and the scratch entries are compared after the
    // unwinding.
    bigint::SetPlatform({[](const std::string&) { throw std::runtime_error("dismissed"); }, {}, {}, {}});
    TInteger x;
    x.Sign = 1;
    x.Limbs = {3, 0};
    EXPECT_TRUE(KeepsScratchBalance([&] { EXPECT_THROW(x.SubtractMagnitude(TInteger(5)), std::runtime_error); }));
}

}  // namespace
}  // namespace enginetest
