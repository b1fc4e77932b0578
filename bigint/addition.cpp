// Signed addition. Add picks AddMagnitude when the signs agree and
// SubtractMagnitude when they differ; there is no separate subtraction.
//
// AddMagnitude: one pass with a carry of 0 or 1 per limb (normal-form
// operands), reading the receiver's old limbs from a pool copy while the
// receiver itself is lengthened. SubtractMagnitude: the larger magnitude is
// put in the receiver, then the smaller is taken away limb by limb, borrowing
// from the lowest non-zero limb above. Linear in the longer operand.
#include <algorithm>
#include <cstddef>

#include "bigint/platform.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {

void TInteger::Add(const TInteger& addend) {
    Scratch copy(addend);
    if (Sign == copy->Sign)
        AddMagnitude(*copy);
    else
        SubtractMagnitude(*copy);
}

void TInteger::AddInt64(int64_t v) {
    Scratch value(v);
    Add(*value);
}

void TInteger::AddMagnitude(const TInteger& addend) {
    Scratch before(*this);
    const TDigits& old = before->Limbs;
    const TDigits& other = addend.Limbs;
    const std::size_t common = std::min(old.size(), other.size());
    const std::size_t longest = std::max(old.size(), other.size());
    SetLimbCount(static_cast<int32_t>(longest) + 1);
    int64_t carry = 0;
    auto settle = [&](std::size_t i, int64_t sum) {
        carry = sum / LimbBase;
        Limbs[i] = sum - carry * LimbBase;
    };
    std::size_t i = 0;
    for (; i < common; ++i) settle(i, old[i] + other[i] + carry);
    for (; i < other.size(); ++i) settle(i, other[i] + carry);
    for (; i < old.size(); ++i) settle(i, old[i] + carry);
    Limbs[i] = carry;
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

void TInteger::SubtractMagnitude(const TInteger& other) {
    const int32_t order = CompareMagnitude(other);
    Scratch smaller(*this);
    if (order < 0)
        Assign(other);
    else
        smaller->Assign(other);
    const TDigits& subtrahend = smaller->Limbs;
    // Only operands outside the normal form can have the smaller magnitude on
    // more limbs; the missing limbs count as zero.
    if (Limbs.size() < subtrahend.size()) SetLimbCount(static_cast<int32_t>(subtrahend.size()));
    for (std::size_t i = 0; i < subtrahend.size(); ++i) {
        if (Limbs[i] >= subtrahend[i]) {
            Limbs[i] -= subtrahend[i];
        } else if (Borrow(Limbs, i, LimbBase)) {
            Limbs[i] -= subtrahend[i];
        } else {
            ShowMessage("Subtract error");
        }
    }
    Trim();
}

}  // namespace bigint
