// The help and version texts; the help is the converter's manual.
#include "cli/help_text.h"

// The build passes the project's version from CMake; the converter's tests
// check that the one it prints is that one.
#ifndef BASELORE_VERSION
#define BASELORE_VERSION "unknown"
#endif

namespace cli {

// Supplies the two texts a user can ask for without converting a number, both ending in a newline
// so that they can be written as they stand. HelpText returns a view of a string literal, which
// needs no allocation and stays valid for the whole run; VersionText joins its line from a build
// macro at each call and so returns a string of its own. They share no state and may be called in
// any order. The help is fixed text: nothing ties its bases, limits and exit statuses to the
// constants in the code, so a change to those must be repeated here.
std::string_view HelpText() {
    // In a raw literal, quotes and backslashes are plain text, so the printf example shows \n as
    // it is typed; the first closing parenthesis directly followed by a double quote ends the
    // literal, so that pair must not occur in the text. "Usage" follows the opening parenthesis at
    // once, since a line break there would print as an empty first line. The worked figures can be
    // rechecked by hand: 429,496,729 limbs of 5 digits hold 2,147,483,645; "1 2 3" under function2
    // is 10000 - 1000 + 200 - 10 + 3 = 9193; the bytes AB are 65 * 256 + 66 = 16706.
    return R"(Usage: baselore-convert [--from B] [--to B] [--routine R] [--threads N]
                        [--check] [--time] [--lenient] [--prefix] [--upper]
                        [--lines] [FILE]
Convert an integer from one base to another.

Reads the number from FILE, or from standard input when FILE is absent or
"-", and writes it in the output base to standard output.

Options:
  -f, --from B     base of the input (default 10), or auto
  -t, --to B       base of the output (default 16)
  -r, --routine R  the conversion routine: fast (the default; subquadratic),
                   function (ConvertToBase), function2 (ConvertToBase2) or
                   method (TInteger::AssignDigits + ConvertBase). On digits
                   all give the same result; the last three take time
                   quadratic in the length. See Lenient and Limits.
  -j, --threads N  threads for the fast routine (default: every core this
                   process may use; 1 runs it on one thread); the other
                   routines always run on one
  -c, --check      convert the result back with the same routine and compare
                   it with the input; when they differ nothing is written
      --time       print the time of the conversion (and of the check) on
                   standard error
      --lenient    read the input by the routine's own rules instead of
                   refusing bytes that are not digits (see Lenient)
      --prefix     write 0x, 0o or 0b before the digits in base 16, 8 or 2
                   (nothing in base 10), as --from auto reads them back
      --upper      write the letters of the digits (and prefix) in upper case
      --lines      every line of the input is one number (see Lines)
  -h, --help       show this help and exit
  -V, --version    show the version and exit
A long option's value may also follow "=" (--to=2), a short one's may be
joined to it (-t2); "--" ends the options.

Bases:
  B is 2 to 36 or 256, or a name: bin (2), oct (8), dec (10), hex (16),
  bytes (256). Bases 2 to 36 are text: digits 0-9 then a-z, letters in
  either case on input, lower case on output (unless --upper), which ends
  with a newline. Base 256 is raw bytes, most significant first, in and out,
  with no sign and no newline; zero is one zero byte.
  --from auto reads a 0x or 0X prefix as base 16, 0o or 0O as 8, 0b or 0B
  as 2 (after any sign), and a number without a prefix as decimal.

Input:
  In a text base, ASCII whitespace before and after the number (a final LF
  or CR LF too) is ignored, and a "-" or "+" may come right before the
  digits: "-ff" from 16 to 10 is -255; zero is written without a sign. Any
  other byte that is not a digit of the base is an error that names the
  byte and its offset (counted from 0), found as the input is read, so a
  bad byte stops the reading there; an empty input is an error too.

Lenient:
  Under --lenient the sign is read as above and every byte from the digits
  to the last one that is not whitespace goes to the routine's reader:
    decimal input, routines fast, function and method: each byte that is
      not a digit is skipped ("1 2 3" is 123), and a "-" among the digits
      makes the number negative;
    decimal input, routine function2, and any other base in every routine:
      digit by digit, each byte that is not a digit counts as the digit -1
      ("1 2 3" is 9193 under function2; "1x" in base 16 is 15).
  A number that reads as negative has no output, and is an error that names
  the byte that made it so.

Lines:
  With --lines each line of the input (up to a LF; a CR before it is
  whitespace) is one number, converted and written on a line of its own, in
  order; a line of whitespace only is written as an empty line. Memory stays
  bounded by the longest line. A bad line is reported with its line number
  and the byte's offset in the whole input, and the run stops there: the
  lines before it are written, the rest is not read, and the exit status
  is 2 (1 for a failed check). Base 256 has no lines. --time gives totals.

Check:
  Leading zeros carry no value, so --check compares canonical forms: the
  digits without their leading zeros ("0" for zero, one zero byte in base
  256), letters in lower case; under --lenient, the number the routine read,
  written in the input base. The sign is written as it was read.

Limits:
  fast takes a number of any length memory allows, in every base. For
  function, function2 and method a decimal number may have at most
  2,147,483,645 digits (the integer class holds 429,496,729 limbs of five
  digits), and in another base B at most as many digits as always fit in
  that (2,147,483,645 / log10(B), e.g. 7,133,786,253 binary or
  1,783,446,563 hexadecimal digits).
  Leading zeros do not count. A longer number exits with status 3 and says
  so before any work.

Progress:
  When standard error is a terminal and a stage runs longer than a second,
  a line there shows the fraction done and the time so far; it is erased
  when the stage ends.

Exit status:
  0  the number was converted (and the check passed)
  1  --check: the result converted back differs from the input
  2  bad usage, a missing or unreadable FILE, or input that is not a number
  3  memory exhausted, or a number over the routine's limit
  4  standard output could not be written (a full disk, another write error)
  A closed pipe on standard output (as with "| head") ends the program
  quietly by SIGPIPE, as it does cat: status 141 in a shell.

Examples:
  baselore-convert --from 16 --to 10 big.hex > big.dec
  echo 255 | baselore-convert -t bin                 # 11111111
  echo -ff | baselore-convert -f hex -t dec          # -255
  echo 0x1F | baselore-convert -f auto -t 10         # 31
  echo 255 | baselore-convert --prefix --upper       # 0XFF
  printf '1\n22\n333\n' | baselore-convert --lines  # 1, 16, 14d
  printf AB | baselore-convert --from 256 --to 10    # 16706
  baselore-convert --to 256 --check number.txt > number.bin
)";
}

// The first piece is made a std::string because + cannot join two string literals; from there each
// + appends to that string. BASELORE_VERSION therefore has to expand to a quoted string: a bare
// 1.2.3 would not compile. The macro must also be defined when this very file is compiled, as the
// fallback above is chosen here; if the definition does not reach it, the build still succeeds and
// the line reads "baselore-convert (Baselore) unknown". The newline is part of the result, so a
// caller that adds one gets an empty line after it.
std::string VersionText() { return std::string("baselore-convert (Baselore) ") + BASELORE_VERSION + "\n"; }

}  // namespace cli
