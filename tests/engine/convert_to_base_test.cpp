// The standalone conversions ConvertToBase and ConvertToBase2 and their
// working integers, against GMP and against the reference readers; where
// ConvertFast must read as ConvertToBase does.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/operands.h"
#include "tests/engine/reference_readers.h"

namespace enginetest {
namespace {

using conversion::ConvertToBase;
using conversion::ConvertToBase2;

// The working integers exist for the whole test, as for one run. The
// conversions show nothing, which is checked after every test; they yield
// only in long loops (ConversionsYieldEvery4096Digits).
class ConvertToBaseTest : public EngineTest {
protected:
    // The base fixture is set up first and TearDown goes in the reverse order, so the work
    // integers are made and freed while the base's set-up is in force.
    void SetUp() override {
        EngineTest::SetUp();
        conversion::CreateWorkIntegers();
    }
    void TearDown() override {
        conversion::FreeWorkIntegers();
        EngineTest::TearDown();
        // Runs after the base's tear-down, so the list of messages must outlive it. The streamed
        // text, and with it front(), is evaluated only when the check fails, that is when there is
        // a first message to show.
        EXPECT_TRUE(platform.messages.empty()) << "first message: " << platform.messages.front();
    }
};

using ConvertFunction = std::string (*)(std::string_view, std::string_view, std::string_view);
const ConvertFunction BothFunctions[] = {ConvertToBase, ConvertToBase2};

// What either function gives for a value read: its digits, or nothing for
// a negative value.
std::string ExpectedText(const Mpz& value, std::string_view outAlphabet) {
    // The sign alone decides: a text whose stray bytes pull the value below zero gives nothing,
    // while zero still gives its one zero digit.
    return value.Sign() < 0 ? "" : GmpDigits(value, outAlphabet);
}

std::vector<Mpz> ConversionValues() {
    std::mt19937_64 generator(1618);
    // Pairs on both sides of a point where one more digit or limb is needed: 35 and 36 for base
    // 36, 255 and 256 for base 256, 99999 and 100000 for limbs of radix 100000.
    std::vector<Mpz> values{Mpz(0), Mpz(1), Mpz(35), Mpz(36), Mpz(255), Mpz(256), Mpz(99999), Mpz(100000)};
    for (int digits : {2, 5, 11, 40, 120, 300}) values.push_back(RandomDigits(generator, digits));
    // Forty digits of 255 in base 256. Together with the 250 nines below it covers rows of top
    // digits, while 2^333 covers rows of zeros: a one and 333 zeros in binary, a 2 and 83 zeros in
    // hex.
    values.push_back(Power(256, 40) - Mpz(1));
    values.push_back(Power(2, 333));
    values.push_back(Power(10, 250) - Mpz(1));
    return values;
}

TEST_F(ConvertToBaseTest, WorkIntegersHoldZeroUntilFreed) {
    // The loop goes over the addresses of the three globals, so each is read as it stands now. The
    // null check has to be an ASSERT, because the next line dereferences the pointer.
    for (const auto* work : {&conversion::WorkValue, &conversion::WorkDigit, &conversion::WorkQuotient}) {
        ASSERT_NE(*work, nullptr);
        EXPECT_TRUE(Matches(**work, Mpz(0)));
    }
    conversion::FreeWorkIntegers();
    EXPECT_EQ(conversion::WorkValue, nullptr);
    EXPECT_EQ(conversion::WorkDigit, nullptr);
    EXPECT_EQ(conversion::WorkQuotient, nullptr);
    // Makes the integers again so that TearDown finds the state SetUp left.
    conversion::CreateWorkIntegers();
}

TEST_F(ConvertToBaseTest, BothFunctionsEqualGmpBetweenEveryPairOfAlphabets) {
    const std::vector<Mpz> values = ConversionValues();
    for (const std::string& in : StandardAlphabets()) {
        for (const std::string& out : StandardAlphabets()) {
            for (const Mpz& value : values) {
                SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size() << ": "
                                                << Describe(value));
                // GMP writes the text in the input base too, so the expected digits never depend
                // on the conversions under test. Zero arrives here as a single zero digit.
                const std::string text = GmpDigits(value, in);
                ASSERT_EQ(ConvertToBase(text, in, out), GmpDigits(value, out));
                ASSERT_EQ(ConvertToBase2(text, in, out), GmpDigits(value, out));
            }
        }
    }
}

TEST_F(ConvertToBaseTest, BothFunctionsEqualGmpForValuesOfThousandsOfDigits) {
    std::mt19937_64 generator(1414);
    const std::pair<std::string_view, std::string_view> routes[] = {
        {Base10, Base256()}, {Base256(), Base10}, {Base10, Base2}, {Base2, Base16}, {Base36, Base8}, {Base16, Base36}};
    for (const auto& route : routes) {
        // Named copies, not a structured binding: the lambda below captures them.
        const std::string_view in = route.first;
        const std::string_view out = route.second;
        const Mpz value = RandomDigits(generator, 2500);
        SCOPED_TRACE(testing::Message() << "base " << in.size() << " to " << out.size());
        const std::string text = GmpDigits(value, in);
        // The inner ASSERT_EQ returns from the lambda only: after a mismatch the balance is still
        // checked and the test goes on to ConvertToBase2. Only the ConvertToBase call is under the
        // balance check.
        ASSERT_TRUE(KeepsScratchBalance([&] { ASSERT_EQ(ConvertToBase(text, in, out), GmpDigits(value, out)); }));
        ASSERT_EQ(ConvertToBase2(text, in, out), GmpDigits(value, out));
    }
}

TEST_F(ConvertToBaseTest, SmallConversionsWithZeroWrittenAsTheZeroDigit) {
    struct Case {
        // Views with a length, not C strings, because some of the base 256 texts hold zero bytes
        // that would end a C string early.
        std::string_view text;
        std::string_view in;
        std::string_view out;
        std::string_view viaConvertToBase;
        std::string_view viaConvertToBase2;
    };
    // Traces: 16706 is 65 * 256 + 66, the bytes "AB". "1g" is 1 * 16 - 1 = 15, the stray letter
    // being -1. "x1" is 1 when the shortcut skips the x, but -1 * 10 + 1 = -9 digit by digit,
    // hence the empty text in the last column. "-5" is negative either way: by its sign, or as -1
    // * 10 + 5.
    const Case cases[] = {
        {"255", Base10, Base16, "ff", "ff"},
        {"ff", Base16, Base10, "255", "255"},
        {"0", Base10, Base2, "0", "0"},
        {"000", Base2, Base10, "0", "0"},
        {std::string_view("\0\0", 2), Base256(), Base16, "0", "0"},
        {"007", Base10, Base2, "111", "111"},
        {"9", Base10, Base2, "1001", "1001"},
        {"99", Base10, Base8, "143", "143"},
        {"16706", Base10, Base256(), "AB", "AB"},
        // The decimal shortcut skips the letter (124); digit by digit it
        // counts as -1 (1194).
        {"12a4", Base10, Base2, "1111100", "10010101010"},
        {"1g", Base16, Base10, "15", "15"},
        {"-5", Base10, Base2, "", ""},
        {"x1", Base10, Base2, "1", ""},
        {std::string_view("\0\x01\x00", 3), Base256(), Base10, "256", "256"},
    };
    for (const auto& [text, in, out, viaConvertToBase, viaConvertToBase2] : cases) {
        SCOPED_TRACE(testing::Message() << text << " from base " << in.size() << " to " << out.size());
        EXPECT_EQ(ConvertToBase(text, in, out), viaConvertToBase);
        EXPECT_EQ(ConvertToBase2(text, in, out), viaConvertToBase2);
    }
}

TEST_F(ConvertToBaseTest, EmptyAndOneByteTextsAndAlphabetsGiveEmptyText) {
    // No bytes at all differs from a text of zeros: "0" converts to the zero digit, an empty text
    // to nothing. An alphabet needs at least two bytes to make a base, on either side.
    const std::string_view empty;
    const std::string_view oneByte = "1";
    for (ConvertFunction convert : BothFunctions) {
        EXPECT_EQ(convert(empty, Base10, Base2), "");
        EXPECT_EQ(convert("123", empty, Base2), "");
        EXPECT_EQ(convert("123", Base10, empty), "");
        EXPECT_EQ(convert("111", oneByte, Base10), "");
        EXPECT_EQ(convert("123", Base10, oneByte), "");
        EXPECT_EQ(convert("123", Base10, std::string_view("\0", 1)), "");
    }
}

TEST_F(ConvertToBaseTest, StrayBytesAreSkippedOnTheDecimalShortcutAndCountMinusOneOtherwise) {
    std::mt19937_64 generator(161);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> roll(0, 9);
    for (const std::string& in : StandardAlphabets()) {
        // Both bounds of the distribution are included, so the last index is size - 1.
        std::uniform_int_distribution<std::size_t> digit(0, in.size() - 1);
        for (std::size_t length : {1, 2, 3, 9, 60, 400}) {
            for (int round = 0; round < 6; ++round) {
                std::string text;
                // About one byte in ten is drawn from all 256 values. It may by chance be a digit
                // of the alphabet after all, which the references below handle as they read the
                // same text.
                for (std::size_t i = 0; i < length; ++i)
                    text += roll(generator) == 0 ? static_cast<char>(anyByte(generator)) : in[digit(generator)];
                SCOPED_TRACE(testing::Message() << "base " << in.size() << ", " << length << " bytes, round " << round);
                // A stray byte near the front easily makes the whole value negative; a lone one is
                // -1. That is why the expected texts go through ExpectedText and not straight to
                // GmpDigits.
                const Mpz digitByDigit = ReferenceDigits(text, in, Occurrence::First);
                // Only ConvertToBase has the shortcut, and only for the decimal input alphabet.
                // Everywhere else the two functions must agree, so both get the same expected
                // value.
                const Mpz shortcut = in == Base10 ? ReferenceDecimal(text) : digitByDigit;
                ASSERT_EQ(ConvertToBase(text, in, Base36), ExpectedText(shortcut, Base36));
                ASSERT_EQ(ConvertToBase2(text, in, Base36), ExpectedText(digitByDigit, Base36));
            }
        }
    }
}

TEST_F(ConvertToBaseTest, ARepeatedAlphabetByteCountsAtItsFirstPosition) {
    // The base is the alphabet's length, 4, with the repeat counted. With a = 0, b = 1 and c = 2
    // the text is 0 * 64 + 1 * 16 + 2 * 4 + 0 = 24; taking the last position, a = 3, would give
    // 219.
    const std::string_view in = "abca";
    for (ConvertFunction convert : BothFunctions)
        EXPECT_EQ(convert("abca", in, Base10), GmpDigits(ReferenceDigits("abca", in, Occurrence::First), Base10));
}

TEST_F(ConvertToBaseTest, ConvertFastCountsARepeatedAlphabetByteAtItsFirstPositionToo) {
    // The second case is a fuzz finding: "%" (0x25) twice in a base-6 alphabet.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abca", "abca"},
        {"%", "\xff#`\xfb%%"},
    };
    // The expected values are 24 for the first case and 4 for the second, where "%" stands at
    // positions 4 and 5. Each is a single byte in base 256.
    for (const auto& [text, in] : cases) {
        const std::string expected = GmpDigits(ReferenceDigits(text, in, Occurrence::First), Base256());
        EXPECT_EQ(ConvertToBase(text, in, Base256()), expected);
        EXPECT_EQ(conversion::ConvertFast(text, in, Base256()), expected);
    }
}

class ConvertWithoutWorkIntegersTest : public QuietEngineTest {};

TEST_F(ConvertWithoutWorkIntegersTest, ConvertingThrowsLogicError) {
    for (ConvertFunction convert : BothFunctions) {
        EXPECT_THROW(convert("123", Base10, Base2), std::logic_error);
        // The same call that threw now has to work, so the exception comes from the absent
        // integers and not from the arguments.
        conversion::CreateWorkIntegers();
        EXPECT_EQ(convert("123", Base10, Base2), "1111011");
        // Freeing brings the exception back, and also leaves the next function in the loop to
        // start without work integers.
        conversion::FreeWorkIntegers();
        EXPECT_THROW(convert("123", Base10, Base2), std::logic_error);
    }
}

}  // namespace
}  // namespace enginetest
