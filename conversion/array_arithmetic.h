// The passes over arrays of words and radix limbs (least significant place
// first) that only the fast conversion's leaves and joins need: the length
// without zero places on top, and the binary join low + product * 2^shift with the product
// shifted in place. The passes the kernels share (add in radix R, word
// multiply-and-add) are bigint/limbs/array_passes.h. Each is one or two
// passes, O(n); none allocates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/array_passes.h"
#include "bigint/limbs/array_views.h"
#include "bigint/limbs/uint128.h"

namespace conversion {

using bigint::UInt128;
using bigint::View;
using bigint::WritableView;

// The count without the zero elements on top (0 for an all-zero array).
template <typename Element>
std::size_t TrimmedLength(const Element* elements, std::size_t count) {
    while (count > 0 && elements[count - 1] == 0) --count;
    return count;
}

// out := low + product * 2^shiftBits in radix 2^64, where the product's
// productCount words stand at out[shiftBits / 64 ..) on entry: they are
// shifted up in place (one word more), then low is added. The sum and that
// word must fit out.
void AddShiftedWordsInPlace(View<uint64_t> low, std::size_t productCount, uint64_t shiftBits,
                            WritableView<uint64_t> out);

}  // namespace conversion
