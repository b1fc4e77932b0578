// The chunk and radix-limb radices of a base: repeated multiplication while
// the next power stays below the type's limit.
#include "conversion/digit_radix.h"

#include <bit>
#include <limits>

namespace conversion {
namespace {

// The largest k with base^k <= limit, and base^k.
template <typename Value>
void LargestPower(Value base, Value limit, int& digits, Value& power) {
    digits = 1;
    power = base;
    const Value largestFactor = limit / base;  // one division, not one per step
    while (power <= largestFactor) {
        power *= base;
        ++digits;
    }
}

}  // namespace

ChunkRadix ChunkRadixOf(uint64_t base) {
    ChunkRadix chunk;
    chunk.base = base;
    // Below 2^64 means at most 2^64 - 1, the type's limit.
    LargestPower<uint64_t>(base, std::numeric_limits<uint64_t>::max(), chunk.digits, chunk.radix);
    chunk.twos = std::countr_zero(chunk.radix);
    chunk.odd = chunk.radix >> chunk.twos;
    chunk.bits = std::bit_width(chunk.radix - 1);
    return chunk;
}

OutputRadix OutputRadixOf(uint32_t base) {
    OutputRadix output;
    output.base = base;
    LargestPower<uint32_t>(base, std::numeric_limits<uint32_t>::max(), output.digits, output.radix);
    return output;
}

// Not std::has_single_bit: without a popcount instruction in the target
// that is a library call, paid on every conversion.
int PowerOfTwoExponent(uint64_t base) {
    return base != 0 && (base & (base - 1)) == 0 ? std::countr_zero(base) : 0;
}

}  // namespace conversion
