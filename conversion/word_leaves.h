// The basecase of the binary-to-radix direction: a few dozen words to
// limbs of radix R = b^k < 2^32 by repeated division, the leaves under the
// divide and conquer of words_to_limbs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/wide_divisor.h"

namespace conversion {

// The divisors of one radix, made once per conversion (each costs a 128-bit
// division).
class RadixLimbLeaf {
public:
    explicit RadixLimbLeaf(uint32_t radix);

    // limbs[0 .. limbCount) := the value of words[0 .. count) in the radix,
    // least significant first, every limb written (zeros above the value).
    // The words end as zero. limbCount must hold the value's limbs rounded
    // up to an even count.
    void Divide(uint64_t* words, std::size_t count, uint32_t* limbs, std::size_t limbCount) const;

private:
    bigint::WideDivisor square_;  // R^2
    bigint::WideDivisor single_;  // R
};

}  // namespace conversion
