// The run without a process: GMP stands in for a correct routine, a corrupted
// copy of it for a faulty one, so that the check is seen to pass on canonical
// forms and to fail (status 1, nothing written) when the way back differs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "cli/conversion_run.h"
#include "tests/cli/gmp_digits.h"

namespace clitest {
namespace {

using namespace std::string_literals;

// Ignores the stage notices that a conversion gives its listener; the tests here look only at the
// outcome.
struct NoStages : cli::StageListener {
    void StageBegins(std::string_view) override {}
    void StageEnds() override {}
};

std::string ByGmp(std::string_view text, int fromBase, int toBase) { return GmpConvert(text, fromBase, toBase); }

// Turns the check on in its own copy of the options, so the result is converted back and compared.
// The default converter is the correct one; a test of a faulty routine passes its own.
cli::Outcome RunChecked(cli::Options options, const std::string& input, const cli::Converter& convert = ByGmp) {
    NoStages stages;
    options.check = true;
    return cli::ConvertInput(options, input, convert, stages);
}

cli::Options From(int fromBase, int toBase) {
    cli::Options options;
    options.fromBase = fromBase;
    options.toBase = toBase;
    return options;
}

TEST(ConversionRun, TheCheckComparesCanonicalForms) {
    // The s suffix in the rows below keeps zero bytes, where a plain literal would be cut at the
    // first one. Written() ends with a newline for text bases and not for base 256. The first row
    // is trimmed, lowered and stripped of zeros to ff; 255 converted back also gives ff, so the
    // check passes.
    struct Case {
        int fromBase, toBase;
        std::string input, output;
    } const cases[] = {
        {16, 10, "000FF\r\n", "255\n"},
        {10, 16, "0\n", "0\n"},
        {10, 2, "0000", "0\n"},
        {256, 10, "\x00\x00\x01\x00"s, "256\n"},
        {10, 256, "00256", "\x01\x00"s},
        {36, 36, "00Zz", "zz\n"},
    };
    for (const Case& entry : cases) {
        const cli::Outcome outcome = RunChecked(From(entry.fromBase, entry.toBase), entry.input);
        EXPECT_EQ(outcome.status, cli::ExitSuccess) << entry.input;
        EXPECT_EQ(outcome.Written(), entry.output);
        EXPECT_TRUE(outcome.messages.empty());
    }
}

// A taking converter gets the digits (leading zeros dropped) when the run
// needs the text no more; under --check or --lenient the reading one runs.
TEST(ConversionRun, TheTextIsHandedOverOnlyWhenTheRunNeedsItNoMore) {
    struct Case {
        bool check, lenient, handedOver;
    } const cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Case& entry : cases) {
        cli::Options options = From(16, 10);
        options.check = entry.check;
        options.lenient = entry.lenient;
        std::string taken = "none";
        const cli::TakingConverter take = [&taken](std::string&& text, int fromBase, int toBase) {
            // The variable still reads "none" if this converter is not called; otherwise it shows
            // exactly the digits that were handed over.
            taken = std::move(text);
            return GmpConvert(taken, fromBase, toBase);
        };
        NoStages stages;
        const cli::Outcome outcome =
            cli::ConvertNumber(options, cli::PrepareInput("  -000FfA1\n", 16, entry.lenient), "in", ByGmp, stages, take);
        SCOPED_TRACE(testing::Message() << "check " << entry.check << ", lenient " << entry.lenient);
        EXPECT_EQ(outcome.status, cli::ExitSuccess);
        // The sign is kept apart from the digits: ffa1 is 65441, and the minus comes back on
        // output. All four rows must write the same number, whichever converter ran.
        EXPECT_EQ(outcome.Written(), "-65441\n");
        EXPECT_EQ(taken, entry.handedOver ? "ffa1" : "none");
    }
}

TEST(ConversionRun, AWrongWayBackFailsTheCheckAndWritesNothing) {
    const cli::Converter wrongBack = [](std::string_view text, int fromBase, int toBase) {
        std::string digits = GmpConvert(text, fromBase, toBase);
        // Only a result in base 10 is spoiled, so the way out to base 16 is right and the way back
        // is wrong. 123456 becomes 1e240 and returns as 123459: six digits again, with the last
        // one different, which the message counts from 0 as digit 5. Turning 9 into 8 makes sure
        // that the digit always changes.
        if (toBase == 10) digits.back() = digits.back() == '9' ? '8' : '9';
        return digits;
    };
    const cli::Outcome outcome = RunChecked(From(10, 16), "123456", wrongBack);
    EXPECT_EQ(outcome.status, cli::ExitCheckFailed);
    EXPECT_TRUE(outcome.output.empty());
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0],
              "standard input: check failed: the result converted back to base 10 has 6 digits where the input has 6, "
              "first difference at digit 5");
}

TEST(ConversionRun, AnEmptyResultIsANegativeNumberUnderLenient) {
    cli::Options options = From(16, 10);
    options.lenient = true;
    options.file = "in.hex";
    // The x is no digit of base 16 and counts as -1 under lenient reading, so the number is
    // negative and the empty result is the input's doing.
    const cli::Outcome outcome = RunChecked(options, "x", [](std::string_view, int, int) { return std::string(); });
    EXPECT_EQ(outcome.status, cli::ExitBadInput);
    EXPECT_TRUE(outcome.output.empty());
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].rfind("in.hex: under --lenient ", 0), 0u) << outcome.messages[0];
    EXPECT_NE(outcome.messages[0].find("negative"), std::string::npos);
}

TEST(ConversionRun, AnEmptyResultForATextThatIsNotNegativeIsTheRoutinesFault) {
    // The input ffa1 holds digits only, so its value cannot be negative, and the empty result is
    // put down to the routine in strict and lenient runs alike.
    const cli::Converter writesNothing = [](std::string_view, int, int) { return std::string(); };
    for (const bool lenient : {false, true}) {
        cli::Options options = From(16, 10);
        options.lenient = lenient;
        const cli::Outcome outcome = RunChecked(options, "ffa1", writesNothing);
        EXPECT_EQ(outcome.status, cli::ExitBadInput);
        EXPECT_TRUE(outcome.output.empty());
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0], "standard input: the routine wrote no digits");
    }
}

}  // namespace
}  // namespace clitest
