// The division entry points. Divisors below the radix go to the per-limb
// pass of DivModInt64 (Modulo, which drops the quotient, reads the
// remainder off in a pass that writes no limbs); every other divisor goes to
// DivMod. A one-limb divisor is its limb whatever its radix; a longer one at
// another radix is copied to the receiver's by DivMod.
#include "bigint/magnitude.h"
#include "bigint/scratch.h"
#include "bigint/small_remainder.h"
#include "bigint/tinteger.h"

namespace bigint {

void TInteger::Divide(const TInteger& divisor) {
    if (divisor.LimbCount() == 1) {
        int64_t dropped = 0;
        DivModInt64(divisor.Sign * divisor.Limbs[0], dropped);
        return;
    }
    const Scratch remainder(0, LimbBase);
    DivMod(divisor, *remainder);
}

void TInteger::Modulo(const TInteger& divisor) {
    if (divisor.LimbCount() == 1 && divisor.Limbs[0] < LimbBase) {
        AssignSmall(SmallRemainder(*this, divisor.Sign * divisor.Limbs[0]));
        return;
    }
    const Scratch remainder(0, LimbBase);
    DivMod(divisor, *remainder);
    Assign(*remainder);
}

void TInteger::DivideInt64(int64_t d) {
    if (d == 0) return;
    if (Magnitude(d) < static_cast<uint64_t>(LimbBase)) {
        int64_t dropped = 0;
        DivModInt64(d, dropped);
        return;
    }
    const Scratch divisor(d, LimbBase);
    Divide(*divisor);
}

void TInteger::ModuloInt64(int64_t d) {
    const Scratch divisor(d, LimbBase);
    Modulo(*divisor);
}

}  // namespace bigint
