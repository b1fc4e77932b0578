// Division by an Int64 and halving, in place, one limb at a time from the top.
//
// For a divisor D below the radix B, each step divides one limb and folds the
// remainder r < D into the next lower limb as r*B, so a limb holds at most
// D*B - 1 < B^2 <= 10^12 for a moment; every limb is back in 0 .. B - 1
// when the pass ends. Cost: one division and one multiplication per limb.
// Divisors 0, 1 and 2 take shortcuts; divisors of B or more go to DivMod.
#include <cstddef>

#include "bigint/magnitude.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

// Quotient by d through the long division; the remainder fits an Int64
// because its magnitude is below |d|.
int64_t DivideByLargeDivisor(TInteger& dividend, int64_t d) {
    Scratch divisor(d);
    Scratch remainder(0);
    dividend.DivMod(*divisor, *remainder);
    int64_t value = 0;
    remainder->ToInt64(value);
    return value;
}

}  // namespace

void TInteger::DivModInt64(int64_t d, int64_t& remainder) {
    if (d == 0 || d == 1) {
        remainder = 0;
        return;
    }
    if (d == 2) {
        remainder = Limbs[0] & 1;
        if (Sign < 0) remainder = -remainder;
        Halve();
        return;
    }
    const uint64_t magnitude = Magnitude(d);
    if (magnitude >= static_cast<uint64_t>(LimbBase)) {
        remainder = DivideByLargeDivisor(*this, d);
        return;
    }
    const auto divisor = static_cast<int64_t>(magnitude);
    for (std::size_t i = Limbs.size() - 1; i > 0; --i) {
        const int64_t x = Limbs[i];
        const int64_t q = x / divisor;
        const int64_t r = x - q * divisor;
        Limbs[i] = q;
        if (r > 0) Limbs[i - 1] += r * LimbBase;
    }
    const int64_t q = Limbs[0] / divisor;
    remainder = Limbs[0] - q * divisor;
    Limbs[0] = q;
    if (Sign < 0) remainder = -remainder;
    Sign *= SignOf(d);
    Trim();
}

void TInteger::Halve() {
    for (std::size_t i = Limbs.size() - 1; i > 0; --i) {
        if (Limbs[i] & 1) Limbs[i - 1] += LimbBase;
        Limbs[i] = static_cast<int64_t>(static_cast<uint64_t>(Limbs[i]) >> 1);
    }
    Limbs[0] = static_cast<int64_t>(static_cast<uint64_t>(Limbs[0]) >> 1);
    Trim();
}

}  // namespace bigint
