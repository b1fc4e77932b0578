// Multiply-and-add by a word and the two joins, each one carry chain over
// the output. The shifted join first shifts the product up in place by the
// bits below a word (the words of the shift are where it was written), then
// adds low from the bottom.
#include "conversion/limb_arithmetic.h"

#include <algorithm>
#include <cassert>

namespace conversion {
namespace {

template <typename Limb>
Limb LimbAt(const Limb* limbs, std::size_t count, std::size_t index) {
    return index < count ? limbs[index] : 0;
}

}  // namespace

uint64_t MultiplyAddWord(uint64_t* words, std::size_t count, uint64_t factor, uint64_t addend) {
    uint64_t carry = addend;
    for (std::size_t i = 0; i < count; ++i) {
        const UInt128 t = UInt128{words[i]} * factor + carry;  // < 2^128: (2^64 - 1)^2 + 2^64 - 1
        words[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

void AddShiftedWordsInPlace(const uint64_t* low, std::size_t lowCount, std::size_t productCount,
                            uint64_t shiftBits, uint64_t* out, std::size_t outCount) {
    const std::size_t wordShift = std::min<std::size_t>(shiftBits / 64, outCount);
    const auto bitShift = static_cast<unsigned>(shiftBits % 64);
    uint64_t* product = out + wordShift;
    std::size_t top = wordShift + productCount;  // the first word above the product
    assert(productCount == 0 || top < outCount);
    // From the top down, so that each word is read before it is overwritten.
    if (productCount > 0 && bitShift != 0) {
        out[top++] = product[productCount - 1] >> (64 - bitShift);
        for (std::size_t i = productCount - 1; i > 0; --i)
            product[i] = (product[i] << bitShift) | (product[i - 1] >> (64 - bitShift));
        product[0] <<= bitShift;
    }
    std::fill(out + top, out + outCount, uint64_t{0});
    // Below the shifted product only low counts.
    for (std::size_t i = 0; i < wordShift; ++i) out[i] = LimbAt(low, lowCount, i);
    uint64_t carry = 0;
    for (std::size_t i = wordShift; i < outCount && (i < lowCount || carry != 0); ++i) {
        const UInt128 sum = UInt128{out[i]} + LimbAt(low, lowCount, i) + carry;
        out[i] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    }
    assert(carry == 0);
}

void AddRadixLimbs(const uint32_t* low, std::size_t lowCount, const uint32_t* product,
                   std::size_t productCount, uint32_t radix, uint32_t* out, std::size_t outCount) {
    // Three stretches, so that the carry chain has no bounds test in it:
    // both operands, the longer one alone, then the carry alone.
    const std::size_t both = std::min({lowCount, productCount, outCount});
    const uint32_t* longer = lowCount > productCount ? low : product;
    const std::size_t longerEnd = std::min(std::max(lowCount, productCount), outCount);
    // An operand sum s (below 2 * radix - 1 <= 2^33) plus the carry c gives
    // a carry out exactly when s + c - radix does not wrap. The chain keeps
    // noCarry = 1 - c and works on s + 1 - radix, computed off the chain:
    // two operations per limb, and no branch, since the carries of random
    // limbs are unpredictable.
    uint64_t noCarry = 1;
    const auto put = [&](std::size_t i, uint64_t operands) {
        const uint64_t reduced = (operands + 1 - radix) - noCarry;
        noCarry = reduced >> 63;
        out[i] = static_cast<uint32_t>(reduced + (radix & (0 - noCarry)));
    };
    std::size_t i = 0;
    for (; i < both; ++i) put(i, uint64_t{low[i]} + product[i]);
    for (; i < longerEnd; ++i) put(i, longer[i]);
    for (; i < outCount; ++i) put(i, 0);
    assert(noCarry == 1 && LimbAt(product, productCount, outCount) == 0);
}

}  // namespace conversion
