// Linear passes over limb arrays (least significant limb first) that the
// fast conversion's leaves and joins are made of: the length without zero
// limbs on top, a multiply-and-add by one word in radix 2^64, and the two
// joins low + product (shifted, in radix 2^64, the product in place) and
// low + product (radix R, in place when the product is the output). Each is
// one or two passes, O(n); none allocates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/uint128.h"

namespace conversion {

using bigint::UInt128;

// The count without the zero limbs on top (0 for an all-zero array).
template <typename Limb>
std::size_t TrimmedLength(const Limb* limbs, std::size_t count) {
    while (count > 0 && limbs[count - 1] == 0) --count;
    return count;
}

// words[0 .. count) := words * factor + addend, returning the word carried
// out on top.
uint64_t MultiplyAddWord(uint64_t* words, std::size_t count, uint64_t factor, uint64_t addend);

// out[0 .. outCount) := low[0 .. lowCount) + product * 2^shiftBits in radix
// 2^64, where the product's productCount words stand at
// out[shiftBits / 64 ..) on entry: they are shifted up in place (one word
// more), then low is added. The sum and that word must fit in outCount.
void AddShiftedWordsInPlace(const uint64_t* low, std::size_t lowCount, std::size_t productCount,
                            uint64_t shiftBits, uint64_t* out, std::size_t outCount);

// out[0 .. outCount) := low + product in radix `radix`, every limb of both
// below it. The sum must fit in outCount limbs. The product may be out
// itself (each limb is read before it is written).
void AddRadixLimbs(const uint32_t* low, std::size_t lowCount, const uint32_t* product,
                   std::size_t productCount, uint32_t radix, uint32_t* out, std::size_t outCount);

}  // namespace conversion
