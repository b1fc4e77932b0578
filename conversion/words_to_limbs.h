// Binary words to limbs of radix R = b^k < 2^32: the output half of
// ConvertFast for a base b that is not a power of two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/digit_radix.h"

namespace conversion {

// Words per leaf at most, converted by repeated division; above it the
// divide-and-conquer levels take over. ConvertFast/hex_to_dec at 10^6 and
// 10^7 digits (`scripts/bench.sh --cpu 13 --filter '^ConvertFast/hex_to_dec/'`)
// stayed within the run-to-run noise (about 10%) for 8 to 64 words; 16 sits
// inside that plateau.
inline constexpr std::size_t WordLeafSize = 16;

// The value of the words (at least one) as limbs of radix.radix, least
// significant first, trimmed. The words are used up by the leaves and freed
// as soon as they are.
std::vector<uint32_t> WordsToLimbs(std::vector<uint64_t> words, const LimbRadix& radix);

}  // namespace conversion
