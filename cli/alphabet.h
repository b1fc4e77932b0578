// The digit alphabets of the converter: bases 2 to 36 take the first `base`
// bytes of "0123456789abcdefghijklmnopqrstuvwxyz" (lower case, as the engine
// writes them); base 256 takes every byte, each byte its own digit. The
// alphabets are built once and live for the whole program.
#pragma once

#include <string_view>

namespace cli {

inline constexpr int MinTextBase = 2;
// Read by the engine's lenient decimal reader, which skips non-digits.
inline constexpr int DecimalBase = 10;
inline constexpr int MaxTextBase = 36;
// Raw bytes in and out: no whitespace, no letter case, no newline.
inline constexpr int RawBase = 256;

// True for 2 .. 36 and 256.
bool IsSupportedBase(int base);
bool IsTextBase(int base);

// The alphabet of a supported base (byte i is the digit of value i).
std::string_view DigitAlphabet(int base);

}  // namespace cli
