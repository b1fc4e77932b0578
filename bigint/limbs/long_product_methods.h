// The thresholds between the product methods of long_product.cpp, and its
// entry points with the transform's length limit as a parameter, so that the
// split of a too-long shorter operand can be exercised at small sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/long_product.h"

namespace bigint {

// From this many coefficients in the shorter operand, radix limbs go through
// the transform (bench LongProductMethods/radix: at radix 100000 the two are
// within 20% of each other from 128 to 192 radix limbs, the transform ahead at 128
// and from 192 on; LongProductMethods/decimal, least of 20 runs: at radix 10^9,
// one limb per coefficient, Karatsuba ahead at 48 (1.5 against 2.05 us), the
// transform at 64, 1.82 against 2.29 us).
// threshold: kind=crossover unit=coefficients rows=LongProductMethods/radix,LongProductMethods/decimal
inline constexpr std::size_t TransformCoefficients = 64;
// From this many wide coefficients (wide_radix_product.h) in the shorter
// operand, radix limbs of a radix that takes them go through the transform
// (least of 15 interleaved runs at radix 10^9, forced methods, against the
// transform on twelve-digit coefficients: the wide Karatsuba took 0.40 to
// 0.76 of the transform's time from 64 to 128 radix limbs, 0.89 to 1.05
// from 160 to 224, 1.14 at 256 = 2 TransformWideCoefficients).
// threshold: kind=crossover unit=coefficients rows=LongProductMethods/decimal
inline constexpr std::size_t TransformWideCoefficients = 128;
// From this many words in the shorter operand, words go through the
// transform (bench LongProductMethods/words: word Karatsuba is ahead up to
// 80 words, the transform from 96).
// threshold: kind=crossover unit=words rows=LongProductMethods/words
inline constexpr std::size_t TransformWords = 88;

// The products by the given method at the top level, whatever the size
// (the benchmarks compare them); the transform needs the shorter operand
// within one transform.
void MultiplyRadixLimbsBy(ProductMethod method, View<uint32_t> a, View<uint32_t> b, uint32_t radix,
                          WritableView<uint32_t> product);
void MultiplyWordsBy(ProductMethod method, View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product);

// MultiplyRadixLimbs and MultiplyWords, splitting the shorter operand in
// halves while it needs more than maxShortCoefficients coefficients.
void MultiplyRadixLimbsWithin(View<uint32_t> a, View<uint32_t> b, uint32_t radix, WritableView<uint32_t> product,
                              std::size_t maxShortCoefficients);
void MultiplyWordsWithin(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product,
                         std::size_t maxShortCoefficients);

}  // namespace bigint
