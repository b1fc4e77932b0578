// Ordering by magnitude and against an Int64. Both rely on the normal form:
// a longer limb array counts as larger before any limb is looked at. An
// operand at another radix is compared as its copy at this integer's radix.
#include <cstddef>

#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {

int32_t TInteger::CompareMagnitude(const TInteger& operand) const {
    const AtRadix other(operand, LimbBase);
    if (Sign == 0 && other->Sign == 0) return 0;
    if (Limbs.size() != other->Limbs.size()) return Limbs.size() > other->Limbs.size() ? 1 : -1;
    for (std::size_t i = Limbs.size(); i-- > 0;) {
        if (Limbs[i] != other->Limbs[i]) return Limbs[i] > other->Limbs[i] ? 1 : -1;
    }
    return 0;
}

int32_t TInteger::CompareInt64(int64_t v) const {
    const Scratch value(v, LimbBase);
    if (value->Sign != Sign) return value->Sign > Sign ? -1 : 1;
    if (Sign == 0) return 0;
    const int32_t magnitudeOrder = CompareMagnitude(*value);
    return Sign < 0 ? -magnitudeOrder : magnitudeOrder;
}

}  // namespace bigint
