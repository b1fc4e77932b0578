// Signed addition. Add picks AddMagnitude when the signs agree and
// SubtractMagnitude when they differ; there is no separate subtraction.
//
// AddMagnitude: one pass over the longer operand with a carry of 0 or 1 per
// limb (normal-form operands), in place: limb i of the receiver is read
// before it is written, so the addend may be the receiver itself.
// SubtractMagnitude: the larger magnitude is put in the receiver, then the
// smaller is taken away limb by limb, borrowing from the lowest non-zero limb
// above; a pool copy is needed only when the receiver's own value becomes the
// subtrahend. Linear in the operands. An operand at another radix is first
// copied to the receiver's (addend and subtrahend alike).
#include <algorithm>
#include <cstddef>

#include "bigint/limb_count.h"
#include "bigint/platform.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {

void TInteger::Add(const TInteger& addend) {
    const Scratch copy(addend, LimbBase);
    if (Sign == copy->Sign)
        AddMagnitude(*copy);
    else
        SubtractMagnitude(*copy);
}

void TInteger::AddInt64(int64_t v) {
    const Scratch value(v, LimbBase);
    Add(*value);
}

namespace {

// carry := sum div base and the limb left behind; sums of normal-form limbs
// lie below 2 * base and skip the division.
inline int64_t SettleLimb(int64_t& limb, int64_t sum, int64_t base) {
    int64_t carry;
    if (sum >= 0 && sum < base)
        carry = 0;
    else if (sum >= base && sum < 2 * base)
        carry = 1;
    else
        carry = sum / base;
    limb = sum - carry * base;
    return carry;
}

}  // namespace

void TInteger::AddMagnitude(const TInteger& operand) {
    const AtRadix addend(operand, LimbBase);
    const int32_t addendSign = addend->Sign;
    const std::size_t addendCount = addend->Limbs.size();
    const std::size_t longest = std::max(Limbs.size(), addendCount);
    Limbs.resize(static_cast<std::size_t>(CheckedLimbCount(longest + 1, LimbDigits())));
    const int64_t* other = addend->Limbs.data();
    int64_t* limbs = Limbs.data();
    const int64_t base = LimbBase;
    int64_t carry = 0;
    std::size_t i = 0;
    for (; i < addendCount; ++i) carry = SettleLimb(limbs[i], limbs[i] + other[i] + carry, base);
    for (; i < longest; ++i) carry = SettleLimb(limbs[i], limbs[i] + carry, base);
    limbs[longest] = carry;
    // A zero receiver has no sign of its own to keep: the sum is the addend's
    // magnitude, with the addend's sign (zero again when both were zero).
    if (Sign == 0) Sign = addendSign;
    Trim();
}

namespace {

// Borrows one LimbBase into limb `index` from the lowest non-zero limb above
// it; false when there is none.
bool Borrow(TDigits& limbs, std::size_t index, int64_t base) {
    std::size_t lender = index + 1;
    while (lender < limbs.size() && limbs[lender] == 0) ++lender;
    if (lender >= limbs.size()) return false;
    for (std::size_t k = lender; k > index; --k) {
        limbs[k] -= 1;
        limbs[k - 1] += base;
    }
    return true;
}

}  // namespace

namespace {

// limbs := limbs - subtrahend, limb by limb, for a subtrahend of no greater
// magnitude. The subtrahend may be the receiver's own array: equal limbs
// never borrow.
void SubtractLimbs(TDigits& limbs, const TDigits& subtrahend, int64_t base) {
    // Only operands outside the normal form can have the smaller magnitude on
    // more limbs; the missing limbs count as zero.
    const std::size_t count = subtrahend.size();
    if (limbs.size() < count) limbs.resize(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (limbs[i] >= subtrahend[i] || Borrow(limbs, i, base))
            limbs[i] -= subtrahend[i];
        else
            ShowMessage("Subtract error");
    }
}

}  // namespace

void TInteger::SubtractMagnitude(const TInteger& operand) {
    const AtRadix other(operand, LimbBase);
    if (CompareMagnitude(*other) >= 0) {
        SubtractLimbs(Limbs, other->Limbs, LimbBase);
    } else {
        const Scratch smaller(*this, LimbBase);
        Assign(*other);
        SubtractLimbs(Limbs, smaller->Limbs, LimbBase);
    }
    Trim();
}

}  // namespace bigint
