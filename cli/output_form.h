// What is written around and into the digits of a result: the sign, the
// prefix that --from auto reads back, upper-case letters, the newline of a
// text base.
#pragma once

#include <string>

#include "cli/options.h"

namespace cli {

// "-" for a negative number that is not zero, then "0x", "0o" or "0b" under
// --prefix in bases 16, 8 and 2 ("0X" ... under --upper); "" otherwise.
std::string NumberHead(const Options& options, bool negative, const std::string& digits);

// digits as written: letters upper-cased under --upper, in place.
void ApplyLetterCase(const Options& options, std::string& digits);

// "\n" after a text base, "" after base 256.
std::string NumberTail(int toBase);

}  // namespace cli
