// The built program run as a process on small inputs: every routine against
// GMP in both directions of several base pairs, standard input and files, the
// input rules, every error path with its exit status and an empty standard
// output, write failures, and the help. Inputs stay at a few hundred digits:
// three of the routines are quadratic.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/alphabet.h"
#include "cli/routines.h"
#include "tests/cli/gmp_digits.h"
#include "tests/cli/program_runner.h"

namespace cli {
// Parameterised cases print the routine's name, not its bytes.
void PrintTo(const RoutineName& routine, std::ostream* out) { *out << routine.name; }
}  // namespace cli

namespace clitest {
namespace {

using namespace std::string_literals;

// A number in base with two leading zeros; text bases mix the letter case
// and end in a newline.
std::string RandomNumber(std::mt19937& generator, int base, int length) {
    const std::string_view alphabet = cli::DigitAlphabet(base);
    std::uniform_int_distribution<std::size_t> digit(0, alphabet.size() - 1);
    // With length 0 these two zeros are the whole number, so the value is zero.
    std::string text(2, alphabet[0]);
    for (int i = 0; i < length; ++i) {
        char c = alphabet[digit(generator)];
        // The second draw serves as a coin for the case and is made only for letters. In base 256
        // the change merely picks another byte, as the expected output is worked out from the
        // finished text.
        if (c >= 'a' && c <= 'z' && digit(generator) % 2 == 0) c = static_cast<char>(c - 'a' + 'A');
        text.push_back(c);
    }
    if (cli::IsTextBase(base)) text.push_back('\n');
    return text;
}

// What the program should write for input: GMP's digits, and a newline in a text base.
std::string Expected(std::string input, int fromBase, int toBase) {
    // Takes off the newline RandomNumber appended, so in a text base the input must end in one or
    // a digit is lost.
    if (cli::IsTextBase(fromBase)) input.pop_back();
    return GmpConvert(input, fromBase, toBase) + (cli::IsTextBase(toBase) ? "\n" : "");
}

using RoutineAndBases = std::tuple<cli::RoutineName, std::pair<int, int>>;

// The fixture holds no state; it only carries the parameter, one routine with one pair of bases.
class EveryRoutine : public testing::TestWithParam<RoutineAndBases> {};

TEST_P(EveryRoutine, GivesGmpDigitsWithAndWithoutTheCheck) {
    const auto& [routine, bases] = GetParam();
    const auto [fromBase, toBase] = bases;
    // The seed depends on the bases alone, 10016 for 10 to 16, so each routine gets the same
    // inputs for a pair and a failure can be repeated.
    std::mt19937 generator(static_cast<unsigned>(fromBase * 1000 + toBase));
    // Zero, a single digit after the zeros, and a long number. A braced list is evaluated from
    // left to right, so the order of the draws is fixed.
    const std::vector<std::string> inputs{RandomNumber(generator, fromBase, 0),
                                          RandomNumber(generator, fromBase, 1),
                                          RandomNumber(generator, fromBase, 300)};
    for (const std::string& input : inputs) {
        // The check may change neither the digits nor the silence on standard error, so both runs
        // are held to the same expectations.
        for (const bool check : {false, true}) {
            std::vector<std::string> arguments{"--routine", std::string(routine.name), "--from",
                                               std::to_string(fromBase), "--to", std::to_string(toBase)};
            if (check) arguments.push_back("--check");
            const ProgramRun run = RunConverter(arguments, input);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, Expected(input, fromBase, toBase)) << "input of " << input.size() << " bytes";
            EXPECT_EQ(run.err, "");
        }
    }
}

// Besides ordinary pairs in both directions, the list has raw bytes on either side, 7 to 3 where
// neither base is a power of two, and equal bases, where the conversion only has to drop the
// leading zeros.
const std::pair<int, int> BasePairs[] = {{10, 16}, {16, 10}, {2, 36}, {36, 2},   {10, 256},
                                         {256, 10}, {256, 16}, {7, 3}, {10, 10}, {256, 256}};

// GoogleTest takes only letters, digits and underscores in a case name and needs each name to be
// unique; routine and bases together give that, as in fast_10_to_16.
std::string CaseName(const testing::TestParamInfo<RoutineAndBases>& info) {
    const cli::RoutineName& routine = std::get<0>(info.param);
    const std::pair<int, int>& bases = std::get<1>(info.param);
    return std::string(routine.name) + "_" + std::to_string(bases.first) + "_to_" + std::to_string(bases.second);
}

// Combine forms the full product, so a routine added to RoutineNames is run on all the pairs
// without a change here.
INSTANTIATE_TEST_SUITE_P(Program, EveryRoutine,
                         testing::Combine(testing::ValuesIn(cli::RoutineNames), testing::ValuesIn(BasePairs)),
                         CaseName);

// With no arguments the program reads base 10 and writes base 16, which is why many cases name
// only one base or none.
struct AcceptedCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
};

// Each case converts with status 0, its output and nothing on standard error.
template <std::size_t N>
void ExpectAccepted(const AcceptedCase (&cases)[N]) {
    // The expectations do not stop the loop, so one run reports all the cases that fail, each
    // named by its input.
    for (const AcceptedCase& entry : cases) {
        const ProgramRun run = RunConverter(entry.arguments, entry.input);
        EXPECT_EQ(run.status, 0) << entry.input << ": " << run.err;
        EXPECT_EQ(run.out, entry.output) << entry.input;
        EXPECT_EQ(run.err, "");
    }
}

// Long enough that the fast routine hands pieces of every stage to other
// threads; the digits are the same on any number of them.
TEST(Program, TheFastRoutineGivesTheSameDigitsOnAnyThreadCount) {
    std::mt19937 generator(77);
    for (const auto& [fromBase, toBase] : {std::pair{10, 16}, std::pair{16, 10}, std::pair{10, 36}}) {
        const std::string input = RandomNumber(generator, fromBase, 60000);
        // One thread is the plain sequential run, and 7 splits the work unevenly. All three are
        // compared with GMP and not with each other, so an error they share still shows.
        for (const char* threads : {"1", "2", "7"}) {
            const ProgramRun run = RunConverter({"--threads", threads, "--from", std::to_string(fromBase), "--to",
                                                 std::to_string(toBase), "--check"},
                                                input);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, Expected(input, fromBase, toBase)) << threads << " threads";
        }
    }
}

TEST(Program, InputRulesHoldForWhitespaceCaseRawBytesAndLenientReading) {
    // In a text base whitespace around the number is dropped, but in base 256 the same bytes are
    // digits: CR LF is 13 * 256 + 10 = 3338. Output in base 256 gets no newline. Under --lenient a
    // non-digit in base 16 counts as -1, so 1x is 16 - 1 = 15 and 10X is 256 - 1 = 255. The s
    // suffix keeps a zero byte, at which a plain literal would end.
    const AcceptedCase cases[] = {
        {{}, "255\r\n", "ff\n"},
        {{}, "255", "ff\n"},
        {{"--from", "16", "--to", "10"}, " \t FF\t\r\n\n", "255\n"},
        {{"--from=36", "--to=10"}, "zZ", "1295\n"},
        {{"--from", "2", "--to", "36", "--check"}, "00000\n", "0\n"},
        {{"--to", "256"}, "65\n", "A"},
        {{"--to", "256"}, "0", "\x00"s},
        {{"--from", "256", "--to", "16"}, "\x00\x01\xff"s, "1ff\n"},
        {{"--from", "256", "--to", "10", "--check"}, "\r\n"s, "3338\n"},
        {{"--lenient", "--to", "10"}, "1,234,567\n", "1234567\n"},
        {{"--lenient"}, "-0", "0\n"},
        {{"--lenient", "--from", "16", "--to", "10"}, "1x", "15\n"},
        {{"--lenient", "--check", "--from", "16", "--to", "10"}, "10X\r\n", "255\n"},
    };
    ExpectAccepted(cases);
}

TEST(Program, ReadsAFileOrStandardInputAlike) {
    const ScratchDirectory scratch;
    const std::string path = scratch.File("number.hex", "DeadBeef\n");
    // A path, a lone dash and no FILE at all must give the same result; the last two both mean
    // standard input. The mixed letter case must not matter either.
    const std::vector<ProgramRun> runs{
        RunConverter({"--from", "16", "--to", "10", path}),
        RunConverter({"--from", "16", "--to", "10", "-"}, "DeadBeef\n"),
        RunConverter({"--from", "16", "--to", "10"}, "DeadBeef\n"),
    };
    for (const ProgramRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "3735928559\n");
    }
}

// One run that must fail before it writes any output, with the error it has to report.
struct RefusedCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string message;  // the whole line after "baselore-convert: ", or its start
};

TEST(Program, EveryRefusalExitsWithStatus2OneLineAndNoOutput) {
    const ScratchDirectory scratch;
    // The carriage return at offset 2 has digits after it, so it is not trimmed as surrounding
    // whitespace and must be refused.
    const std::string badFile = scratch.File("bad.txt", "12\r\n34\r\n");
    // The name is never created in the fresh directory, so opening it is sure to fail.
    const std::string missing = scratch.Path() + "/missing.txt";
    // Offsets count from 0 over the raw input, with leading whitespace and the sign included: in "
    // +x7" the x is at offset 2. Unprintable bytes appear as \x and two hex digits, others in
    // quotes. A lone x under --lenient is the number -1 and is refused, while 1x, being 15, is
    // accepted in the test of the input rules.
    const RefusedCase cases[] = {
        {{"--frm", "16"}, "1", "unknown option '--frm' (see --help)"},
        {{"--to", "37"}, "1", "base '37' for --to is not 2 to 36 or 256 (see --help)"},
        {{"--from"}, "1", "--from needs a value (see --help)"},
        {{"--routine", "slow"}, "1", "unknown routine 'slow'"},
        {{"a", "b"}, "1", "more than one FILE: 'b' (see --help)"},
        {{""}, "1", "the FILE name is empty (see --help)"},
        {{missing}, "", missing + ": No such file or directory"},
        {{scratch.Path()}, "", scratch.Path() + ": Is a directory"},
        {{badFile}, "", badFile + ": byte \\x0D at offset 2 is not a digit of base 10"},
        {{}, "12g4", "standard input: byte 'g' at offset 2 is not a digit of base 10"},
        {{"--from", "16"}, "\x00"s, "standard input: byte \\x00 at offset 0 is not a digit of base 16"},
        {{}, "", "standard input: the input is empty"},
        {{"--from", "256"}, "", "standard input: the input is empty"},
        {{}, " \r\n", "standard input: the input holds only whitespace"},
        {{"--lenient"}, "1-2", "standard input: under --lenient the '-' at offset 1 makes the number negative"},
        {{"--lenient", "--from", "16", "--check"}, "x",
         "standard input: under --lenient byte 'x' at offset 0 counts as the digit -1 and makes the number negative"},
        {{"--lenient", "-r", "function2", "-t", "10"}, " +x7",
         "standard input: under --lenient byte 'x' at offset 2 counts as the digit -1"},
        {{"-t", "256"}, "-5", "standard input: a negative number has no form in base 256"},
        {{"-f", "auto"}, "0x", "standard input: the prefix at offset 0 has no digits after it"},
        {{}, "-", "standard input: the sign at offset 0 has no digits after it"},
        {{"--to", "36", "--prefix"}, "1", "--prefix needs --to 2, 8, 10 or 16 (see --help)"},
    };
    for (const RefusedCase& entry : cases) {
        const ProgramRun run = RunConverter(entry.arguments, entry.input);
        EXPECT_EQ(run.status, 2) << entry.message;
        EXPECT_EQ(run.out, "") << entry.message;
        const std::string prefix = "baselore-convert: " + entry.message;
        // Compares only the start, so an entry may leave out the tail of a long message.
        EXPECT_EQ(run.err.compare(0, prefix.size(), prefix), 0) << run.err;
        // The first newline must also be the last byte, which allows exactly one line. For an
        // empty string both sides are npos and agree, so it is the comparison above that catches a
        // missing message.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// "baselore-convert: <stage> took S.SSS s" and a newline.
bool IsTimeLine(std::string_view line, std::string_view stage) {
    const std::string head = "baselore-convert: " + std::string(stage) + " took ";
    if (!line.starts_with(head) || !line.ends_with(" s\n")) return false;
    // The 3 is the length of the tail, a space, the s and the newline.
    const std::string_view seconds = line.substr(head.size(), line.size() - head.size() - 3);
    const std::size_t point = seconds.find('.');
    // At least one digit before the point and exactly three after it: in 0.012 the point is at 1
    // and the size is 5, which leaves 4 for the point and its digits. The last two tests rule out
    // other characters and a second point.
    return point != std::string_view::npos && point > 0 && seconds.size() - point == 4 &&
           seconds.find_first_not_of("0123456789.") == std::string_view::npos &&
           seconds.find('.', point + 1) == std::string_view::npos;
}

TEST(Program, TimeTellsTheConversionAndTheCheckOnStandardError) {
    const ProgramRun run = RunConverter({"--time", "--check", "--routine", "function"}, "4095\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "fff\n");
    // Without any newline npos + 1 wraps to 0, so the first part is empty and the expectation
    // fails without an exception.
    const std::size_t split = run.err.find('\n') + 1;
    // The order matters: the conversion reports first, and the second part must be the check's
    // line and nothing more.
    EXPECT_TRUE(IsTimeLine(std::string_view(run.err).substr(0, split), "conversion")) << run.err;
    EXPECT_TRUE(IsTimeLine(std::string_view(run.err).substr(split), "check")) << run.err;
}

TEST(Program, AFailedWriteIsStatus4AndSaysWhy) {
    // The cases cover text, raw bytes, line mode and the help, so that each of these kinds of
    // output is seen to report a failed write.
    struct Case {
        std::vector<std::string> arguments;
        Stdout out;
        std::string message;
    } const cases[] = {
        {{}, Stdout::DevFull, "No space left on device"},
        {{"--to", "256"}, Stdout::DevFull, "No space left on device"},
        {{"--lines"}, Stdout::DevFull, "No space left on device"},
        {{"--help"}, Stdout::DevFull, "No space left on device"},
    };
    for (const Case& entry : cases) {
        const ProgramRun run = RunConverter(entry.arguments, "123456789\n", entry.out);
        EXPECT_EQ(run.status, 4) << entry.message;
        EXPECT_EQ(run.err, "baselore-convert: cannot write the output: " + entry.message + "\n");
    }
}

TEST(Program, AClosedPipeEndsItQuietlyAsSigpipeDoes) {
    // The empty list is the plain conversion; the others take line mode, the version text and raw
    // output to the same end.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"--lines"}, {"--version"}, {"--to", "256"}}) {
        const ProgramRun run = RunConverter(arguments, "123456789\n", Stdout::ClosedPipe);
        // 141 is 128 + 13, the way RunCommand reports a child ended by SIGPIPE.
        EXPECT_EQ(run.status, 141) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_EQ(run.err, "");
    }
    // The same when the parent had SIGPIPE ignored, as some launchers leave it.
    const ProgramRun ignored = RunCommand({"/bin/sh", "-c", "trap '' PIPE && exec \"$0\"", ConverterPath()},
                                          "123456789\n", Stdout::ClosedPipe);
    // An ignored signal stays ignored across exec, so the converter starts with SIGPIPE off and
    // its write returns an error instead of ending it; the status must be 141 all the same. The
    // exec replaces the shell, so the status is the converter's own.
    EXPECT_EQ(ignored.status, 141);
    EXPECT_EQ(ignored.err, "");
}

TEST(Program, SignsPrefixesCaseAndBaseNames) {
    // Zero loses its minus sign. With auto, a bare leading zero does not mean octal: 017 is
    // decimal 17, which is 11 in base 16. Decimal output has no prefix even under --prefix.
    // --upper changes the letters of the prefix as well as the digits, but leaves raw bytes alone,
    // so 97 stays a small a. In base 256 a dash is the byte 45 and not a sign.
    const AcceptedCase cases[] = {
        {{"-f", "16", "-t", "10"}, "-ff\n", "-255\n"},
        {{"-f", "hex", "-t", "dec"}, "+FF", "255\n"},
        {{"-t", "hex"}, "-0", "0\n"},
        {{"-t", "bin", "-c"}, "-000\n", "0\n"},
        {{"-f", "10", "-t", "2", "-c"}, "-9", "-1001\n"},
        {{"-f", "auto", "-t", "dec"}, "0xff", "255\n"},
        {{"-f", "auto", "-t", "dec"}, "-0XFf", "-255\n"},
        {{"-f", "auto", "-t", "dec"}, "+0o17", "15\n"},
        {{"-f", "auto", "-t", "dec", "-c"}, "-0b1010", "-10\n"},
        {{"-f", "auto", "-t", "hex"}, "017", "11\n"},
        {{"--prefix"}, "-255", "-0xff\n"},
        {{"--prefix", "--upper"}, "255", "0XFF\n"},
        {{"--prefix", "-t", "oct"}, "8", "0o10\n"},
        {{"--prefix", "-t", "bin"}, "-5", "-0b101\n"},
        {{"--prefix", "-f", "auto", "-t", "dec"}, "0x10", "16\n"},
        {{"--upper", "-t", "36"}, "1295", "ZZ\n"},
        {{"--upper", "-t", "bytes"}, "97", "a"},
        {{"-f", "bytes", "-t", "dec"}, "-", "45\n"},
        {{"-r", "method", "-t", "oct", "-c"}, "-64", "-100\n"},
    };
    ExpectAccepted(cases);
}

TEST(Program, PrefixedOutputReadsBackWithAuto) {
    std::mt19937 generator(99);
    // These are the bases --prefix accepts. Base 10 gets no prefix, so there auto has to fall back
    // to decimal.
    for (const int base : {2, 8, 10, 16}) {
        const std::string number = RandomNumber(generator, 10, 200);
        for (const bool negative : {false, true}) {
            const std::string sign = negative ? "-" : "";
            const std::string input = sign + number;
            const ProgramRun out = RunConverter({"--prefix", "--upper", "-t", std::to_string(base)}, input);
            // Stops the test here, since reading back the output of a failed run would only add
            // misleading failures.
            ASSERT_EQ(out.status, 0) << out.err;
            const ProgramRun back = RunConverter({"-f", "auto", "-t", "10"}, out.out);
            EXPECT_EQ(back.status, 0) << back.err;
            // Converting from 10 to 10 strips the two leading zeros the program does not write
            // back. Putting the sign in front is right only for a nonzero number, as zero is
            // written without one.
            EXPECT_EQ(back.out, sign + Expected(number, 10, 10)) << out.out;
        }
    }
}

TEST(Program, LenientIsOneRulePerRoutine) {
    // In function2 each space of "1 2 3" takes a place with the value -1: 10000 - 1000 + 200 - 10
    // + 3 = 9193. The other routines drop the spaces and read 123.
    struct Case {
        std::string routine;
        std::string input;
        std::string output;
    } const cases[] = {
        // Decimal: function2 reads digit by digit, a non-digit as -1; the others skip it.
        {"function2", "1 2 3", "9193\n"},
        {"fast", "1 2 3", "123\n"},
        {"function", "1 2 3", "123\n"},
        {"method", "1 2 3", "123\n"},
        // A sign before the number is a sign in every routine.
        {"function2", "+7", "7\n"},
        {"fast", "+7", "7\n"},
        {"function2", "-7", "-7\n"},
    };
    for (const Case& entry : cases) {
        // The check has to follow the same lenient reading as the routine, or it would reject a
        // correct result such as 9193.
        for (const bool check : {false, true}) {
            std::vector<std::string> arguments{"--lenient", "-r", entry.routine, "-t", "10"};
            if (check) arguments.push_back("--check");
            const ProgramRun run = RunConverter(arguments, entry.input);
            EXPECT_EQ(run.status, 0) << entry.routine << " " << entry.input << ": " << run.err;
            EXPECT_EQ(run.out, entry.output) << entry.routine << " " << entry.input;
        }
    }
}

// Lines of random numbers in base, some signed, some blank; the expected
// output line by line from GMP.
std::pair<std::string, std::string> RandomLines(std::mt19937& generator, int fromBase, int toBase, int count) {
    // Of the ten values 0 makes a blank line, 1 and 2 a negative number, 3 a line ending in CR LF,
    // and the rest plain lines.
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> length(0, 40);
    std::string input;
    std::string expected;
    for (int i = 0; i < count; ++i) {
        const int pick = kind(generator);
        if (pick == 0) {
            // Odd lines are truly empty, even ones hold only whitespace; both must come out as an
            // empty line.
            input += i % 2 ? "\n" : " \t\r\n";
            expected += "\n";
            continue;
        }
        std::string number = RandomNumber(generator, fromBase, length(generator));
        // Removes the newline RandomNumber adds, so that the line ending can be chosen below; this
        // needs fromBase to be a text base.
        number.pop_back();
        const std::string digits = GmpConvert(number, fromBase, toBase);
        const bool negative = pick < 3;
        if (negative) input.push_back('-');
        input += number;
        input += pick == 3 ? "\r\n" : "\n";
        // A length of 0 with a minus gives the line -00, whose expected output is a bare 0.
        if (negative && digits != "0") expected.push_back('-');
        expected += digits;
        expected.push_back('\n');
    }
    return {input, expected};
}

TEST(Program, LinesConvertEveryLineInOrderAndKeepBlankLines) {
    std::mt19937 generator(4242);
    for (const char* routine : {"fast", "function", "function2", "method"}) {
        for (const auto& [fromBase, toBase] : {std::pair{10, 16}, {16, 10}, {2, 36}}) {
            // The generator runs on through the loops, so each routine and base pair gets lines of
            // its own.
            const auto [input, expected] = RandomLines(generator, fromBase, toBase, 300);
            const ProgramRun run = RunConverter(
                {"--lines", "-c", "-r", routine, "-f", std::to_string(fromBase), "-t", std::to_string(toBase)}, input);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, expected) << routine << " " << fromBase << " to " << toBase;
            EXPECT_EQ(run.err, "");
        }
    }
    // A last line without its newline; an empty input has no lines.
    EXPECT_EQ(RunConverter({"--lines"}, "255\n\n16").out, "ff\n\n10\n");
    // Without --lines an empty input is refused with status 2; in line mode it is simply no lines
    // and a success.
    const ProgramRun empty = RunConverter({"--lines"}, "");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

TEST(Program, LinesStopAtABadLineAfterWritingTheLinesBeforeIt) {
    const ScratchDirectory scratch;
    // The offset in the message counts from the start of the file and not of the line: 1 and two
    // newlines take 0 to 2, the zero is at 3 and the x at 4. The good line after it must not be
    // converted.
    const std::string path = scratch.File("lines.txt", "1\n\n0x10\n2\n");
    const ProgramRun run = RunConverter({"--lines", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "1\n\n");
    EXPECT_EQ(run.err, "baselore-convert: " + path + ", line 3: byte 'x' at offset 4 is not a digit of base 10\n");
    // A line far into a long input, past the first block the reader takes.
    std::string many;
    for (int i = 0; i < 30000; ++i) many += "12345\n";
    const ProgramRun late = RunConverter({"--lines", "-t", "10"}, many + "12-45\n99\n");
    EXPECT_EQ(late.status, 2);
    // Base 10 to base 10 without leading zeros leaves each line as it was, so the expected output
    // is the input itself.
    EXPECT_EQ(late.out, many);
    EXPECT_EQ(late.err, "baselore-convert: standard input, line 30001: byte '-' at offset 180002 is not a digit of "
                        "base 10\n");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro; Clang is asked through __has_feature in the next
// branch.
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// After 7 and its newline, cat sends zero bytes without end, so the second line is never complete.
// The program has to judge the bytes as they come in and not wait for the newline. The converter
// is last in the pipeline, so the shell's status is the converter's.
TEST(Program, LinesStopAtABadByteInALineThatNeverEnds) {
    if (UnderAddressSanitizer) GTEST_SKIP() << "an address-space limit does not work under AddressSanitizer";
    // The limit only makes a regression fail instead of reading forever.
    const ProgramRun run = RunCommand({"/bin/sh", "-c",
                                       "ulimit -v 262144 && { printf '7\\n'; exec cat /dev/zero; } | exec \"$0\" --lines",
                                       ConverterPath()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "7\n");
    // The 7 and its newline take offsets 0 and 1, so the first zero byte is at 2.
    EXPECT_EQ(run.err, "baselore-convert: standard input, line 2: byte \\x00 at offset 2 is not a digit of base 10\n");
}

TEST(Program, HelpAndVersionGoToStandardOutputWithStatus0) {
    const ProgramRun help = RunConverter({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Searching backwards from position 0 can match only there, so this tests how the text starts.
    EXPECT_EQ(help.out.rfind("Usage: baselore-convert [--from B] [--to B] [--routine R]", 0), 0u);
    for (const char* section : {"Options:", "Bases:", "Input:", "Check:", "Exit status:", "Examples:"})
        EXPECT_NE(help.out.find(section), std::string::npos) << section;
    const ProgramRun version = RunConverter({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version macro is a string literal, which the compiler joins with its neighbours.
    EXPECT_EQ(version.out, "baselore-convert (Baselore) " BASELORE_VERSION "\n");
}

// The limit is in KiB, so 262144 is 256 MiB. It is set in the shell and carries over the exec,
// where $0 is the converter and $@ its arguments.
TEST(Program, ExhaustedMemoryIsStatus3) {
    // AddressSanitizer reserves far more address space than the limit allows
    // and ends the process itself when an allocation fails.
    if (UnderAddressSanitizer) GTEST_SKIP() << "an address-space limit does not work under AddressSanitizer";
    // Raw bytes from /dev/zero never end, so reading them runs into the limit.
    const ProgramRun run = RunCommand(
        {"/bin/sh", "-c", "ulimit -v 262144 && exec \"$0\" \"$@\"", ConverterPath(), "--from", "256", "/dev/zero"});
    EXPECT_EQ(run.status, 3);
    // In contrast to line mode, nothing may be written before the whole number has been read.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "baselore-convert: out of memory\n");
}

}  // namespace
}  // namespace clitest
