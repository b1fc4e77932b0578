// The fraction leaf: a few dozen words to radix limbs (R = b^k < 2^32) by
// multiplications only. The words' value x (n words) is turned once into
// the fraction x / D^m, D = R^2 and D^m the least power of D above every n
// words, by a short product with a precomputed reciprocal of D^m; then each
// step multiplies the fraction by D and takes its integer part, the next
// two radix limbs from the top. A step is a pass of independent word
// products with one carry chain (throughput-bound, where a division's pass
// is one chain of dependent divisions), and the fraction drops its low
// words as the precision it needs shrinks. Cost: about n^2 / 2 word products for the
// short product and as many for the steps.
//
// Exactness: every value is rounded up and the error stays below the gap
// to the next integer at every step; the argument is in fraction_leaf.cpp,
// next to the code that keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "bigint/limbs/array_views.h"
#include "bigint/limbs/wide_divisor.h"

namespace conversion {

// Longest input the fraction leaf takes (its scratch is on the stack).
inline constexpr std::size_t FractionLeafMaxWords = 256;

// What the fraction leaf needs for one radix and one word count: the
// reciprocal of D^m and the fraction's length at every step. Immutable once
// made.
class FractionScale {
public:
    // radix >= 3, not a power of two; 1 <= words <= FractionLeafMaxWords.
    FractionScale(uint32_t radix, std::size_t words);

    uint32_t Radix() const { return radix_; }
    std::size_t Words() const { return words_; }
    // m: the leaf writes 2m radix limbs (the top ones may be zero).
    std::size_t Pairs() const { return fractionWords_.size(); }

    // radixLimbs := the value of words (Words() of them) in radix limbs,
    // least significant first, zeros above the value; at least 2 Pairs() of
    // them. The words are only read.
    void Convert(bigint::View<uint64_t> words, bigint::WritableView<uint32_t> radixLimbs) const;

private:
    uint32_t radix_;
    uint64_t square_;  // D = R^2
    bigint::WideDivisor single_;
    std::size_t words_;
    // C = floor(2^(64 (2n + 2)) / D^m) + 1, n + 2 words.
    std::vector<uint64_t> reciprocal_;
    // F_k = 1 + (words of D^(m - k)) for steps k = 0 .. m - 1.
    std::vector<uint32_t> fractionWords_;
};

// The scale of (radix, words), made on first use and kept in a process-wide
// cache (every length of one radix, a few radices at once): the leaves
// of a conversion share one or two lengths, and one leaf is the whole
// output up to about 1,200 digits, so a scale made per conversion would
// cost more than the leaf. A scale is built aside and only then stored,
// so a failed allocation leaves the cache as it was. Safe from any thread.
std::shared_ptr<const FractionScale> FractionScaleFor(uint32_t radix, std::size_t words);

}  // namespace conversion
