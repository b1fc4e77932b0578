// Chunks of radix Q to binary words: the input half of ConvertFast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/digit_radix.h"

namespace conversion {

// Chunks per leaf at most, converted by Horner's rule; above it the
// divide-and-conquer levels take over. ConvertFast/dec_to_hex at 10^6 and
// 10^7 digits (`scripts/bench.sh --cpu 13 --filter '^ConvertFast/dec_to_hex/'`)
// stayed within the run-to-run noise (about 10%) for 16 to 128 chunks
// (240 to 1920 digits); 32 sits inside that plateau.
inline constexpr std::size_t ChunkLeafSize = 32;

// The value of the chunks (radix radix.radix, least significant first, at
// least one) as words of radix 2^64, trimmed. The chunks are freed as soon
// as they have been read.
std::vector<uint64_t> ChunksToWords(std::vector<uint64_t> chunks, const ChunkRadix& radix);

}  // namespace conversion
