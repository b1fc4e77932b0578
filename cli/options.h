// The command line of baselore-convert, parsed by a pure function: argv in,
// the options or one error message out. Nothing here reads, writes or exits.
//
// Options may come in any order, before or after FILE; "--name value" and
// "--name=value" both work, and the short forms "-f value" and "-fvalue";
// "--" ends the options; "-" as FILE is standard input. --help and
// --version end the parse where they stand. A base is a number or a name
// (bin, oct, dec, hex, bytes; auto for --from).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/routines.h"

namespace cli {

struct Options {
    int fromBase = 10;  // or AutoBase (cli/number_scanner.h)
    int toBase = 16;
    Routine routine = Routine::Fast;
    int threads = 0;  // for the fast routine; 0: every core this process may use
    bool check = false;
    bool time = false;
    bool lenient = false;
    bool prefix = false;  // 0x, 0o, 0b before the digits in bases 16, 8, 2
    bool upper = false;   // letters in upper case
    bool lines = false;   // every line one number
    bool help = false;
    bool version = false;
    std::string file;  // empty for standard input
};

struct ParseResult {
    Options options;
    std::string error;  // one line, without the program's name; empty when parsed
    bool ok() const { return error.empty(); }
};

// arguments: argv[1] .. argv[argc - 1].
ParseResult ParseArguments(const std::vector<std::string_view>& arguments);

}  // namespace cli
