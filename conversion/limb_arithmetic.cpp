// Multiply-and-add by a word and the two joins, each one carry chain over
// the output. The shifted join reads each product word twice (its bits
// split across two output words) instead of shifting a copy first.
#include "conversion/limb_arithmetic.h"

#include <cassert>

namespace conversion {
namespace {

template <typename Limb>
Limb LimbAt(const Limb* limbs, std::size_t count, std::size_t index) {
    return index < count ? limbs[index] : 0;
}

// Word `index` of product * 2^(64 * wordShift + bitShift), bitShift < 64.
uint64_t ShiftedWord(const uint64_t* product, std::size_t count, std::size_t wordShift, unsigned bitShift,
                     std::size_t index) {
    if (index < wordShift) return 0;
    const std::size_t source = index - wordShift;
    const uint64_t word = LimbAt(product, count, source);
    if (bitShift == 0) return word;
    const uint64_t below = source == 0 ? 0 : LimbAt(product, count, source - 1);
    return (word << bitShift) | (below >> (64 - bitShift));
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
    const std::size_t wordShift = shiftBits / 64;
    const auto bitShift = static_cast<unsigned>(shiftBits % 64);
    uint64_t carry = 0;
    for (std::size_t i = 0; i < outCount; ++i) {
        const Wide sum = Wide{LimbAt(low, lowCount, i)} +
                         ShiftedWord(product, productCount, wordShift, bitShift, i) + carry;
        out[i] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    }
    assert(carry == 0 && ShiftedWord(product, productCount, wordShift, bitShift, outCount) == 0);
}

void AddRadixLimbs(const uint32_t* low, std::size_t lowCount, const uint32_t* product,
                   std::size_t productCount, uint32_t radix, uint32_t* out, std::size_t outCount) {
    uint32_t carry = 0;
    for (std::size_t i = 0; i < outCount; ++i) {
        // Below 2 * radix <= 2^33: no overflow in 64 bits.
        uint64_t sum = uint64_t{LimbAt(low, lowCount, i)} + LimbAt(product, productCount, i) + carry;
        carry = sum >= radix ? 1 : 0;
        if (carry) sum -= radix;
        out[i] = static_cast<uint32_t>(sum);
    }
    assert(carry == 0 && LimbAt(product, productCount, outCount) == 0);
}

}  // namespace conversion
