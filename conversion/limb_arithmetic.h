// Linear passes over limb arrays (least significant limb first) that the
// fast conversion's leaves and joins are made of: the length without zero
// limbs on top, a multiply-and-add by one word in radix 2^64, and the two
// joins low + product (shifted, in radix 2^64) and low + product (radix R).
// Each is one pass, O(n); none allocates.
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

// out[0 .. outCount) := low[0 .. lowCount) + product[0 .. productCount) *
// 2^shiftBits in radix 2^64. The sum must fit in outCount words; product
// words beyond it must be zero.
void AddShiftedWords(const uint64_t* low, std::size_t lowCount, const uint64_t* product,
                     std::size_t productCount, uint64_t shiftBits, uint64_t* out, std::size_t outCount);

// out[0 .. outCount) := low + product in radix `radix`, every limb of both
// below it. The sum must fit in outCount limbs.
void AddRadixLimbs(const uint32_t* low, std::size_t lowCount, const uint32_t* product,
                   std::size_t productCount, uint32_t radix, uint32_t* out, std::size_t outCount);

}  // namespace conversion
