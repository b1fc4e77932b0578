// The input as the routines are given it, and the value as the engine reads
// it. Pure functions on bytes; no I/O.
//
// A text base (2 .. 36, or auto) takes the syntax of cli/number_scanner.h:
// whitespace around, a sign, a prefix under auto, the digits (any bytes
// under --lenient, which the routine's reader then takes by its
// LenientRule). Base 256 takes the bytes as they are, with no sign.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/lenient_rule.h"
#include "cli/number_scanner.h"

namespace cli {

struct PreparedInput {
    std::string text;         // for the routines: the digits alone, letters lowered
    std::string error;        // one line, empty when text may be converted
    bool negative = false;    // a '-' sign came before the digits
    int base = 0;             // the base text is in
    std::size_t offset = 0;   // where text begins in the input
    bool ok() const { return error.empty(); }
};

// raw, the bytes read, prepared for conversion from base (2 .. 36, 256 or
// AutoBase). An empty input (or one of whitespace only) is an error; a
// strict error names the first byte that is not a digit and its offset in
// raw, counted from 0.
PreparedInput PrepareInput(std::string raw, int base, bool lenient);

// bytes, already scanned into number, cut to its digits (no reallocation).
PreparedInput TakeDigits(std::string bytes, const ScannedNumber& number);

// The digits of the value the engine reads from text (as PrepareInput gives
// it) in base under rule, written in that base without leading zeros; the
// zero digit for zero; the empty text for a negative value (and for an empty
// text, which the routines do not convert either). Linear in the length.
std::string CanonicalDigits(std::string_view text, int base, LenientRule rule);

// Where in text the byte is that makes the value negative under rule (the
// first '-' for SkipNonDigits; for MinusOne the first byte that is not the
// zero digit, when it is no digit at all); npos when the value is not
// negative.
std::size_t NegativeByte(std::string_view text, int base, LenientRule rule);

}  // namespace cli
