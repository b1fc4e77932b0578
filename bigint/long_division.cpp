// Long division of magnitudes: DivMod and the steps beneath it.
//
// A one-limb divisor is divided out limb by limb. A longer one takes Knuth's
// Algorithm D in the limb radix B: both operands are scaled by
// f = B div (top divisor limb + 1), which brings the divisor's top limb to at
// least B/2; each quotient limb is estimated from three remainder limbs over
// two divisor limbs, which is never below the true limb and at most one
// above, so one comparison decides the single correction; the product is
// subtracted from a shifted window of the remainder and the remainder is
// scaled back at the end. Cost: O(n * (m - n + 1)) for an m-limb dividend
// and an n-limb divisor. The steps work on magnitudes only; DivMod sets the
// signs at the end (quotient truncated toward zero, remainder with the
// dividend's sign). Every step works in the radix of the integers it is
// given, which DivMod makes the receiver's.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>

#include "bigint/limbs/radix.h"
#include "bigint/platform.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

using Index = std::size_t;

// The estimate's numerator, three limbs of the remainder window, stays below
// B^3 for every radix.
static_assert(int64_t{LargestLimbBase} * LargestLimbBase * LargestLimbBase <= std::numeric_limits<int64_t>::max());

// target := `count` zero limbs (Sign 0, not yet normal) at source's radix.
void ClearLike(TInteger& target, const TInteger& source, Index count) {
    target.LimbBase = source.LimbBase;
    target.AssignZero();
    target.Limbs.resize(count);
}

// target := source * factor, one limb longer than source; factor <= B.
void MultiplySmallInto(TInteger& target, const TInteger& source, int64_t factor) {
    const int64_t base = source.LimbBase;
    assert(factor >= 0 && factor <= base);
    const Index n = source.Limbs.size();
    ClearLike(target, source, n + 1);
    int64_t carry = 0;
    for (Index i = 0; i < n; ++i) {
        const int64_t t = source.Limbs[i] * factor + carry;
        carry = t / base;
        target.Limbs[i] = t - carry * base;
    }
    target.Limbs[n] = carry;
}

// Divides source by v from the top limb down; returns the final remainder and,
// when quotient is given, stores the quotient limbs there.
int64_t DivideLimbs(const TInteger& source, int64_t v, TDigits* quotient) {
    const int64_t base = source.LimbBase;
    assert(v >= 1 && v < base);
    int64_t r = 0;
    for (Index i = source.Limbs.size(); i-- > 0;) {
        const int64_t t = r * base + source.Limbs[i];
        const int64_t q = t / v;
        r = t - q * v;
        if (quotient) (*quotient)[i] = q;
    }
    return r;
}

// target := source div v, as many limbs as source.
void DivideSmallInto(TInteger& target, const TInteger& source, int64_t v) {
    ClearLike(target, source, source.Limbs.size());
    DivideLimbs(source, v, &target.Limbs);
}

// target := source mod v in limb 0, as many limbs as source.
void ModuloSmallInto(TInteger& target, const TInteger& source, int64_t v) {
    const int64_t r = DivideLimbs(source, v, nullptr);
    ClearLike(target, source, source.Limbs.size());
    target.Limbs[0] = r;
}

void EnsureLimbs(TInteger& value, Index count) {
    if (value.Limbs.size() < count) value.Limbs.resize(count, 0);
}

int64_t EstimateQuotientLimb(TInteger& r, const TInteger& v, Index j, Index n) {
    const int64_t base = v.LimbBase;
    assert(n >= 2 && r.LimbBase == base && v.Limbs[n - 1] >= base / 2);
    EnsureLimbs(r, n + j + 1);
    const int64_t numerator = (r.Limbs[n + j] * base + r.Limbs[n + j - 1]) * base + r.Limbs[n + j - 2];
    const int64_t denominator = v.Limbs[n - 1] * base + v.Limbs[n - 2];
    return std::min(base - 1, numerator / denominator);
}

// True when the window r[j .. j + n] is below p[0 .. n], compared from the top.
bool WindowLess(const TInteger& r, const TInteger& p, Index j, Index n) {
    Index k = n;
    while (k > 0 && r.Limbs[j + k] == p.Limbs[k]) --k;
    return r.Limbs[j + k] < p.Limbs[k];
}

// r[j .. j + n] := r[j .. j + n] - p[0 .. n]; every limb stays in 0 .. B - 1.
void SubtractShifted(TInteger& r, TInteger& p, Index j, Index n) {
    const int64_t base = r.LimbBase;
    assert(p.LimbBase == base);
    EnsureLimbs(r, j + n + 1);
    EnsureLimbs(p, n + 1);
    int64_t borrow = 0;
    for (Index k = 0; k <= n; ++k) {
        const int64_t x = r.Limbs[j + k] - p.Limbs[k] - borrow + base;
        const int64_t c = x / base;
        r.Limbs[j + k] = x - c * base;
        borrow = 1 - c;
    }
    if (borrow != 0) ShowMessage("Difference Overflow");
}

void LongDivide(const TInteger& dividend, const TInteger& divisor, TInteger& quotient, Index n, Index m,
                TInteger& remainder) {
    const int64_t base = divisor.LimbBase;
    assert(dividend.LimbBase == base && n >= 2 && m >= n && divisor.Limbs[n - 1] > 0);
    const int64_t factor = base / (divisor.Limbs[n - 1] + 1);
    Scratch scaledDivisor(0, base);
    Scratch product(0, base);
    TInteger& r = remainder;
    MultiplySmallInto(r, dividend, factor);
    MultiplySmallInto(*scaledDivisor, divisor, factor);
    quotient.AssignZero();
    quotient.Limbs.resize(m - n + 1, 0);
    // Invariant: the window r[j .. j + n] is below B * scaledDivisor, so each
    // quotient limb is at most B - 1.
    for (Index j = m - n + 1; j-- > 0;) {
        int64_t estimate = EstimateQuotientLimb(r, *scaledDivisor, j, n);
        MultiplySmallInto(*product, *scaledDivisor, estimate);
        if (WindowLess(r, *product, j, n)) {
            --estimate;
            MultiplySmallInto(*product, *scaledDivisor, estimate);
        }
        quotient.Limbs[j] = estimate;
        SubtractShifted(r, *product, j, n);
    }
    const Scratch scaled(r, base);
    DivideSmallInto(r, *scaled, factor);
    r.Trim();
}

void DivideMagnitude(const TInteger& dividend, const TInteger& divisor, TInteger& quotient,
                     TInteger& remainder) {
    const Index n = divisor.Limbs.size();
    if (n >= 2) {
        LongDivide(dividend, divisor, quotient, n, dividend.Limbs.size(), remainder);
        return;
    }
    const auto v = static_cast<int32_t>(divisor.Limbs[0]);
    if (v <= 0) {
        ShowMessage("Division Overflow");
        return;
    }
    DivideSmallInto(quotient, dividend, v);
    ModuloSmallInto(remainder, dividend, v);
}

}  // namespace

void TInteger::DivMod(const TInteger& divisor, TInteger& remainder) {
    if (&remainder == this) {
        // The quotient and the remainder cannot share one object; the
        // remainder, written last, is what the receiver keeps.
        const Scratch separate(0, LimbBase);
        DivMod(divisor, *separate);
        Assign(*separate);
        return;
    }
    const Scratch positiveDivisor(divisor, LimbBase);
    TInteger& c = *positiveDivisor;
    // Every path below writes the remainder at this radix (the divisor, which
    // may be the same object, is copied by now).
    const int32_t dividendSign = Sign;
    const int32_t quotientSign = Sign == c.Sign ? 1 : -1;
    if (Sign != 0) Sign = 1;
    if (c.Sign != 0) c.Sign = 1;
    if (c.IsZero()) {
        remainder.AssignInt64(0, LimbBase);
        Sign = dividendSign;
        return;
    }
    if (CompareMagnitude(c) < 0) {
        remainder.LimbBase = LimbBase;
        remainder.Assign(*this);
        remainder.Sign = dividendSign;
        AssignZero();
        return;
    }
    const Scratch dividend(*this, LimbBase);
    DivideMagnitude(*dividend, c, *this, remainder);
    remainder.Sign = dividendSign;
    Sign = quotientSign;
    remainder.Trim();
    Trim();
}

}  // namespace bigint
