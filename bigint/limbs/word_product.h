// Products of word arrays (radix 2^64) for the sizes below the transform:
// schoolbook, one multiply-and-add row per word of the shorter operand,
// below KaratsubaWords; Karatsuba above, with the subtractive middle product
// a0 b1 + a1 b0 = a0 b0 + a1 b1 - (a0 - a1)(b0 - b1), whose factors are
// half-length absolute differences, so no partial product outgrows its half.
// Unbalanced shapes are cut into pieces of the shorter length.
// Cost: about n^1.585 word products.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bigint {

// Below this many words in the shorter operand, schoolbook (bench
// LongProductMethods/words: Karatsuba pulls ahead from about 20 words).
// threshold: kind=crossover unit=words rows=LongProductMethods/words
inline constexpr std::size_t KaratsubaWords = 24;

// product[0 .. na + nb) := a * b; na, nb >= 1; no overlap: schoolbook or
// Karatsuba by KaratsubaWords.
void MultiplyWordsBelowTransform(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb,
                                 uint64_t* product);

// The same by one method at the top (the benchmarks compare them): schoolbook
// throughout, or a Karatsuba step whatever the size, its halves by
// MultiplyWordsBelowTransform.
void MultiplyWordsBySchoolbook(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product);
void MultiplyWordsByKaratsuba(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product);

}  // namespace bigint
