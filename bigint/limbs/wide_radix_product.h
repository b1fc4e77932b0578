// Products of radix-limb arrays below the transform for a radix R in
// (2^20, 2^30] (10^9 among them, decimal output's radix), where the
// transform's coefficients (below 2^40) hold one radix limb each: here two
// radix limbs make one wide coefficient of radix C = R^2 <= 2^60, a quarter
// of the coefficient products, each still one 64x64-bit multiplication.
// The wide coefficients are convolved by coefficient_convolution.h
// (schoolbook or Karatsuba) in arithmetic modulo 2^128, which is exact
// because every product coefficient, a sum of at most WideShortLimit
// products below C^2, is below 2^127; the Karatsuba sums stay below 2^63 at
// the two levels that WideShortLimit allows. The carry pass splits each
// product coefficient into three places of radix C, independently of the
// others, and carries a sum below 4 C from one position to the next. Cost:
// (n / 2)^1.585 coefficient products for a shorter operand of n radix
// limbs, and a few multiplications per product coefficient for the carries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/array_views.h"
#include "bigint/limbs/long_product.h"

namespace bigint {

// The shorter operand's wide coefficients at most.
inline constexpr std::size_t WideShortLimit = 128;

// True when the radix takes wide coefficients and a shorter operand of
// shortRadixLimbs radix limbs is within WideShortLimit of them.
bool WideProductFits(uint32_t radix, std::size_t shortRadixLimbs);

// The wide coefficients of an operand of radixLimbs radix limbs.
constexpr std::size_t WideCoefficients(std::size_t radixLimbs) { return (radixLimbs + 1) / 2; }

// product := a * b in radix `radix`, product.size() == na + nb, by the
// wide schoolbook or Karatsuba (method is Schoolbook or Karatsuba) at the
// top; WideProductFits(radix, min(na, nb)) must hold. Operands equal in
// value convolve as a square.
void MultiplyRadixLimbsWide(ProductMethod method, View<uint32_t> a, View<uint32_t> b, uint32_t radix,
                            WritableView<uint32_t> product);

}  // namespace bigint
