// The linear passes over arrays that the products and the fast conversion
// are made of, on views (array_views.h), each one carry chain, O(n), none
// allocating. Passes over radix limbs (radix R = b^k < 2^32, every radix
// limb below it) are named ...RadixLimbs, passes over words (radix 2^64)
// ...Words; a pass that does not depend on the radix is named ...Arrays.
// Inline, so that the short arrays below the transform pay no call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "bigint/limbs/array_views.h"
#include "bigint/limbs/uint128.h"

namespace bigint {

// The sign of x - y, -1, 0 or 1, with the shorter array zero above its length.
template <typename T>
int CompareArrays(View<T> x, View<T> y) {
    for (std::size_t i = std::max(x.size(), y.size()); i-- > 0;) {
        const T xi = i < x.size() ? x[i] : T{0};
        const T yi = i < y.size() ? y[i] : T{0};
        if (xi != yi) return xi < yi ? -1 : 1;
    }
    return 0;
}

// True when every place is zero.
template <typename T>
bool AllZero(View<T> places) {
    return std::all_of(places.begin(), places.end(), [](T place) { return place == 0; });
}

// out := x + y + carry (carry 0 or 1) in radix `radix` (2 .. 2^32 - 1),
// every radix limb of both below it, the shorter zero above its length and
// out at least as long as both; returns the carry out of out's top radix
// limb. out may start at x or at y (each place is read before it is
// written).
inline uint64_t AddRadixLimbsWithCarry(View<uint32_t> x, View<uint32_t> y, uint32_t radix, WritableView<uint32_t> out,
                                       uint64_t carry) {
    // Three loops, so that the carry chain has no bounds test in it:
    // both operands, the longer one alone, then the carry alone.
    const std::size_t both = std::min({x.size(), y.size(), out.size()});
    const View<uint32_t> longer = x.size() > y.size() ? x : y;
    const std::size_t longerEnd = std::min(longer.size(), out.size());
    BASELORE_ASSERT(radix >= 2 && carry <= 1 && AllZero(x.subspan(std::min(x.size(), out.size()))) &&
                    AllZero(y.subspan(std::min(y.size(), out.size()))));
    // An operand sum s (below 2 * radix - 1 <= 2^33) plus the carry c gives
    // a carry out exactly when s + c - radix does not wrap. The chain keeps
    // noCarry = 1 - c and works on s + 1 - radix, computed off the chain:
    // two operations per radix limb, and no branch, since the carries of
    // random radix limbs are unpredictable.
    uint64_t noCarry = 1 - carry;
    const auto put = [&](std::size_t i, uint64_t operands) {
        const uint64_t reduced = (operands + 1 - radix) - noCarry;
        noCarry = reduced >> 63;
        out[i] = static_cast<uint32_t>(reduced + (radix & (0 - noCarry)));
    };
    std::size_t i = 0;
    for (; i < both; ++i) put(i, uint64_t{x[i]} + y[i]);
    for (; i < longerEnd; ++i) put(i, longer[i]);
    for (; i < out.size(); ++i) put(i, 0);
    return 1 - noCarry;
}

// out := x + y in radix `radix`, as above with no carry in or out: the sum
// must fit out.
inline void AddRadixLimbs(View<uint32_t> x, View<uint32_t> y, uint32_t radix, WritableView<uint32_t> out) {
    [[maybe_unused]] const uint64_t carry = AddRadixLimbsWithCarry(x, y, radix, out, 0);
    BASELORE_ASSERT(carry == 0);
}

// r += s (s no longer than r) in radix 2^64, the carry running to the top
// of r; returns the carry out of r's top word.
inline uint64_t AddWords(WritableView<uint64_t> r, View<uint64_t> s) {
    BASELORE_ASSERT(s.size() <= r.size());
    uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const UInt128 t = UInt128{r[i]} + s[i] + carry;
        r[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    for (; carry != 0 && i < r.size(); ++i) carry = ++r[i] == 0 ? 1 : 0;
    return carry;
}

// r -= s, the same length; returns the borrow out of the top word.
inline uint64_t SubtractWords(WritableView<uint64_t> r, View<uint64_t> s) {
    BASELORE_ASSERT(s.size() == r.size());
    uint64_t borrow = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const uint64_t d = r[i] - s[i];
        const uint64_t next = (r[i] < s[i]) | (d < borrow);
        r[i] = d - borrow;
        borrow = next;
    }
    return borrow;
}

// out := x - y for x >= y, both zero above their lengths, out no shorter
// than either; returns the borrow (zero when x >= y).
inline uint64_t SubtractWords(View<uint64_t> x, View<uint64_t> y, WritableView<uint64_t> out) {
    BASELORE_ASSERT(x.size() <= out.size() && y.size() <= out.size());
    uint64_t borrow = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const uint64_t l = k < x.size() ? x[k] : 0;
        const uint64_t s = k < y.size() ? y[k] : 0;
        const uint64_t d = l - s;
        const uint64_t next = (l < s) | (d < borrow);
        out[k] = d - borrow;
        borrow = next;
    }
    return borrow;
}

// r := a * factor + addend in radix 2^64, the same length (r may be a);
// returns the word carried out on top.
inline uint64_t MultiplyAddWord(WritableView<uint64_t> r, View<uint64_t> a, uint64_t factor, uint64_t addend) {
    BASELORE_ASSERT(r.size() == a.size());
    uint64_t carry = addend;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const UInt128 t = UInt128{a[i]} * factor + carry;  // < 2^128: (2^64 - 1)^2 + 2^64 - 1
        r[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

// words := words * factor + addend, in place.
inline uint64_t MultiplyAddWord(WritableView<uint64_t> words, uint64_t factor, uint64_t addend) {
    return MultiplyAddWord(words, words, factor, addend);
}

}  // namespace bigint
