// Integer limb arrays multiplied by the long-product kernel
// (bigint/limbs/long_product.h): the limbs, below LargestLimbBase < 2^32,
// are copied to radix limbs (uint32_t, radix LimbBase), multiplied and
// copied back. Cost: the
// kernel's, plus linear copies.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/tinteger.h"

namespace bigint {

// From this many limbs in the shorter operand, TInteger::Multiply takes the
// kernel instead of its own schoolbook (bench TIntegerProduct: the kernel
// path, copies included, overtakes the schoolbook between 16 and 24 limbs).
// threshold: kind=crossover unit=limbs rows=TIntegerProduct
inline constexpr std::size_t KernelProductLimbs = 20;

// product := a * b for limbs in 0 .. base - 1, as a.size() + b.size() + 1
// limbs (the top one 0); a and b may be the same array.
void MultiplyByKernel(const TDigits& a, const TDigits& b, int32_t base, TDigits& product);

}  // namespace bigint
