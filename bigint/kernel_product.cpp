// Copies between 64-bit and 32-bit limbs around the long-product kernel
// (kernel_product.h).
#include "bigint/kernel_product.h"

#include <cassert>
#include <vector>

#include "bigint/limbs/long_product.h"
#include "bigint/limbs/radix.h"

namespace bigint {
namespace {

static_assert(LargestLimbBase <= 0xFFFFFFFF, "limbs must fit 32 bits");

// The conversion to uint32_t is unchecked: a limb of 2^32 or more would silently lose its high
// bits.
std::vector<uint32_t> NarrowLimbs(const TDigits& limbs) {
    return {limbs.begin(), limbs.end()};
}

}  // namespace

void MultiplyByKernel(const TDigits& a, const TDigits& b, int32_t base, TDigits& product) {
    assert(LimbsBelow(a.data(), a.size(), static_cast<uint64_t>(base)) &&
           LimbsBelow(b.data(), b.size(), static_cast<uint64_t>(base)));
    const std::vector<uint32_t> x = NarrowLimbs(a);
    // Identity, not equal contents, is tested: for a square y stays empty and x serves as both
    // operands, saving a copy.
    const std::vector<uint32_t> y = &a == &b ? std::vector<uint32_t>{} : NarrowLimbs(b);
    const std::vector<uint32_t>& other = &a == &b ? x : y;
    std::vector<uint32_t> narrow(x.size() + other.size());
    MultiplyRadixLimbs(x, other, static_cast<uint32_t>(base), narrow);
    // The operands are no longer read from here on, so product may be a or b itself.
    product.assign(narrow.begin(), narrow.end());
    // 2 limbs by 3 give 5, then this zero makes 6.
    product.push_back(0);
}

}  // namespace bigint
