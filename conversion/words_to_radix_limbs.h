// Binary words to radix limbs of radix R = b^k < 2^32: the output half of
// ConvertFast for a base b that is not a power of two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/digit_radix.h"
#include "conversion/leaf_sizes.h"

namespace conversion {

// Words per leaf at most by default (WordLeafSize(), leaf_sizes.h, is the
// size in force), converted by repeated division; above it the
// divide-and-conquer levels take over. With the paired passes of
// word_leaves.h, ConvertFast/hex_to_dec on one core
// (`scripts/bench.sh --cpu 14 --filter '^ConvertFast/hex_to_dec/'`) took
// 8 to 9.5 us at 1,000 digits (52 words, one leaf) with 64 words, 13 us
// with 16 or 32; at 10^4 and 10^5 digits 32 to 128 stayed within the
// run-to-run noise (about 20% on the shared machine).
// threshold: kind=leaf unit=words rows=ConvertFast/hex_to_dec set=SetWordLeafSize
inline constexpr std::size_t DefaultWordLeafSize = 64;

// The value of the words (at least one) as radix limbs of radix.radix, least
// significant first, trimmed. The words are used up by the leaves and freed
// as soon as they are.
std::vector<uint32_t> WordsToRadixLimbs(std::vector<uint64_t> words, const OutputRadix& radix);

// The value of the words (at least one, no zero word on top) as digits of
// alphabet (2 <= size < 2^32), no leading zero: a power-of-two base slices
// the bits, any other goes through WordsToRadixLimbs. The last stage of
// ConvertFast.
std::string WordsToAlphabet(std::vector<uint64_t> words, std::string_view alphabet);

}  // namespace conversion
