// Products of coefficient arrays without carries, for the sizes below the
// transform: c = a * b as polynomials, every coefficient an exact UInt128.
// Schoolbook (one column sum per coefficient) below KaratsubaCoefficients,
// Karatsuba above: three half-length products, the middle one
// (a0 + a1)(b0 + b1) - a0 b0 - a1 b1, where nothing goes below zero since
// every coefficient is a sum of non-negative products. Unbalanced shapes are
// cut into segments of the shorter length. Cost: about n^1.585 products of
// two coefficients. Inputs are below 2^40; each Karatsuba level adds a bit
// to the sums, so with a shorter operand of at most KaratsubaLimit
// coefficients (12 levels at most) every coefficient stays below
// 2^(80 + 2 * 12) * 2^12 < 2^128. The wide coefficients of
// wide_radix_product.h (below 2^60) take the same code: it then computes
// modulo 2^128, exact because their true product coefficients are below
// 2^127, and their few Karatsuba levels keep the sums below 2^64.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/array_views.h"
#include "bigint/limbs/reciprocal.h"

namespace bigint {

// Below this many coefficients in the shorter operand, schoolbook (bench
// LongProductMethods/radix: the two are within noise of each other up to
// 64 radix limbs, Karatsuba pulls ahead from 80 to 96).
// threshold: kind=crossover unit=coefficients rows=LongProductMethods/radix
inline constexpr std::size_t KaratsubaCoefficients = 48;

inline constexpr std::size_t KaratsubaLimit = 4096;
static_assert(80 + 2 * 12 + 12 < 128 && KaratsubaLimit == std::size_t{1} << 12);

// The scratch a Karatsuba step on two operands of n coefficients takes,
// the steps below it included, as words of sums and as many coefficients
// of middle products: each step keeps two half-length sums and their
// product (2 ceil(n / 2) of each) while it recurses on ceil(n / 2), about
// 2n + log2(n) in all.
constexpr std::size_t CoefficientKaratsubaScratch(std::size_t n) {
    const std::size_t high = n - n / 2;
    return 2 * high + (high < KaratsubaCoefficients ? 0 : CoefficientKaratsubaScratch(high));
}

// c := a * b, c.size() == na + nb - 1, coefficients below 2^40, na, nb >= 1
// and min(na, nb) <= KaratsubaLimit: schoolbook or Karatsuba by
// KaratsubaCoefficients. When a and b are one array (the same data and
// length) the product is a square, about half the coefficient products.
void ConvolveCoefficients(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c);

// The same by one method at the top (the benchmarks compare them): schoolbook
// throughout, or a Karatsuba step whatever the size, its halves by
// ConvolveCoefficients.
void ConvolveBySchoolbook(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c);
void ConvolveByKaratsuba(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c);

}  // namespace bigint
