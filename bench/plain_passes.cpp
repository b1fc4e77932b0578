// Each loop keeps every limb in 0 .. radix - 1 when it returns and drops zero
// limbs on top, as the engine's normal form asks, so the two can be compared
// limb for limb.
#include "bench/plain_passes.h"

#include <cstddef>

namespace bench {
namespace {

void DropZeroTop(PlainLimbs& limbs) {
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
}

void AppendCarry(PlainLimbs& limbs, int64_t carry, int64_t radix) {
    for (; carry != 0; carry /= radix) limbs.push_back(carry % radix);
}

}  // namespace

int64_t PlainDivide(PlainLimbs& limbs, int64_t divisor, int64_t radix) {
    int64_t remainder = 0;
    for (std::size_t i = limbs.size(); i-- > 0;) {
        const int64_t x = remainder * radix + limbs[i];
        const int64_t quotient = x / divisor;
        remainder = x - quotient * divisor;
        limbs[i] = quotient;
    }
    DropZeroTop(limbs);
    return remainder;
}

void PlainMultiply(PlainLimbs& limbs, int64_t factor, int64_t radix) {
    int64_t carry = 0;
    for (int64_t& limb : limbs) {
        const int64_t sum = limb * factor + carry;
        carry = sum / radix;
        limb = sum - carry * radix;
    }
    AppendCarry(limbs, carry, radix);
    DropZeroTop(limbs);
}

void PlainAdd(PlainLimbs& limbs, int64_t value, int64_t radix) {
    int64_t carry = value;
    for (int64_t& limb : limbs) {
        const int64_t sum = limb + carry;
        carry = sum / radix;
        limb = sum - carry * radix;
    }
    AppendCarry(limbs, carry, radix);
}

void PlainCopy(PlainLimbs& target, const PlainLimbs& source) {
    target.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) target[i] = source[i];
}

}  // namespace bench
