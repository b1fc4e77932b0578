// The exit statuses of baselore-convert, as --help lists them.
#pragma once

namespace cli {

enum ExitStatus : int {
    ExitSuccess = 0,
    ExitCheckFailed = 1,   // --check: converting back gave another number
    ExitBadInput = 2,      // bad usage, an unreadable file, input that is not a number
    ExitOutOfMemory = 3,   // std::bad_alloc, or a number over the routine's limit
    ExitWriteFailed = 4,   // standard output could not take the result
};

}  // namespace cli
