// The argument parser, over a table of command lines: what each sets, and
// which ones are refused with what message.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/number_scanner.h"
#include "cli/options.h"

namespace clitest {
namespace {

using cli::Options;
using cli::ParseArguments;
using cli::Routine;

// The views point into the tables' string literals, which last for the whole program, so a view
// kept beyond the parse stays valid.
std::vector<std::string_view> Words(const std::vector<const char*>& words) { return {words.begin(), words.end()}; }

struct AcceptedCase {
    std::vector<const char*> arguments;
    Options expected;
};

// Starts from default options, so a row names only what its command line changes, and the other
// fields compared below must keep their defaults. It takes a plain function pointer, so the
// lambdas cannot capture anything.
Options With(void (*change)(Options&)) {
    Options options;
    change(options);
    return options;
}

// The rows also fix how arguments combine. A repeated option takes its last value: --from 36
// --from 3 leaves 3. A value may follow as the next word, after = in a long option, or joined to a
// short one as in -fbin. Numbers are decimal, so 016 is 16. After -- a word is a file even if it
// begins with a dash, and - by itself equals giving no file.
const AcceptedCase Accepted[] = {
    {{}, Options{}},
    {{"-"}, Options{}},
    {{"big.hex"}, With([](Options& o) { o.file = "big.hex"; })},
    {{"--from", "16", "--to", "10"}, With([](Options& o) { o.fromBase = 16; o.toBase = 10; })},
    {{"--from=2", "--to=256"}, With([](Options& o) { o.fromBase = 2; o.toBase = 256; })},
    {{"--from", "36", "--from", "3"}, With([](Options& o) { o.fromBase = 3; })},
    {{"--to", "016"}, With([](Options& o) { o.toBase = 16; })},
    {{"in.txt", "--routine", "function2"},
     With([](Options& o) { o.file = "in.txt"; o.routine = Routine::Function2; })},
    {{"--routine=method"}, With([](Options& o) { o.routine = Routine::Method; })},
    {{"--routine", "function"}, With([](Options& o) { o.routine = Routine::Function; })},
    {{"--routine", "fast"}, With([](Options& o) { o.routine = Routine::Fast; })},
    {{"--check", "--time", "--lenient"}, With([](Options& o) { o.check = o.time = o.lenient = true; })},
    {{"--", "--check"}, With([](Options& o) { o.file = "--check"; })},
    {{"--", "-"}, Options{}},
    // Names, short forms and the flags of the output's form.
    {{"-f", "hex", "-t", "dec"}, With([](Options& o) { o.fromBase = 16; o.toBase = 10; })},
    {{"-fbin", "-toct", "-rfunction2", "-c"},
     With([](Options& o) { o.fromBase = 2; o.toBase = 8; o.routine = Routine::Function2; o.check = true; })},
    {{"--from=auto", "--to", "bytes"}, With([](Options& o) { o.fromBase = cli::AutoBase; o.toBase = 256; })},
    {{"--from", "bytes", "--to=hex"}, With([](Options& o) { o.fromBase = 256; o.toBase = 16; })},
    {{"--prefix", "--upper", "--lines", "--to", "2"},
     With([](Options& o) { o.prefix = o.upper = o.lines = true; o.toBase = 2; })},
    {{"-h", "--bogus"}, With([](Options& o) { o.help = true; })},
    {{"-V"}, With([](Options& o) { o.version = true; })},
    {{"--threads", "4"}, With([](Options& o) { o.threads = 4; })},
    {{"-j1", "--threads=256"}, With([](Options& o) { o.threads = 256; })},
    // --help and --version end the parse: what follows them is not looked at.
    {{"--help", "--bogus"}, With([](Options& o) { o.help = true; })},
    {{"--version", "a", "b"}, With([](Options& o) { o.version = true; })},
};

TEST(Options, AcceptedCommandLinesSetTheirFields) {
    for (const AcceptedCase& entry : Accepted) {
        const cli::ParseResult result = ParseArguments(Words(entry.arguments));
        // The trace names a row by its first argument; front() on an empty list is undefined, so
        // the row without arguments needs its own word.
        SCOPED_TRACE(entry.arguments.empty() ? "(none)" : entry.arguments.front());
        ASSERT_TRUE(result.ok()) << result.error;
        const Options& got = result.options;
        const Options& want = entry.expected;
        EXPECT_EQ(got.fromBase, want.fromBase);
        EXPECT_EQ(got.toBase, want.toBase);
        EXPECT_EQ(got.routine, want.routine);
        EXPECT_EQ(got.check, want.check);
        EXPECT_EQ(got.time, want.time);
        EXPECT_EQ(got.lenient, want.lenient);
        EXPECT_EQ(got.help, want.help);
        EXPECT_EQ(got.version, want.version);
        EXPECT_EQ(got.file, want.file);
        EXPECT_EQ(got.prefix, want.prefix);
        EXPECT_EQ(got.upper, want.upper);
        EXPECT_EQ(got.lines, want.lines);
    }
}

// The message is a part of the expected error, not necessarily the whole of it.
struct RefusedCase {
    std::vector<const char*> arguments;
    const char* message;
};

// Arguments are read from left to right, so --bogus before --help is refused, though after it the
// word is ignored. An option that needs a value takes the next word even when it begins with a
// dash, as with --to -16. Short flags do not combine: -ch is unknown, while -ff is -f with the
// value f. Base names are in lower case, and auto belongs to --from. In the --prefix and --lines
// rows the flag comes first, so it cannot be judged until the later options are read.
const RefusedCase Refused[] = {
    {{"--frm", "16"}, "unknown option '--frm'"},
    {{"-x"}, "unknown option '-x'"},
    {{"--from", "1"}, "base '1' for --from is not 2 to 36 or 256"},
    {{"--to", "37"}, "base '37' for --to is not 2 to 36 or 256"},
    {{"--to", "255"}, "base '255' for --to is not 2 to 36 or 256"},
    {{"--to", "-16"}, "base '-16' for --to"},
    {{"--to", "+16"}, "base '+16' for --to"},
    {{"--to", "16x"}, "base '16x' for --to"},
    {{"--to="}, "base '' for --to"},
    {{"--from", "99999999999999999999"}, "base '99999999999999999999' for --from"},
    {{"--from"}, "--from needs a value"},
    {{"--routine"}, "--routine needs a value"},
    {{"--routine", "slow"}, "unknown routine 'slow' (fast, function, function2 or method)"},
    {{"--check=yes"}, "'--check' takes no value"},
    {{"a", "b"}, "more than one FILE: 'b'"},
    {{"-", "-"}, "more than one FILE: '-'"},
    {{"--bogus", "--help"}, "unknown option '--bogus'"},
    {{"--to", "auto"}, "base 'auto' for --to is not 2 to 36 or 256"},
    {{"--from", "HEX"}, "base 'HEX' for --from"},
    {{"-f"}, "--from needs a value"},
    {{"-ch"}, "unknown option '-ch'"},
    {{"-c=1"}, "unknown option '-c=1'"},
    {{"-ff"}, "base 'f' for --from"},
    {{"--prefix", "--to", "36"}, "--prefix needs --to 2, 8, 10 or 16"},
    {{"--lines", "--from", "256"}, "--lines needs text bases"},
    {{"--threads", "0"}, "--threads '0' is not 1 to 256"},
    {{"-j", "257"}, "--threads '257' is not 1 to 256"},
    {{"--threads=x"}, "--threads 'x' is not 1 to 256"},
    {{"--threads", "-2"}, "--threads '-2' is not 1 to 256"},
    {{"--threads"}, "--threads needs a value"},
    {{"--lines", "--to", "bytes"}, "--lines needs text bases"},
};

TEST(Options, RefusedCommandLinesSayWhy) {
    for (const RefusedCase& entry : Refused) {
        const cli::ParseResult result = ParseArguments(Words(entry.arguments));
        EXPECT_FALSE(result.ok()) << entry.message;
        // The error must be a single line, with no line break at its end either.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
        EXPECT_NE(result.error.find(entry.message), std::string::npos)
            << "wanted \"" << entry.message << "\", got \"" << result.error << "\"";
    }
}

}  // namespace
}  // namespace clitest
