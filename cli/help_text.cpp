// The help and version texts; the help is the converter's manual.
#include "cli/help_text.h"

// The build passes the project's version from CMake; the converter's tests
// check that the one it prints is that one.
#ifndef BASELORE_VERSION
#define BASELORE_VERSION "unknown"
#endif

namespace cli {

std::string_view HelpText() {
    return R"(Usage: baselore-convert [--from B] [--to B] [--routine R] [--check] [--time]
                        [--lenient] [FILE]
Convert a non-negative integer from one base to another.

Reads the number from FILE, or from standard input when FILE is absent or
"-", and writes it in the output base to standard output.

Options:
  --from B      base of the input (default 10)
  --to B        base of the output (default 16)
  --routine R   the conversion routine: fast (the default; subquadratic),
                function (ConvertToBase), function2 (ConvertToBase2) or
                method (TInteger::AssignDigits + ConvertBase). All give the
                same digits; the last three take time quadratic in the length.
  --check       convert the result back with the same routine and compare it
                with the input; when they differ nothing is written
  --time        print the time of the conversion (and of the check) on
                standard error
  --lenient     read the input by the engine's own rules instead of refusing
                bytes that are not digits (see Input)
  --help        show this help and exit
  --version     show the version and exit
An option's value may also follow "=" (--to=2); "--" ends the options.

Bases:
  B is 2 to 36 or 256. Bases 2 to 36 are text: digits 0-9 then a-z, letters
  in either case on input, lower case on output, which ends with a newline.
  Base 256 is raw bytes, most significant first, in and out, with no newline;
  zero is one zero byte.

Input:
  In a text base, ASCII whitespace before and after the number (a final LF
  or CR LF too) is ignored. Any other byte that is not a digit of the base is
  an error that names the byte and its offset (counted from 0); an empty
  input is an error too. Under --lenient the engine's readers decide instead:
  base 10 skips every byte that is not a digit, and any "-" makes the number
  negative; other bases count each byte that is not a digit as the digit -1.
  A number that reads as negative has no output, and is an error.

Check:
  Leading zeros carry no value, so --check compares canonical forms: the
  input without its leading zeros ("0" for zero, one zero byte in base 256),
  letters in lower case; under --lenient, the number the engine read, written
  in the input base. The result converted back is canonical by construction.

Progress:
  When standard error is a terminal and a stage runs longer than a second,
  a line there shows the fraction done and the time so far; it is erased
  when the stage ends.

Exit status:
  0  the number was converted (and the check passed)
  1  --check: the result converted back differs from the input
  2  bad usage, a missing or unreadable FILE, or input that is not a number
  3  memory exhausted
  4  standard output could not be written (a closed pipe, a full disk)

Examples:
  baselore-convert --from 16 --to 10 big.hex > big.dec
  echo 255 | baselore-convert --to 2                 # 11111111
  printf AB | baselore-convert --from 256 --to 10    # 16706
  baselore-convert --to 256 --check number.txt > number.bin
)";
}

std::string VersionText() { return std::string("baselore-convert (Baselore) ") + BASELORE_VERSION + "\n"; }

}  // namespace cli
