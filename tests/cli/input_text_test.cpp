// Input preparation (whitespace, letter case, the first byte that is not a
// digit) over a table, and the canonical digits of what the engine reads,
// against GMP and against the engine's own readers.
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "bigint/tinteger.h"
#include "cli/alphabet.h"
#include "cli/input_text.h"
#include "tests/cli/gmp_digits.h"

namespace clitest {
namespace {

using namespace std::string_literals;

// An empty error marks a row that is to be accepted; in a refused row the text is not compared.
struct PrepareCase {
    std::string raw;
    int base;
    bool lenient;
    std::string text;   // expected, when accepted
    std::string error;  // expected part of the message, when refused
};

// Offsets count from the start of the raw input, whitespace included: in two spaces and 12g4 the g
// is at offset 4. Whitespace is cut at the ends only, so a break between digits is refused.
// Messages show a letter as it was before lowering, and write control bytes and the quote itself
// in hexadecimal. A single sign may lead, so in --5 the second minus is the first byte refused.
const PrepareCase PrepareCases[] = {
    {"255", 10, false, "255", ""},
    {"255\n", 10, false, "255", ""},
    {"255\r\n", 10, false, "255", ""},
    {" \t\v\f255 \r\n\n", 10, false, "255", ""},
    {"00ff", 16, false, "00ff", ""},
    {"FfAa", 16, false, "ffaa", ""},
    {"Zz", 36, false, "zz", ""},
    {"0", 2, false, "0", ""},
    {"12g4", 10, false, "", "byte 'g' at offset 2 is not a digit of base 10"},
    {"  12g4", 10, false, "", "byte 'g' at offset 4"},
    {"1G", 16, false, "", "byte 'G' at offset 1 is not a digit of base 16"},
    {"102", 2, false, "", "byte '2' at offset 2 is not a digit of base 2"},
    {"12\r\n34\r\n", 10, false, "", "byte \\x0D at offset 2"},
    {"12 34", 10, false, "", "byte ' ' at offset 2"},
    {"1\x00"s, 10, false, "", "byte \\x00 at offset 1"},
    {"1\xff", 10, false, "", "byte \\xFF at offset 1"},
    {"1'", 10, false, "", "byte \\x27 at offset 1"},
    {"5-", 10, false, "", "byte '-' at offset 1"},
    {"--5", 10, false, "", "byte '-' at offset 1"},
    {"+-5", 16, false, "", "byte '-' at offset 1"},
    {"", 10, false, "", "the input is empty"},
    {" \r\n", 16, false, "", "the input holds only whitespace"},
    {"", 256, false, "", "the input is empty"},
    {"", 10, true, "", "the input is empty"},
    // Lenient: the bytes reach the engine, letters lowered, whitespace cut.
    {" 1,234 -5\n", 10, true, "1,234 -5", ""},
    {"1X\r\n", 16, true, "1x", ""},
    // Base 256 takes every byte as it is.
    {" \r\nA\x00"s, 256, false, " \r\nA\x00"s, ""},
};

TEST(InputText, PreparationTrimsLowersAndRefusesTheFirstNonDigit) {
    for (const PrepareCase& entry : PrepareCases) {
        const cli::PreparedInput prepared = cli::PrepareInput(entry.raw, entry.base, entry.lenient);
        SCOPED_TRACE("input \"" + entry.raw + "\" in base " + std::to_string(entry.base));
        if (entry.error.empty()) {
            EXPECT_TRUE(prepared.ok()) << prepared.error;
            EXPECT_EQ(prepared.text, entry.text);
        } else {
            EXPECT_FALSE(prepared.ok());
            EXPECT_NE(prepared.error.find(entry.error), std::string::npos) << prepared.error;
        }
    }
}

// An empty canonical stands for a negative value; zero is written as one zero digit.
struct CanonicalCase {
    std::string text;
    int base;
    std::string canonical;
};

// The rows outside base 10 can be followed by hand: 1x in base 16 is 1 * 16 - 1 = 15, or f; 10x is
// 16 * 16 - 1 = 255, or ff; 1xx in base 2 goes 1, 1, 1; xx1 goes -1, -3, -5 and so has no digits.
const CanonicalCase CanonicalCases[] = {
    {"000123", 10, "123"},
    {"0000", 10, "0"},
    {"00ff", 16, "ff"},
    {"\x00\x00\x05"s, 256, "\x05"s},
    {"\x00\x00"s, 256, "\x00"s},
    // Lenient decimal: the digits alone; a "-" makes any non-zero value negative.
    {"1,234", 10, "1234"},
    {"ab", 10, "0"},
    {"-000", 10, "0"},
    {"12-3", 10, ""},
    // Other bases: a byte outside the alphabet is the digit -1.
    {"1x", 16, "f"},
    {"10x", 16, "ff"},
    {"x", 16, ""},
    {"1xx", 2, "1"},
    {"xx1", 2, ""},
    {"1x0", 2, "10"},
};

// SkipNonDigits is passed in every row, but only the base 10 rows skip: for bases 2 and 16 the
// expected digits still count a foreign byte as -1.
TEST(InputText, CanonicalDigitsDropLeadingZerosAndFollowTheLenientReaders) {
    for (const CanonicalCase& entry : CanonicalCases)
        EXPECT_EQ(cli::CanonicalDigits(entry.text, entry.base, cli::LenientRule::SkipNonDigits), entry.canonical)
            << "\"" << entry.text << "\" in base " << entry.base;
}

// Expects the offset of the byte that settled the sign, or npos when the value is not negative.
// Under MinusOne the first digit that is not zero decides: +7 is -1 * 10 + 7 = -3, so offset 0,
// while 1 2 3 goes 1, 9, 92, 919, 9193 and stays positive. Under SkipNonDigits it is the minus,
// which counts for nothing when the digits are all zero.
TEST(InputText, NegativeByteNamesWhatMadeTheValueNegative) {
    struct Case {
        std::string text;
        int base;
        cli::LenientRule rule;
        std::size_t at;
    } const cases[] = {
        {"12-3", 10, cli::LenientRule::SkipNonDigits, 2},
        {"+7", 10, cli::LenientRule::MinusOne, 0},
        {"00x7", 10, cli::LenientRule::MinusOne, 2},
        {"1 2 3", 10, cli::LenientRule::MinusOne, std::string::npos},
        {"1-2", 16, cli::LenientRule::MinusOne, std::string::npos},
        {"-000", 10, cli::LenientRule::SkipNonDigits, std::string::npos},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(cli::NegativeByte(entry.text, entry.base, entry.rule), entry.at) << entry.text;
}

// The readBase field is the base the digits turned out to be in, which matters for AutoBase. A
// refused row is compared by its error alone, so its other fields are fillers.
struct SignCase {
    std::string raw;
    int base;  // cli::AutoBase for --from auto
    std::string text;
    bool negative;
    int readBase;
    std::string error;
};

// The order is sign, prefix, digits. A prefix is recognised under AutoBase only, so 0xff with base
// 16 given is refused at the x. Without a prefix AutoBase means decimal, and 007 is not octal. The
// sign of -0 is kept although the value is zero.
TEST(InputText, SignsAndPrefixesComeBeforeTheDigits) {
    const SignCase cases[] = {
        {"-ff", 16, "ff", true, 16, ""},
        {" +FF\n", 16, "ff", false, 16, ""},
        {"-0", 10, "0", true, 10, ""},
        {"0xFF", cli::AutoBase, "ff", false, 16, ""},
        {"-0X1f", cli::AutoBase, "1f", true, 16, ""},
        {"+0o17", cli::AutoBase, "17", false, 8, ""},
        {"0B101", cli::AutoBase, "101", false, 2, ""},
        {"0", cli::AutoBase, "0", false, 10, ""},
        {"007", cli::AutoBase, "007", false, 10, ""},
        {"-12", cli::AutoBase, "12", true, 10, ""},
        {"0x", cli::AutoBase, "", false, 0, "the prefix at offset 0 has no digits after it"},
        {"0b2", cli::AutoBase, "", false, 0, "byte '2' at offset 2 is not a digit of base 2"},
        {"0xff", 16, "", false, 0, "byte 'x' at offset 1 is not a digit of base 16"},
        {"-", 10, "", false, 0, "the sign at offset 0 has no digits after it"},
        {" - 5", 10, "", false, 0, "byte ' ' at offset 2 is not a digit of base 10"},
    };
    for (const SignCase& entry : cases) {
        SCOPED_TRACE(entry.raw);
        // Whole, and a byte at a time, as a reader may hand it over.
        const cli::PreparedInput whole = cli::PrepareInput(entry.raw, entry.base, false);
        std::string bytes = entry.raw;
        // One call per byte makes the scanner carry its state across calls: the two bytes of a
        // prefix and the offset in a message both span several of them. The bytes stay in the
        // caller's string, which TakeDigits then combines with what Finish() found.
        cli::NumberScanner scanner(entry.base, false);
        for (char& c : bytes) scanner.Scan(&c, 1);
        const cli::PreparedInput piecewise = cli::TakeDigits(bytes, scanner.Finish());
        for (const cli::PreparedInput& prepared : {whole, piecewise}) {
            EXPECT_EQ(prepared.error, entry.error);
            if (!entry.error.empty()) continue;
            EXPECT_EQ(prepared.text, entry.text);
            EXPECT_EQ(prepared.negative, entry.negative);
            EXPECT_EQ(prepared.base, entry.readBase);
        }
    }
}

// In LenientText pick runs from 0 to 19, so on average one byte in twenty is a minus, one is a
// tilde and eighteen are digits.
char DigitOrNot(int pick, char digit) { return pick == 0 ? '-' : pick == 1 ? '~' : digit; }

// A text of random bytes, most of them digits of base, the rest outside it
// ("-" among them, which makes a decimal text negative).

std::string LenientText(std::mt19937& generator, int base, int length) {
    const std::string_view alphabet = cli::DigitAlphabet(base);
    std::uniform_int_distribution<int> pick(0, 19);
    std::uniform_int_distribution<std::size_t> digit(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(DigitOrNot(pick(generator), alphabet[digit(generator)]));
    return text;
}

// Horner's rule in GMP with -1 for a byte outside the alphabet.
std::string GmpLenientCanonical(std::string_view text, int base) {
    const std::string_view alphabet = cli::DigitAlphabet(base);
    mpz_t value;
    mpz_init(value);
    for (const char c : text) {
        mpz_mul_ui(value, value, static_cast<unsigned long>(base));
        const std::size_t position = alphabet.find(c);
        if (position == std::string_view::npos)
            mpz_sub_ui(value, value, 1);
        else
            mpz_add_ui(value, value, position);
    }
    // A negative value gives the empty string, as CanonicalDigits does. GmpDigits reads the value,
    // so it has to run before mpz_clear.
    std::string digits = mpz_sgn(value) < 0 ? "" : GmpDigits(value, base);
    mpz_clear(value);
    return digits;
}

TEST(InputText, CanonicalDigitsAgreeWithGmpAndWithTheEngineReader) {
    // StartUp and ShutDown enclose all use of the engine: each TInteger lives inside the innermost
    // loop and is gone before ShutDown. The seed is fixed, and the loops try ten texts for each of
    // six lengths in five bases, 300 in all.
    bigint::StartUp();
    std::mt19937 generator(2718);
    for (const int base : {2, 3, 10, 16, 36}) {
        for (const int length : {1, 2, 3, 8, 40, 200}) {
            for (int trial = 0; trial < 10; ++trial) {
                const std::string text = LenientText(generator, base, length);
                // Digit by digit, as function2 reads every base and the others all but decimal.
                EXPECT_EQ(cli::CanonicalDigits(text, base, cli::LenientRule::MinusOne), GmpLenientCanonical(text, base))
                    << text << " in base " << base;
                bigint::TInteger read;
                if (base == 10)
                    read.AssignDecimal(text);
                else
                    read.AssignDigits(text, cli::DigitAlphabet(base));
                // The rule has to match the reader used above: AssignDecimal is expected to pass
                // over foreign bytes, and AssignDigits to count each as -1. Converting to the base
                // that was read brings out the canonical digits.
                const cli::LenientRule rule =
                    base == 10 ? cli::LenientRule::SkipNonDigits : cli::LenientRule::MinusOne;
                EXPECT_EQ(cli::CanonicalDigits(text, base, rule), read.ConvertBase(cli::DigitAlphabet(base)))
                    << text << " in base " << base;
            }
        }
    }
    bigint::ShutDown();
}

}  // namespace
}  // namespace clitest
