// The radices the fast conversion packs digits into, derived from a base b:
// chunks of k digits below 2^64 (what the input side reads and its
// basecase multiplies by) and radix limbs of k digits below 2^32 (what the
// output side's products work in). Both pick the largest k that fits, so a
// chunk or radix limb holds as many digits as its type allows; the
// derivation is constant time and touches no digit.
#pragma once

#include <cstdint>

namespace conversion {

// Q = base^digits, the largest power of base below 2^64, split as
// Q = odd * 2^twos; base >= 2.
struct ChunkRadix {
    uint64_t base = 0;
    int digits = 0;
    uint64_t radix = 0;
    uint64_t odd = 0;
    int twos = 0;
    // ceil(log2 Q): Q^n < 2^(bits * n).
    int bits = 0;

    bool IsPowerOfTwo() const { return odd == 1; }
};

ChunkRadix ChunkRadixOf(uint64_t base);

// R = base^digits, the largest power of base below 2^32; base >= 2.
struct OutputRadix {
    uint32_t base = 0;
    int digits = 0;
    uint32_t radix = 0;
};

OutputRadix OutputRadixOf(uint32_t base);

// log2(base) = t when base = 2^t, else 0.
int PowerOfTwoExponent(uint64_t base);

}  // namespace conversion
