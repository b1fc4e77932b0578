// Reading the input text into chunks of its chunk radix, the first step of
// ConvertFast, with the readers' rules of ConvertToBase.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "conversion/digit_radix.h"

namespace conversion {

// A value read from text: chunks of radix.radix, least significant first,
// with no zero chunk on top (none at all for zero). When negative, the
// chunks hold nothing of use.
struct ChunkedValue {
    ChunkRadix radix;
    std::vector<uint64_t> chunks;
    bool negative = false;
};

// Digit by digit, most significant first: byte c is digit alphabet.find(c)
// (its first position), or -1 when it is not in the alphabet.
// 2 <= alphabet.size() < 2^32.
ChunkedValue ReadDigits(std::string_view text, std::string_view alphabet);

// The lenient decimal reader (TInteger::AssignDecimal): decimal digits make
// the magnitude, any "-" makes it negative, every other byte is skipped. A
// text of digits alone reads into chunks of 10^19 (the decimal alphabet's
// chunk radix), side by side; any other is read by AssignDecimal, its
// chunks groups of the integer's own limbs (radix LimbBase^k).
ChunkedValue ReadDecimal(std::string_view text);

}  // namespace conversion
