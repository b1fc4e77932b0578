// Multiplication. Multiply is the schoolbook product, a*b limb products
// accumulated in a pool entry with lazy carries: a position is normalised
// only when it leaves 0 .. 2^48 - 1, and one final pass settles every carry.
// MultiplyInt64 makes a single pass over the receiver for multipliers of
// magnitude below 2^31 (every base used in conversion); larger multipliers
// go through Multiply.
#include <cstddef>

#include "bigint/magnitude.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

constexpr int64_t LazyCarryLimit = int64_t{1} << 48;
constexpr uint64_t PerLimbMultiplierLimit = 2147483647;  // 2^31 - 1

}  // namespace

void TInteger::Multiply(const TInteger& factor) {
    Scratch product(0);
    TDigits& p = product->Limbs;
    const TDigits& receiver = Limbs;
    const TDigits& other = factor.Limbs;
    const std::size_t a = receiver.size();
    const std::size_t b = other.size();
    product->Sign = Sign * factor.Sign;
    p.assign(a + b + 1, 0);
    for (std::size_t i = 0; i < a; ++i) {
        int64_t carry = 0;
        for (std::size_t j = 0; j < b; ++j) {
            const int64_t sum = p[i + j] + other[j] * receiver[i] + carry;
            if (sum >= 0 && sum < LazyCarryLimit) {
                p[i + j] = sum;
                carry = 0;
            } else {
                carry = sum / LimbBase;
                p[i + j] = sum - carry * LimbBase;
            }
        }
        p[i + b] = carry;
    }
    int64_t carry = 0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        const int64_t sum = p[k] + carry;
        carry = sum / LimbBase;
        p[k] = sum - carry * LimbBase;
    }
    p.back() = carry;
    Assign(*product);
}

void TInteger::MultiplyInt64(int64_t v) {
    const uint64_t multiplier = Magnitude(v);
    if (multiplier > PerLimbMultiplierLimit) {
        Scratch factor(v);
        Multiply(*factor);
        return;
    }
    const auto m = static_cast<int64_t>(multiplier);
    int64_t carry = 0;
    for (int64_t& limb : Limbs) {
        const int64_t sum = limb * m + carry;
        carry = sum / LimbBase;
        limb = sum - carry * LimbBase;
    }
    if (carry != 0) {
        // The carry is below m < 2^31: at most ten decimal digits.
        std::size_t top = Limbs.size();
        Limbs.resize(top + 1 + static_cast<std::size_t>(11 / LimbDigits()), 0);
        while (carry > 0) {
            const int64_t rest = carry;
            carry = rest / LimbBase;
            Limbs[top++] = rest - carry * LimbBase;
        }
    }
    Trim();
    SetSign(SignOf(v) * Sign);
}

}  // namespace bigint
