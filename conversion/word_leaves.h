// The basecase of the binary-to-radix direction: a few dozen words to
// radix limbs (R = b^k < 2^32), the leaves under the divide and conquer of
// words_to_radix_limbs. Two methods: repeated division by R^2, and the fraction
// leaf (fraction_leaf.h), multiplications only; Convert picks by length.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/wide_divisor.h"

namespace conversion {

// From this many words up the fraction leaf is faster than the division
// (`scripts/bench.sh --cpu 8 --filter '^RadixLimbLeaf/'`, radix 10^9, one
// core, the least of ten repetitions: division/fraction 0.93 at 4 words,
// 1.3 at 5, 1.6 at 8, 2.1 to 2.4 from 33 up; the fraction leaf's rows
// include its scale look-up).
// threshold: kind=crossover unit=words rows=RadixLimbLeaf
inline constexpr std::size_t FractionLeafWords = 5;

// Passes divisions of words[0 .. length) by the divisor D in one loop:
// words := words / D^Passes, remainders[p] := (value / D^p) mod D. Pass p
// divides the quotient word of pass p - 1 as soon as it is out, so the
// passes are independent chains that the processor overlaps.
template <int Passes>
void DivideInPasses(uint64_t* words, std::size_t length, const bigint::WideDivisor& divisor,
                    uint64_t (&remainders)[Passes]) {
    for (uint64_t& remainder : remainders) remainder = 0;
    for (std::size_t i = length; i-- > 0;) {
        uint64_t word = words[i];
        // Each remainder stays below D: every step's quotient is one word.
        for (uint64_t& remainder : remainders) word = divisor.DivMod(remainder, word, remainder);
        words[i] = word;
    }
}

// A value below R^2 as its two radix limbs, low first, at out[0], out[1]
// (one division by R, off the chains: nothing waits for it).
inline void SplitRadixLimbPair(const bigint::WideDivisor& radix, uint64_t value, uint32_t* out) {
    uint64_t low = 0;
    const uint64_t high = radix.DivMod(0, value, low);
    out[0] = static_cast<uint32_t>(low);
    out[1] = static_cast<uint32_t>(high);
}

// The leaf of one radix, made once per conversion: its divisors (each
// costs a 128-bit division); the fraction leaf's scales come from their
// cache.
class RadixLimbLeaf {
public:
    explicit RadixLimbLeaf(uint32_t radix);

    // radixLimbs[0 .. radixLimbCount) := the value of words[0 .. count) in
    // radix limbs, least significant first, every one written (zeros above
    // the value), by the faster method for count. The words are used up
    // (their values afterwards are unspecified). radixLimbCount must hold
    // the value's radix limbs rounded up to an even count.
    void Convert(uint64_t* words, std::size_t count, uint32_t* radixLimbs, std::size_t radixLimbCount) const;

    // radixLimbs[0 .. radixLimbCount) := the value of words[0 .. count) in
    // the radix, least significant first, every radix limb written (zeros
    // above the value). By repeated division: the words end as zero.
    // radixLimbCount must hold the value's radix limbs rounded up to an even
    // count.
    void Divide(uint64_t* words, std::size_t count, uint32_t* radixLimbs, std::size_t radixLimbCount) const;

private:
    uint32_t radix_;
    bigint::WideDivisor square_;  // R^2
    bigint::WideDivisor single_;  // R
};

}  // namespace conversion
