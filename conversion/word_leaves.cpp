// Words to radix-R limbs by repeated division by R^2 (< 2^64), each
// remainder giving two limbs: O(n^2) steps of a division by an invariant
// divisor (WideDivisor, two multiplications per word). One pass is a chain:
// each word's step waits for the remainder of the word above. So the passes
// go two at a time in one loop, the second dividing each quotient word of
// the first as soon as it is out: two independent chains that the processor
// overlaps, about half the time of two passes one after the other.
#include "conversion/word_leaves.h"

#include <algorithm>
#include <cassert>

#include "conversion/limb_arithmetic.h"

namespace conversion {
namespace {

// words[0 .. length) := words / d^2 (d^2 = square); remainders: low = value
// mod d, high = (value / d) mod d.
void DividePassPair(uint64_t* words, std::size_t length, const bigint::WideDivisor& square, uint64_t& low,
                    uint64_t& high) {
    uint64_t first = 0;
    uint64_t second = 0;
    for (std::size_t i = length; i-- > 0;) {
        const uint64_t quotient = square.DivMod(first, words[i], first);  // first < d: a one-word quotient
        words[i] = square.DivMod(second, quotient, second);
    }
    low = first;
    high = second;
}

}  // namespace

RadixLimbLeaf::RadixLimbLeaf(uint32_t radix) : square_(uint64_t{radix} * radix), single_(radix) {}

void RadixLimbLeaf::Divide(uint64_t* words, std::size_t count, uint32_t* limbs, std::size_t limbCount) const {
    std::size_t written = 0;
    // A remainder below R^2 is two limbs (off the chains: nothing waits for it).
    const auto put = [&](uint64_t remainder) {
        uint64_t lowLimb = 0;
        const uint64_t highLimb = single_.DivMod(0, remainder, lowLimb);
        limbs[written++] = static_cast<uint32_t>(lowLimb);
        limbs[written++] = static_cast<uint32_t>(highLimb);
    };
    std::size_t length = TrimmedLength(words, count);
    // Two words or more: the value is at least 2^64 > R^2, so it has at
    // least four limbs and a pair of passes writes none beyond them.
    while (length >= 2) {
        uint64_t low = 0;
        uint64_t high = 0;
        DividePassPair(words, length, square_, low, high);
        put(low);
        put(high);
        length = TrimmedLength(words, length);
    }
    while (length == 1) {
        uint64_t remainder = 0;
        words[0] = square_.DivMod(0, words[0], remainder);
        put(remainder);
        length = TrimmedLength(words, length);
    }
    assert(written <= limbCount);
    std::fill(limbs + written, limbs + limbCount, uint32_t{0});
}

}  // namespace conversion
