// Integers keep the radix they were made at. After SetLimbBase has moved the
// default elsewhere, every operation on them still gives GMP's result, at
// their own radix; so does every operation between integers of two radices,
// at the receiver's radix.
#include <gtest/gtest.h>

#include <cstdint>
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

// A limb holds 1, 3, 5 or 6 decimal digits at these radices, so one number splits at different
// places: 1234567 is 567, 234, 1 at 1000 but 34567, 12 at 100000 and 234567, 1 at 1000000, least
// significant limb first.
constexpr int32_t Radices[] = {10, 1000, 100000, 1000000};

// Values across the limb boundaries of every radix, the quotient
// 123456789012345678901234567890 / 987654321987 among them, with both signs.
const std::vector<Mpz>& RadixOperands() {
    static const std::vector<Mpz> values = [] {
        // Zero goes in once because it has no second sign. The 20 literals go in twice each, which
        // makes 41 values and 1681 pairs for a test that nests two loops over the list.
        std::vector<Mpz> list{Mpz(0)};
        for (const char* literal :
             {"1", "7", "9", "10", "99", "999", "1000", "99999", "100000", "999999", "1000000", "987654321987",
              "123456789012345678901234567890", "100000000000000000000", "99999999999999999999",
              "9223372036854775807", "9223372036854775808", "18446744073709551617",
              "1000000000000000001000000000000000001", "4722366482869645213696123456789"}) {
            list.push_back(Mpz(literal));
            list.push_back(-Mpz(literal));
        }
        return list;
    }();
    return values;
}

// In normal form, equal to expected, and at the given radix.
::testing::AssertionResult MatchesAt(const TInteger& x, const Mpz& expected, int32_t limbBase) {
    // The value is checked first, so a wrong number is reported with the message from Matches, and
    // the radix is compared only once the number is right.
    if (auto match = Matches(x, expected); !match) return match;
    if (x.LimbBase == limbBase) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "radix " << x.LimbBase << ", expected " << limbBase;
}

// GMP promises only the sign of a comparison, not its size, so the result is reduced to -1, 0 or 1
// before a test compares it for equality.
int Order(int comparison) { return (comparison > 0) - (comparison < 0); }

// The operations of a and b, both integers at limbBase, against GMP. The
// results keep limbBase.
void ExpectPairResults(const TInteger& x, const TInteger& y, const Mpz& a, const Mpz& b, int32_t limbBase) {
    // The operations change their receiver, so each one starts from a fresh copy of x, and x and y
    // still equal a and b for the next.
    TInteger sum = x;
    sum.Add(y);
    ASSERT_TRUE(MatchesAt(sum, a + b, limbBase)) << "Add";
    TInteger difference = x;
    difference.SubtractMagnitude(y);
    const bool receiverLarger = mpz_cmpabs(a.get(), b.get()) >= 0;
    // The expected result is the larger magnitude minus the smaller, with the sign of the operand
    // that had the larger one: -7 and 10 give 3, -10 and 7 give -3. Equal magnitudes give zero,
    // which the negation leaves alone.
    const Mpz magnitudeDifference = receiverLarger ? Abs(a) - Abs(b) : Abs(b) - Abs(a);
    const int largerSign = receiverLarger ? a.Sign() : b.Sign();
    ASSERT_TRUE(MatchesAt(difference, largerSign < 0 ? -magnitudeDifference : magnitudeDifference, limbBase))
        << "SubtractMagnitude";
    TInteger magnitudeSum = x;
    magnitudeSum.AddMagnitude(y);
    // The sum of magnitudes takes the receiver's sign, and the operand's only when the receiver is
    // zero: -7 and 10 give -17, 0 and -9 give -9.
    const int sumSign = a.Sign() != 0 ? a.Sign() : b.Sign();
    ASSERT_TRUE(MatchesAt(magnitudeSum, sumSign < 0 ? -(Abs(a) + Abs(b)) : Abs(a) + Abs(b), limbBase))
        << "AddMagnitude";
    TInteger product = x;
    product.Multiply(y);
    ASSERT_TRUE(MatchesAt(product, a * b, limbBase)) << "Multiply";
    ASSERT_EQ(x.CompareMagnitude(y), Order(mpz_cmpabs(a.get(), b.get()))) << "CompareMagnitude";
    // A zero divisor has no quotient to compare with, so the four division checks below are left
    // out for it.
    if (b.Sign() == 0) return;
    TInteger quotient = x;
    // The remainder starts as 5 at radix 100000, so DivMod has to replace both its old value and
    // its old radix for the check below to pass at the other radices.
    TInteger remainder = FromMpz(Mpz(5), 100000);
    quotient.DivMod(y, remainder);
    ASSERT_TRUE(MatchesAt(quotient, TruncatedQuotient(a, b), limbBase)) << "DivMod quotient";
    ASSERT_TRUE(MatchesAt(remainder, TruncatedRemainder(a, b), limbBase)) << "DivMod remainder";
    TInteger divided = x;
    divided.Divide(y);
    ASSERT_TRUE(MatchesAt(divided, TruncatedQuotient(a, b), limbBase)) << "Divide";
    TInteger reduced = x;
    reduced.Modulo(y);
    ASSERT_TRUE(MatchesAt(reduced, TruncatedRemainder(a, b), limbBase)) << "Modulo";
}

void ExpectInt64Results(const TInteger& x, const Mpz& a, int64_t v, int32_t limbBase) {
    TInteger sum = x;
    sum.AddInt64(v);
    ASSERT_TRUE(MatchesAt(sum, a + Mpz(v), limbBase)) << "AddInt64";
    TInteger product = x;
    product.MultiplyInt64(v);
    ASSERT_TRUE(MatchesAt(product, a * Mpz(v), limbBase)) << "MultiplyInt64";
    // This comparison takes signs into account, unlike CompareMagnitude above, so the expected
    // order comes from mpz_cmp and not mpz_cmpabs.
    ASSERT_EQ(x.CompareInt64(v), Order(mpz_cmp(a.get(), Mpz(v).get()))) << "CompareInt64";
    if (v == 0) return;
    TInteger quotient = x;
    int64_t remainder = 0;
    quotient.DivModInt64(v, remainder);
    ASSERT_TRUE(MatchesAt(quotient, TruncatedQuotient(a, Mpz(v)), limbBase)) << "DivModInt64";
    // The remainder is smaller in magnitude than v, so it fits an int64_t even when v is Int64Min.
    ASSERT_EQ(remainder, mpz_get_si(TruncatedRemainder(a, Mpz(v)).get())) << "DivModInt64 remainder";
    TInteger divided = x;
    divided.DivideInt64(v);
    ASSERT_TRUE(MatchesAt(divided, TruncatedQuotient(a, Mpz(v)), limbBase)) << "DivideInt64";
    TInteger reduced = x;
    reduced.ModuloInt64(v);
    ASSERT_TRUE(MatchesAt(reduced, TruncatedRemainder(a, Mpz(v)), limbBase)) << "ModuloInt64";
}

struct RadixChange {
    int32_t made;     // the radix the integers are made at
    int32_t current;  // DefaultLimbBase while they are used
};

std::vector<RadixChange> EveryRadixChange() {
    std::vector<RadixChange> changes;
    // Equal pairs are left out because they change nothing, so four radices give 12 changes.
    for (int32_t made : Radices)
        for (int32_t current : Radices)
            if (made != current) changes.push_back({made, current});
    return changes;
}

std::string ChangeName(const ::testing::TestParamInfo<RadixChange>& info) {
    // GoogleTest accepts only letters, digits and underscores in a parameter name and needs each
    // to be unique; the pair of radices gives names such as Made10Used1000.
    return "Made" + std::to_string(info.param.made) + "Used" + std::to_string(info.param.current);
}

// No conversion between radices is needed here, so nothing may yield.
class RadixChangeTest : public QuietEngineTest, public ::testing::WithParamInterface<RadixChange> {
protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        bigint::SetLimbBase(GetParam().current);
    }
    void TearDown() override {
        // The default radix outlives the test, so it has to go back to 100000 here, or later tests
        // would make integers at this test's radix.
        bigint::SetLimbBase(100000);
        QuietEngineTest::TearDown();
    }
    int32_t Made() const { return GetParam().made; }
};

TEST_P(RadixChangeTest, PairOperationsWorkInTheOperandsOwnRadix) {
    for (const Mpz& a : RadixOperands()) {
        for (const Mpz& b : RadixOperands()) {
            SCOPED_TRACE(Describe(a) + " and " + Describe(b));
            const TInteger x = FromMpz(a, Made());
            const TInteger y = FromMpz(b, Made());
            ASSERT_TRUE(KeepsScratchBalance([&] { ExpectPairResults(x, y, a, b, Made()); }));
        }
    }
}

TEST_P(RadixChangeTest, Int64OperationsWorkInTheIntegersOwnRadix) {
    for (const Mpz& a : RadixOperands()) {
        const TInteger x = FromMpz(a, Made());
        for (int64_t v : Int64Operands()) {
            SCOPED_TRACE(Describe(a) + " and " + std::to_string(v));
            ASSERT_TRUE(KeepsScratchBalance([&] { ExpectInt64Results(x, a, v, Made()); }));
        }
    }
}

TEST_P(RadixChangeTest, ToInt64ReadsTheIntegersOwnRadix) {
    // This is a copy, so the Int64 values can be appended without changing the list that the other
    // tests share.
    std::vector<Mpz> values = RadixOperands();
    for (int64_t v : Int64Operands()) values.push_back(Mpz(v));
    for (const Mpz& a : values) {
        SCOPED_TRACE(Describe(a));
        const TInteger x = FromMpz(a, Made());
        // The range accepted is symmetric: Int64Min counts as not fitting, because its magnitude
        // 2^63 is one above Int64Max, although an int64_t could hold it.
        const bool fits = mpz_cmpabs(a.get(), Mpz(Int64Max).get()) <= 0;
        // The starting value shows whether a refused conversion writes to its output: after a
        // false result it must still be 12345.
        int64_t value = 12345;
        ASSERT_EQ(x.ToInt64(value), fits);
        ASSERT_EQ(value, fits ? mpz_get_si(a.get()) : 12345);
    }
}

TEST_P(RadixChangeTest, TextAndHalvingReadTheIntegersOwnRadix) {
    for (const Mpz& a : RadixOperands()) {
        SCOPED_TRACE(Describe(a));
        TInteger x = FromMpz(a, Made());
        // Zero counts as having no digits here, although its decimal text has one, so it needs its
        // own expected value.
        ASSERT_EQ(x.DigitCount(), a.Sign() == 0 ? 0 : static_cast<int32_t>(Abs(a).ToString().size()));
        if (a.Sign() >= 0) {
            // The longest operand has fewer than 40 decimal digits, so its hex text and the
            // closing zero fit well within 64 characters.
            char hex[64];
            mpz_get_str(hex, 16, a.get());
            ASSERT_EQ(x.ConvertBase("0123456789abcdef"), hex);
        }
        // Halving rounds toward zero, so -7 becomes -3. For values that are not negative it also
        // shows that ConvertBase left x unchanged, since the same x is halved.
        x.Halve();
        ASSERT_TRUE(MatchesAt(x, TruncatedQuotient(a, Mpz(2)), Made()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, RadixChangeTest, ::testing::ValuesIn(EveryRadixChange()), ChangeName);

// Operands of two radices: the receiver's radix wins. The other operand is
// converted through decimal text, which may let the host in.
using MixedOperandsTest = EngineTest;

TEST_F(MixedOperandsTest, OperationsBetweenTwoRadicesWorkInTheReceiversRadix) {
    // With the default at 10, a result made at the default radix by mistake fails the radix check
    // whenever the receiver is at 1000, 100000 or 1000000.
    bigint::SetLimbBase(10);
    for (int32_t receiverRadix : Radices) {
        for (int32_t operandRadix : Radices) {
            if (operandRadix == receiverRadix) continue;
            for (const Mpz& a : RadixOperands()) {
                for (const Mpz& b : RadixOperands()) {
                    SCOPED_TRACE(std::to_string(receiverRadix) + " with " + std::to_string(operandRadix) + ": " +
                                 Describe(a) + " and " + Describe(b));
                    const TInteger x = FromMpz(a, receiverRadix);
                    const TInteger y = FromMpz(b, operandRadix);
                    ASSERT_TRUE(KeepsScratchBalance([&] { ExpectPairResults(x, y, a, b, receiverRadix); }));
                }
            }
        }
    }
    bigint::SetLimbBase(100000);
    EXPECT_TRUE(platform.messages.empty());
}

// A host handler that changes the radix while an operand is being converted
// must find the copy under way retired, not freed, and the sum still right.
TEST_F(MixedOperandsTest, ARadixChangeDuringAConversionLeavesTheOperationSound) {
    const Mpz a = Power(10, 3000) + Mpz(12345);
    // The operand has 1691 decimal digits, long enough for its conversion to yield at least once,
    // and its sign is opposite to the receiver's, so Add has to subtract magnitudes.
    const Mpz b = -(Power(7, 2000) + Mpz(1));
    TInteger x = FromMpz(a, 100000);
    const TInteger y = FromMpz(b, 1000);
    bool changed = false;
    platform.onYield = [&] {
        // Only the first yield changes the radix; later yields during the same addition return at
        // once.
        if (changed) return;
        changed = true;
        bigint::SetLimbBase(10);
    };
    x.Add(y);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(MatchesAt(x, a + b, 100000));
    // The sum keeps the receiver's 100000 while the default stays at the handler's 10, so the two
    // are checked separately and the default is put back by hand.
    EXPECT_EQ(bigint::DefaultLimbBase, 10);
    EXPECT_EQ(platform.messages.size(), 1u);
    bigint::SetLimbBase(100000);
}

}  // namespace
}  // namespace enginetest
