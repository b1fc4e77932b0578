// Products of word arrays (radix 2^64) for the sizes below the transform:
// schoolbook, one multiply-and-add row per word of the shorter operand,
// below KaratsubaWords; Karatsuba above, with the subtractive middle product
// a0 b1 + a1 b0 = a0 b0 + a1 b1 - (a0 - a1)(b0 - b1), whose factors are
// half-length absolute differences, so no partial product outgrows its half.
// Unbalanced shapes are cut into segments of the shorter length.
// Cost: about n^1.585 word products.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/array_views.h"

namespace bigint {

// Below this many words in the shorter operand, schoolbook (bench
// LongProductMethods/words on Zen 5 with the two-chain rows: schoolbook 966
// ns at 48 words against 969 for a Karatsuba step; a step on 64 words took
// 1539 ns with its halves by schoolbook, 1785 with them split again at 24).
// threshold: kind=crossover unit=words rows=LongProductMethods/words
inline constexpr std::size_t KaratsubaWords = 48;

// The scratch words a Karatsuba step on two operands of n words takes,
// the steps below it included: each step keeps two half-length
// differences, their product and a sum (6 ceil(n / 2) + 1 words) while
// it recurses on halves of ceil(n / 2), about 6n + log2(n) in all.
constexpr std::size_t WordKaratsubaScratch(std::size_t n) {
    const std::size_t high = n - n / 2;
    return 6 * high + 1 + (high < KaratsubaWords ? 0 : WordKaratsubaScratch(high));
}

// product := a * b, product.size() == na + nb; na, nb >= 1; no overlap:
// schoolbook or Karatsuba by KaratsubaWords.
void MultiplyWordsBelowTransform(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product);

// The same by one method at the top (the benchmarks compare them): schoolbook
// throughout, or a Karatsuba step whatever the size, its halves by
// MultiplyWordsBelowTransform.
void MultiplyWordsBySchoolbook(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product);
void MultiplyWordsByKaratsuba(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product);

}  // namespace bigint
