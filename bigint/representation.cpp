// Construction, normal form and assignment of TInteger.
//
// Trim restores the length part of the normal form (no zero limbs on top, a
// zero value has Sign 0); it never changes a limb and never carries. Int64
// values are split into limbs through their unsigned magnitude, so -2^63 is
// as exact as any other value.
#include <cassert>
#include <cstddef>
#include <string>

#include "bigint/limb_count.h"
#include "bigint/limbs/radix.h"
#include "bigint/magnitude.h"
#include "bigint/tinteger.h"

namespace bigint {

TInteger::TInteger(int64_t initial) : LimbBase(DefaultLimbBase) { AssignInt64(initial); }

void TInteger::SetLimbCount(int32_t count) {
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    Limbs.resize(static_cast<std::size_t>(CheckedLimbCount(wanted, LimbDigits())));
}

int32_t TInteger::LimbCount() const {
    assert(Limbs.size() <= static_cast<std::size_t>(LargestCount));
    return static_cast<int32_t>(Limbs.size());
}

int32_t TInteger::MaxLimbCount() const { return LimbCountLimit(LimbDigits()); }

int32_t TInteger::LimbDigits() const {
    if (LimbBase == DefaultLimbBase) return DefaultLimbDigits;
    int32_t digits = 0;
    for (int32_t rest = LimbBase; rest > 1; rest /= 10) ++digits;
    return digits;
}

namespace {

int32_t DecimalDigitsOf(int64_t limb) {
    int32_t digits = 0;
    for (; limb > 0; limb /= 10) ++digits;
    return digits;
}

}  // namespace

int32_t TInteger::DigitCount() const {
    if (Limbs.empty()) return 0;
    // No integer holds more than MaxLimbCount limbs, so the count, at most
    // LimbDigits per limb, fits an int32_t.
    const auto lowerLimbs = static_cast<int64_t>(Limbs.size() - 1);
    const int64_t digits = LimbDigits() * lowerLimbs + DecimalDigitsOf(Limbs.back());
    assert(digits <= LargestCount);
    return static_cast<int32_t>(digits);
}

void TInteger::SetSign(int32_t n) { Sign = (n > 0) - (n < 0); }

bool TInteger::IsPositive() const { return Sign > 0; }

bool TInteger::IsZero() const { return Sign == 0; }

void TInteger::Trim() {
    if (Limbs.empty()) {
        AssignZero();
        return;
    }
    std::size_t top = Limbs.size() - 1;
    while (top > 0 && Limbs[top] == 0) --top;
    Limbs.resize(top + 1);
    if (top == 0 && Limbs[0] == 0) Sign = 0;
}

void TInteger::AssignZero() {
    Limbs.assign(1, 0);
    Sign = 0;
}

void TInteger::AssignSmall(int64_t v) {
    if (Magnitude(v) >= static_cast<uint64_t>(LimbBase))
        AssignInt64(v);
    else
        AssignInt64(v, LimbBase);
}

void TInteger::AssignInt64(int64_t v) { AssignInt64(v, DefaultLimbBase); }

void TInteger::AssignInt64(int64_t v, int32_t limbBase) {
    assert(limbBase >= SmallestLimbBase && limbBase <= LargestLimbBase);
    LimbBase = limbBase;
    const auto base = static_cast<uint64_t>(limbBase);
    uint64_t rest = Magnitude(v);
    Limbs.clear();
    // The top limb stored is non-zero unless v is: the normal form.
    do {
        Limbs.push_back(static_cast<int64_t>(rest % base));
        rest /= base;
    } while (rest != 0);
    Sign = SignOf(v);
}

void TInteger::Assign(const TInteger& source) {
    if (&source == this) {
        Trim();
        return;
    }
    if (source.LimbBase == LimbBase) {
        Limbs = source.Limbs;
        Sign = source.Sign;
        Trim();
        return;
    }
    // Across radices the value travels as decimal text. A copy is rendered,
    // since rendering trims the integer it writes.
    TInteger rendered(source);
    std::string text;
    rendered.ToDecimalString(0, text);
    AssignDecimal(text);
}

}  // namespace bigint
