// Multiply-and-add by a word and the two joins, each one carry chain over
// the output. The shifted join splits each product word's bits across two
// output words as it adds, instead of shifting a copy first.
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
        const Wide t = Wide{words[i]} * factor + carry;  // < 2^128: (2^64 - 1)^2 + 2^64 - 1
        words[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

void AddShiftedWords(const uint64_t* low, std::size_t lowCount, const uint64_t* product,
                     std::size_t productCount, uint64_t shiftBits, uint64_t* out, std::size_t outCount) {
    const std::size_t wordShift = std::min<std::size_t>(shiftBits / 64, outCount);
    const auto bitShift = static_cast<unsigned>(shiftBits % 64);
    // Below the shifted product only low counts.
    for (std::size_t i = 0; i < wordShift; ++i) out[i] = LimbAt(low, lowCount, i);
    uint64_t carry = 0;
    uint64_t below = 0;  // the product word under the current one
    for (std::size_t i = wordShift; i < outCount; ++i) {
        const uint64_t word = LimbAt(product, productCount, i - wordShift);
        const uint64_t shifted = bitShift == 0 ? word : (word << bitShift) | (below >> (64 - bitShift));
        below = word;
        const Wide sum = Wide{LimbAt(low, lowCount, i)} + shifted + carry;
        out[i] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    }
    assert(carry == 0);
}

void AddRadixLimbs(const uint32_t* low, std::size_t lowCount, const uint32_t* product,
                   std::size_t productCount, uint32_t radix, uint32_t* out, std::size_t outCount) {
    uint32_t carry = 0;
    for (std::size_t i = 0; i < outCount; ++i) {
        // Below 2 * radix <= 2^33: no overflow in 64 bits.
        const uint64_t sum = uint64_t{LimbAt(low, lowCount, i)} + LimbAt(product, productCount, i) + carry;
        carry = sum >= radix ? 1 : 0;
        out[i] = static_cast<uint32_t>(sum - (carry ? radix : 0));
    }
    assert(carry == 0 && LimbAt(product, productCount, outCount) == 0);
}

}  // namespace conversion
