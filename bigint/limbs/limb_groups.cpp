// Radix powers and the choice of limb group size.
#include "bigint/limbs/limb_groups.h"

#include <cassert>
#include <limits>
#include <memory>

namespace bigint {
namespace {

constexpr uint64_t Largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

}  // namespace

RadixPowers::RadixPowers(uint64_t base)
    : Power{1, base, base * base, base * base * base},
      PerPower{Reciprocal(2), Reciprocal(base), Reciprocal(base * base), Reciprocal(base * base * base)} {
    assert(base >= 2 && GroupsFitInt64(base));
}

// Per thread, so that threads asking for different radices do not race;
// the new powers are made before the old ones are replaced.
const RadixPowers& PowersOf(int32_t base) {
    thread_local std::unique_ptr<RadixPowers> cached;
    if (!cached || cached->Power[1] != static_cast<uint64_t>(base))
        cached = std::make_unique<RadixPowers>(static_cast<uint64_t>(base));
    return *cached;
}

const Reciprocal& CachedReciprocal(uint64_t divisor) {
    thread_local Reciprocal cached(2);
    if (cached.Divisor() != divisor) cached = Reciprocal(divisor);
    return cached;
}

int GroupForDivisor(const RadixPowers& radix, uint64_t divisor) {
    for (int k = MaxLimbGroup; k > 1; --k) {
        if (divisor <= Largest / radix.Power[k]) return k;
    }
    return 1;
}

int GroupForFactor(const RadixPowers& radix, uint64_t factor) {
    for (int k = MaxLimbGroup; k > 1; --k) {
        if (factor <= Largest / (radix.Power[k] + 1) - 1) return k;
    }
    return 1;
}

}  // namespace bigint
