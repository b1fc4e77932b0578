// Construction, normal form and assignment of TInteger.
//
// Trim restores the length part of the normal form (no zero limbs on top, a
// zero value has Sign 0); it never changes a limb and never carries. Int64
// values are split into limbs through their unsigned magnitude, so -2^63 is
// as exact as any other value.
#include <cstddef>
#include <string>

#include "bigint/magnitude.h"
#include "bigint/tinteger.h"

namespace bigint {

TInteger::TInteger(int64_t initial) : LimbBase(DefaultLimbBase) { AssignInt64(initial); }

void TInteger::SetLimbCount(int32_t count) {
    Limbs.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

int32_t TInteger::LimbCount() const { return static_cast<int32_t>(Limbs.size()); }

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
    return LimbDigits() * (LimbCount() - 1) + DecimalDigitsOf(Limbs.back());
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
    if (Magnitude(v) >= static_cast<uint64_t>(LimbBase)) {
        AssignInt64(v);
        return;
    }
    if (v == 0) {
        AssignZero();
        return;
    }
    Sign = SignOf(v);
    Limbs.assign(1, static_cast<int64_t>(Magnitude(v)));
}

void TInteger::AssignInt64(int64_t v) {
    LimbBase = DefaultLimbBase;
    const auto base = static_cast<uint64_t>(LimbBase);
    uint64_t rest = Magnitude(v);
    if (rest < base) {
        AssignSmall(v);
        return;
    }
    Limbs.clear();
    while (rest != 0) {
        Limbs.push_back(static_cast<int64_t>(rest % base));
        rest /= base;
    }
    Sign = SignOf(v);
    Trim();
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
