// Chunks of radix Q to binary words: the input half of ConvertFast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/digit_radix.h"

namespace conversion {

// Chunks per leaf, converted by Horner's rule; above it the
// divide-and-conquer levels take over. Chosen with
// `scripts/bench.sh --filter ConvertFast/dec_to_hex` (see README).
inline constexpr std::size_t ChunkLeafSize = 32;

// The value of chunks[0 .. count) (radix radix.radix, least significant
// first, count >= 1) as words of radix 2^64, trimmed.
std::vector<uint64_t> ChunksToWords(const uint64_t* chunks, std::size_t count, const ChunkRadix& radix);

}  // namespace conversion
