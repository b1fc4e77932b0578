// Chunks of radix Q to binary words: the input half of ConvertFast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/digit_radix.h"
#include "conversion/leaf_sizes.h"

namespace conversion {

// Chunks per leaf at most by default (ChunkLeafSize(), leaf_sizes.h, is
// the size in force), converted by Horner's rule; above it the
// divide-and-conquer levels take over. With chunks of 10^19, ConvertFast
// dec_to_hex on core 14 (a loop of calls, runs alternating): 128 chunks
// (2,432 digits) took 2.1 to 2.3 us at 1,000 digits and 76 to 79 us at 10^4
// against 2.7 to 3.0 and 82 to 89 us for 32 (16 and 64 no better); at
// 10^5 digits all stayed within the noise (1.22 to 1.27 ms).
// threshold: kind=leaf unit=chunks rows=ConvertFast/dec_to_hex set=SetChunkLeafSize
inline constexpr std::size_t DefaultChunkLeafSize = 128;

// The value of the chunks (radix radix.radix, least significant first, at
// least one) as words of radix 2^64, trimmed. The chunks are freed as soon
// as they have been read.
std::vector<uint64_t> ChunksToWords(std::vector<uint64_t> chunks, const ChunkRadix& radix);

}  // namespace conversion
