// The input as the routines are given it, and the value as the engine reads
// it. Pure functions on bytes; no I/O.
//
// A text base (2 .. 36) cuts surrounding ASCII whitespace and maps letters to
// lower case; every byte left must be a digit of the base, unless lenient,
// when the engine's own rules hold (base 10 skips every byte but digits and
// "-", and a "-" makes the value negative; other bases count a byte outside
// the alphabet as digit -1). Base 256 takes the bytes as they are.
#pragma once

#include <string>
#include <string_view>

namespace cli {

struct PreparedInput {
    std::string text;   // for the routines
    std::string error;  // one line, empty when text may be converted
    bool ok() const { return error.empty(); }
};

// raw, the bytes read, prepared for conversion from base. An empty input (or
// one of whitespace only) is an error; a strict error names the first byte
// that is not a digit and its offset in raw, counted from 0.
PreparedInput PrepareInput(std::string raw, int base, bool lenient);

// The digits of the value the engine reads from text (as PrepareInput gives
// it) in base, written in that base without leading zeros; the zero digit for
// zero; the empty text for a negative value (and for an empty text, which
// the routines do not convert either). Linear in the length.
std::string CanonicalDigits(std::string_view text, int base);

}  // namespace cli
