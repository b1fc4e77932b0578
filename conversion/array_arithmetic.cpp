// The shifted join: one carry chain over the output. It first shifts the
// product up in place by the bits below a word (the words of the shift are
// where it was written), then adds low from the bottom.
#include "conversion/array_arithmetic.h"

#include <algorithm>

#include "bigint/limbs/array_passes.h"

namespace conversion {

void AddShiftedWordsInPlace(View<uint64_t> low, std::size_t productCount, uint64_t shiftBits,
                            WritableView<uint64_t> out) {
    const std::size_t outCount = out.size();
    const std::size_t wordShift = std::min<std::size_t>(shiftBits / 64, outCount);
    const auto bitShift = static_cast<unsigned>(shiftBits % 64);
    std::size_t top = wordShift + productCount;  // the first word above the product
    BASELORE_ASSERT((productCount == 0 || top < outCount) && low.size() <= outCount);
    // From the top down, so that each word is read before it is overwritten.
    if (productCount > 0 && bitShift != 0) {
        const WritableView<uint64_t> product = out.subspan(wordShift, productCount);
        out[top++] = product[productCount - 1] >> (64 - bitShift);
        for (std::size_t i = productCount - 1; i > 0; --i)
            product[i] = (product[i] << bitShift) | (product[i - 1] >> (64 - bitShift));
        product[0] <<= bitShift;
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(top), out.end(), uint64_t{0});
    // Below the shifted product only low counts.
    const std::size_t below = std::min(wordShift, low.size());
    std::copy(low.begin(), low.begin() + static_cast<std::ptrdiff_t>(below), out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(below), out.begin() + static_cast<std::ptrdiff_t>(wordShift),
              uint64_t{0});
    const uint64_t carry = bigint::AddWords(out.subspan(wordShift), low.subspan(below));
    BASELORE_ASSERT(carry == 0);
}

}  // namespace conversion
