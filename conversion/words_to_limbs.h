// Binary words to limbs of radix R = b^k < 2^32: the output half of
// ConvertFast for a base b that is not a power of two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/digit_radix.h"

namespace conversion {

// Words per leaf, converted by repeated division; above it the
// divide-and-conquer levels take over. Chosen with
// `scripts/bench.sh --filter ConvertFast/hex_to_dec` (see README).
inline constexpr std::size_t WordLeafSize = 16;

// The value of words[0 .. count) (count >= 1) as limbs of radix.radix, least
// significant first, trimmed. The words are used up (overwritten).
std::vector<uint32_t> WordsToLimbs(uint64_t* words, std::size_t count, const LimbRadix& radix);

}  // namespace conversion
